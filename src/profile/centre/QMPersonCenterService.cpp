#include "src/profile/centre/QMPersonCenterService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/QMOtherPersonHomePagePersonModel.h"

void QMPersonCenterService::getUserInfoWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("member_index").value_or(""), false, parameters,
                                            &QMOtherPersonHomePagePersonModel::table(), std::move(success), std::move(failure));
}

void QMPersonCenterService::getInviteInfoWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("activity_invitation").value_or(""), false,
                                            Json::object(), nullptr, std::move(success), std::move(failure));
}

void QMPersonCenterService::getMessageCenterInfoWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("messages_index").value_or(""), false,
                                            Json::object(), nullptr, std::move(success), std::move(failure));
}

void QMPersonCenterService::getUGCInfoWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("member_ugcInfo").value_or(""), false,
                                            Json::object(), nullptr, std::move(success), std::move(failure));
}

void QMPersonCenterService::editMemberInfoWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("user_edit_member").value_or(""), false,
                                             parameters, nullptr, std::move(success), std::move(failure));
}
