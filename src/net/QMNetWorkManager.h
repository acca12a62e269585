#pragma once
// The application's road to the API server (and to a few outside servers).
//
// A caller takes the URL of a named API from QMAPIGenerate, builds a parameter dictionary and
// calls one of the variants below. The variant decides whether the request passes the
// access-token gate (QMSignInStatus), whether it carries the common parameters ("uid",
// "uc_id", "auth_token") and which signature ("timestamp" and "sign"), which headers and
// time-out it gets, whether the server must present the pinned certificate of the server
// mode, and how the reply is handed back:
//   - envelope variants unwrap {status, msg, data} and call success(status, msg, data), data
//     mapped to the model class when one is given and the status is 1;
//   - whole-reply variants call success(data) with the whole reply, mapped when a class is
//     given;
//   - every variant calls failure(object, error). failure(nullptr, nullopt) means the request
//     was refused before sending (no URL, or a token refresh under way).
// A reply with HTTP status 200-299 and a JSON body always goes to success, whatever its
// envelope status; callers decide. A reply with status 403 also posts
// "kPostLogoutNotification" (object: a QMTextObject with the reply's msg).
// Requests sent with needCache are answered first from the response cache, the app's object
// cache QMiOSCache (the same API with the same parameters, for the same user), and then again
// from the network. Only a successful reply (status 1) is kept: a refused one leaves the last
// good entry in place.
//
// Call on the main thread; callbacks run on the main queue. Nothing is retried.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/net/QMEndpoint.h"
#include "src/net/QMNetKeys.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class HTTPHeaders;
class QMModelTable;

using QMNetSuccess = std::function<void(long status, const QMNetMessage& msg, const QMResponseData& data)>;
using QMNetSuccessWithCache =
    std::function<void(long status, const QMNetMessage& msg, bool fromCache, const QMResponseData& data)>;
using QMNetReplySuccess = std::function<void(const QMResponseData& result)>;
// (the failed reply's parsed body where the variant passes one, the error)
using QMNetFailure = std::function<void(std::shared_ptr<const Json> object, const std::optional<NSError>& error)>;

class QMNetWorkManager : public Object {
public:
    static std::shared_ptr<QMNetWorkManager> sharedInstance();

    // --- Envelope variants (gate, common parameters, API signature, headers) ---
    void GET(const std::string& url, bool needCache, const Json& parameters, double timeout,
             const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure);
    // 30 s time-out.
    void GET(const std::string& url, bool needCache, const Json& parameters, const QMModelTable* responseClass,
             QMNetSuccess success, QMNetFailure failure);
    // Like GET, and success tells whether the data came from the cache.
    void GETwithFromCache(const std::string& url, bool needCache, const Json& parameters,
                          const QMModelTable* responseClass, QMNetSuccessWithCache success, QMNetFailure failure);
    void POST(const std::string& url, bool needCache, const Json& parameters, const QMModelTable* responseClass,
              QMNetSuccess success, QMNetFailure failure);
    // Multipart POST with one file part; no custom headers. A reply that is not JSON text
    // calls failure(nullptr, nullopt).
    void POST(const std::string& url, const std::string& formFileName, const std::string& fileName,
              const Bytes& fileData, const std::string& mimeType, const Json& parameters,
              const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure);

