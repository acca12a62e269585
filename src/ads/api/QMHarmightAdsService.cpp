#include "src/ads/api/QMHarmightAdsService.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/ads/api/QMHarmightRequestModel.h"
#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/UIDeviceUtil.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"

#include <map>
#include <random>

namespace {

// A fresh 32-bit random number reduced to at most 8 digits.
long harmightRandomPart() {
    static std::mt19937 random{std::random_device{}()};
    return long(std::uint32_t(random()) % 100000000u);
}

std::shared_ptr<QMHarmightRequestModel> harmightRequest(const std::string& spaceID, long type, double width, double height) {
    auto app = std::make_shared<QMHarmightAppModel>();
    app->identifier = QMAppSettings::text("harmightAppId");
    app->appName = QMAppSettings::text("harmightAppName");
    app->bundle = NSBundle::mainBundle()->bundleIdentifier();
    app->category = std::vector<std::string>{"11103", "11105", "11106", "11107"};

    auto banner = std::make_shared<QMHarmightBannerModel>();
    banner->identifier = spaceID;
    banner->type = type;
    banner->width = width;
    banner->height = height;

    auto imp = std::make_shared<QMHarmightImpressionModel>();
    imp->identifier = QMHarmightAdsService::generateHarmightImpID();
    imp->bannerModel = banner;

    auto request = std::make_shared<QMHarmightRequestModel>();
    request->identifier = QMHarmightAdsService::generateHarmightRequestID();
    request->impModelArray = {imp};
    request->appModel = app;
    request->deviceModel = QMHarmightAdsService::generateDeviceModel();
    return request;
}

NSError harmightError(long code, std::map<std::string, std::string> userInfo) {
    NSError error(kHarmightErrorDomain, code, code == 0 ? "没有广告" : "The ad exchange request failed");
    error.userInfo = std::move(userInfo);
    return error;
}

}  // namespace

std::string QMHarmightAdsService::generateHarmightTimeStamp() { return NSDateFormatter::format(Clock::now(), "yyyyMMdd-HHmmss"); }

std::string QMHarmightAdsService::generateHarmightRequestID() {
    return generateHarmightTimeStamp() + "_reqid_" + std::to_string(harmightRandomPart());
}

std::string QMHarmightAdsService::generateHarmightImpID() {
    return generateHarmightTimeStamp() + "_impid_" + std::to_string(harmightRandomPart());
}

std::string QMHarmightAdsService::userAgent() {
    auto& manager = QMLoginManager::sharedManager();
    auto stored = manager.userAgent();
    if (!stored || stored->empty()) {
        stored = QMGetDeviceInfoService::getUserAgent();
        manager.setUserAgent(stored);
    }
    return *stored + "/APP-VERSION=" + BVUtil::bundleShortVersionString();
}

std::optional<std::string> QMHarmightAdsService::carrierCode(const std::optional<std::string>& carrierName) {
    if (!carrierName) return std::nullopt;
    if (*carrierName == "中国移动") return "46000";
    if (*carrierName == "中国联通") return "46001";
    if (*carrierName == "中国电信") return "46003";
    if (*carrierName == "中国铁通") return "46020";
    return std::nullopt;
}

long QMHarmightAdsService::connectionType(unsigned long networkCode) {
    switch (networkCode) {
        case 1: return 3;
        case 2: return 4;
        case 3:
        case 4: return 5;
        case 5: return 2;
        default: return 0;
    }
}

std::shared_ptr<QMHarmightDeviceModel> QMHarmightAdsService::generateDeviceModel() {
    auto device = std::make_shared<QMHarmightDeviceModel>();
    const CGRect screen = UIScreen::mainScreen()->bounds();
    device->width = screen.size.width;
    device->height = screen.size.height;
    device->userAgent = userAgent();
    auto geo = std::make_shared<QMHarmightGeoModel>();
    geo->latitude = QMLoginManager::sharedManager().latitude();
    geo->longitude = QMLoginManager::sharedManager().longtitude();
    device->geoModel = geo;
    if (auto vendor = DeviceIdentifiers::identifierForVendor(); !vendor.empty()) device->deviceID = vendor;
    if (auto idfa = ASIdentifierManager::sharedManager().advertisingIdentifier(); !idfa.empty()) device->idfa = idfa;
    device->producerName = "Apple";
    device->modelName = UIDeviceUtil::hardwareString();
    device->operationSystem = "iOS";
    device->osVersion = DeviceIdentifiers::systemVersion();
    device->carrier = carrierCode(QMGetDeviceInfoService::getCarrierName());
    device->network = connectionType(QMGetDeviceInfoService::getNetworktype());
    device->deviceType = UIDeviceUtil::isiPadDevice() ? 1 : 0;
    return device;
}

void QMHarmightAdsService::queryAdsFromHarmightWithSpaceID(const std::string& spaceID, long type, double width,
                                                           double height, Success success, Failure failure) {
    const std::string host = QMAppSettings::text("harmightAdsHost");
    const Json body = harmightRequest(spaceID, type, width, height)->dictionaryValue();
    if (host.empty()) {
        dispatch_async(dispatch_get_main_queue(), [failure] {
            if (failure) failure(nullptr, harmightError(1, {}));
        });
        return;
    }
    HTTPRequest request;
    request.method = "POST";
    request.url = host + "/r";
    request.headers.set("Content-Type", "application/json");
    request.setBodyText(jsonText(body));
    HTTPClient::shared().dataTask(std::move(request), [success, failure](const HTTPResponse& response,
                                                                         const std::optional<NSError>& error) {
        if (error || !response.isSuccessStatus()) {
            auto info = error ? error->userInfo
                              : std::map<std::string, std::string>{{"statusCode", std::to_string(response.statusCode)}};
            if (failure) failure(nullptr, harmightError(1, std::move(info)));
            return;
        }
        if (response.data.empty()) {
            if (failure) failure(nullptr, harmightError(0, {{"message", "没有广告"}}));
            return;
        }
        Json reply = Json::parse(response.text(), nullptr, false);
        if (reply.is_discarded()) {
            if (failure) failure(nullptr, harmightError(1, {{"message", "The reply is not JSON"}}));
            return;
        }
        auto model = reply.is_object() ? QMModelAdapter::modelOfClass<QMHarmightResponseModel>(reply) : nullptr;
        if (!model) model = std::make_shared<QMHarmightResponseModel>();
        if (success) success(1, "", model);
    });
}
