#include "src/teachers/api/BVCallingServer.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void BVCallingServer::postCallingStart(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::callingStart, p.json(), std::move(s), std::move(f));
}
void BVCallingServer::postCallingCancel(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::callingCancel, p.json(), std::move(s), std::move(f));
}
void BVCallingServer::postForeignCallingChattime(const Params& p, TimeSuccess s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::foreignChattime, p.json(), std::move(s), std::move(f));
}
void BVCallingServer::postChineseCallingChattime(const Params& p, TimeSuccess s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::chineseChattime, p.json(), std::move(s), std::move(f));
}
void BVCallingServer::postChatingBegin(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::chattingBegin, p.json(), std::move(s), std::move(f));
}
void BVCallingServer::postChatingEnd(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::chattingEnd, p.json(), std::move(s), std::move(f));
}
void BVCallingServer::postSendMsgToTeacher(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMTeacherEndpoints::sendMsg, p.json(), std::move(s), std::move(f));
}
