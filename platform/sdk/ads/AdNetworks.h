#pragma once
// The ad networks' clients: Baidu Mobads (splash and native), Tencent GDT (splash and native)
// and iFlytek (native). A load is answered on the main queue after the network's fill time
// on the clock, with the adverts the test handle scripted for the placement (by default one
// advert), an empty fill, a failure code, or silence. Shows, impressions, attachments and
// clicks are recorded in order.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

class UIView;
class UIWindow;
class UIViewController;

// ---- Baidu ----------------------------------------------------------------------------------

class BaiduMobAdSplash;
class BaiduMobAdSplashDelegate {
public:
    virtual ~BaiduMobAdSplashDelegate() = default;
    virtual std::string publisherId() = 0;
    virtual void splashSuccessPresentScreen(BaiduMobAdSplash& splash) { (void)splash; }
    virtual void splashlFailPresentScreen(BaiduMobAdSplash& splash, int reason) { (void)splash; (void)reason; }
    virtual void splashDidClicked(BaiduMobAdSplash& splash) { (void)splash; }
    virtual void splashDidDismissScreen(BaiduMobAdSplash& splash) { (void)splash; }
};

class BaiduMobAdSplash : public Object {
public:
    std::weak_ptr<BaiduMobAdSplashDelegate> delegate;
    std::string AdUnitTag;
    bool canSplashClick = true;
    void setAdUnitTag(const std::string& tag) { AdUnitTag = tag; }
    void setCanSplashClick(bool can) { canSplashClick = can; }
    void loadAndDisplayUsingContainerView(const std::shared_ptr<UIView>& view);
    // What the user does with a shown splash.
    void userTapped();
    void userDismissed();
};

class BaiduMobAdNativeAdObject : public Object {
public:
    std::string title, text, iconImageURLString, mainImageURLString, adId;
    void trackImpression(const std::shared_ptr<UIView>& view);
    void handleClick(const std::shared_ptr<UIView>& view);
};

class BaiduMobAdNative;
class BaiduMobAdNativeAdDelegate {
public:
    virtual ~BaiduMobAdNativeAdDelegate() = default;
    virtual std::string publisherId() = 0;
    virtual std::string apId() = 0;
    virtual void nativeAdObjectsSuccessLoad(const std::vector<std::shared_ptr<BaiduMobAdNativeAdObject>>& objects) = 0;
    // Reason 0: no advert, 1: request failed, others: bad size.
    virtual void nativeAdsFailLoad(int reason) = 0;
    virtual void nativeAdClicked(const std::shared_ptr<UIView>& view) { (void)view; }
};

class BaiduMobAdNative : public Object {
public:
    std::weak_ptr<BaiduMobAdNativeAdDelegate> delegate;
    void requestNativeAds();
};

// ---- Tencent GDT ------------------------------------------------------------------------------

class GDTSplashAd;
class GDTSplashAdDelegate {
public:
    virtual ~GDTSplashAdDelegate() = default;
    virtual void splashAdSuccessPresentScreen(GDTSplashAd& ad) { (void)ad; }
    virtual void splashAdFailToPresent(GDTSplashAd& ad, const NSError& error) { (void)ad; (void)error; }
    virtual void splashAdClicked(GDTSplashAd& ad) { (void)ad; }
    virtual void splashAdWillClosed(GDTSplashAd& ad) { (void)ad; }
    virtual void splashAdClosed(GDTSplashAd& ad) { (void)ad; }
    virtual void splashAdWillDismissFullScreenModal(GDTSplashAd& ad) { (void)ad; }
};

class GDTSplashAd : public Object {
public:
    GDTSplashAd(std::string appkey, std::string placementId);
    std::weak_ptr<GDTSplashAdDelegate> delegate;
    double fetchDelay = 3;   // seconds the network may take before it gives up
    void setFetchDelay(double seconds) { fetchDelay = seconds; }
    void loadAdAndShowInWindow(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& bottomView);
    void userTapped();
    void userClosed();
    const std::string& placementId() const { return placementId_; }

private:
    std::string appkey_, placementId_;
};

class GDTNativeAdData : public Object {
public:
    std::shared_ptr<const Json> properties;   // "title", "desc", "img", "icon", ...
    std::string property(const std::string& key) const;
};

class GDTNativeAdDelegate {
public:
    virtual ~GDTNativeAdDelegate() = default;
    virtual void nativeAdSuccessToLoad(const std::vector<std::shared_ptr<GDTNativeAdData>>& nativeAdDataArray) = 0;
    virtual void nativeAdFailToLoad(const NSError& error) = 0;
};

class GDTNativeAd : public Object {
public:
    GDTNativeAd(std::string appkey, std::string placementId);
    std::weak_ptr<GDTNativeAdDelegate> delegate;
    std::weak_ptr<UIViewController> controller;
    void loadAd(int count);
    void attachAd(const std::shared_ptr<GDTNativeAdData>& data, const std::shared_ptr<UIView>& view);
    void clickAd(const std::shared_ptr<GDTNativeAdData>& data);
    const std::string& placementId() const { return placementId_; }

private:
    std::string appkey_, placementId_;
};

// ---- iFlytek -----------------------------------------------------------------------------------

class AdError {
public:
    int errorCode = 0;
    std::string errorDescription;
};

class IFLYNativeAdData : public Object {
public:
    std::shared_ptr<const Json> properties;   // "title", "image", "icon", ...
    std::string property(const std::string& key) const;
};

class IFLYNativeAdDelegate {
public:
    virtual ~IFLYNativeAdDelegate() = default;
    virtual void nativeAdReceived(const std::vector<std::shared_ptr<IFLYNativeAdData>>& nativeAdDataArray) = 0;
    virtual void nativeAdFailToLoad(const AdError& error) = 0;
};

class IFLYNativeAd : public Object {
public:
    IFLYNativeAd(std::string appId, std::string adunitId);
    std::weak_ptr<IFLYNativeAdDelegate> delegate;
    std::weak_ptr<UIViewController> currentViewController;
    void loadAd(int count);
    bool attachAd(const std::shared_ptr<IFLYNativeAdData>& data, const std::shared_ptr<UIView>& view);
    void clickAd(const std::shared_ptr<IFLYNativeAdData>& data);
    const std::string& adunitId() const { return adunitId_; }

private:
    std::string appId_, adunitId_;
};

// iFlytek codes for "no advert at the moment" (not failures of the request).
inline constexpr int IFLY_AD_NO_FILL = 70200;
inline constexpr int IFLY_AD_NO_FILL_TODAY = 70204;
inline constexpr const char* GDTAdErrorDomain = "GDTAdErrorDomain";
inline constexpr long GDT_AD_NO_FILL = 5004;

// ---- the networks' side in tests -------------------------------------------------------------

namespace AdNetworkTestHandle {

enum class Network { Baidu, GDT, IFly };

// The next load for `placement` (Baidu: the ad unit tag or apId) gets these adverts, each a
// JSON object of properties; an empty list is an empty fill.
void fillNext(Network network, const std::string& placement, const std::vector<Json>& ads, double delay = 0.3);
void failNext(Network network, const std::string& placement, int code, double delay = 0.3);
void silenceNext(Network network, const std::string& placement);

struct Report {
    std::string network;     // "baidu", "gdt", "ifly"
    std::string kind;        // "load", "show", "impression", "attach", "click", "dismiss"
    std::string placement;
    std::string adId;
};
std::vector<Report> reports();
void reset();

}  // namespace AdNetworkTestHandle
