// Device identifiers and GET requests to servers other than the API server.
#include "src/foundation/utils/BVUtil.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HTTPClient.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/utils/QMAccountServices.h"
#include "src/foundation/model/QMResponseData.h"

#include <arpa/inet.h>

namespace {

const char* const kThirdServerErrorDomain = "BVUtilThirdServerErrorDomain";

// The public address as sent to outside servers: trimmed, and only when it really is an
// IPv4 or IPv6 address (anything else could smuggle extra header lines or lie about us).
std::optional<std::string> forwardedFor(const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    std::string address = Text::trimWhitespaceAndNewlines(*stored);
    unsigned char buffer[sizeof(struct in6_addr)];
    if (inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1)
        return address;
    if (!address.empty()) Log::warn("x-forwarded-for dropped: the stored public address is not an IP address");
    return std::nullopt;
}

// Header values never carry control characters: a line break would start a header of its own.
std::optional<std::string> headerValue(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    for (unsigned char c : *value) {
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    }
    return value;
}

}  // namespace

std::string BVUtil::getDeviceInfoJsonString() {
    Json info = Json::object();
    auto idfa = ASIdentifierManager::sharedManager().advertisingIdentifier();
    if (!idfa.empty()) info["idfa"] = idfa;
    auto openUDID = DeviceIdentifiers::openUDID();
    if (!openUDID.empty()) info["openudid"] = openUDID;
    return info.dump(2);
}

std::string BVUtil::idfvString() { return DeviceIdentifiers::identifierForVendor(); }

void BVUtil::setHttpHeader(HTTPRequest& request) {
    auto account = QMAccountServices::current();
    request.headers.set("Content-Type", "application/json");
    if (!account) return;
    if (auto ip = forwardedFor(account->ipAddress())) request.headers.set("x-forwarded-for", *ip);
    if (auto agent = headerValue(account->userAgent())) {
        request.headers.set("x-device-user-agent", *agent);
        request.headers.set("User-Agent", *agent);
    }
}

void BVUtil::GETFromThirdServerWithUrl(const std::optional<std::string>& url, const Json& parameters,
                                       const QMModelTable* responseDtoClassType, ThirdServerSuccess success,
                                       ThirdServerFailure failure) {
    if (!url || url->empty()) {
        if (failure) failure(nullptr, std::nullopt);
        return;
    }
    auto request = HTTPRequest::GET(*url, parameters.is_object() ? parameters : Json());
    setHttpHeader(request);
    HTTPClient::shared().dataTask(
        std::move(request), [responseDtoClassType, success = std::move(success), failure = std::move(failure)](
                                const HTTPResponse& response, const std::optional<NSError>& error) {
            if (error) {
                if (failure) failure(nullptr, error);
                return;
            }
            if (!response.isSuccessStatus()) {
                if (failure)
                    failure(nullptr, NSError(kThirdServerErrorDomain, response.statusCode,
                                             "Request failed: status " + std::to_string(response.statusCode)));
                return;
            }
            Json reply = Json::parse(response.text(), nullptr, false);
            if (reply.is_discarded()) {
                if (failure) failure(nullptr, NSError(kThirdServerErrorDomain, -1016, "The reply is not JSON"));
                return;
            }
            if (!success) return;
            if (!responseDtoClassType) {
                success(QMResponseData::fromJSON(reply));
            } else if (reply.is_array()) {
                auto models = QMModelAdapter::modelsOfClass(*responseDtoClassType, reply);
                success(models ? QMResponseData::fromModels(std::move(*models)) : QMResponseData{});
            } else {
                auto model = QMModelAdapter::modelOfClass(*responseDtoClassType, reply);
                success(model ? QMResponseData::fromModel(std::move(model)) : QMResponseData{});
            }
        });
}
