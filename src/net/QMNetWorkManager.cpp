#include "src/net/QMNetWorkManager.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/core/Clock.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetworkSettings.h"
#include "src/net/QMSignInStatus.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Params { Common, CallerOnly };
enum class Signature { API, Translation, None };
enum class Reply { Envelope, EnvelopeWithCacheMark, Whole };

// What a variant does; one row of the variant table.
struct Variant {
    std::string method = "GET";
    bool gate = true;
    Params params = Params::Common;
    Signature signature = Signature::API;
    bool headers = true;
    bool pinned = true;   // the API server's certificate; outside servers use the system's trust
    double timeout = 60;
    Reply reply = Reply::Envelope;
    bool check403 = true;
    bool failureGetsBody = false;    // POST whole reply: failure also receives the failed reply
    bool emptyMessageIsMissing = false;
    bool classAppliesToWholeReply = false;
    bool cache = false;
    bool textReply = false;          // the multipart upload: the body is read as UTF-8 JSON text
    bool callerCommonUserIdStands = false;   // the caller's "uc_id" where the store has none
};

struct Callbacks {
    QMNetSuccess envelope;
    QMNetSuccessWithCache envelopeWithCache;
    QMNetReplySuccess whole;
    QMNetFailure failure;
    QMRequest::detail::Done typed;   // a typed request's one callback, for every outcome

    bool hasSuccess() const { return envelope || envelopeWithCache || whole || typed; }
    void fail(std::shared_ptr<const Json> object, const std::optional<NSError>& error) const {
        if (failure) failure(object, error);
        if (typed) {
            QMNetReply reply;
            reply.failed = true;
            reply.error = error;
            reply.data = std::move(object);
            typed(std::move(reply), QMResponseData{});
        }
    }
    void succeed(long status, const QMNetMessage& msg, bool fromCache, const QMResponseData& data) const {
        if (envelope) envelope(status, msg, data);
        if (envelopeWithCache) envelopeWithCache(status, msg, fromCache, data);
        if (typed) {
            QMNetReply reply;
            reply.status = status;
            reply.msg = msg;
            reply.fromCache = fromCache;
            reply.data = data.json;
            reply.dataMissing = data.isMissing();
            typed(std::move(reply), data);
        }
    }
};

// A class maps a JSON array to a list of models and anything else to one model; a payload
// that does not fit gives a missing payload.
QMResponseData mapped(const Json& value, const QMModelTable* cls) {
    if (!cls) return QMResponseData::fromJSON(value);
    if (value.is_array()) {
        auto models = QMModelAdapter::modelsOfClass(*cls, value);
        if (!models) return {};
        return QMResponseData::fromModels(std::move(*models));
    }
    auto model = QMModelAdapter::modelOfClass(*cls, value);
    if (!model) return {};
    return QMResponseData::fromModel(model);
}

QMNetMessage messageOf(const Json& reply, bool emptyIsMissing) {
    const Json& msg = jsonAt(reply, "msg");
    if (isNull(msg)) return std::nullopt;
    std::string text = stringValue(msg);
    if (emptyIsMissing && text.empty()) return std::nullopt;
    return text;
}

void handleEnvelope(const Json& reply, const Variant& variant, const QMModelTable* cls, const Callbacks& callbacks,
                    const std::string& cacheKey, const std::string& cacheUser) {
    if (variant.check403) QMNetWorkManager::handleResponseObject(reply);
    // A reply that is JSON but not an object has no envelope to read: it counts as a reply
    // without content, like an empty body.
    long status = static_cast<long>(longLongValue(jsonAt(reply, "status")));
    QMNetMessage msg = messageOf(reply, variant.emptyMessageIsMissing);
    const Json& data = jsonAt(reply, "data");
    if (!callbacks.hasSuccess()) return;

    // Only a successful reply is kept: a refused one (any other status) would later be served
    // from the cache as a success, so it leaves the last good entry in place. A reply that
    // arrives after the user changed is not kept either: it belongs to the old user.
    bool keep = variant.cache && status == 1 && !cacheKey.empty() && QMLoginUser::userID().value_or("") == cacheUser;
    if (status == 1 && !isNull(data) && cls) {
        QMResponseData result = mapped(variant.classAppliesToWholeReply ? reply : data, cls);
        if (keep) QMiOSCache::setObject(result, cacheKey);
        callbacks.succeed(1, msg, false, result);
        return;
    }
    QMResponseData result = QMResponseData::fromJSON(isNull(data) ? Json() : data);
    if (keep) QMiOSCache::setObject(result, cacheKey);
    callbacks.succeed(status, msg, false, result);
}

