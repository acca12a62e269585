#include "src/ads/QMFullScreenAdvertViewController.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIWindow.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/UIDeviceUtil.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginUser.h"

namespace {
constexpr long kHomePosition = 5;
constexpr long long kShowSeconds = 6;
constexpr long kOwnAdvertsPerDay = 2;

std::string dailyKey() { return QMLoginUser::userID().value_or("-10") + "_launching_show_self_ads_key"; }

bool isNetworkAdvert(const QMAdvertisementModel& advert) { return advert.mainType == "third_advert"; }

void splashEvent(const char* kind, const char* network) { MobClick::event("home_display_adver", {{kind, network}}); }

std::string skipTitle(long long seconds) { return "跳过(" + std::to_string(seconds) + ")秒"; }
}  // namespace

QMFullScreenAdvertViewController::~QMFullScreenAdvertViewController() {
    if (timer) timer->invalidate();
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void QMFullScreenAdvertViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    service = std::make_shared<QMAdvertisementService>();
    styleSheet = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(UIColor::whiteColor());
    UIApplication::sharedApplication().setStatusBarHidden(true);

    const double width = UIScreen::mainScreen()->bounds().size.width;
    const bool iPad = UIDeviceUtil::isiPadDevice();
    bottomHeight = iPad ? 250 : width <= 320 ? 103 : width * 125 / 375;

    advertImageView = std::make_shared<UIImageView>();
    markView(*advertImageView, QMSplashAdvertIds::picture);
    advertImageView->setBackgroundColor(UIColor::whiteColor());
    advertImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    advertImageView->setClipsToBounds(true);
    advertImageView->userInteractionEnabled = true;
    advertImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMFullScreenAdvertViewController& splash, const std::shared_ptr<UIGestureRecognizer>&) {
            splash.didCLickAdvertImg();
        })));
    view()->addSubview(advertImageView);

    webView = std::make_shared<UIWebView>();
    markView(*webView, QMSplashAdvertIds::page);
    webView->setBackgroundColor(UIColor::whiteColor());
    webView->delegate = self<QMFullScreenAdvertViewController>();
    view()->addSubview(webView);

    thirdPartyAdsView = std::make_shared<UIView>();
    markView(*thirdPartyAdsView, QMSplashAdvertIds::networkAdvert);
    thirdPartyAdsView->setBackgroundColor(UIColor::whiteColor());
    auto badge = std::make_shared<UILabel>();
    badge->setText("推广");
    badge->setTextColor(UIColor::whiteColor());
    badge->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    badge->setFont(styleSheet->fontOfH5);
    badge->setTextAlignment(NSTextAlignment::Center);
    promotionLabel_ = badge;
    thirdPartyAdsView->addSubview(badge);
    view()->addSubview(thirdPartyAdsView);

    bottomImageView = std::make_shared<UIImageView>();
    bottomImageView->contentMode = UIViewContentMode::ScaleToFill;
    bottomImageView->setImage(UIImage::imageNamed(iPad ? "ipad_start" : "fullScreenAdvert"));
    view()->addSubview(bottomImageView);

    skipButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*skipButton, QMSplashAdvertIds::skipButton);
    skipButton->layer().cornerRadius = 4;
    skipButton->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    skipButton->titleLabel()->setFont(styleSheet->fontOfH5);
    skipButton->setTitleColor(UIColor::whiteColor());
    skipButton->setTitle(skipTitle(3));
    skipButton->addTarget(this,
                          &QMFullScreenAdvertViewController::didClickSkipButton, UIControlEventTouchUpInside);
    skipButton->setHidden(true);
    view()->addSubview(skipButton);

    requestAdverts();
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kQMFullScreenAdsNoNeedSkipNotification,
                                                      [this](const NSNotification& note) { tokenDidPostNotification(note); });
}

void QMFullScreenAdvertViewController::tokenDidPostNotification(const NSNotification&) { noBack = true; }

void QMFullScreenAdvertViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    noBack = false;
}

void QMFullScreenAdvertViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    const CGFloat areaHeight = UIScreen::mainScreen()->bounds().size.height - bottomHeight;
    const CGRect area = {0, 0, b.size.width, areaHeight};
    advertImageView->setFrame(area);
    webView->setFrame(area);
    thirdPartyAdsView->setFrame(area);
    promotionLabel_->setFrame({b.size.width - 30, areaHeight - 16, 30, 16});
    bottomImageView->setFrame({0, b.size.height - bottomHeight, b.size.width, bottomHeight});
    skipButton->setFrame({b.size.width - 15 - 58, 25, 58, 28});
}