    // --- Whole-reply variants ---
    // Gate, common parameters, API signature, headers; 60 s.
    void GET(const std::string& url, const Json& parameters, const QMModelTable* responseDtoClassType,
             QMNetReplySuccess success, QMNetFailure failure);
    // The same as POST; failure also gets the failed reply's parsed body.
    void POST(const std::string& url, const Json& parameters, const QMModelTable* responseDtoClassType,
              QMNetReplySuccess success, QMNetFailure failure);
    // Gate, translation signature (no common parameters), headers.
    void GETWithNoDefaultParamAndSign(const std::string& url, const Json& parameters,
                                      const QMModelTable* responseDtoClassType, QMNetReplySuccess success,
                                      QMNetFailure failure);
    // No gate, no common parameters, no signature, headers; no 403 check.
    void GETWithNoDefaultParam(const std::string& url, const Json& parameters,
                               const QMModelTable* responseDtoClassType, QMNetReplySuccess success,
                               QMNetFailure failure);
    // Outside servers: no gate, parameters, signature or headers; standard TLS trust.
    void GETFromThirdServerWithUrl(const std::string& url, const Json& parameters,
                                   const QMModelTable* responseDtoClassType, QMNetReplySuccess success,
                                   QMNetFailure failure);
    void POSTFromThirdServerWithUrl(const std::string& url, const Json& parameters,
                                    const QMModelTable* responseDtoClassType, QMNetReplySuccess success,
                                    QMNetFailure failure);

    // Fire and forget, blocking: only "uid", "uc_id" and "auth_token" are added (no gate, no
    // signature); returns once the request has finished. The reply is ignored.
    void POSTWithSyc(const std::string& url, const Json& parameters);

    // --- Envelope variants without gate, common parameters or signature (account screens) ---
    void GETNODefaultParamWithUrl(const std::string& url, const Json& parameters, const QMModelTable* responseClass,
                                  QMNetSuccess success, QMNetFailure failure);
    // An empty "msg" is passed as nothing. With a class, status 1 and data, the class is
    // applied to the whole reply.
    void POSTNODefaultParamWithUrl(const std::string& url, const Json& parameters,
                                   const QMModelTable* responseClass, QMNetSuccess success, QMNetFailure failure);

    // --- Typed requests (QMRequest::send) ---
    // The endpoint's road: its method and reply form as the envelope or whole-reply variant
    // above (an account-road endpoint as the envelope variants without gate, common parameters
    // or signature, a translation-road one as GETWithNoDefaultParamAndSign), with its cache
    // flag and time-out. `done` gets every outcome, the failures too.
    // With a file, the multipart POST above.
    void sendEndpoint(const QMEndpointRoute& endpoint, const std::string& url, const Json& parameters,
                      const QMModelTable* cls, QMRequest::detail::Done done, const QMUploadPart* file = nullptr);

    // --- The shared steps ---
    // A copy of the parameters with "uid", "uc_id" and "auth_token" from the user store
    // (replacing the caller's; a missing value leaves its key out).
    static Json urlStringAddCommonParamForSourceURLString(const Json& parameters);
    // A copy with "timestamp" and the API "sign".
    static Json dictionaryWithSignature(const Json& parameters);
    // A copy with "timestamp" and the translation "sign".
    static Json dictionaryWithFanYiSignature(const Json& parameters);
    // The device time in whole seconds plus the stored server clock offset.
    static long long serverTimestamp();
    static std::string generateSignatureByApiKey(const std::string& apiKey, const Json& requestParams);
    static std::string generateSignatureByFanYIApiKey(const std::string& apiKey, const Json& requestParams);
    // The text that is hashed: key and value pieces in signing order, the key word followed by
    // the signing key in its place.
    static std::string prepareParmResult(const Json& requestParams, const std::string& keyWord,
                                         const std::string& apiKey);
    // The same for the translation signature, whose key word is "appkey".
    static std::string prepareParmFanYIResult(const Json& requestParams, const std::string& apiKey);
    static std::string md5(const std::string& text);   // 32 upper-case hexadecimal digits
    // The fixed headers of the API requests.
    static void setHttpHeader(HTTPHeaders& headers);
    // Posts "kPostLogoutNotification" when the reply's status is 403.
    static void handleResponseObject(const Json& reply);
    // The pinned certificate (DER) of the current server mode, when the bundle has one.
    static std::optional<Bytes> pinnedCertificate();
    // The response-cache key of a request: the URL, the sorted parameters without the
    // per-request "timestamp", "sign" and "auth_token", and the user id. A reply is thus never
    // served for another page or to another user.
    static std::string cacheKeyForRequest(const std::string& url, const Json& parameters, const std::string& userID);
};
