#include "src/groups/members/QMGroupMemberService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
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
Json memberServiceParams(const Json& params) { return params.is_null() ? Json::object() : params; }
void memberServicePost(const char* api, const Json& params, const QMModelTable* cls, QMNetSuccess success,
                       QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMTeamTaskService::apiURL(api), false, memberServiceParams(params), cls,
                                             std::move(success), std::move(failure));
}
}  // namespace

void QMGroupMemberService::queryGroupMemberWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    memberServicePost("groupMember_memberList", params, &QMGroupMemberModel::table(), std::move(success),
                      std::move(failure));
}

void QMGroupMemberService::queryGroupMemberJsonWithParams(const Json& params, QMNetSuccess success,
                                                          QMNetFailure failure) {
    memberServicePost("groupMember_memberList", params, nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::queryIfUserIsVisitor(QMNetSuccess success, QMNetFailure failure) {
    memberServicePost("group_checkVisitor", Json::object(), nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::queryGroupMemberInvitationWithParams(const Json& params, QMNetSuccess success,
                                                                QMNetFailure failure) {
    memberServicePost("groupMember_invitationMember", params, nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::getUnprocessedMattersWithParams(const Json& params, QMNetSuccess success,
                                                           QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMTeamTaskService::apiURL("group_waitProcess"), false,
                                            memberServiceParams(params), &QMUnprocessMatterModel::table(),
                                            std::move(success), std::move(failure));
}

void QMGroupMemberService::deleteUnprocessedMattersWithParams(const Json& params, QMNetSuccess success,
                                                              QMNetFailure failure) {
    memberServicePost("group_delProcess", params, nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::markUnprocessedMattersAsReadWithParams(const Json& params, QMNetSuccess success,
                                                                  QMNetFailure failure) {
    memberServicePost("group_seeWaitProcess", params, nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::adminAgreeJoinWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    memberServicePost("groupMember_agreeJoin", params, nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::userAgreeInvitationWithParams(const Json& params, QMNetSuccess success,
                                                         QMNetFailure failure) {
    memberServicePost("groupMember_selfJoin", params, nullptr, std::move(success), std::move(failure));
}

void QMGroupMemberService::deleteMemberFromGroupWithParams(const Json& params, QMNetSuccess success,
                                                           QMNetFailure failure) {
    memberServicePost("groupMember_del_group_member", params, nullptr, std::move(success), std::move(failure));
}