void QMFullScreenAdvertViewController::requestAdverts() {
    service->getAdsWithType(
        kHomePosition,
        guarded(this, &QMFullScreenAdvertViewController::onAdverts),
        guarded(this, [](QMFullScreenAdvertViewController& splash, const QMNetReply&) { splash.doBack(); }));
}

void QMFullScreenAdvertViewController::onAdverts(const QMReply<QMList<QMAdvertisementModel>>& reply) {
    if (!reply.ok()) return doBack();
    showAdverts(reply.rows());
}

std::shared_ptr<QMAdvertisementModel> QMFullScreenAdvertViewController::chooseAdvert(
    const std::vector<std::shared_ptr<QMAdvertisementModel>>& list, bool mayShowOwnAdvert, bool& countsAsOwn) {
    countsAsOwn = false;
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front();
    std::shared_ptr<QMAdvertisementModel> own;
    std::shared_ptr<QMAdvertisementModel> network;
    for (const auto& advert : list) {
        if (!advert) continue;
        if (isNetworkAdvert(*advert)) {
            if (!network) network = advert;
        } else if (!own) {
            own = advert;
        }
    }
    if (!own || !network) return own ? own : network;
    if (!mayShowOwnAdvert) return network;
    countsAsOwn = true;
    return own;
}

bool QMFullScreenAdvertViewController::needShowSelfAds() {
    const Json record = NSUserDefaults::standardUserDefaults()->dictionaryForKey(dailyKey());
    if (!record.is_object()) return true;
    if (!Calendar::current().isDateInSameDay(doubleValue(jsonAt(record, "date")), Clock::now())) return true;
    return integerValue(jsonAt(record, "count")) < kOwnAdvertsPerDay;
}

void QMFullScreenAdvertViewController::saveTodayShowSelfAdsTimes() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    const Json record = defaults->dictionaryForKey(dailyKey());
    const Date now = Clock::now();
    long count = 1;
    if (record.is_object() && Calendar::current().isDateInSameDay(doubleValue(jsonAt(record, "date")), now))
        count = integerValue(jsonAt(record, "count")) + 1;
    defaults->setObject(Json{{"date", now}, {"count", count}}, dailyKey());
}

std::string QMFullScreenAdvertViewController::pictureForWidth(const QMAdvertisementModel& advert, double width) {
    if (width <= 320) return advert.imageUrlString;
    if (width <= 375) return advert.midImageUrlString;
    return advert.bigImageUrlString;
}

void QMFullScreenAdvertViewController::showAdverts(const std::vector<std::shared_ptr<QMAdvertisementModel>>& list) {
    bool countsAsOwn = false;
    const bool mayShowOwn = list.size() > 1 && needShowSelfAds();
    auto advert = chooseAdvert(list, mayShowOwn, countsAsOwn);
    if (!advert) return doBack();
    if (countsAsOwn) saveTodayShowSelfAdsTimes();
    if (isNetworkAdvert(*advert)) return showNetworkAdvert(advert);
    showOwnAdvert(advert);
}

void QMFullScreenAdvertViewController::showOwnAdvert(const std::shared_ptr<QMAdvertisementModel>& advert) {
    if (!advert->html.empty()) {
        model = advert;
        webView->setHidden(false);
        advertImageView->setHidden(true);
        thirdPartyAdsView->setHidden(true);
        webView->loadHTMLString(advert->html);
        skipButton->setHidden(false);
        return startCountdown();
    }
    if (advert->imageUrlString.empty()) return doBack();
    model = advert;
    advertImageView->setHidden(false);
    webView->setHidden(true);
    thirdPartyAdsView->setHidden(true);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(advertImageView, pictureForWidth(*advert, UIScreen::mainScreen()->bounds().size.width), nullptr, nullptr);
    skipButton->setHidden(false);
    if (advert->tintUrlString.empty()) advertImageView->userInteractionEnabled = false;
    startCountdown();
}

void QMFullScreenAdvertViewController::startCountdown() {
    stopTimer();
    timer = NSTimer::scheduledTimer(1.0, true, guarded(this, [](QMFullScreenAdvertViewController& splash, NSTimer&) {
                                        splash.changeSkipOneSecend();
                                    }));
    timer->fire();
}

void QMFullScreenAdvertViewController::changeSkipOneSecend() {
    ++count;
    if (count <= kShowSeconds) {
        skipButton->setTitle(skipTitle(kShowSeconds - count));
        return;
    }
    skipButton->setHidden(true);
    isSkiped = true;
    doBack();
}

void QMFullScreenAdvertViewController::stopTimer() {
    if (timer) timer->invalidate();
    timer.reset();
}

