#include "src/teachers/calls/QMCallingServer.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/calls/QMCallingModels.h"
#include "src/teachers/calls/QMTeacherRequests.h"

std::string QMCallingServer::commonUserIdOrZero() {
    auto ucid = QMLoginUser::commonUId();
    return ucid && !ucid->empty() ? *ucid : "0";
}

void QMCallingServer::postcallingCheckAll(Json parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    parameters = QMTeacherRequests::dictionary(parameters);
    parameters["uc_id"] = commonUserIdOrZero();
    QMTeacherRequests::postModel<QMStartCallTopModel>("voiceTeacher_check_call", parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postForeignTeachercallingCheckAll(Json parameters, QMNetSuccess success, QMNetFailure failure) {
    parameters = QMTeacherRequests::dictionary(parameters);
    parameters["uc_id"] = commonUserIdOrZero();
    QMNetWorkManager::sharedInstance()->POST(QMTeacherRequests::url("brivo_check_call"), false, parameters,
                                             &QMForeignTeacherCheckModel::table(), std::move(success),
                                             std::move(failure));
}

void QMCallingServer::PostForeignTeacherEndInfo(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMTeacherRequests::url("brivo_call_info"), false, QMTeacherRequests::dictionary(parameters),
                                             &QMForeignTeacherEndInfoModel::table(), std::move(success),
                                             std::move(failure));
}

void QMCallingServer::postCallingStart(const Json& parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    QMTeacherRequests::postModel<QMStartCallTopModel>("voiceTeacher_call_begin", parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postCallingCancel(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMTeacherRequests::postWhole("voiceTeacher_call_cancel", parameters, nullptr, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingBegin(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMTeacherRequests::postWhole("voiceTeacher_answer_begin", parameters, nullptr, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingEnd(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMTeacherRequests::postWhole("voiceTeacher_answer_end", parameters, nullptr, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsTeacherComing(const Json& parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    QMTeacherRequests::postModel<QMStartCallTopModel>("voiceTeacher_tch_come", parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsVoiceTeacherIfSend(const Json& parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    QMTeacherRequests::postModel<QMStartCallTopModel>("voiceTeacher_if_send", parameters, std::move(successBlock), std::move(failBlock));
}
