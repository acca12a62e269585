#pragma once
// The member side of the groups API: member lists, the check whether the user may ask to
// join, join requests, agreeing to requests and invitations, removing members and the to-do
// list of pending group matters. Every operation sends the caller's dictionary unchanged,
// without the cache, and passes the reply to the caller's blocks.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

// One member of a group. The members grid also uses two placeholders whose identifier is
// "add" or "delete" for its button tiles.
namespace QMGroupEndpoints {
struct AgreeJoinParams;
struct DeleteMemberParams;
struct DeleteProcessParams;
struct GroupParams;
struct JoinRequestParams;
struct MemberListParams;
struct SeeWaitProcessParams;
}  // namespace QMGroupEndpoints

class QMGroupMemberModel : public QMBaseModel {
public:
    std::string identifier;        // "uid"
    std::string nickName;          // "nickname"
    std::string avatarUrlString;   // "avatar"
    std::string level;             // "level": "1" leader, "2" administrator, "3"+ member
    std::string rank;              // "rank": the title in the group
    std::string joinTime;          // "create_time"
    QM_MODEL(QMGroupMemberModel)
};

// One pending group matter. `type`: 1 join request, 2 invitation, 3 made administrator,
// 4 administrator role taken away, 5 removed, 6 request refused, 7 request accepted.
class QMUnprocessMatterModel : public QMBaseModel {
public:
    std::string identifier;            // "id"
    std::string userId;                // "uid"
    std::string groupImageUrlString;   // "path_img"
    std::string groupId;               // "group_id"
    std::string senderUserId;          // "from_uid"
    std::string title;                 // "title": the group's name
    std::string content;               // "content"
    std::string info;                  // "info"
    std::optional<long long> type;     // "type"
    std::optional<long long> status;   // "status"
    std::string remark;                // "remark"
    std::string createTime;            // "create_time": seconds since 1970
    QM_MODEL(QMUnprocessMatterModel)
};

class QMGroupMemberService : public QMBaseService {
public:
    // "groupMember_memberList", POST: a QMGroupMemberModel list.
    void queryGroupMemberWithParams(const QMGroupEndpoints::MemberListParams& params, QMSuccess<QMList<QMGroupMemberModel>> success,
                                    QMFailure failure);
    // "group_checkVisitor", POST, no parameters: status 1 means the user may ask to join.
    void queryIfUserIsVisitor(QMSuccess<QMRawData> success, QMFailure failure);
    // "groupMember_invitationMember", POST.
    void queryGroupMemberInvitationWithParams(const QMGroupEndpoints::JoinRequestParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "group_waitProcess", GET: QMUnprocessMatterModel list.
    void getUnprocessedMattersWithParams(const QMPageParams& params, QMSuccess<QMList<QMUnprocessMatterModel>> success,
                                         QMFailure failure);
    // "group_delProcess", POST.
    void deleteUnprocessedMattersWithParams(const QMGroupEndpoints::DeleteProcessParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "group_seeWaitProcess", POST.
    void markUnprocessedMattersAsReadWithParams(const QMGroupEndpoints::SeeWaitProcessParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "groupMember_agreeJoin", POST.
    void adminAgreeJoinWithParams(const QMGroupEndpoints::AgreeJoinParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "groupMember_selfJoin", POST.
    void userAgreeInvitationWithParams(const QMGroupEndpoints::GroupParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "groupMember_del_group_member", POST.
    void deleteMemberFromGroupWithParams(const QMGroupEndpoints::DeleteMemberParams& params, QMSuccess<QMRawData> success, QMFailure failure);
};
