#include "src/teachers/calls/BVCallingServer.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/teachers/calls/QMCallingModels.h"

namespace {

void postOldCall(const char* api, const Json& parameters, const QMModelTable* table, QMNetReplySuccess success,
          QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API(api).value_or(""),
                                             parameters.is_object() ? parameters : Json::object(), table,
                                             std::move(success), std::move(failure));
}

void postOldTime(const char* api, const Json& parameters, BVCallingServer::TimeSuccess success, QMNetFailure failure) {
    postOldCall(api, parameters, &QMCallingTopTimeModle::table(),
         [success = std::move(success)](const QMResponseData& reply) {
             if (success) success(reply.modelAs<QMCallingTopTimeModle>());
         },
         std::move(failure));
}

}  // namespace

void BVCallingServer::postCallingStart(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    postOldCall("user_callingstart", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postCallingCancel(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    postOldCall("user_callingcancel", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postForeignCallingChattime(const Json& p, TimeSuccess s, QMNetFailure f) {
    postOldTime("brivo_user_chattime", p, std::move(s), std::move(f));
}
void BVCallingServer::postChineseCallingChattime(const Json& p, TimeSuccess s, QMNetFailure f) {
    postOldTime("voiceTeacher_user_chattime", p, std::move(s), std::move(f));
}
void BVCallingServer::postChatingBegin(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    postOldCall("user_chattingbegin", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postChatingEnd(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    postOldCall("user_chattingend", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postSendMsgToTeacher(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    postOldCall("user_sendmsg", p, nullptr, std::move(s), std::move(f));
}

void QMQueryChattingBalanceService::queryChattingBalanceWithCid(const std::string& cid, QMNetReplySuccess success,
                                                                QMNetFailure failure) {
    postOldCall("voiceTeacher_balance", Json{{"cid", cid}}, nullptr, std::move(success), std::move(failure));
}
