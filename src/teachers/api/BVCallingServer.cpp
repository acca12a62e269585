#include "src/teachers/api/BVCallingServer.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMCallingModels.h"

void BVCallingServer::postCallingStart(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::callingStart, p, std::move(s), std::move(f));
}
void BVCallingServer::postCallingCancel(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::callingCancel, p, std::move(s), std::move(f));
}
void BVCallingServer::postForeignCallingChattime(const Json& p, TimeSuccess s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::foreignChattime, p, std::move(s), std::move(f));
}
void BVCallingServer::postChineseCallingChattime(const Json& p, TimeSuccess s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::chineseChattime, p, std::move(s), std::move(f));
}
void BVCallingServer::postChatingBegin(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::chattingBegin, p, std::move(s), std::move(f));
}
void BVCallingServer::postChatingEnd(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::chattingEnd, p, std::move(s), std::move(f));
}
void BVCallingServer::postSendMsgToTeacher(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::sendMsg, p, std::move(s), std::move(f));
}

void QMQueryChattingBalanceService::queryChattingBalanceWithCid(const std::string& cid, QMSuccess<QMRawData> success,
                                                                QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::balance, QMTeacherEndpoints::CallParams{cid}.json(), std::move(success), std::move(failure));
}
