#include "src/foundation/web/QMCommonWebViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMAccountServices.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "src/foundation/web/QMNativeObject.h"

namespace {
const char* const kObservedNames[] = {kQMJSExportCallBackMethodNotification, "bindSuccess", "webviewDoback",
                                      "needRefresh", "Refresh"};

bool sameScheme(const std::string& scheme, const char* expected) { return scheme == expected; }
}  // namespace

QMCommonWebViewController::QMCommonWebViewController() = default;

QMCommonWebViewController::~QMCommonWebViewController() {
    for (const char* name : kObservedNames) NSNotificationCenter::defaultCenter().removeObserver(this, name);
}

void QMCommonWebViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    urlString = stringValue(jsonAt(parameters, "url"));
    titleStr = "英语Tovimo";
}

void QMCommonWebViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    // The page is not there yet, so its title is empty and the given title serves until it loads.
    setTitle(titleStr);
    if (auto nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);

    auto& center = NSNotificationCenter::defaultCenter();
    auto self = this->self<QMCommonWebViewController>();
    center.addObserver(self, kQMJSExportCallBackMethodNotification,
                       guarded(this, [](auto& screen, const NSNotification&) { screen.nativeCallJS(); }));
    center.addObserver(self, "bindSuccess", guarded(this, [](auto& screen, const NSNotification&) { screen.webViewWillReLoad(); }));
    center.addObserver(self, "webviewDoback", guarded(this, [](auto& screen, const NSNotification&) { screen.doBack(); }));
    center.addObserver(self, "needRefresh", guarded(this, [](auto& screen, const NSNotification&) { screen.webViewWillReLoad(); }));
    center.addObserver(self, "Refresh", guarded(this, [](auto& screen, const NSNotification&) { screen.reloadWebview(); }));

    createWebView();
    registerUserAgent();

    if (needClose) {
        auto button = UIButton::buttonWithType(UIButtonType::System);
        button->setTitle("关闭");
        button->setTitleColor(UIColor::blackColor());
        button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        button->setFrame(CGRect{0, 0, 44, 44});
        button->addTarget(self, &QMCommonWebViewController::close, UIControlEventTouchUpInside);
        setRightBarButtonItem(std::make_shared<UIBarButtonItem>(button));
    }
    if (needShare && !shareImage) loadShareImage(shareImageUrl);
}

void QMCommonWebViewController::loadShareImage(const std::string& url) {
    if (url.empty() || !shareImageView) return;
    UIImageView_WebCache::setImageWithURL(
        shareImageView, url, nullptr, 0, {},
        guarded(this, [](auto& screen, const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error,
                         ImageCacheType, const std::string&) {
            if (image && !error) screen.shareImage = image;
        }));
}

void QMCommonWebViewController::shareWeb() {
    QMWebShareContent content;
    content.title = shareTitle;
    content.desc = shareMessage;
    if (shareImage) content.thumbnailData = UIImagePNGRepresentation(shareImage);
    content.webpageUrl = shareUrl;
    QMRouter::to<QMAppRoutes>()->shareWebPage(
        self<UIViewController>(), content, guarded(this, [](auto& screen, QMWebShareResult result) {
            if (result == QMWebShareResult::Shared) screen.showHUDHintWithText("分享成功");
            if (result == QMWebShareResult::NotInstalled) screen.showHUDHintWithText("您的手机不支持分享到该APP");
        }));
}

void QMCommonWebViewController::setUpShare(const Json& params) {
    loadShareImage(stringValue(jsonAt(params, "pic")));
    shareTitle = stringValue(jsonAt(params, "title"));
    shareMessage = stringValue(jsonAt(params, "desc"));
    shareUrl = stringValue(jsonAt(params, "url"));
    if (!shareImage) shareImage = UIImage::imageNamed("AppIcon");
    const Json& appShare = jsonAt(params, "app_share");
    if (!isNull(appShare) && intValue(appShare) == 1) {
        shareButton->setHidden(false);
        return;
    }
    shareWeb();
    shareButton->setHidden(true);
}

