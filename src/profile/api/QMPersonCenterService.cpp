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
    QMPeopleEndpoints::memberIndex.send(parameters, std::move(success), std::move(failure));
}

void QMPersonCenterService::getInviteInfoWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    invitation.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMPersonCenterService::getMessageCenterInfoWithSuccess(QMSuccess<QMMessageCenterMainModel> success, QMFailure failure) {
    messageCenter.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMPersonCenterService::getUGCInfoWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    ugcInfo.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMPersonCenterService::editMemberInfoWithParams(const QMProfileEndpoints::EditMemberParams& parameters, QMSuccess<QMRawData> success,
                                                     QMFailure failure) {
    editMember.send(parameters, std::move(success), std::move(failure));
}
