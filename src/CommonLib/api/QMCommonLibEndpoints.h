#pragma once
// The call library's API. The library serves four kinds of host app (BVJusTalkConfigHandler::
// projectType(), 0 to 3), and each host names the library's APIs its own way: every API is
// declared once here with its name for each host (none where that host has no such API), its
// method, and the whole-reply model the library reads. This app is host type 2.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class BVAVCloudSignInfoTopModel;
class BVCallEndInfoTopModel;
class BVGetMyCallIdTopModel;

// One API of the call library, as each host type names it.
template <class M> struct QMHostEndpoint {
    const char* byHost[4];   // nullptr: that host has no such API
    QMHTTPMethod method;

    // The API's name for host `type`; none for a host without it (and for every type above 3).
    constexpr const char* nameForHost(unsigned type) const { return type < 4 ? byHost[type] : nullptr; }
    // The endpoint of host `type`, the whole reply mapped into M; none where the host has no API.
    constexpr std::optional<QMEndpoint<QMJsonParams, M>> forHost(unsigned type) const {
        const char* name = nameForHost(type);
        if (!name) return std::nullopt;
        return QMEndpoint<QMJsonParams, M>{name, method, QMReplyCache::None, QMReplyForm::Whole};
    }
};

// The call kit's sign check: its nonce, and the account when one is known.
struct QMCallSignParams {
    std::string nonce;                          // "nonce"
    std::optional<std::string> uid{};             // "uid"
    std::optional<std::string> identifier{};      // "identifier": the call kit's user id
    Json json() const;
};

// A call kit id ("justalkid"), for the call id it belongs to or the call taken.
struct QMCallKitIdParams {
    std::string justalkId;   // "justalkid"
    Json json() const;
};

// A call ended.
struct QMCallInfoParams {
    std::string cid;   // "cid"
    Json json() const;
};

// The minutes of a call.
struct QMCallRecordParams {
    std::string justalkName;   // "justalk_name"
    std::string cid;           // "cid"
    std::string minutes;       // "minute"
    Json json() const;
};

// A teacher gone off line.
struct QMTeacherOfflineParams {
    std::string teacherId;   // "tch_id"
    Json json() const;
};

namespace QMCommonLibEndpoints {

// The host type this app is (BVJusTalkConfigHandler::GetJustalkAppKeyWithProjectType(2)).
inline constexpr unsigned kAppHostType = 2;

// QMCallSignParams.
inline constexpr QMHostEndpoint<BVAVCloudSignInfoTopModel> signCheck{
    {"user_tencentsign", "teacher_tencentsign", "brivo_justalksign", "brivo_justalksign"}, QMHTTPMethod::POST};
// QMCallKitIdParams.
inline constexpr QMHostEndpoint<BVGetMyCallIdTopModel> myCallId{
    {"user_getmycallid", "teacher_getmycallid", "brivo_my_callid", "brivo_myCallid"}, QMHTTPMethod::GET};
// QMCallInfoParams.
inline constexpr QMHostEndpoint<BVCallEndInfoTopModel> callInfo{
    {"user_getcallinfo", "teacher_getcallinfo", "brivo_call_info", "brivo_callInfo"}, QMHTTPMethod::POST};
// QMCallKitIdParams; nobody reads the reply of these three.
inline constexpr QMHostEndpoint<QMRawData> connectCall{{nullptr, "teacher_connectcall", nullptr, nullptr},
                                                       QMHTTPMethod::POST};
// QMCallRecordParams.
inline constexpr QMHostEndpoint<QMRawData> recordInfo{{"web_recordinfo", nullptr, nullptr, nullptr}, QMHTTPMethod::POST};
// QMTeacherOfflineParams.
inline constexpr QMHostEndpoint<QMRawData> teacherOffline{{"user_tchoffline", nullptr, nullptr, nullptr},
                                                          QMHTTPMethod::POST};

// The endpoints this app's host type sends, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMCommonLibEndpoints
