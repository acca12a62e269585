#pragma once
// The groups API: every request the groups' services and screens send, declared once. A caller
// that reads a reply otherwise than its service (the whole reply, or the data as JSON) takes a
// view of the same declaration (QMEndpoint::whole(), raw()). Each request's parameters are a
// struct beside it, whose json() is what the request sends; an absent field sends no key.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMAddTaskModel;
class QMContributionPageModel;
class QMGroupMemberModel;
class QMHotGroupModel;
class QMMyGroupsModel;
class QMProductionPageModel;
class QMRecommondedGroupModel;
class QMRecommondedGroupSectionModel;
class QMTaskCompletionModel;
class QMTeamTaskPageModel;
class QMTeamTypeModel;
class QMUnprocessMatterModel;

namespace QMGroupEndpoints {

// The user's groups, the recommended groups and the to-do list are asked for a page at a time
// (QMPageParams).
// One group: its detail, or the user taking up its invitation.
struct GroupParams {
    std::string groupId;   // "group_id"
    Json json() const;
};

// Groups: lists, detail, editing, creation, tags, recommendations, search.
// A page of the groups of a category and tag ("0" for all), near a place where one is given; the
// hot groups name the user too.
struct GroupListParams {
    std::string categoryId = "0";          // "category_id"
    std::string tagId = "0";               // "tag_id"
    long long start = 0;                   // "start"
    long long rows = 0;                    // "rows"
    std::optional<std::string> uid{};        // "uid"
    std::optional<std::string> authToken{};  // "auth_token"
    std::optional<std::string> areaId{};     // "area_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRecommondedGroupModel>> groupList{"group_get_group_list", QMHTTPMethod::GET};
// The group lists of the hot and tag pages, read as full groups.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHotGroupModel>> hotGroupList = groupList.as<QMList<QMHotGroupModel>>();
inline constexpr QMEndpoint<QMJsonParams, QMHotGroupModel> groupDetail{"group_detail", QMHTTPMethod::GET};
// A group's fields changed: only those given are sent.
struct EditInfoParams {
    std::optional<std::string> groupBBS{};     // "group_bbs"
    std::optional<std::string> id;           // "id"
    std::optional<std::string> name{};         // "name"
    std::optional<std::string> info{};         // "info"
    std::optional<std::string> categoryId{};   // "category_id"
    std::optional<std::string> tagId{};        // "tag_id"
    std::optional<long> joinSet{};             // "join_set": the works a member must have to join
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMHotGroupModel> editInfo{"group_editInfo", QMHTTPMethod::POST};
// A group's new picture: the key of the uploaded image.
struct ChangeAvatarParams {
    std::string uid{};      // "uid"
    std::string id;       // "id"
    std::string imgKey;   // "img_key"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> changeAvatar{"group_change_avatar", QMHTTPMethod::POST};
// The tags, of one category where given.
struct GroupTagsParams {
    std::optional<std::string> categoryId{};   // "category_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMTeamTypeModel>> groupTags{"group_tag", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMMyGroupsModel> myGroups{"group_my_group_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> checkCreate{"group_check_create", QMHTTPMethod::GET};
// A new group: what the form knows (no coordinates before the position has answered).
struct AddGroupParams {
    std::optional<std::string> name{};         // "name"
    std::optional<std::string> categoryId{};   // "category_id"
    std::optional<std::string> tagId{};        // "tag_id"
    std::optional<std::string> latitude{};     // "latitude"
    std::optional<std::string> longitude{};    // "longitude"
    std::optional<std::string> areaId{};       // "area_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> addGroup{"group_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRecommondedGroupSectionModel>> recommendedSections{"groupModule_lists",
                                                                                        QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRecommondedGroupModel>> backstageGroups{"groupModule_backstageGroup",
                                                                             QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRecommondedGroupModel>> userTagGroups{"groupModule_userTagGroup",
                                                                           QMHTTPMethod::GET};
struct SearchGroupsParams {
    long long start = 0;    // "start"
    long long rows = 0;     // "rows"
    std::string keywords;   // "keywords"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRecommondedGroupModel>> searchGroups{"group_search", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> hotWords{"group_keywords_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                QMReplyForm::Whole};

// Members: lists, joining, invitations, administrators, titles, the to-do list.
// A group's members of a kind ("all").
struct MemberListParams {
    std::string groupId;   // "group_id"
    std::string type{};    // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMGroupMemberModel>> memberList{"groupMember_memberList", QMHTTPMethod::POST};
// The members grid's own reload sends the list as a GET; nothing else does.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> memberListByGet{"groupMember_memberList", QMHTTPMethod::GET,
                                                       QMReplyCache::None, QMReplyForm::Whole};
// A page of the people a leader may invite: "type" the kind of list, "name" a search.
struct AboutMembersParams {
    std::string groupId;   // "group_id"
    long type = 0;         // "type"
    long start = 0;        // "start"
    long rows = 0;         // "rows"
    std::string name{};      // "name"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> aboutMembers{"member_get_about_member", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> checkVisitor{"group_checkVisitor", QMHTTPMethod::POST};
// Asking to join a group ("type" 1, with a word to its leader), or inviting people to it
// ("type" 2, their ids joined by ",").
struct JoinRequestParams {
    long type = 1;                          // "type"
    std::string groupId{};                    // "group_id"
    std::string remark;                     // "remark"
    std::optional<std::string> invitedUid{};  // "invited_uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> invitationMember{"groupMember_invitationMember", QMHTTPMethod::POST};
// Removing a member ("type" 1), or the user leaving ("type" 2).
struct DeleteMemberParams {
    std::string groupId{};   // "group_id"
    long type = 1;         // "type"
    std::string uid{};       // "del_uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteMember{"groupMember_del_group_member", QMHTTPMethod::POST};
struct AgreeJoinParams {
    std::string groupId{};    // "group_id"
    std::string applyUid;   // "apply_uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> agreeJoin{"groupMember_agreeJoin", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> selfJoin{"groupMember_selfJoin", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> selfRefuse{"groupMember_selfRefuse", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole};
// Administrators added (ids joined by ",") or removed.
struct AdminParams {
    std::string groupId{};    // "group_id"
    std::string adminUid;   // "admin_uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> addAdmin{"groupMember_add_group_admin", QMHTTPMethod::POST,
                                                QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteAdmin{"groupMember_del_group_admin", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
// A member's title.
struct ModifyRankParams {
    std::string groupId{};    // "group_id"
    std::string rank;       // "rank"
    std::string groupUid;   // "group_uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> modifyRank{"groupMember_modify_rank", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole};
// The user's name in a group.
struct EditNicknameParams {
    std::string groupId{};    // "group_id"
    std::string nickname;   // "nickname"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> editNickname{"group_edit_nickname", QMHTTPMethod::POST, QMReplyCache::None,
                                                    QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMUnprocessMatterModel>> waitProcess{"group_waitProcess", QMHTTPMethod::GET};
// To-do items deleted, or marked read (every one when no ids are given); ids joined by ",".
struct DeleteProcessParams {
    std::string ids;   // "id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteProcess{"group_delProcess", QMHTTPMethod::POST};
struct SeeWaitProcessParams {
    std::optional<std::string> ids;   // "wait_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> seeWaitProcess{"group_seeWaitProcess", QMHTTPMethod::POST};

// Tasks and the contribution rankings.
// A page of a group's tasks: "type" 0 the current ones, 1 the earlier ones.
struct TaskListParams {
    std::string groupId{};   // "group_id"
    long start = 0;        // "start"
    long type = 0;         // "type"
    long rows = 0;         // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMTeamTaskPageModel> taskList{"groupStudy_taskList", QMHTTPMethod::POST, QMReplyCache::None,
                                                          QMReplyForm::Whole};
// A task of the courses given (ids joined by ","), with its remark.
struct AddTaskParams {
    std::string groupId{};      // "group_id"
    std::string courseList;   // "course_list"
    std::string remark{};       // "remark"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> addTask{"groupStudy_add_task", QMHTTPMethod::POST};
// A task deleted by its group's leader.
struct DeleteTaskParams {
    std::string uid{};         // "uid"
    std::string groupId{};     // "group_id"
    std::string taskId;      // "task_id"
    std::string authToken{};   // "auth_token"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteTask{"groupStudy_del_task", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole};
// The course categories a task is picked from, for the user.
struct TaskCategoriesParams {
    std::string uid;   // "uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMAddTaskModel> taskCategories{"search_category_list", QMHTTPMethod::GET,
                                                           QMReplyCache::None, QMReplyForm::Whole};
// Who has done a task.
struct FinishTaskParams {
    std::string groupId{};    // "group_id"
    std::string taskId;     // "task_id"
    std::string courseId;   // "course_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMTaskCompletionModel> finishTaskInfo{"group_groupFinishTaskInfo", QMHTTPMethod::GET,
                                                                  QMReplyCache::None, QMReplyForm::Whole};
// A page of a group's contribution rankings (the day's naming the user, as "Uid"), or of a
// member's works of the day.
struct ContributionPageParams {
    long start = 0;                        // "start"
    long rows = 0;                         // "rows"
    std::string groupId{};                   // "group_id"
    std::optional<std::string> uid{};        // "Uid"
    std::optional<std::string> memberId{};   // "memberid"
    Json json() const;
};
// The user's own contribution ("type" "1").
struct PersonTopParams {
    std::string uid;          // "Uid"
    std::string type = "1";   // "type"
    std::string groupId{};      // "group_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMContributionPageModel> dayTop{"group_groupDayTopInfo", QMHTTPMethod::GET,
                                                            QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMContributionPageModel> weekTop{"group_groupWeekTopInfo", QMHTTPMethod::GET,
                                                             QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> personTop{"group_groupPersonTopInfo", QMHTTPMethod::GET, QMReplyCache::None,
                                                 QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMProductionPageModel> personDayShows{"group_groupPersonDayShowList", QMHTTPMethod::GET,
                                                                  QMReplyCache::None, QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMGroupEndpoints
