#pragma once
// The call library's API. The library serves four kinds of host app (BVJusTalkConfigHandler::
// projectType(), 0 to 3), and each host names the library's APIs its own way: every API is
// declared once here with its parameters, its name for each host (none where that host has no
// such API), its method, and the whole-reply model the library reads. This app is host type 2,
// whose endpoints the table of the app's requests lists.
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class BVAVCloudSignInfoTopModel;
class BVCallEndInfoTopModel;
class BVGetMyCallIdTopModel;

namespace QMCommonLibEndpoints {
// The host type this app is (BVJusTalkConfigHandler::GetJustalkAppKeyWithProjectType(2)).
inline constexpr unsigned kAppHostType = 2;
}  // namespace QMCommonLibEndpoints

// One API of the call library, as each host type names it, sending P.
template <class P, class M> struct QMHostEndpoint {
    const char* byHost[4];   // nullptr: that host has no such API
    QMHTTPMethod method;

    // The API's name for host `type`; none for a host without it (and for every type above 3).
    constexpr const char* nameForHost(unsigned type) const { return type < 4 ? byHost[type] : nullptr; }
    // The endpoint of host `type`, the whole reply mapped into M; none where the host has no API.
    constexpr std::optional<QMEndpoint<P, M>> forHost(unsigned type) const {
        const char* name = nameForHost(type);
        if (!name) return std::nullopt;
        return QMEndpoint<P, M>{name, method, QMReplyCache::None, QMReplyForm::Whole};
    }
    // Lists this app's endpoint in the table of the app's requests, where this host has one.
    bool listForThisApp() const {
        auto endpoint = forHost(QMCommonLibEndpoints::kAppHostType);
        return endpoint && QMEndpointRegistry::add(QMRequest::row(*endpoint));
    }
};

// Declares an API of the call library once and lists this app's endpoint of it.
#define QM_HOST_ENDPOINT(name, ...)           \
    inline constexpr auto name = __VA_ARGS__; \
    inline const bool name##Listed_ = name.listForThisApp()

// The call kit's sign check: its nonce, and the account when one is known (the call kit's user
// id as "identifier").
struct QMCallSignParams {
    std::string nonce;
    std::optional<std::string> uid{};
    std::optional<std::string> identifier{};
    QM_PARAMS(QMParam("nonce", &QMCallSignParams::nonce), QMParam("uid", &QMCallSignParams::uid),
              QMParam("identifier", &QMCallSignParams::identifier))
};

// A call kit id, for the call id it belongs to or the call taken.
struct QMCallKitIdParams {
    std::string justalkId;
    QM_PARAMS(QMParam("justalkid", &QMCallKitIdParams::justalkId))
};

// A call ended.
struct QMCallInfoParams {
    std::string cid;
    QM_PARAMS(QMParam("cid", &QMCallInfoParams::cid))
};

// The minutes of a call.
struct QMCallRecordParams {
    std::string justalkName;
    std::string cid;
    std::string minutes;
    QM_PARAMS(QMParam("justalk_name", &QMCallRecordParams::justalkName), QMParam("cid", &QMCallRecordParams::cid),
              QMParam("minute", &QMCallRecordParams::minutes))
};

// A teacher gone off line.
struct QMTeacherOfflineParams {
    std::string teacherId;
    QM_PARAMS(QMParam("tch_id", &QMTeacherOfflineParams::teacherId))
};

namespace QMCommonLibEndpoints {

QM_HOST_ENDPOINT(signCheck, QMHostEndpoint<QMCallSignParams, BVAVCloudSignInfoTopModel>{
                                {"user_tencentsign", "teacher_tencentsign", "brivo_justalksign", "brivo_justalksign"},
                                QMHTTPMethod::POST});
QM_HOST_ENDPOINT(myCallId, QMHostEndpoint<QMCallKitIdParams, BVGetMyCallIdTopModel>{
                               {"user_getmycallid", "teacher_getmycallid", "brivo_my_callid", "brivo_myCallid"}, QMHTTPMethod::GET});
QM_HOST_ENDPOINT(callInfo, QMHostEndpoint<QMCallInfoParams, BVCallEndInfoTopModel>{
                               {"user_getcallinfo", "teacher_getcallinfo", "brivo_call_info", "brivo_callInfo"}, QMHTTPMethod::POST});
// Nobody reads the reply of these three.
QM_HOST_ENDPOINT(connectCall, QMHostEndpoint<QMCallKitIdParams, QMRawData>{{nullptr, "teacher_connectcall", nullptr, nullptr},
                                                                            QMHTTPMethod::POST});
QM_HOST_ENDPOINT(recordInfo, QMHostEndpoint<QMCallRecordParams, QMRawData>{{"web_recordinfo", nullptr, nullptr, nullptr},
                                                                           QMHTTPMethod::POST});
QM_HOST_ENDPOINT(teacherOffline, QMHostEndpoint<QMTeacherOfflineParams, QMRawData>{{"user_tchoffline", nullptr, nullptr, nullptr},
                                                                                   QMHTTPMethod::POST});

}  // namespace QMCommonLibEndpoints