void QMFullScreenAdvertViewController::doBack() {
    stopTimer();
    ended_ = true;
    if (noBack) return;
    dispatch_async(dispatch_get_main_queue(), [] {
        UIApplication::sharedApplication().setStatusBarHidden(false);
        QMRouter::to<QMAppRoutes>()->showRootTabBar();
    });
}

void QMFullScreenAdvertViewController::didClickSkipButton() {
    isSkiped = true;
    doBack();
}

void QMFullScreenAdvertViewController::didCLickAdvertImg() {
    if (!model || (model->tintUrlString.empty() && model->html.empty())) return;
    openAdvert(model->tintUrlString);
}

void QMFullScreenAdvertViewController::openAdvert(const std::string& url) {
    isSkiped = true;
    doBack();
    Json info = Json::object();
    if (!url.empty()) info["url_string"] = url;
    else info["html"] = model->html;
    info["title"] = model->title;
    if (model->isShare.value_or(0) == 1) {
        info["need_share"] = true;
        info["share_content"] = model->content;
        info["share_img"] = model->shareImageUrlString;
    }
    NSNotificationCenter::defaultCenter().post(kQMLaunchingAdsPressedNotification, nullptr, info);
}

bool QMFullScreenAdvertViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                                         UIWebViewNavigationType) {
    if (request.URL == "about:blank") return true;
    if (model) openAdvert(request.URL);
    return false;
}

// ---- network adverts ---------------------------------------------------------------------------

void QMFullScreenAdvertViewController::showNetworkAdvert(const std::shared_ptr<QMAdvertisementModel>& advert) {
    thirdPartyAdsView->setHidden(false);
    webView->setHidden(true);
    advertImageView->setHidden(true);
    switch (QMAdvertisementService::getThirdPartyType(advert->subType)) {
        case 1: loadAndShowBaiduAds(); break;
        case 2: loadAndShowTencentAds(); break;
        case 3: loadAndShowHarmightAds(); break;
        case 4: loadAndShowIflyAds(); break;
        default: return doBack();   // no splash for this network
    }
    // The countdown runs from the load on, so a network that never answers still ends the splash.
    if (!ended_) startCountdown();
}

void QMFullScreenAdvertViewController::loadAndShowBaiduAds() {
    baiduSplashAd = std::make_shared<BaiduMobAdSplash>();
    baiduSplashAd->delegate = selfAs<BaiduMobAdSplashDelegate>();
    baiduSplashAd->setAdUnitTag(QMAppSettings::text("baiduSplashAdTag"));
    baiduSplashAd->setCanSplashClick(true);
    baiduSplashAd->loadAndDisplayUsingContainerView(thirdPartyAdsView);
}

std::string QMFullScreenAdvertViewController::publisherId() { return QMAppSettings::text("baiduAdsAppId"); }

void QMFullScreenAdvertViewController::splashSuccessPresentScreen(BaiduMobAdSplash&) {
    splashEvent("show", "baidu");
    skipButton->setHidden(false);
    MobClick::event("bd_kaiping_display");
}

void QMFullScreenAdvertViewController::splashlFailPresentScreen(BaiduMobAdSplash&, int) { doBack(); }

void QMFullScreenAdvertViewController::splashDidClicked(BaiduMobAdSplash&) {
    MobClick::event("bd_kaiping_click");
    splashEvent("click", "baidu");
    doBack();
}

void QMFullScreenAdvertViewController::splashDidDismissScreen(BaiduMobAdSplash&) { didClickSkipButton(); }

void QMFullScreenAdvertViewController::loadAndShowTencentAds() {
    tencentSplashAd = std::make_shared<GDTSplashAd>(QMAppSettings::text("gdtAdsAppKey"), QMAppSettings::text("gdtSplashPlacementId"));
    tencentSplashAd->delegate = selfAs<GDTSplashAdDelegate>();
    tencentSplashAd->setFetchDelay(3);
    const double width = UIScreen::mainScreen()->bounds().size.width;
    // GDT draws its own strip: the phone picture, also on an iPad.
    tencentBottomImageView = std::make_shared<UIImageView>(CGRect{0, 0, width, bottomHeight});
    tencentBottomImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    tencentBottomImageView->setImage(UIImage::imageNamed("fullScreenAdvert"));
    tencentSplashAd->loadAdAndShowInWindow(UIApplication::sharedApplication().keyWindow(), tencentBottomImageView);
}

void QMFullScreenAdvertViewController::splashAdSuccessPresentScreen(GDTSplashAd&) { splashEvent("show", "tencent"); }

