#include "src/teachers/calls/BVCallingServer.h"

#include "platform/core/Json.h"
#include "src/teachers/calls/QMCallingModels.h"
#include "src/teachers/calls/QMTeacherRequests.h"

void BVCallingServer::postCallingStart(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    QMTeacherRequests::postWhole("user_callingstart", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postCallingCancel(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    QMTeacherRequests::postWhole("user_callingcancel", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postForeignCallingChattime(const Json& p, TimeSuccess s, QMNetFailure f) {
    QMTeacherRequests::postModel<QMCallingTopTimeModle>("brivo_user_chattime", p, std::move(s), std::move(f));
}
void BVCallingServer::postChineseCallingChattime(const Json& p, TimeSuccess s, QMNetFailure f) {
    QMTeacherRequests::postModel<QMCallingTopTimeModle>("voiceTeacher_user_chattime", p, std::move(s), std::move(f));
}
void BVCallingServer::postChatingBegin(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    QMTeacherRequests::postWhole("user_chattingbegin", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postChatingEnd(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    QMTeacherRequests::postWhole("user_chattingend", p, nullptr, std::move(s), std::move(f));
}
void BVCallingServer::postSendMsgToTeacher(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    QMTeacherRequests::postWhole("user_sendmsg", p, nullptr, std::move(s), std::move(f));
}

void QMQueryChattingBalanceService::queryChattingBalanceWithCid(const std::string& cid, QMNetReplySuccess success,
                                                                QMNetFailure failure) {
    QMTeacherRequests::postWhole("voiceTeacher_balance", Json{{"cid", cid}}, nullptr, std::move(success), std::move(failure));
}
