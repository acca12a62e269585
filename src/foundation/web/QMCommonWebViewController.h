#pragma once
// The screen that shows web pages inside the app: the page under the navigation bar with a
// thin progress bar, its title taken from the page, back through the page's own history,
// reactions to the app-wide notifications, and the host of the page bridge.
//
// Pages of the maker's hosts (the settings' "pageBridgeHosts") get the bridge object after
// every finished load and are answered with the user's data; pages of any other host get no
// bridge object and are never answered, so a foreign page cannot read the user's data or open
// screens.
#include "platform/core/JsonFwd.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/WebViewProgress.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/web/QMJSExportObject.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class UIButton;
class UIImage;
class UIImageView;

struct QMCommonWebIds {
    static constexpr UIViewId<UIWebView> page{"commonWeb.webView"};
    // In the navigation bar, shown once the page asks for it.
    static constexpr UIViewId<UIButton> shareButton{"commonWeb.shareButton"};
};

class QMCommonWebViewController : public QMCommonViewController,
                                  public UIWebViewDelegate,
                                  public WebViewProgressDelegate,
                                  public QMJSExportCallBackDelegate {
public:
    QMCommonWebViewController();
    ~QMCommonWebViewController() override;
    std::string urlString;
    std::string titleStr;
    std::string htmlString;
    bool needGoBack = false;
    bool needShare = false;
    bool isVoxcast = false;
    bool needClose = false;
    std::atomic<bool> needBackRefresh{false};
    std::string shareTitle;
    std::string shareMessage;
    std::shared_ptr<UIImage> shareImage;
    std::string shareUrl;
    std::string shareImageUrl;
    std::function<void()> callBackBlock;
    std::shared_ptr<UIWebView> webView;
    std::shared_ptr<UIButton> shareButton;
    std::shared_ptr<UIImageView> shareImageView;

    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void createWebView();
    void doBack() override;
    void close();
    // Opens the share panel for the page; a hint tells how it went.
    void shareWeb();
    void webViewWillReLoad();
    void reloadWebview();
    void controlPushView(const std::shared_ptr<UIViewController>& controller);

    // The reply to a page's request for the user's data: calls the page's "nativeCallJs" with
    // the user JSON, on the thread that runs the page's scripts.
    void nativeCallJS();
    // The page bridge's actions that reach the screen.
    void jsCallback(QMPageBridgeAction action, const Json& params) override;

    // UIWebViewDelegate, through the progress proxy.
    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewProgress(WebViewProgress& progress, float value) override;

    // Whether the page shown now may use the bridge.
    bool pageMayUseBridge() const { return pageAllowed_; }
    std::shared_ptr<WebViewProgressView> progressView() const { return progressView_; }

    // The JSON text as a single-quoted script string: backslash, both quotes, CR, LF, U+2028
    // and U+2029 escaped, so the page receives exactly the text.
    static std::string scriptStringLiteral(const std::string& text);
    // The user agent with the app's version suffix, once.
    static void registerUserAgent();

private:
    void setUpShare(const Json& params);
    void loadShareImage(const std::string& url);
    std::shared_ptr<WebViewProgress> progressProxy_;
    std::shared_ptr<WebViewProgressView> progressView_;
    // Set on the main thread when a load finishes; read on the script thread by the replies.
    std::atomic<bool> pageAllowed_{false};
    mutable std::mutex contextMutex_;
    std::shared_ptr<JSContext> pageContext_;
};