void handleWhole(const Json& reply, const Variant& variant, const QMModelTable* cls, const Callbacks& callbacks) {
    if (variant.check403) QMNetWorkManager::handleResponseObject(reply);
    if (callbacks.whole) callbacks.whole(mapped(reply, cls));
    if (callbacks.typed) {
        QMResponseData data = mapped(reply, cls);
        QMNetReply typed;
        typed.status = static_cast<long>(longLongValue(jsonAt(reply, "status")));
        typed.msg = messageOf(reply, false);
        typed.data = data.json;
        typed.dataMissing = data.isMissing();
        callbacks.typed(std::move(typed), data);
    }
}

void serveFromCache(const std::string& key, const QMModelTable* cls, const Callbacks& callbacks) {
    auto entry = QMiOSCache::objectForKey(key);
    if (!entry) return;
    if (cls && !entry->holdsModelOfClass(*cls)) return;
    callbacks.succeed(1, std::nullopt, true, *entry);
}

std::optional<Json> parseReplyBody(const HTTPResponse& response, NSError* error) {
    if (response.data.empty()) return Json();
    return parseJSON(response.data, error, JSONReadingOptions{true});
}

void send(const Variant& variant, const std::string& url, const Json& callerParameters, const QMModelTable* cls,
          Callbacks callbacks, const std::string& formFileName = {}, const std::string& fileName = {},
          const Bytes* fileData = nullptr, const std::string& mimeType = {}) {
    if (url.empty()) {
        callbacks.fail(nullptr, std::nullopt);
        return;
    }
    if (variant.gate && !QMSignInStatus::isAccessTokenValid()) {
        callbacks.fail(nullptr, std::nullopt);
        return;
    }

    Json parameters = callerParameters.is_object() ? callerParameters : Json::object();
    if (variant.params == Params::Common) {
        const bool keepCallers = variant.callerCommonUserIdStands && parameters.contains("uc_id");
        Json callers = keepCallers ? parameters["uc_id"] : Json();
        parameters = QMNetWorkManager::urlStringAddCommonParamForSourceURLString(parameters);
        if (keepCallers && !parameters.contains("uc_id")) parameters["uc_id"] = callers;
    }
    if (variant.signature == Signature::API) {
        parameters = QMNetWorkManager::dictionaryWithSignature(parameters);
    } else if (variant.signature == Signature::Translation) {
        parameters = QMNetWorkManager::dictionaryWithFanYiSignature(parameters);
    }

    std::string cacheKey;
    std::string cacheUser;
    if (variant.cache) {
        cacheUser = QMLoginUser::userID().value_or("");
        cacheKey = QMNetWorkManager::cacheKeyForRequest(url, parameters, cacheUser);
        if (callbacks.hasSuccess()) serveFromCache(cacheKey, cls, callbacks);
    }

    HTTPRequest request;
    if (fileData) {
        request = HTTPRequest::POSTMultipart(
            url, parameters, {MultipartPart::file(formFileName, fileName, mimeType, *fileData)});
    } else {
        request = HTTPRequest::withParameters(variant.method, url, parameters);
    }
    request.timeout = variant.timeout;
    if (variant.headers) QMNetWorkManager::setHttpHeader(request.headers);
    if (variant.pinned) {
        if (auto certificate = QMNetWorkManager::pinnedCertificate()) request.pinnedCertificates.push_back(*certificate);
    }

    HTTPClient::shared().dataTask(
        std::move(request),
        [variant, cls, callbacks, cacheKey, cacheUser](const HTTPResponse& response,
                                                        const std::optional<NSError>& error) {
            if (error) {
                std::shared_ptr<const Json> body;
                if (variant.failureGetsBody) {
                    if (auto parsed = parseReplyBody(response, nullptr); parsed && !parsed->is_null()) {
                        body = std::make_shared<const Json>(std::move(*parsed));
                    }
                }
                callbacks.fail(body, error);
                return;
            }
            if (variant.textReply) {
                // The upload reply is read as text first; anything that is not JSON text ends here.
                auto parsed = parseJSON(response.text());
                if (!parsed) {
                    callbacks.fail(nullptr, std::nullopt);
                    return;
                }
                if (!response.isSuccessStatus()) {
                    callbacks.fail(nullptr, NSError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                                                    "Request failed: " + std::to_string(response.statusCode)));
                    return;
                }
                handleEnvelope(*parsed, variant, cls, callbacks, cacheKey, cacheUser);
                return;
            }
            NSError parseError;
            auto parsed = parseReplyBody(response, &parseError);
            if (!response.isSuccessStatus()) {
                std::shared_ptr<const Json> body;
                if (variant.failureGetsBody && parsed && !parsed->is_null()) {
                    body = std::make_shared<const Json>(*parsed);
                }
                callbacks.fail(body, NSError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                                             "Request failed: " + std::to_string(response.statusCode)));
                return;
            }
            if (!parsed) {
                callbacks.fail(nullptr, parseError);
                return;
            }
            if (variant.reply == Reply::Whole) {
                handleWhole(*parsed, variant, cls, callbacks);
            } else {
                handleEnvelope(*parsed, variant, cls, callbacks, cacheKey, cacheUser);
            }
        });
}

