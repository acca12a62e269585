#include "src/ads/api/QMThirdPartyAdsLoader.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Clock.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/net/QMAppSettings.h"

#include <random>

namespace {
// iFlytek's codes for "no advert at the moment": not failures.
bool loaderIsNoFill(int code) { return code == IFLY_AD_NO_FILL || code == IFLY_AD_NO_FILL_TODAY; }
}  // namespace

std::shared_ptr<QMThirdPartyAdsLoader> QMThirdPartyAdsLoader::create() { return std::make_shared<QMThirdPartyAdsLoader>(); }

QMThirdPartyAdsLoader::QMThirdPartyAdsLoader() {
    static std::mt19937 random{std::random_device{}()};
    const long seconds = long(Clock::now());
    identifier = std::to_string(seconds) + "_" + std::to_string(std::uniform_int_distribution<long>(0, 9999)(random));
}

std::string QMThirdPartyAdsLoader::placementId(const std::string& place, unsigned long adsType) {
    return QMAppSettings::text("adsPlacement_" + place + "_" + std::to_string(adsType));
}

void QMThirdPartyAdsLoader::loadThirdPartyAdsWithType(unsigned long adsType, const std::string& adsID) {
    loadThirdPartyAdsWithType(adsType, adsID, 0, 0);
}

void QMThirdPartyAdsLoader::loadThirdPartyAdsWithType(unsigned long adsType, const std::string& adsID, double width,
                                                      double height) {
    switch (adsType) {
        case 1:
            baiduAdsID = adsID;
            loadBaiduNativeAds();
            break;
        case 2: loadTencentNativeAds(adsID); break;
        case 3: loadHarmightNativeAds(adsID); break;
        case 4: loadIflyNativeAds(adsID); break;
        case 5: loadInmobiAds(adsID, width, height); break;
        default: break;
    }
}

void QMThirdPartyAdsLoader::loadBaiduNativeAds() {
    if (!baiduAds) {
        baiduAds = std::make_shared<BaiduMobAdNative>();
        baiduAds->delegate = std::shared_ptr<BaiduMobAdNativeAdDelegate>(self<QMThirdPartyAdsLoader>());
    }
    if (!beginLoad(1)) return;
    baiduAds->requestNativeAds();
}

void QMThirdPartyAdsLoader::loadTencentNativeAds(const std::string& adsID) {
    if (!tencentAds) {
        tencentAds = std::make_shared<GDTNativeAd>(QMAppSettings::text("gdtAdsAppKey"), adsID);
        tencentAds->controller = controller;
        tencentAds->delegate = std::shared_ptr<GDTNativeAdDelegate>(self<QMThirdPartyAdsLoader>());
    }
    if (!beginLoad(2)) return;
    tencentAds->loadAd(1);
}

void QMThirdPartyAdsLoader::loadIflyNativeAds(const std::string& adsID) {
    if (!iflyAds) {
        iflyAds = std::make_shared<IFLYNativeAd>(QMAppSettings::text("iflyAdsAppId"), adsID);
        iflyAds->delegate = std::shared_ptr<IFLYNativeAdDelegate>(self<QMThirdPartyAdsLoader>());
        iflyAds->currentViewController = controller;
    }
    if (!beginLoad(4)) return;
    iflyAds->loadAd(1);
}

void QMThirdPartyAdsLoader::loadHarmightNativeAds(const std::string& adsID) {
    if (!harmightAds) {
        harmightAds = std::make_shared<QMHarmightAds>();
        harmightAds->delegate = std::shared_ptr<QMHarmightsAdsDelegate>(self<QMThirdPartyAdsLoader>());
        harmightAds->currentViewController = controller;
        harmightAdsID = adsID;
    }
    if (!beginLoad(3)) return;
    harmightAds->queryHarmightAdsWithID(adsID, 1, 0, 0);
}

void QMThirdPartyAdsLoader::loadInmobiAds(const std::string& adsID, double width, double height) {
    if (!inmobiAds) {
        inmobiAds = std::make_shared<QMInmobiAds>();
        inmobiAds->delegate = std::shared_ptr<QMInmobiAdsDelegate>(self<QMThirdPartyAdsLoader>());
        inmobiAds->currentViewController = controller;
        inmobiAdsID = adsID;
    }
    if (!beginLoad(5)) return;
    inmobiAds->queryInmobiAdsWithID(adsID, width, height);
}

std::string QMThirdPartyAdsLoader::publisherId() { return QMAppSettings::text("baiduAdsAppId"); }

std::string QMThirdPartyAdsLoader::apId() { return baiduAdsID; }

void QMThirdPartyAdsLoader::nativeAdObjectsSuccessLoad(const std::vector<std::shared_ptr<BaiduMobAdNativeAdObject>>& objects) {
    if (!endLoad(1) || objects.empty()) return;
    reportSuccess(objects.front(), 1, baiduAds);
}

