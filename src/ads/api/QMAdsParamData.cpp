#include "src/ads/api/QMAdsParamData.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/foundation/log/QMGetDeviceInfoService.h"

#include <cstdio>

namespace {
std::string fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}
}  // namespace

std::string QMAdsParamData::networkName(unsigned long code) {
    switch (code) {
        case 0: return "no network";
        case 1: return "2G";
        case 2: return "3G";
        case 3: return "4G";
        case 4: return "LTE";
        case 5: return "Wifi";
        default: return "";
    }
}

std::string QMAdsParamData::getNetworktype() { return networkName(QMGetDeviceInfoService::getNetworktype()); }

std::string QMAdsParamData::getCarrierName() { return QMGetDeviceInfoService::getCarrierName().value_or(""); }

std::string QMAdsParamData::getUserAgent() {
    auto webView = std::make_shared<UIWebView>(CGRect{0, 0, 0, 0});
    return webView->userAgent();
}

std::string QMAdsParamData::clearJSONString(const std::string& text) { return QMGetDeviceInfoService::clearJSONString(text); }

std::string QMAdsParamData::dataParam() const {
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    Json data = Json::object();
    data["model"] = DeviceIdentifiers::model();
    data["os"] = "2";
    data["osversion"] = DeviceIdentifiers::systemVersion();
    data["network"] = getNetworktype();
    data["imsi"] = getCarrierName();
    data["idfa"] = ASIdentifierManager::sharedManager().advertisingIdentifier();
    data["ua"] = getUserAgent();
    data["height"] = fixed(adHeight);
    data["width"] = fixed(adWidth);
    data["screen-height"] = fixed(screen.height);
    data["screen-width"] = fixed(screen.width);
    return clearJSONString(jsonText(data, 2));
}