void QMCommonWebViewController::registerUserAgent() {
    const std::string agent = UIWebView::defaultUserAgent();
    auto defaults = NSUserDefaults::standardUserDefaults();
    const std::string current = defaults->stringForKey("UserAgent").value_or(agent);
    if (current.find("APP-VERSION") != std::string::npos) return;
    const std::string version = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
    defaults->registerDefaults(Json{{"UserAgent", current + "/APP-VERSION=" + version}});
}

void QMCommonWebViewController::createWebView() {
    auto self = this->self<QMCommonWebViewController>();
    webView = std::make_shared<UIWebView>(view()->bounds());
    markView(*webView, QMCommonWebIds::page);
    webView->setBackgroundColor(UIColor::whiteColor());
    webView->allowsInlineMediaPlayback = true;
    webView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(webView);

    // Only the maker's pages get the bridge; its object holds the screen weakly.
    std::weak_ptr<QMCommonWebViewController> weak = self;
    webView->exposeObjectToPages(
        kQMJSExportObjectName,
        [weak]() -> std::shared_ptr<JSExportObject> {
            auto object = QMJSExportObject::create();
            if (auto screen = weak.lock()) object->callBackDelegate = std::static_pointer_cast<QMJSExportCallBackDelegate>(screen);
            return object;
        },
        [](const std::string& host) { return QMFoundationSettings::isPageBridgeURL("https://" + host + "/"); });

    progressProxy_ = std::make_shared<WebViewProgress>();
    progressProxy_->webViewProxyDelegate = std::static_pointer_cast<UIWebViewDelegate>(self);
    progressProxy_->progressDelegate = std::static_pointer_cast<WebViewProgressDelegate>(self);
    webView->delegate = progressProxy_;

    if (!urlString.empty()) {
        webView->loadRequest(NSURLRequest::requestWithURL(urlString));
    } else {
        webView->loadHTMLString(htmlString);
    }

    shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*shareButton, QMCommonWebIds::shareButton);
    shareButton->setFrame(CGRect{0, 0, 44, 22});
    shareButton->setImage(UIImage::imageNamed("my_share"));
    shareButton->setTitleColor(UIColor::redColor());
    shareButton->setHidden(!needShare);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(shareButton)});

    shareImageView = std::make_shared<UIImageView>(CGRect{0, 0, 1, 1});

    CGFloat barWidth = 375, barHeight = 44;
    if (auto nav = navigationController()) {
        barWidth = nav->navigationBar()->frame().size.width;
        barHeight = nav->navigationBar()->frame().size.height;
    }
    progressView_ = std::make_shared<WebViewProgressView>(CGRect{0, barHeight - 2, barWidth, 2});
    progressView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    progressView_->setBarColor(QMStyleSheet::currentStyleSheet()->color_1);
}

void QMCommonWebViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->navigationBar()->addSubview(progressView_);
    if (needBackRefresh) reloadWebview();
}

void QMCommonWebViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (progressView_) progressView_->removeFromSuperview();
    if (auto nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(true);
}

void QMCommonWebViewController::doBack() {
    if (needGoBack && webView && webView->canGoBack()) {
        if (!needShare && shareButton) shareButton->setHidden(true);
        webView->goBack();
        return;
    }
    if (!isVoxcast) {
        QMCommonViewController::doBack();
        return;
    }
    // Back to the first tab, with every tab's stack emptied to its root.
    QMRouter::to<QMAppRoutes>()->returnToFirstTab();
}

void QMCommonWebViewController::close() { QMCommonViewController::doBack(); }

void QMCommonWebViewController::webViewWillReLoad() {
    RunLoop::main().post(guarded(this, [](auto& screen) {
        if (!screen.webView) return;
        auto header = RefreshHeader::headerWithRefreshingBlock(guarded(&screen, [](auto& owner) {
            owner.webView->reload();
            if (auto h = UIScrollView_Refresh::header(owner.webView->scrollView())) h->endRefreshing();
        }));
        UIScrollView_Refresh::setHeader(screen.webView->scrollView(), header);
    }));
}

void QMCommonWebViewController::reloadWebview() {
    if (webView) webView->reload();
}