Variant envelopeVariant(const std::string& method, bool needCache, double timeout) {
    Variant v;
    v.method = method;
    v.timeout = timeout;
    v.cache = needCache;
    return v;
}

Variant wholeVariant(const std::string& method) {
    Variant v;
    v.method = method;
    v.reply = Reply::Whole;
    return v;
}

Variant thirdServerVariant(const std::string& method) {
    Variant v = wholeVariant(method);
    v.gate = false;
    v.params = Params::CallerOnly;
    v.signature = Signature::None;
    v.headers = false;
    v.pinned = false;
    v.check403 = false;
    return v;
}

Variant noDefaultParamVariant(const std::string& method) {
    Variant v;
    v.method = method;
    v.gate = false;
    v.params = Params::CallerOnly;
    v.signature = Signature::None;
    return v;
}

Callbacks envelopeCallbacks(QMNetSuccess success, QMNetFailure failure) {
    Callbacks c;
    c.envelope = std::move(success);
    c.failure = std::move(failure);
    return c;
}

Callbacks wholeCallbacks(QMNetReplySuccess success, QMNetFailure failure) {
    Callbacks c;
    c.whole = std::move(success);
    c.failure = std::move(failure);
    return c;
}

// Signing order: plain text order, then (stably) by the number the key starts with.
std::vector<std::string> signingOrder(const Json& parameters, const std::string& keyWord) {
    std::vector<std::string> keys;
    if (parameters.is_object()) {
        for (auto it = parameters.begin(); it != parameters.end(); ++it) keys.push_back(it.key());
    }
    keys.push_back(keyWord);
    std::sort(keys.begin(), keys.end());
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return longLongValue(a) < longLongValue(b);
    });
    return keys;
}

Json withTimestampAndSign(const Json& parameters, const std::string& keyWord, const std::string& key) {
    Json out = parameters.is_object() ? parameters : Json::object();
    out["timestamp"] = std::to_string(QMNetWorkManager::serverTimestamp());
    out.erase("sign");
    out["sign"] = QMNetWorkManager::md5(QMNetWorkManager::prepareParmResult(out, keyWord, key));
    return out;
}

}  // namespace

