#include "src/ads/api/QMInmobiAds.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSXMLParser.h"
#include "platform/core/Value.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/NSBundle.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>
#include <cstdio>

namespace {

long inmobiHeightValue(const std::string& text) {
    try {
        return std::stol(text);
    } catch (...) {
        return 0;
    }
}

Json inmobiRequestParameters(const std::string& adsID, double width, double height) {
    auto manager = &QMLoginManager::sharedManager();
    QMInmobiRequestModel request;
    request.adsID = adsID;
    if (auto ip = manager->ipAddress(); ip && !ip->empty()) request.ipAddress = *ip;
    request.userAgent = QMGetDeviceInfoService::getUserAgent();
    // The headers of this request and of the exchange client use this fresh agent.
    manager->setUserAgent(request.userAgent);
    if (auto idfa = ASIdentifierManager::sharedManager().advertisingIdentifier(); !idfa.empty()) request.idfa = idfa;
    request.limit = ASIdentifierManager::sharedManager().isAdvertisingTrackingEnabled() ? 0 : 1;
    request.width = width;
    request.height = height;
    request.protocol = 3;
    auto bundle = NSBundle::mainBundle();
    if (auto name = stringValue(bundle->objectForInfoDictionaryKey("CFBundleDisplayName")); !name.empty()) request.appName = name;
    if (auto version = stringValue(bundle->objectForInfoDictionaryKey("CFBundleShortVersionString")); !version.empty())
        request.appVersion = version;
    if (auto store = QMAppSettings::text("appStoreURL"); !store.empty()) request.storeUrlString = store;
    request.bundleID = bundle->bundleIdentifier();
    Json p = request.dictionaryValue();
    char location[96];
    std::snprintf(location, sizeof location, "%lf,%lf", manager->latitude(), manager->longtitude());
    p["loc"] = location;
    p["gender"] = QMLoginUser::sex() == 1 ? "m" : "w";
    return p;
}

template <class T> void inmobiPutIf(Json& out, const char* key, const std::optional<T>& value) {
    if (value) out[key] = *value;
}

}  // namespace

Json QMInmobiRequestModel::dictionaryValue() const {
    Json out = Json::object();
    inmobiPutIf(out, "plid", adsID);
    inmobiPutIf(out, "ip", ipAddress);
    inmobiPutIf(out, "ua", userAgent);
    inmobiPutIf(out, "ifa", idfa);
    inmobiPutIf(out, "lmt", limit);
    inmobiPutIf(out, "w", width);
    inmobiPutIf(out, "h", height);
    inmobiPutIf(out, "protocols", protocol);
    inmobiPutIf(out, "name", appName);
    inmobiPutIf(out, "appver", appVersion);
    inmobiPutIf(out, "storeurl", storeUrlString);
    inmobiPutIf(out, "bundle", bundleID);
    return out;
}

void QMInmobiAdsService::setHttpHeader(HTTPRequest& request) { BVUtil::setHttpHeader(request); }

void QMInmobiAdsService::queryInmobiAdsWithAdsID(const std::string& adsID, double width, double height, Success success,
                                                 Failure failure) {
    const std::string host = QMAppSettings::text("inmobiAdsHost");
    std::optional<std::string> url;
    if (!host.empty()) url = host + "/showad/v3/vast";
    BVUtil::GETXMLWithUrl(
        url, inmobiRequestParameters(adsID, width, height),
        [success, failure](const std::shared_ptr<NSXMLParser>& parser) {
            if (!parser) {
                if (success) success(1, "no data", nullptr);
                return;
            }
            auto reader = std::make_shared<QMInmobiResponseXmlParser>();
            reader->parseXmlWithParser(
                parser,
                [success](const std::shared_ptr<QMInmobiResponseModel>& model) {
                    if (model->videos.size() > 1) {
                        std::stable_sort(model->videos.begin(), model->videos.end(), [](const auto& a, const auto& b) {
                            return inmobiHeightValue(a->height) < inmobiHeightValue(b->height);
                        });
                    }
                    if (success) success(1, "", model);
                },
                [failure](const std::string& message, const std::optional<NSError>& error) {
                    if (failure) failure(message, error);
                });
        },
        [failure](std::shared_ptr<const Json>, const std::optional<NSError>& error) {
            if (failure) failure("", error);
        });
}

void QMInmobiAds::queryInmobiAdsWithID(const std::string& adsID, double width, double height) {
    QMInmobiAdsService::queryInmobiAdsWithAdsID(
        adsID, width, height,
        guarded(this, [](QMInmobiAds& me, long, const std::string&, const std::shared_ptr<QMInmobiResponseModel>& model) {
            me.responseModel = model;
            if (auto d = me.delegate.lock()) d->inmobiAdsLoadSuccess(me, model);
        }),
        guarded(this, [](QMInmobiAds& me, const std::string&, const std::optional<NSError>& error) {
            if (auto d = me.delegate.lock()) d->inmobiAdsLoadFail(me, error);
        }));
}
