#include "src/foundation/log/QMGetDeviceInfoService.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/foundation/utils/QMAccountServices.h"
#include "src/foundation/utils/QMFoundationSettings.h"

#include <cstring>

unsigned long QMGetDeviceInfoService::getNetworktype() {
    // There is no status bar item to read here; the same answer comes from the reachability
    // of the connection and, on a cellular one, from the radio technology in use.
    switch (Reachability::sharedManager()->networkReachabilityStatus()) {
    case NetworkReachabilityStatus::ReachableViaWiFi:
        return 5;
    case NetworkReachabilityStatus::ReachableViaWWAN: {
        const std::string radio = CTTelephonyNetworkInfo().currentRadioAccessTechnology();
        if (radio == CTRadioAccessTechnologyGPRS || radio == CTRadioAccessTechnologyEdge ||
            radio == CTRadioAccessTechnologyCDMA1x)
            return 1;
        if (radio == CTRadioAccessTechnologyLTE) return 3;   // shown as "4G" on the status bar
        if (radio.empty()) return 0;
        return 2;
    }
    default:
        return 0;
    }
}

std::optional<std::string> QMGetDeviceInfoService::getCarrierName() {
    auto carrier = CTTelephonyNetworkInfo().subscriberCellularProvider();
    if (!carrier) return std::nullopt;
    return carrier->carrierName;
}

std::string QMGetDeviceInfoService::getUserAgent() {
    // The agent a web view sends, registered suffix included.
    auto webView = std::make_shared<UIWebView>(CGRect{0, 0, 0, 0});
    return clearJSONString(webView->userAgent());
}

std::string QMGetDeviceInfoService::clearJSONString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\\') out.push_back(c);
    return out;
}

std::optional<std::string> QMGetDeviceInfoService::getIpAddress() {
    getIp();
    return std::nullopt;
}

std::optional<std::string> QMGetDeviceInfoService::readPublicIP(const std::string& url) {
    if (url.empty()) return std::nullopt;
    HTTPRequest request = HTTPRequest::GET(url);
    request.timeout = 30;
    HTTPResult result = HTTPClient::shared().sendSynchronous(std::move(request));
    if (!result.ok() || !result.response.isSuccessStatus()) return std::nullopt;
    std::string text = result.response.text();
    if (!Utf16::isValidUtf8(text)) return std::nullopt;
    return text;
}

void QMGetDeviceInfoService::getIp() {
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), [url = QMFoundationSettings::publicIPServiceURL()] {
        auto address = readPublicIP(url);
        // The login manager guards its values with its own lock, so the write is safe from here.
        if (auto account = QMAccountServices::current()) account->setIpAddress(address);
    });
}
