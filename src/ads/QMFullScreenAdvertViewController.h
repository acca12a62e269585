#pragma once
// The splash screen, made the window's root by every tab set-up. It asks for the "home" adverts
// (2 s time-out), picks the program's own advert or a network's, shows it for six seconds
// under a skip button counting down, and then shows the status bar and makes the root tab bar
// the window's root on the main queue, unless "QMFullScreenAdsNoNeedSkipNotification" arrived
// meanwhile (a logout is showing the login screen instead). A tapped advert ends the splash
// and posts "Notice_Tag_LaunchingAdsPressed" for the home page to open its page.
//
// Own adverts count per user and day under "<user id>_launching_show_self_ads_key": when a
// network advert competes, at most two own adverts are shown a day.
//
// A network advert (Baidu, Tencent GDT, the ad exchange or iFlytek) loads into the advert area
// (GDT over the key window) under the same six-second countdown, which starts with the load,
// so a silent network still ends the splash; a network's failure ends it at once, as do a
// failed request, an empty list, an own advert with neither picture nor HTML and a network
// without a splash. Shows and clicks are logged as "home_display_adver".
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <string>
#include <vector>

struct NSNotification;
class NSTimer;
class QMAdvertisementModel;
class QMAdvertisementService;
class QMStyleSheet;
class UIButton;
class UIImage;
class UIImageView;

inline constexpr const char* kQMFullScreenAdsNoNeedSkipNotification = "QMFullScreenAdsNoNeedSkipNotification";
inline constexpr const char* kQMLaunchingAdsPressedNotification = "Notice_Tag_LaunchingAdsPressed";

struct QMSplashAdvertIds {
    // The own advert's picture; a tap opens the advert.
    static constexpr UIViewId<UIImageView> picture{"splashAdvert.advertImageView"};
    // An own advert given as a page.
    static constexpr UIViewId<UIWebView> page{"splashAdvert.webView"};
    // Where a network draws its advert.
    static constexpr UIViewId<UIView> networkAdvert{"splashAdvert.thirdPartyAdsView"};
    static constexpr UIViewId<UIButton> skipButton{"splashAdvert.skipButton"};
};

class QMFullScreenAdvertViewController : public QMCommonViewController,
                                         public UIWebViewDelegate,
                                         public BaiduMobAdSplashDelegate,
                                         public GDTSplashAdDelegate,
                                         public IFLYNativeAdDelegate,
                                         public QMHarmightsAdsDelegate {
public:
    ~QMFullScreenAdvertViewController() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The advert to show from the list in server order, or nothing. `countsAsOwn` tells whether
    // the pick uses up one of today's own adverts (only when own and network adverts compete).
    static std::shared_ptr<QMAdvertisementModel> chooseAdvert(const std::vector<std::shared_ptr<QMAdvertisementModel>>& list,
                                                              bool mayShowOwnAdvert, bool& countsAsOwn);
    // Whether the current user may still see an own advert today, and counting one.
    static bool needShowSelfAds();
    static void saveTodayShowSelfAdsTimes();
    // The own advert's picture for a screen width: "pic" up to 320 points, "mid_pic" up to 375,
    // "big_pic" wider.
    static std::string pictureForWidth(const QMAdvertisementModel& advert, double width);

    void didClickSkipButton();
    void didCLickAdvertImg();
    void changeSkipOneSecend();
    // A logout is about to put the login screen in the window: the ending splash must not
    // bring the tab bar back over it.
    void tokenDidPostNotification(const NSNotification& note);
    // Ends the splash: stops the countdown and hands the window to the tab bar unless `noBack`.
    void doBack() override;
    bool ended() const { return ended_; }

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType navigationType) override;

    std::shared_ptr<QMAdvertisementService> service;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::shared_ptr<QMAdvertisementModel> model;   // the own advert shown
    long long count = 0;                           // countdown ticks so far
    std::shared_ptr<NSTimer> timer;
    bool isSkiped = false;
    bool noBack = false;
    double bottomHeight = 0;
    std::shared_ptr<UIImageView> advertImageView;
    std::shared_ptr<UIWebView> webView;
    std::shared_ptr<UIView> thirdPartyAdsView;
    std::shared_ptr<UIImageView> bottomImageView;
    std::shared_ptr<UIButton> skipButton;
    std::shared_ptr<UIImage> image;   // handed in by a presenter; not shown

    // Network adverts, one path per network code: 1 Baidu, 2 Tencent GDT, 3 the ad exchange,
    // 4 iFlytek.
    void loadAndShowBaiduAds();
    void loadAndShowTencentAds();
    void loadAndShowHarmightAds();
    void loadAndShowIflyAds();
    void iflyClickAction();
    std::shared_ptr<BaiduMobAdSplash> baiduSplashAd;
    std::shared_ptr<GDTSplashAd> tencentSplashAd;
    std::shared_ptr<UIImageView> tencentBottomImageView;
    std::shared_ptr<IFLYNativeAd> iflyNativeAd;
    std::shared_ptr<IFLYNativeAdData> loadedAdData;
    std::shared_ptr<QMHarmightAds> harmightAd;

    // Baidu
    std::string publisherId() override;
    void splashSuccessPresentScreen(BaiduMobAdSplash& splash) override;
    void splashlFailPresentScreen(BaiduMobAdSplash& splash, int reason) override;
    void splashDidClicked(BaiduMobAdSplash& splash) override;
    void splashDidDismissScreen(BaiduMobAdSplash& splash) override;
    // Tencent GDT
    void splashAdSuccessPresentScreen(GDTSplashAd& ad) override;
    void splashAdFailToPresent(GDTSplashAd& ad, const NSError& error) override;
    void splashAdClicked(GDTSplashAd& ad) override;
    void splashAdWillClosed(GDTSplashAd& ad) override;
    void splashAdWillDismissFullScreenModal(GDTSplashAd& ad) override;
    // iFlytek
    void nativeAdReceived(const std::vector<std::shared_ptr<IFLYNativeAdData>>& nativeAdDataArray) override;
    void nativeAdFailToLoad(const AdError& error) override;
    // the ad exchange
    void harmightAdsLoadSuccess(QMHarmightAds& ads, const std::shared_ptr<QMHarmightResponseModel>& model) override;
    void harmightAdsLoadFail(QMHarmightAds& ads, const NSError& error) override;
    void harmightAdsShowSuccess(QMHarmightAds& ads) override;
    bool harmightAdsClicked(QMHarmightAds& ads, const std::shared_ptr<QMHarmightResponseModel>& model) override;

private:
    void requestAdverts();
    // The splash's adverts: shown when the server gave them, else the splash goes.
    void onAdverts(const QMReply<QMList<QMAdvertisementModel>>& reply);
    void showAdverts(const std::vector<std::shared_ptr<QMAdvertisementModel>>& list);
    void showOwnAdvert(const std::shared_ptr<QMAdvertisementModel>& advert);
    void showNetworkAdvert(const std::shared_ptr<QMAdvertisementModel>& advert);
    template <class T> std::shared_ptr<T> selfAs() { return self<QMFullScreenAdvertViewController>(); }
    void startCountdown();
    void stopTimer();
    // Ends the splash for a tap and asks the home page to open the page.
    void openAdvert(const std::string& url);
    bool ended_ = false;
    std::shared_ptr<UIView> promotionLabel_;   // "推广" on network adverts
};
