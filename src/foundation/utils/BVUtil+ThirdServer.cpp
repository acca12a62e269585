// Device identifiers and GET requests to servers other than the API server.
#include "src/foundation/utils/BVUtil.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSXMLParser.h"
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

// The outside GET both reply kinds share: without a URL `failure` hears two absent values at
// once and nothing is sent; a transport error or a status outside 2xx reaches `failure`; any
// other reply goes to `onReply` (on the main thread).
void sendOutsideGET(const std::optional<std::string>& url, const Json& parameters,
                    BVUtil::ThirdServerFailure failure,
                    std::function<void(const HTTPResponse&, const BVUtil::ThirdServerFailure&)> onReply) {
    if (!url || url->empty()) {
        if (failure) failure(nullptr, std::nullopt);
        return;
    }
    auto request = HTTPRequest::GET(*url, parameters.is_object() ? parameters : Json());
    BVUtil::setHttpHeader(request);
    HTTPClient::shared().dataTask(std::move(request), [failure = std::move(failure), onReply = std::move(onReply)](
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
        onReply(response, failure);
    });
}

}  // namespace

std::string BVUtil::getDeviceInfoJsonString() {
    Json info = Json::object();
    auto idfa = ASIdentifierManager::sharedManager().advertisingIdentifier();
    if (!idfa.empty()) info["idfa"] = idfa;
    auto openUDID = DeviceIdentifiers::openUDID();
    if (!openUDID.empty()) info["openudid"] = openUDID;
    return jsonText(info, 2);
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
    sendOutsideGET(url, parameters, std::move(failure),
        [responseDtoClassType, success = std::move(success)](const HTTPResponse& response,
                                                             const ThirdServerFailure& failure) {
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

void BVUtil::GETXMLWithUrl(const std::optional<std::string>& url, const Json& parameters, XMLSuccess success,
                           ThirdServerFailure failure) {
    sendOutsideGET(url, parameters, std::move(failure),
                   [success = std::move(success)](const HTTPResponse& response, const ThirdServerFailure& failure) {
                       if (response.data.empty()) {   // no document at all (204 No Content)
                           if (success) success(nullptr);
                           return;
                       }
                       std::string type = Text::lowercase(response.mimeType);
                       if (type != "application/xml" && type != "text/xml") {
                           if (failure)
                               failure(nullptr, NSError(kThirdServerErrorDomain, NSURLErrorCannotDecodeContentData,
                                                        "Request failed: unacceptable content-type: " + response.mimeType));
                           return;
                       }
                       if (success) success(std::make_shared<NSXMLParser>(response.data));
                   });
}
