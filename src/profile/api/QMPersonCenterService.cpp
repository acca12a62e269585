#include "src/profile/api/QMPersonCenterService.h"

#include "platform/core/Json.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/profile/api/QMProfileEndpoints.h"

using namespace QMProfileEndpoints;

void QMPersonCenterService::getUserInfoWithParams(const QMPeopleEndpoints::MemberParams& parameters,
                                                  QMSuccess<QMOtherPersonHomePagePersonModel> success,
                                                  QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::memberIndex, parameters.json(), std::move(success), std::move(failure));
}

void QMPersonCenterService::getInviteInfoWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(invitation, Json::object(), std::move(success), std::move(failure));
}

void QMPersonCenterService::getMessageCenterInfoWithSuccess(QMSuccess<QMMessageCenterMainModel> success, QMFailure failure) {
    QMRequest::send(messageCenter, Json::object(), std::move(success), std::move(failure));
}

void QMPersonCenterService::getUGCInfoWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(ugcInfo, Json::object(), std::move(success), std::move(failure));
}

void QMPersonCenterService::editMemberInfoWithParams(const QMProfileEndpoints::EditMemberParams& parameters, QMSuccess<QMRawData> success,
                                                     QMFailure failure) {
    QMRequest::send(editMember, parameters.json(), std::move(success), std::move(failure));
}
