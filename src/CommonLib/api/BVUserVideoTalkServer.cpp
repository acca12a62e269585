#include "src/CommonLib/api/BVUserVideoTalkServer.h"

#include "platform/core/Json.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/QMCommonLibEndpoints.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMEndpoint.h"

QM_MODEL_TABLE(BVCallEndInfoModel, QMBaseModel) {
    QM_EXCLUDED(t, userID);
    QM_EXCLUDED(t, targetUID);
    QM_NUMBER(t, cid, "cid");
    QM_NUMBER(t, totalOnline, "total_online");
    QM_FIELD(t, star, "star");
    QM_NUMBER(t, minutes, "minutes");
    QM_NUMBER(t, amount, "amount");
    QM_NUMBER(t, price, "price");
    QM_NUMBER(t, prize, "prize");
    QM_FIELD(t, avatarUrl, "tch_avatar");
    QM_FIELD(t, nickName, "tch_nickname");
    QM_FIELD(t, shareUrl, "share_url");
    QM_FIELD(t, shareTitle, "share_title");
    QM_FIELD(t, shareContent, "share_content");
    QM_FIELD(t, sharePicUrl, "share_pic");
    QM_EXCLUDED(t, callId);
    QM_NUMBER(t, miniCourseID, "lesson_id");
    QM_NUMBER(t, packageMinutes, "pk_minutes");
    QM_EXCLUDED(t, targerUserName);
    QM_NUMBER(t, tradeNum, "trade_num");
    QM_NUMBER(t, tradeMinute, "trade_minute");
    QM_NUMBER(t, agencyFee, "inter_rate");
    QM_FIELD(t, callDurationString, "num_str");
}

QM_MODEL_TABLE(BVCallEndInfoTopModel, QMBaseRootModel) { QM_MODEL_FIELD(t, infoModel, "data"); }
QM_MODEL_TABLE(BVGetMyCallIdModel, QMBaseModel) { QM_NUMBER(t, myCallId, "cid"); }
QM_MODEL_TABLE(BVGetMyCallIdTopModel, QMBaseRootModel) { QM_MODEL_FIELD(t, myCallModel, "data"); }

namespace {

// The call library's endpoint of this host type, when the host has the API and the API
// dictionary names it: a host without it sends nothing and calls nothing back.
template <class P, class M> std::optional<QMEndpoint<P, M>> hostEndpoint(const QMHostEndpoint<P, M>& api) {
    auto endpoint = api.forHost(BVJusTalkConfigHandler::projectType());
    if (!endpoint || !QMAPIGenerate::sharedInstance()->API(endpoint->route.apiName)) return std::nullopt;
    return endpoint;
}

NSError refusal() {
    NSError e;
    e.code = -1;
    return e;
}

// Sends a request whose whole reply the library reads: the model of the reply's data on
// success, error -1 for another status, the request's error on failure.
template <class P, class Top, class M>
void request(const QMEndpoint<P, Top>& endpoint, const P& params, std::shared_ptr<M> Top::*field,
             BVUserVideoTalkServer::Complate<M> complate) {
    endpoint.send(
        params,
        [complate, field](const QMReply<Top>& reply) {
            const auto& top = reply.model;
            if (top && BVJusTalkConfigHandler::isRequestSuccessWithStatus(static_cast<long>(top->status))) {
                if (complate) complate((*top).*field, std::nullopt);
            } else if (complate) {
                complate(nullptr, refusal());
            }
        },
        [complate](const QMNetReply& failure) {
            if (complate) complate(nullptr, failure.error ? *failure.error : refusal());
        });
}

template <class P> void fireAndForget(const QMHostEndpoint<P, QMRawData>& api, const P& params) {
    if (auto endpoint = hostEndpoint(api)) endpoint->send(params, nullptr);
}

}  // namespace

void BVUserVideoTalkServer::requestUcallIdWithJCallId(const std::string& jCallId, Complate<BVGetMyCallIdModel> complate) {
    if (jCallId.empty()) return;
    auto endpoint = hostEndpoint(QMCommonLibEndpoints::myCallId);
    if (!endpoint) return;
    request(*endpoint, QMCallKitIdParams{.justalkId = jCallId}, &BVGetMyCallIdTopModel::myCallModel,
            std::move(complate));
}

void BVUserVideoTalkServer::requestChattingEndWithCid(const std::string& cid, Complate<BVCallEndInfoModel> complate) {
    auto endpoint = hostEndpoint(QMCommonLibEndpoints::callInfo);
    if (!endpoint) {
        if (complate) complate(nullptr, refusal());
        return;
    }
    request(*endpoint, QMCallInfoParams{.cid = cid}, &BVCallEndInfoTopModel::infoModel, std::move(complate));
}

void BVUserVideoTalkServer::requestConnectCallWithJid(const std::string& jCallId) {
    fireAndForget(QMCommonLibEndpoints::connectCall, QMCallKitIdParams{.justalkId = jCallId});
}

void BVUserVideoTalkServer::postVideoTalkTime(const std::optional<std::string>& minutes,
                                              const std::optional<std::string>& cid,
                                              const std::optional<std::string>& jid) {
    if (!minutes || !cid || !jid) return;
    fireAndForget(QMCommonLibEndpoints::recordInfo, QMCallRecordParams{.justalkName = *jid, .cid = *cid, .minutes = *minutes});
}

void BVUserVideoTalkServer::PostOfflineWithUid(const std::optional<std::string>& uid) {
    if (!uid) return;
    fireAndForget(QMCommonLibEndpoints::teacherOffline, QMTeacherOfflineParams{.teacherId = *uid});
}
