#include "src/teachers/api/QMCallingServer.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMCallingModels.h"

std::string QMCallingServer::commonUserIdOrZero() {
    auto ucid = QMLoginUser::commonUId();
    return ucid && !ucid->empty() ? *ucid : "0";
}

void QMCallingServer::postcallingCheckAll(const QMTeacherEndpoints::VoiceCheckCallParams& parameters,
                                          QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    auto sent = parameters;
    sent.ucId = commonUserIdOrZero();
    QMTeacherEndpoints::checkCall.send(sent, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postForeignTeachercallingCheckAll(const QMTeacherEndpoints::ForeignCheckCallParams& parameters,
                                                        QMSuccess<QMForeignTeacherCheckModel> success, QMFailure failure) {
    auto sent = parameters;
    sent.ucId = commonUserIdOrZero();
    QMTeacherEndpoints::foreignCheckCall.send(sent, std::move(success), std::move(failure));
}

void QMCallingServer::PostForeignTeacherEndInfo(const QMTeacherEndpoints::CallParams& parameters,
                                                QMSuccess<QMForeignTeacherEndInfoModel> success, QMFailure failure) {
    QMTeacherEndpoints::foreignCallInfo.send(parameters, std::move(success), std::move(failure));
}

void QMCallingServer::postCallingStart(const QMTeacherEndpoints::CallParams& parameters,
                                       QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    QMTeacherEndpoints::callBegin.send(parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postCallingCancel(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                                        QMFailure failBlock) {
    QMTeacherEndpoints::callCancel.send(parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingBegin(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                                       QMFailure failBlock) {
    QMTeacherEndpoints::answerBegin.send(parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingEnd(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                                     QMFailure failBlock) {
    QMTeacherEndpoints::answerEnd.send(parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsTeacherComing(const QMTeacherEndpoints::CallParams& parameters,
                                          QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    QMTeacherEndpoints::teacherComing.send(parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsVoiceTeacherIfSend(const QMTeacherEndpoints::CallParams& parameters,
                                               QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    QMTeacherEndpoints::ifSend.send(parameters, std::move(successBlock), std::move(failBlock));
}
