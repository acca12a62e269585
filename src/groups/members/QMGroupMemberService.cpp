#include "src/groups/members/QMGroupMemberService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/discovery/QMTeamTaskService.h"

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

namespace {
Json memberServiceParams(const Json& params) {
    return params.is_null() ? Json::object() : params;
}
}  // namespace

void QMGroupMemberService::queryGroupMemberWithParams(const Json& params, QMSuccess<QMList<QMGroupMemberModel>> success,
                                                      QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::memberList, params, std::move(success), std::move(failure));
}

void QMGroupMemberService::queryGroupMemberJsonWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                          QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::memberList.raw(), params, std::move(success), std::move(failure));
}

void QMGroupMemberService::queryIfUserIsVisitor(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::checkVisitor, Json::object(), std::move(success), std::move(failure));
}

void QMGroupMemberService::queryGroupMemberInvitationWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::invitationMember, params, std::move(success), std::move(failure));
}

void QMGroupMemberService::getUnprocessedMattersWithParams(const Json& params,
                                                           QMSuccess<QMList<QMUnprocessMatterModel>> success,
                                                           QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::waitProcess, memberServiceParams(params), std::move(success), std::move(failure));
}

void QMGroupMemberService::deleteUnprocessedMattersWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                              QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::deleteProcess, params, std::move(success), std::move(failure));
}

void QMGroupMemberService::markUnprocessedMattersAsReadWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                  QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::seeWaitProcess, params, std::move(success), std::move(failure));
}

void QMGroupMemberService::adminAgreeJoinWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                    QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::agreeJoin, params, std::move(success), std::move(failure));
}

void QMGroupMemberService::userAgreeInvitationWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::selfJoin, params, std::move(success), std::move(failure));
}

void QMGroupMemberService::deleteMemberFromGroupWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                           QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::deleteMember, params, std::move(success), std::move(failure));
}
