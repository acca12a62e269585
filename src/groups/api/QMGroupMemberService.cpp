#include "src/groups/api/QMGroupMemberService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMTeamTaskService.h"

QM_MODEL_TABLE(QMGroupMemberModel, QMBaseModel) {
    QM_FIELD(t, identifier, "uid");
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, avatarUrlString, "avatar");
    QM_FIELD(t, level);
    QM_FIELD(t, rank);
    QM_FIELD(t, joinTime, "create_time");
}

QM_MODEL_TABLE(QMUnprocessMatterModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, userId, "uid");
    QM_FIELD(t, groupImageUrlString, "path_img");
    QM_FIELD(t, groupId, "group_id");
    QM_FIELD(t, senderUserId, "from_uid");
    QM_FIELD(t, title);
    QM_FIELD(t, content);
    QM_FIELD(t, info);
    QM_FIELD(t, type);
    QM_FIELD(t, status);
    QM_FIELD(t, remark);
    QM_FIELD(t, createTime, "create_time");
}


void QMGroupMemberService::queryGroupMemberWithParams(const QMGroupEndpoints::MemberListParams& params, QMSuccess<QMList<QMGroupMemberModel>> success,
                                                      QMFailure failure) {
    QMGroupEndpoints::memberList.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::queryIfUserIsVisitor(QMSuccess<QMRawData> success, QMFailure failure) {
    QMGroupEndpoints::checkVisitor.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMGroupMemberService::queryGroupMemberInvitationWithParams(const QMGroupEndpoints::JoinRequestParams& params, QMSuccess<QMRawData> success,
                                                                QMFailure failure) {
    QMGroupEndpoints::invitationMember.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::getUnprocessedMattersWithParams(const QMPageParams& params,
                                                           QMSuccess<QMList<QMUnprocessMatterModel>> success,
                                                           QMFailure failure) {
    QMGroupEndpoints::waitProcess.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::deleteUnprocessedMattersWithParams(const QMGroupEndpoints::DeleteProcessParams& params, QMSuccess<QMRawData> success,
                                                              QMFailure failure) {
    QMGroupEndpoints::deleteProcess.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::markUnprocessedMattersAsReadWithParams(const QMGroupEndpoints::SeeWaitProcessParams& params, QMSuccess<QMRawData> success,
                                                                  QMFailure failure) {
    QMGroupEndpoints::seeWaitProcess.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::adminAgreeJoinWithParams(const QMGroupEndpoints::AgreeJoinParams& params, QMSuccess<QMRawData> success,
                                                    QMFailure failure) {
    QMGroupEndpoints::agreeJoin.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::userAgreeInvitationWithParams(const QMGroupEndpoints::GroupParams& params, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    QMGroupEndpoints::selfJoin.send(params, std::move(success), std::move(failure));
}

void QMGroupMemberService::deleteMemberFromGroupWithParams(const QMGroupEndpoints::DeleteMemberParams& params, QMSuccess<QMRawData> success,
                                                           QMFailure failure) {
    QMGroupEndpoints::deleteMember.send(params, std::move(success), std::move(failure));
}
