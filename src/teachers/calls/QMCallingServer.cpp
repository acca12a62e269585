#include "src/teachers/calls/QMCallingServer.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/calls/QMCallingModels.h"

namespace {

std::string callApi(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

Json callParameters(const Json& parameters) { return parameters.is_object() ? parameters : Json::object(); }

// Whole reply, mapped to `table` (raw when none).
void postWhole(const char* api, const Json& parameters, const QMModelTable* table, QMNetReplySuccess success,
               QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(callApi(api), callParameters(parameters), table, std::move(success),
                                             std::move(failure));
}

void postTop(const char* api, const Json& parameters, QMCallingServer::TopSuccess success, QMNetFailure failure) {
    postWhole(api, parameters, &QMStartCallTopModel::table(),
              [success = std::move(success)](const QMResponseData& reply) {
                  if (success) success(reply.modelAs<QMStartCallTopModel>());
              },
              std::move(failure));
}

}  // namespace

std::string QMCallingServer::commonUserIdOrZero() {
    auto ucid = QMLoginUser::commonUId();
    return ucid && !ucid->empty() ? *ucid : "0";
}

void QMCallingServer::postcallingCheckAll(Json parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    parameters = callParameters(parameters);
    parameters["uc_id"] = commonUserIdOrZero();
    postTop("voiceTeacher_check_call", parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postForeignTeachercallingCheckAll(Json parameters, QMNetSuccess success, QMNetFailure failure) {
    parameters = callParameters(parameters);
    parameters["uc_id"] = commonUserIdOrZero();
    QMNetWorkManager::sharedInstance()->POST(callApi("brivo_check_call"), false, parameters,
                                             &QMForeignTeacherCheckModel::table(), std::move(success),
                                             std::move(failure));
}

void QMCallingServer::PostForeignTeacherEndInfo(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(callApi("brivo_call_info"), false, callParameters(parameters),
                                             &QMForeignTeacherEndInfoModel::table(), std::move(success),
                                             std::move(failure));
}

void QMCallingServer::postCallingStart(const Json& parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    postTop("voiceTeacher_call_begin", parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postCallingCancel(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    postWhole("voiceTeacher_call_cancel", parameters, nullptr, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingBegin(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    postWhole("voiceTeacher_answer_begin", parameters, nullptr, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postTalkingEnd(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    postWhole("voiceTeacher_answer_end", parameters, nullptr, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsTeacherComing(const Json& parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    postTop("voiceTeacher_tch_come", parameters, std::move(successBlock), std::move(failBlock));
}

void QMCallingServer::postIsVoiceTeacherIfSend(const Json& parameters, TopSuccess successBlock, QMNetFailure failBlock) {
    postTop("voiceTeacher_if_send", parameters, std::move(successBlock), std::move(failBlock));
}