void QMFullScreenAdvertViewController::splashAdFailToPresent(GDTSplashAd&, const NSError&) { doBack(); }

void QMFullScreenAdvertViewController::splashAdClicked(GDTSplashAd&) {
    splashEvent("click", "tencent");
    doBack();
}

void QMFullScreenAdvertViewController::splashAdWillClosed(GDTSplashAd&) { doBack(); }

void QMFullScreenAdvertViewController::splashAdWillDismissFullScreenModal(GDTSplashAd&) { didClickSkipButton(); }

void QMFullScreenAdvertViewController::loadAndShowHarmightAds() {
    harmightAd = std::make_shared<QMHarmightAds>();
    harmightAd->delegate = selfAs<QMHarmightsAdsDelegate>();
    harmightAd->currentViewController = selfAs<UIViewController>();
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    harmightAd->queryHarmightAdsWithID(QMAppSettings::text("harmightSplashSpaceId"), 3, screen.width, screen.height - bottomHeight);
    skipButton->setHidden(false);
}

void QMFullScreenAdvertViewController::harmightAdsLoadSuccess(QMHarmightAds& ads, const std::shared_ptr<QMHarmightResponseModel>&) {
    if (ended_) return;
    ads.showInView(thirdPartyAdsView);
}

void QMFullScreenAdvertViewController::harmightAdsLoadFail(QMHarmightAds&, const NSError&) { doBack(); }

void QMFullScreenAdvertViewController::harmightAdsShowSuccess(QMHarmightAds&) { splashEvent("show", "harmight"); }

bool QMFullScreenAdvertViewController::harmightAdsClicked(QMHarmightAds&, const std::shared_ptr<QMHarmightResponseModel>& reply) {
    isSkiped = true;
    doBack();
    splashEvent("click", "harmight");
    auto banner = reply && reply->adsModel ? reply->adsModel->bannerModel : nullptr;
    Json info = Json::object();
    if (banner && !banner->pageUrlString.empty()) info["url_string"] = banner->pageUrlString;
    info["title"] = banner ? banner->title : std::string();
    NSNotificationCenter::defaultCenter().post(kQMLaunchingAdsPressedNotification, nullptr, info);
    return true;   // the home page opens it
}

void QMFullScreenAdvertViewController::loadAndShowIflyAds() {
    iflyNativeAd = std::make_shared<IFLYNativeAd>(QMAppSettings::text("iflyAdsAppId"), QMAppSettings::text("iflySplashAdUnitId"));
    iflyNativeAd->delegate = selfAs<IFLYNativeAdDelegate>();
    iflyNativeAd->currentViewController = selfAs<UIViewController>();
    iflyNativeAd->loadAd(1);
    thirdPartyAdsView->userInteractionEnabled = true;
    thirdPartyAdsView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMFullScreenAdvertViewController& splash, const std::shared_ptr<UIGestureRecognizer>&) {
            splash.iflyClickAction();
        })));
    skipButton->setHidden(false);
}

void QMFullScreenAdvertViewController::nativeAdReceived(const std::vector<std::shared_ptr<IFLYNativeAdData>>& nativeAdDataArray) {
    if (nativeAdDataArray.empty()) return;
    loadedAdData = nativeAdDataArray.front();
    auto picture = std::make_shared<UIImageView>(thirdPartyAdsView->bounds());
    picture->contentMode = UIViewContentMode::ScaleAspectFit;
    picture->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    thirdPartyAdsView->addSubview(picture);
    thirdPartyAdsView->sendSubviewToBack(picture);   // the "推广" label stays on top
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(
        picture, loadedAdData->property("image"), nullptr,
        guarded(this, [](QMFullScreenAdvertViewController& splash, const std::shared_ptr<UIImage>& image,
                         const std::optional<NSError>&, ImageCacheType, const std::string&) {
            if (!image) return splash.doBack();
            if (splash.iflyNativeAd) splash.iflyNativeAd->attachAd(splash.loadedAdData, splash.thirdPartyAdsView);
            splashEvent("show", "xunfei");
        }));
}

void QMFullScreenAdvertViewController::nativeAdFailToLoad(const AdError& error) {
    if (error.errorCode == IFLY_AD_NO_FILL) {
        Log::info("iFlytek splash: no advert now (%@)", error.errorCode);
        return;
    }
    Log::info("load error, code %@", error.errorCode);
    doBack();
}

void QMFullScreenAdvertViewController::iflyClickAction() {
    splashEvent("click", "xunfei");
    if (iflyNativeAd) iflyNativeAd->clickAd(loadedAdData);
    doBack();
}