void QMCommonWebViewController::controlPushView(const std::shared_ptr<UIViewController>& controller) {
    auto account = QMAccountServices::current();
    if (account && account->hasLogin()) {
        if (auto nav = navigationController()) nav->pushViewController(controller, true);
    } else if (account) {
        account->showLoginViewSinceController(self<UIViewController>());
    }
}

std::string QMCommonWebViewController::scriptStringLiteral(const std::string& text) {
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // U+2028 and U+2029 end a line inside a script string, so they are escaped too.
            if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
                static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                out += c;
            }
        }
    }
    out += "'";
    return out;
}

void QMCommonWebViewController::nativeCallJS() {
    // Every web screen alive hears the request; only a page of the maker's hosts gets an answer.
    if (!pageAllowed_) return;
    std::shared_ptr<JSContext> context;
    {
        std::lock_guard<std::mutex> lock(contextMutex_);
        context = pageContext_;
    }
    if (!context) return;
    context->evaluateScript("nativeCallJs(" + scriptStringLiteral(QMNativeObject::getJSONStringFromNative()) + ")");
}

void QMCommonWebViewController::jsCallback(QMPageBridgeAction action, const Json& params) {
    if (!pageAllowed_) return;
    if (params.is_object() && params.contains("backRefresh")) needBackRefresh = intValue(jsonAt(params, "backRefresh")) != 0;
    RunLoop::main().post(guarded(this, [action, params](QMCommonWebViewController& screen) {
        auto self = screen.self<QMCommonWebViewController>();
        auto nav = self->navigationController();
        auto push = [&nav](const std::shared_ptr<UIViewController>& screen) {
            if (nav && screen) nav->pushViewController(screen, true);
        };
        switch (action) {
        case QMPageBridgeAction::OpenAlbum:
            push(QMRouter::to<QMAlbumsRoutes>()->album(QMAlbumOpening{.albumId = stringValue(jsonAt(params, "albumId")), .isVoxcast = true}));
            break;
        case QMPageBridgeAction::OpenDubbingWork:
            push(QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(stringValue(jsonAt(params, "dubbingId"))), 0, false));
            break;
        case QMPageBridgeAction::Share:
            self->setUpShare(params);
            break;
        case QMPageBridgeAction::OpenCourseMaterial: {
            const std::string courseId = stringValue(jsonAt(params, "courseId"));
            if (isNull(jsonAt(params, "courseId")) || courseId.empty()) break;
            push(QMRouter::to<QMStudioRoutes>()->courseMaterial(courseId));
            break;
        }
        case QMPageBridgeAction::Login:
            if (auto account = QMAccountServices::current()) account->showLoginViewSinceController(self);
            break;
        case QMPageBridgeAction::Back:
            self->doBack();
            break;
        case QMPageBridgeAction::CloseWithCallBack:
        case QMPageBridgeAction::CloseWithCallBackAlso: {
            if (nav) nav->popViewControllerAnimated(false);
            if (self->callBackBlock) self->callBackBlock();
            break;
        }
        default:
            break;
        }
    }));
}

bool QMCommonWebViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                                  UIWebViewNavigationType) {
    urlString = request.URL;
    const std::string scheme = request.scheme();
    // An HTML text loads as "about:blank"; it is shown, not handed to the system.
    if (sameScheme(scheme, "http") || sameScheme(scheme, "https") || request.URL == "about:blank") return true;
    UIApplication::sharedApplication().openURL(request.URL);
    return false;
}

void QMCommonWebViewController::webViewDidFinishLoad(UIWebView& view) {
    if (auto header = UIScrollView_Refresh::header(view.scrollView())) header->setHidden(true);
    pageAllowed_ = QMFoundationSettings::isPageBridgeURL(view.pageURL());
    {
        std::lock_guard<std::mutex> lock(contextMutex_);
        pageContext_ = view.mainFrameJavaScriptContext();
    }
    setTitle(view.stringByEvaluatingJavaScriptFromString("document.title"));
    shareUrl = view.stringByEvaluatingJavaScriptFromString("document.URL");
}

void QMCommonWebViewController::webViewProgress(WebViewProgress&, float value) {
    if (progressView_) progressView_->setProgress(value, true);
}
