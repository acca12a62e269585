#include "src/CommonLib/QMUserVideoTalkSDK/BVUserVideoTalkServer.h"

#include "platform/core/Json.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJusTalkConfigHandler.h"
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

// The call library's API of this host type, when the host has one and the API dictionary names
// it: a host without it sends nothing and calls nothing back.
std::optional<std::string> hostApi(const std::optional<std::string>& api) {
    if (!api || !QMAPIGenerate::sharedInstance()->API(*api)) return std::nullopt;
    return api;
}

NSError refusal() {
    NSError e;
    e.code = -1;
    return e;
}

// Sends a request whose whole reply the library reads: the model of the reply's data on
// success, error -1 for another status, the request's error on failure. The API name is the
// host's, so the endpoint is made for the call.
template <class Top, class M>
void request(QMHTTPMethod method, const std::string& api, const Json& params, std::shared_ptr<M> Top::*field,
             BVUserVideoTalkServer::Complate<M> complate) {
    const QMEndpoint<Top> endpoint{api.c_str(), method, QMReplyCache::None, QMReplyForm::Whole};
    QMRequest::send(
        endpoint, params,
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

void fireAndForget(const std::optional<std::string>& api, const Json& params) {
    auto name = hostApi(api);
    if (!name) return;
    QMRequest::send(QMEndpoint<QMRawData>{name->c_str(), QMHTTPMethod::POST, QMReplyCache::None, QMReplyForm::Whole},
                    params, nullptr);
}

}  // namespace

void BVUserVideoTalkServer::requestUcallIdWithJCallId(const std::string& jCallId, Complate<BVGetMyCallIdModel> complate) {
    if (jCallId.empty()) return;
    auto api = hostApi(BVJusTalkConfigHandler::RequestUCallID());
    if (!api) return;
    request<BVGetMyCallIdTopModel>(QMHTTPMethod::GET, *api, Json{{"justalkid", jCallId}},
                                   &BVGetMyCallIdTopModel::myCallModel, std::move(complate));
}

void BVUserVideoTalkServer::requestChattingEndWithCid(const std::string& cid, Complate<BVCallEndInfoModel> complate) {
    auto api = hostApi(BVJusTalkConfigHandler::RequestCallInfo());
    if (!api) {
        if (complate) complate(nullptr, refusal());
        return;
    }
    request<BVCallEndInfoTopModel>(QMHTTPMethod::POST, *api, Json{{"cid", cid}}, &BVCallEndInfoTopModel::infoModel,
                                   std::move(complate));
}

void BVUserVideoTalkServer::requestConnectCallWithJid(const std::string& jCallId) {
    fireAndForget(BVJusTalkConfigHandler::NoticeReceiveCall(), Json{{"justalkid", jCallId}});
}

void BVUserVideoTalkServer::postVideoTalkTime(const std::optional<std::string>& minutes,
                                              const std::optional<std::string>& cid,
                                              const std::optional<std::string>& jid) {
    if (!minutes || !cid || !jid) return;
    fireAndForget(BVJusTalkConfigHandler::RecordInfo(), Json{{"justalk_name", *jid}, {"cid", *cid}, {"minute", *minutes}});
}

void BVUserVideoTalkServer::PostOfflineWithUid(const std::optional<std::string>& uid) {
    if (!uid) return;
    fireAndForget(BVJusTalkConfigHandler::TeacherOffline(), Json{{"tch_id", *uid}});
}