std::shared_ptr<QMNetWorkManager> QMNetWorkManager::sharedInstance() {
    static const std::shared_ptr<QMNetWorkManager> instance = std::make_shared<QMNetWorkManager>();
    return instance;
}

void QMNetWorkManager::GET(const std::string& url, bool needCache, const Json& parameters, double timeout,
                           const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure) {
    send(envelopeVariant("GET", needCache, timeout), url, parameters, responseClass,
         envelopeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::GET(const std::string& url, bool needCache, const Json& parameters,
                           const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure) {
    GET(url, needCache, parameters, 30.0, responseClass, std::move(success), std::move(failure));
}

void QMNetWorkManager::GETwithFromCache(const std::string& url, bool needCache, const Json& parameters,
                                        const QMModelTable* responseClass, QMNetSuccessWithCache success,
                                        QMNetFailure failure) {
    Variant v = envelopeVariant("GET", needCache, 30.0);
    v.reply = Reply::EnvelopeWithCacheMark;
    Callbacks c;
    c.envelopeWithCache = std::move(success);
    c.failure = std::move(failure);
    send(v, url, parameters, responseClass, std::move(c));
}

void QMNetWorkManager::POST(const std::string& url, bool needCache, const Json& parameters,
                            const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure) {
    send(envelopeVariant("POST", needCache, 60.0), url, parameters, responseClass,
         envelopeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::POST(const std::string& url, const std::string& formFileName, const std::string& fileName,
                            const Bytes& fileData, const std::string& mimeType, const Json& parameters,
                            const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure) {
    Variant v = envelopeVariant("POST", false, 60.0);
    v.headers = false;
    v.textReply = true;
    send(v, url, parameters, responseClass, envelopeCallbacks(std::move(success), std::move(failure)), formFileName,
         fileName, &fileData, mimeType);
}

void QMNetWorkManager::GET(const std::string& url, const Json& parameters, const QMModelTable* responseDtoClassType,
                           QMNetReplySuccess success, QMNetFailure failure) {
    send(wholeVariant("GET"), url, parameters, responseDtoClassType,
         wholeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::POST(const std::string& url, const Json& parameters, const QMModelTable* responseDtoClassType,
                            QMNetReplySuccess success, QMNetFailure failure) {
    Variant v = wholeVariant("POST");
    v.failureGetsBody = true;
    send(v, url, parameters, responseDtoClassType, wholeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::POSTWithSyc(const std::string& url, const Json& parameters) {
    if (url.empty()) return;
    HTTPRequest request = HTTPRequest::withParameters(
        "POST", url, urlStringAddCommonParamForSourceURLString(parameters.is_object() ? parameters : Json::object()));
    setHttpHeader(request.headers);
    if (auto certificate = pinnedCertificate()) request.pinnedCertificates.push_back(*certificate);
    HTTPClient::shared().sendSynchronous(std::move(request));
}

void QMNetWorkManager::GETWithNoDefaultParamAndSign(const std::string& url, const Json& parameters,
                                                    const QMModelTable* responseDtoClassType,
                                                    QMNetReplySuccess success, QMNetFailure failure) {
    Variant v = wholeVariant("GET");
    v.params = Params::CallerOnly;
    v.signature = Signature::Translation;
    send(v, url, parameters, responseDtoClassType, wholeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::GETWithNoDefaultParam(const std::string& url, const Json& parameters,
                                             const QMModelTable* responseDtoClassType, QMNetReplySuccess success,
                                             QMNetFailure failure) {
    Variant v = wholeVariant("GET");
    v.gate = false;
    v.params = Params::CallerOnly;
    v.signature = Signature::None;
    v.check403 = false;
    send(v, url, parameters, responseDtoClassType, wholeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::GETFromThirdServerWithUrl(const std::string& url, const Json& parameters,
                                                 const QMModelTable* responseDtoClassType,
                                                 QMNetReplySuccess success, QMNetFailure failure) {
    send(thirdServerVariant("GET"), url, parameters, responseDtoClassType,
         wholeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::POSTFromThirdServerWithUrl(const std::string& url, const Json& parameters,
                                                  const QMModelTable* responseDtoClassType,
                                                  QMNetReplySuccess success, QMNetFailure failure) {
    send(thirdServerVariant("POST"), url, parameters, responseDtoClassType,
         wholeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::GETNODefaultParamWithUrl(const std::string& url, const Json& parameters,
                                                const QMModelTable* responseClass, QMNetSuccess success,
                                                QMNetFailure failure) {
    send(noDefaultParamVariant("GET"), url, parameters, responseClass,
         envelopeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::POSTNODefaultParamWithUrl(const std::string& url, const Json& parameters,
                                                 const QMModelTable* responseClass, QMNetSuccess success,
                                                 QMNetFailure failure) {
    Variant v = noDefaultParamVariant("POST");
    v.emptyMessageIsMissing = true;
    v.classAppliesToWholeReply = true;
    send(v, url, parameters, responseClass, envelopeCallbacks(std::move(success), std::move(failure)));
}

void QMNetWorkManager::sendEndpoint(const QMEndpointRoute& endpoint, const std::string& url, const Json& parameters,
                                    const QMModelTable* cls, QMRequest::detail::Done done,
                                    const QMUploadPart* file) {
    const std::string method = endpoint.method == QMHTTPMethod::POST ? "POST" : "GET";
    Variant v;
    if (file) {
        v = envelopeVariant("POST", false, 60.0);
        v.headers = false;
        v.textReply = true;
    } else if (endpoint.road == QMRequestRoad::Account) {
        v = noDefaultParamVariant(method);
        v.emptyMessageIsMissing = v.classAppliesToWholeReply = endpoint.method == QMHTTPMethod::POST;
    } else if (endpoint.road == QMRequestRoad::Translation) {
        v = wholeVariant(method);
        v.params = Params::CallerOnly;
        v.signature = Signature::Translation;
    } else if (endpoint.form == QMReplyForm::Whole) {
        v = wholeVariant(method);
        v.failureGetsBody = endpoint.method == QMHTTPMethod::POST;
    } else {
        v = envelopeVariant(method, false, endpoint.method == QMHTTPMethod::POST ? 60.0 : 30.0);
    }
    v.cache = endpoint.cache == QMReplyCache::Kept;
    v.callerCommonUserIdStands = endpoint.callerCommonUserIdStands;
    if (endpoint.timeout > 0) v.timeout = endpoint.timeout;
    Callbacks c;
    c.typed = std::move(done);
    if (file) {
        send(v, url, parameters, cls, std::move(c), file->formFileName, file->fileName, &file->data, file->mimeType);
    } else {
        send(v, url, parameters, cls, std::move(c));
    }
}

Json QMNetWorkManager::urlStringAddCommonParamForSourceURLString(const Json& parameters) {
    Json out = parameters.is_object() ? parameters : Json::object();
    auto put = [&out](const char* key, const Json& value) {
        if (value.is_null()) {
            out.erase(key);
        } else {
            out[key] = value;
        }
    };
    put("uid", QMLoginUser::objectFromUserDefaultsKey("kUserInfoUserID"));
    put("uc_id", QMLoginUser::objectFromUserDefaultsKey("kUserInfoCommonUserID"));
    put("auth_token", QMLoginUser::objectFromKeyChainKey("kUserInfoAuthToken"));
    return out;
}

long long QMNetWorkManager::serverTimestamp() {
    double now = std::trunc(Clock::now());
    long long offset = longLongValue(NSUserDefaults::standardUserDefaults()->objectForKey(kSeverClientTimeStampKey));
    return static_cast<long long>(now) + offset;
}

Json QMNetWorkManager::dictionaryWithSignature(const Json& parameters) {
    return withTimestampAndSign(parameters, "security_key", QMNetworkSettings::apiSigningKey());
}

Json QMNetWorkManager::dictionaryWithFanYiSignature(const Json& parameters) {
    return withTimestampAndSign(parameters, "appkey", QMNetworkSettings::translationSigningKey());
}

std::string QMNetWorkManager::prepareParmResult(const Json& requestParams, const std::string& keyWord,
                                                const std::string& apiKey) {
    std::string result;
    for (const auto& key : signingOrder(requestParams, keyWord)) {
        result += key;
        if (key == keyWord) {
            result += apiKey;
        } else {
            result += HTTPEncoding::valueText(requestParams.at(key));
        }
    }
    return result;
}

std::string QMNetWorkManager::generateSignatureByApiKey(const std::string& apiKey, const Json& requestParams) {
    return md5(prepareParmResult(requestParams, "security_key", apiKey));
}

std::string QMNetWorkManager::prepareParmFanYIResult(const Json& requestParams, const std::string& apiKey) {
    return prepareParmResult(requestParams, "appkey", apiKey);
}

std::string QMNetWorkManager::generateSignatureByFanYIApiKey(const std::string& apiKey, const Json& requestParams) {
    return md5(prepareParmFanYIResult(requestParams, apiKey));
}

std::string QMNetWorkManager::md5(const std::string& text) { return Crypto::md5Hex(text, true); }

void QMNetWorkManager::setHttpHeader(HTTPHeaders& headers) {
    auto bundle = NSBundle::mainBundle();
    auto setIfPresent = [&headers](const char* name, const std::optional<std::string>& value) {
        if (value) headers.set(name, *value);
    };
    auto infoText = [&bundle](const char* key) -> std::optional<std::string> {
        const Json& value = bundle->objectForInfoDictionaryKey(key);
        if (isNull(value)) return std::nullopt;
        return stringValue(value);
    };
    setIfPresent("Device-Model", QMDeviceIdentity::deviceModelName());
    headers.set("User-Agent", "iOS");
    setIfPresent("versionCode", infoText("versionCode"));
    setIfPresent("App-Version", infoText("CFBundleShortVersionString"));
    headers.set("Client-OS", QMDeviceIdentity::systemName() + QMDeviceIdentity::systemVersion());
    headers.set("idfa", QMDeviceIdentity::advertisingIdentifier().value_or(""));
    setIfPresent("UMENG-CHANNEL", infoText("QuDaoName"));
    headers.set("devicetoken", QMDeviceIdentity::identifierForVendor());
    auto area = NSUserDefaults::standardUserDefaults()->stringForKey(kQMUserLocationCityAreaIDKey);
    if (area && !area->empty()) headers.set("AREA", *area);
}

void QMNetWorkManager::handleResponseObject(const Json& reply) {
    if (!reply.is_object()) return;
    if (longLongValue(jsonAt(reply, "status")) != 403) return;
    auto msg = messageOf(reply, false);
    std::shared_ptr<Object> object;
    if (msg) object = std::make_shared<QMTextObject>(*msg);
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, object);
}

std::optional<Bytes> QMNetWorkManager::pinnedCertificate() {
    auto bundle = NSBundle::mainBundle();
    std::string name;
    switch (QMAPIGenerate::sharedInstance()->serverMode()) {
        case QMAPIGenerate::ServerMode::Test: name = "clientTest"; break;
        case QMAPIGenerate::ServerMode::PreRelease: name = "readyonline"; break;
        case QMAPIGenerate::ServerMode::Production: name = QMNetworkSettings::productionHost() + "_bundle"; break;
    }
    auto path = bundle->pathForResource(name, "cer");
    if (!path) return std::nullopt;
    auto data = FileIO::readFile(*path);
    if (!data || data->empty()) {
        Log::error("pinned certificate %@ cannot be read", name);
        return std::nullopt;
    }
    return data;
}

std::string QMNetWorkManager::cacheKeyForRequest(const std::string& url, const Json& parameters,
                                                 const std::string& userID) {
    Json kept = Json::object();
    if (parameters.is_object()) {
        for (auto it = parameters.begin(); it != parameters.end(); ++it) {
            if (it.key() == "timestamp" || it.key() == "sign" || it.key() == "auth_token") continue;
            kept[it.key()] = it.value();
        }
    }
    return url + "\n" + HTTPEncoding::queryString(kept) + "\nuid=" + userID;
}
