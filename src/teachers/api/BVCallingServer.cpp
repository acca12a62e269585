#include "src/teachers/api/BVCallingServer.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void BVCallingServer::postCallingStart(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMTeacherEndpoints::callingStart.send(p, std::move(s), std::move(f));
}
void BVCallingServer::postCallingCancel(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMTeacherEndpoints::callingCancel.send(p, std::move(s), std::move(f));
}
void BVCallingServer::postForeignCallingChattime(const Params& p, TimeSuccess s, QMFailure f) {
    QMTeacherEndpoints::foreignChattime.send(p, std::move(s), std::move(f));
}
void BVCallingServer::postChineseCallingChattime(const Params& p, TimeSuccess s, QMFailure f) {
    QMTeacherEndpoints::chineseChattime.send(p, std::move(s), std::move(f));
}
void BVCallingServer::postChatingBegin(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMTeacherEndpoints::chattingBegin.send(p, std::move(s), std::move(f));
}
void BVCallingServer::postChatingEnd(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMTeacherEndpoints::chattingEnd.send(p, std::move(s), std::move(f));
}
void BVCallingServer::postSendMsgToTeacher(const Params& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMTeacherEndpoints::sendMsg.send(p, std::move(s), std::move(f));
}
