#pragma once
// Loads one native advert for one advert place of a list from the outside network the place
// names: 1 Baidu, 2 Tencent GDT, 3 the ad exchange, 4 iFlytek, 5 InMobi (video). The network
// objects are made on a network's first load and kept for the loader's life; a load of a
// network while its previous load is under way is dropped without a report.
//
// The delegate hears one advert (the first the network delivered, or the exchange's and
// InMobi's reply model) with the network object that reports its shows and clicks, or an error
// of "QMThirdPartyErrorDomain". Empty fills and iFlytek's "no advert now" codes end silently.
//
// A load that has no answer 30 seconds after it started ends as a failure of its network
// (code NSURLErrorTimedOut) and frees the network for the next load, so a silent network no
// longer blocks the place for good; an answer that comes after that is dropped.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/ads/api/QMInmobiAds.h"

#include <array>

#include <memory>
#include <string>
#include <vector>

class QMThirdPartyAdsLoader;
class UIViewController;

inline constexpr const char* kQMThirdPartyErrorDomain = "QMThirdPartyErrorDomain";

class QMThirdPartyAdsLoaderDelegate {
public:
    virtual ~QMThirdPartyAdsLoaderDelegate() = default;
    // (loader, the advert object, the network code, the network object that loaded it)
    virtual void adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loader, const std::shared_ptr<Object>& adsObject,
                                      unsigned long adsType, const std::shared_ptr<Object>& adModel) {
        (void)loader, (void)adsObject, (void)adsType, (void)adModel;
    }
    virtual void adsLoaderLoadFailure(QMThirdPartyAdsLoader& loader, const NSError& error, unsigned long adsType) {
        (void)loader, (void)error, (void)adsType;
    }
};

class QMThirdPartyAdsLoader : public Object,
                              public BaiduMobAdNativeAdDelegate,
                              public GDTNativeAdDelegate,
                              public IFLYNativeAdDelegate,
                              public QMHarmightsAdsDelegate,
                              public QMInmobiAdsDelegate {
public:
    static std::shared_ptr<QMThirdPartyAdsLoader> create();
    QMThirdPartyAdsLoader();

    // The placement id of an advert place ("hot_show", "follow_list", "home_banner") for a
    // network code: the deployment setting "adsPlacement_<place>_<code>" ("" when unset).
    static std::string placementId(const std::string& place, unsigned long adsType);

    std::string identifier;   // "<seconds since 1970>_<0...9999>", set once
    std::weak_ptr<QMThirdPartyAdsLoaderDelegate> delegate;
    std::weak_ptr<UIViewController> controller;
    void setDelegate(const std::shared_ptr<QMThirdPartyAdsLoaderDelegate>& d) { delegate = d; }
    void setController(const std::shared_ptr<UIViewController>& c) { controller = c; }

    void loadThirdPartyAdsWithType(unsigned long adsType, const std::string& adsID);
    // Only InMobi (code 5) uses the size; the other codes load as above.
    void loadThirdPartyAdsWithType(unsigned long adsType, const std::string& adsID, double width, double height);

    void loadBaiduNativeAds();
    void loadTencentNativeAds(const std::string& adsID);
    void loadIflyNativeAds(const std::string& adsID);
    void loadHarmightNativeAds(const std::string& adsID);
    void loadInmobiAds(const std::string& adsID, double width, double height);

    // The networks' objects, made on their first load.
    std::shared_ptr<BaiduMobAdNative> baiduAds;
    std::string baiduAdsID;
    std::shared_ptr<GDTNativeAd> tencentAds;
    std::shared_ptr<IFLYNativeAd> iflyAds;
    std::shared_ptr<QMHarmightAds> harmightAds;
    std::string harmightAdsID;
    std::shared_ptr<QMInmobiAds> inmobiAds;
    std::string inmobiAdsID;
    bool pullingBaiduAds = false, pullingTencentAds = false, pullingIflyAds = false, pullingHarmightAds = false,
         pullingInmobiAds = false;

    // Baidu
    std::string publisherId() override;
    std::string apId() override;
    void nativeAdObjectsSuccessLoad(const std::vector<std::shared_ptr<BaiduMobAdNativeAdObject>>& objects) override;
    void nativeAdsFailLoad(int reason) override;
    // GDT
    void nativeAdSuccessToLoad(const std::vector<std::shared_ptr<GDTNativeAdData>>& nativeAdDataArray) override;
    void nativeAdFailToLoad(const NSError& error) override;
    // iFlytek
    void nativeAdReceived(const std::vector<std::shared_ptr<IFLYNativeAdData>>& nativeAdDataArray) override;
    void nativeAdFailToLoad(const AdError& error) override;
    // the ad exchange
    void harmightAdsLoadSuccess(QMHarmightAds& ads, const std::shared_ptr<QMHarmightResponseModel>& model) override;
    void harmightAdsLoadFail(QMHarmightAds& ads, const NSError& error) override;
    // InMobi
    void inmobiAdsLoadSuccess(QMInmobiAds& ads, const std::shared_ptr<QMInmobiResponseModel>& model) override;
    void inmobiAdsLoadFail(QMInmobiAds& ads, const std::optional<NSError>& error) override;

    // Seconds a load may go without an answer before it ends as a failure.
    static constexpr double kLoadTimeout = 30;

private:
    bool& pulling(unsigned long adsType);
    // Turns the network's busy flag on and starts the load's time-out; false while busy.
    bool beginLoad(unsigned long adsType);
    // Turns the busy flag off for an answer; false for an answer that came after its load
    // timed out (or with no load under way), which is then dropped.
    bool endLoad(unsigned long adsType);
    std::array<unsigned long, 6> loadNumber_{};   // per network code, counts loads started
    void reportSuccess(const std::shared_ptr<Object>& adsObject, unsigned long adsType, const std::shared_ptr<Object>& adModel);
    void reportFailure(const NSError& error, unsigned long adsType);
};
