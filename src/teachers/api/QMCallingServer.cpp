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
    Json sent = parameters.json();
    sent["uc_id"] = commonUserIdOrZero();
    QMRequest::send(QMTeacherEndpoints::checkCall, sent, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postForeignTeachercallingCheckAll(const QMTeacherEndpoints::ForeignCheckCallParams& parameters,
                                                        QMSuccess<QMForeignTeacherCheckModel> success, QMFailure failure) {
    Json sent = parameters.json();
    sent["uc_id"] = commonUserIdOrZero();
    QMRequest::send(QMTeacherEndpoints::foreignCheckCall, sent, std::move(success), std::move(failure));
}

void QMCallingServer::PostForeignTeacherEndInfo(const QMTeacherEndpoints::CallParams& parameters,
                                                QMSuccess<QMForeignTeacherEndInfoModel> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::foreignCallInfo, parameters.json(), std::move(success), std::move(failure));
}

void QMCallingServer::postCallingStart(const QMTeacherEndpoints::CallParams& parameters,
                                       QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::callBegin, parameters.json(), std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postCallingCancel(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                                        QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::callCancel, parameters.json(), std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingBegin(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                                       QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::answerBegin, parameters.json(), std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingEnd(const QMTeacherEndpoints::CallParams& parameters, QMSuccess<QMRawData> successBlock,
                                     QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::answerEnd, parameters.json(), std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsTeacherComing(const QMTeacherEndpoints::CallParams& parameters,
                                          QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::teacherComing, parameters.json(), std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsVoiceTeacherIfSend(const QMTeacherEndpoints::CallParams& parameters,
                                               QMSuccess<QMStartCallTopModel> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::ifSend, parameters.json(), std::move(successBlock), std::move(failBlock));
}