void QMThirdPartyAdsLoader::nativeAdsFailLoad(int reason) {
    if (!endLoad(1)) return;
    const char* message = reason == 0 ? "没有广告" : reason == 1 ? "请求异常" : "尺寸异常";
    NSError error(kQMThirdPartyErrorDomain, reason, message);
    error.userInfo["message"] = message;
    reportFailure(error, 1);
}

void QMThirdPartyAdsLoader::nativeAdSuccessToLoad(const std::vector<std::shared_ptr<GDTNativeAdData>>& nativeAdDataArray) {
    if (!endLoad(2) || nativeAdDataArray.empty()) return;
    reportSuccess(nativeAdDataArray.front(), 2, tencentAds);
}

void QMThirdPartyAdsLoader::nativeAdFailToLoad(const NSError& error) {
    if (!endLoad(2)) return;
    NSError reported(kQMThirdPartyErrorDomain, error.code, error.localizedDescription);
    reported.userInfo = error.userInfo;
    reportFailure(reported, 2);
}

void QMThirdPartyAdsLoader::nativeAdReceived(const std::vector<std::shared_ptr<IFLYNativeAdData>>& nativeAdDataArray) {
    if (!endLoad(4) || nativeAdDataArray.empty()) return;
    reportSuccess(nativeAdDataArray.front(), 4, iflyAds);
}

void QMThirdPartyAdsLoader::nativeAdFailToLoad(const AdError& error) {
    if (!endLoad(4) || loaderIsNoFill(error.errorCode)) return;
    NSError reported(kQMThirdPartyErrorDomain, error.errorCode, error.errorDescription);
    reported.userInfo["message"] = error.errorDescription;
    reportFailure(reported, 4);
}

void QMThirdPartyAdsLoader::inmobiAdsLoadSuccess(QMInmobiAds&, const std::shared_ptr<QMInmobiResponseModel>& model) {
    if (!endLoad(5)) return;
    reportSuccess(model, 5, inmobiAds);
}

void QMThirdPartyAdsLoader::inmobiAdsLoadFail(QMInmobiAds&, const std::optional<NSError>& error) {
    if (!endLoad(5)) return;
    NSError reported(kQMThirdPartyErrorDomain, error ? error->code : 0, error ? error->localizedDescription : std::string());
    if (error) reported.userInfo = error->userInfo;
    reportFailure(reported, 5);
}

void QMThirdPartyAdsLoader::harmightAdsLoadSuccess(QMHarmightAds&, const std::shared_ptr<QMHarmightResponseModel>& model) {
    if (!endLoad(3)) return;
    reportSuccess(model, 3, harmightAds);
}

void QMThirdPartyAdsLoader::harmightAdsLoadFail(QMHarmightAds&, const NSError& error) {
    if (!endLoad(3)) return;
    NSError reported(kQMThirdPartyErrorDomain, error.code, error.localizedDescription);
    reported.userInfo = error.userInfo;
    reportFailure(reported, 3);
}

bool& QMThirdPartyAdsLoader::pulling(unsigned long adsType) {
    switch (adsType) {
        case 1: return pullingBaiduAds;
        case 2: return pullingTencentAds;
        case 3: return pullingHarmightAds;
        case 4: return pullingIflyAds;
        default: return pullingInmobiAds;
    }
}

bool QMThirdPartyAdsLoader::beginLoad(unsigned long adsType) {
    bool& busy = pulling(adsType);
    if (busy) return false;
    busy = true;
    const unsigned long number = ++loadNumber_[adsType];
    dispatch_after(kLoadTimeout, dispatch_get_main_queue(), guarded(this, [adsType, number](QMThirdPartyAdsLoader& me) {
        if (!me.pulling(adsType) || me.loadNumber_[adsType] != number) return;   // answered in time
        me.pulling(adsType) = false;
        NSError error(kQMThirdPartyErrorDomain, NSURLErrorTimedOut, "The advert network did not answer in time");
        error.userInfo["message"] = "请求超时";
        me.reportFailure(error, adsType);
    }));
    return true;
}

bool QMThirdPartyAdsLoader::endLoad(unsigned long adsType) {
    bool& busy = pulling(adsType);
    if (!busy) {
        Log::info("late advert answer dropped: network %@", adsType);
        return false;
    }
    busy = false;
    return true;
}

void QMThirdPartyAdsLoader::reportSuccess(const std::shared_ptr<Object>& adsObject, unsigned long adsType,
                                          const std::shared_ptr<Object>& adModel) {
    if (auto d = delegate.lock()) d->adsLoaderLoadSuccess(*this, adsObject, adsType, adModel);
}

void QMThirdPartyAdsLoader::reportFailure(const NSError& error, unsigned long adsType) {
    Log::info("load ads fail: network %@, code %@", adsType, error.code);
    if (auto d = delegate.lock()) d->adsLoaderLoadFailure(*this, error, adsType);
}
