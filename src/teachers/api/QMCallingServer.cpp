#include "src/teachers/api/QMCallingServer.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMCallingModels.h"

namespace {
// The pre-checks add "uc_id" to the caller's parameters, which may be none.
Json callParameters(const Json& parameters) { return parameters.is_object() ? parameters : Json::object(); }
}  // namespace

std::string QMCallingServer::commonUserIdOrZero() {
    auto ucid = QMLoginUser::commonUId();
    return ucid && !ucid->empty() ? *ucid : "0";
}

void QMCallingServer::postcallingCheckAll(Json parameters, QMSuccess<QMStartCallTopModel> successBlock,
                                          QMFailure failBlock) {
    parameters = callParameters(parameters);
    parameters["uc_id"] = commonUserIdOrZero();
    QMRequest::send(QMTeacherEndpoints::checkCall, parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postForeignTeachercallingCheckAll(Json parameters, QMSuccess<QMForeignTeacherCheckModel> success,
                                                        QMFailure failure) {
    parameters = callParameters(parameters);
    parameters["uc_id"] = commonUserIdOrZero();
    QMRequest::send(QMTeacherEndpoints::foreignCheckCall, parameters, std::move(success), std::move(failure));
}

void QMCallingServer::PostForeignTeacherEndInfo(const Json& parameters, QMSuccess<QMForeignTeacherEndInfoModel> success,
                                                QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::foreignCallInfo, parameters, std::move(success), std::move(failure));
}

void QMCallingServer::postCallingStart(const Json& parameters, QMSuccess<QMStartCallTopModel> successBlock,
                                       QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::callBegin, parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postCallingCancel(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::callCancel, parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingBegin(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::answerBegin, parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingEnd(const Json& parameters, QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::answerEnd, parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsTeacherComing(const Json& parameters, QMSuccess<QMStartCallTopModel> successBlock,
                                          QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::teacherComing, parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsVoiceTeacherIfSend(const Json& parameters, QMSuccess<QMStartCallTopModel> successBlock,
                                               QMFailure failBlock) {
    QMRequest::send(QMTeacherEndpoints::ifSend, parameters, std::move(successBlock), std::move(failBlock));
}
