#include "src/CommonLib/QMUserVideoTalkSDK/BVUserVideoTalkServer.h"

#include "platform/core/Json.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJusTalkConfigHandler.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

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

std::optional<std::string> urlOf(const std::optional<std::string>& api) {
    if (!api) return std::nullopt;
    return QMAPIGenerate::sharedInstance()->API(*api);
}

NSError refusal() {
    NSError e;
    e.code = -1;
    return e;
}

// Sends a request whose reply the library reads: the model of the reply's data on success,
// error -1 for another status, the request's error on failure.
template <class Top, class M>
void request(bool post, const std::string& url, const Json& params, std::shared_ptr<M> Top::*field,
             BVUserVideoTalkServer::Complate<M> complate) {
    auto success = [complate, field](const QMResponseData& data) {
        auto top = data.modelAs<Top>();
        if (top && BVJusTalkConfigHandler::isRequestSuccessWithStatus(static_cast<long>(top->status))) {
            if (complate) complate((*top).*field, std::nullopt);
        } else if (complate) {
            complate(nullptr, refusal());
        }
    };
    auto failure = [complate](std::shared_ptr<const Json>, const std::optional<NSError>& error) {
        if (complate) complate(nullptr, error ? *error : refusal());
    };
    if (post) QMNetWorkManager::sharedInstance()->POST(url, params, &Top::table(), success, failure);
    else QMNetWorkManager::sharedInstance()->GET(url, params, &Top::table(), success, failure);
}

void fireAndForget(const std::optional<std::string>& api, const Json& params) {
    auto url = urlOf(api);
    if (!url) return;
    QMNetWorkManager::sharedInstance()->POST(*url, params, nullptr, [](const QMResponseData&) {},
                                             [](std::shared_ptr<const Json>, const std::optional<NSError>&) {});
}

}  // namespace

void BVUserVideoTalkServer::requestUcallIdWithJCallId(const std::string& jCallId, Complate<BVGetMyCallIdModel> complate) {
    if (jCallId.empty()) return;
    auto url = urlOf(BVJusTalkConfigHandler::RequestUCallID());
    if (!url) return;
    request<BVGetMyCallIdTopModel>(false, *url, Json{{"justalkid", jCallId}}, &BVGetMyCallIdTopModel::myCallModel,
                                   std::move(complate));
}

void BVUserVideoTalkServer::requestChattingEndWithCid(const std::string& cid, Complate<BVCallEndInfoModel> complate) {
    auto url = urlOf(BVJusTalkConfigHandler::RequestCallInfo());
    if (!url) {
        if (complate) complate(nullptr, refusal());
        return;
    }
    request<BVCallEndInfoTopModel>(true, *url, Json{{"cid", cid}}, &BVCallEndInfoTopModel::infoModel, std::move(complate));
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
