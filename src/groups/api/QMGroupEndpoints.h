#pragma once
// The groups API: every request the groups' services and screens send, declared once. A caller
// that reads a reply otherwise than its service (the whole reply, or the data as JSON) takes a
// view of the same declaration (QMEndpoint::whole(), raw()). Each request's parameters are a
// struct beside it, whose field table is what the request sends, keys in the order they go; an
// absent field sends no key.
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

// The user's groups, the recommended groups and the to-do list are asked for a page at a time.
// One group: its detail, or the user taking up its invitation.
struct GroupParams {
    std::string groupId;
    QM_PARAMS(QMParam("group_id", &GroupParams::groupId))
};

// Groups: lists, detail, editing, creation, tags, recommendations, search.
// A page of the groups of a category and tag ("0" for all), near a place where one is given; the
// hot groups name the user too.
struct GroupListParams {
    std::string categoryId = "0";
    std::string tagId = "0";
    long long start = 0;
    long long rows = 0;
    std::optional<std::string> uid{};
    std::optional<std::string> authToken{};
    std::optional<std::string> areaId{};
    QM_PARAMS(QMParam("category_id", &GroupListParams::categoryId), QMParam("tag_id", &GroupListParams::tagId),
              QMParam("start", &GroupListParams::start), QMParam("rows", &GroupListParams::rows),
              QMParam("uid", &GroupListParams::uid), QMParam("auth_token", &GroupListParams::authToken),
              QMParam("area_id", &GroupListParams::areaId))
};
QM_ENDPOINT(groupList, QMEndpoint<GroupListParams, QMList<QMRecommondedGroupModel>>{"group_get_group_list", QMHTTPMethod::GET});
// The group lists of the hot and tag pages, read as full groups.
QM_ENDPOINT(hotGroupList, groupList.as<QMList<QMHotGroupModel>>());
QM_ENDPOINT(groupDetail, QMEndpoint<GroupParams, QMHotGroupModel>{"group_detail", QMHTTPMethod::GET});
// A group's fields changed: only those given are sent ("join_set": the works a member must have
// to join).
struct EditInfoParams {
    std::optional<std::string> groupBBS{};
    std::optional<std::string> id;
    std::optional<std::string> name{};
    std::optional<std::string> info{};
    std::optional<std::string> categoryId{};
    std::optional<std::string> tagId{};
    std::optional<long> joinSet{};
    QM_PARAMS(QMParam("group_bbs", &EditInfoParams::groupBBS), QMParam("id", &EditInfoParams::id),
              QMParam("name", &EditInfoParams::name), QMParam("info", &EditInfoParams::info),
              QMParam("category_id", &EditInfoParams::categoryId), QMParam("tag_id", &EditInfoParams::tagId),
              QMParam("join_set", &EditInfoParams::joinSet))
};
QM_ENDPOINT(editInfo, QMEndpoint<EditInfoParams, QMHotGroupModel>{"group_editInfo", QMHTTPMethod::POST});
// A group's new picture: the key of the uploaded image.
struct ChangeAvatarParams {
    std::string uid{};
    std::string id;
    std::string imgKey;
    QM_PARAMS(QMParam("uid", &ChangeAvatarParams::uid), QMParam("id", &ChangeAvatarParams::id),
              QMParam("img_key", &ChangeAvatarParams::imgKey))
};
QM_ENDPOINT(changeAvatar, QMEndpoint<ChangeAvatarParams, QMRawData>{"group_change_avatar", QMHTTPMethod::POST});
// The tags, of one category where given.
struct GroupTagsParams {
    std::optional<std::string> categoryId{};
    QM_PARAMS(QMParam("category_id", &GroupTagsParams::categoryId))
};
QM_ENDPOINT(groupTags, QMEndpoint<GroupTagsParams, QMList<QMTeamTypeModel>>{"group_tag", QMHTTPMethod::GET});
QM_ENDPOINT(myGroups, QMEndpoint<QMPageParams, QMMyGroupsModel>{"group_my_group_list", QMHTTPMethod::GET});
QM_ENDPOINT(checkCreate, QMEndpoint<QMNoParams, QMRawData>{"group_check_create", QMHTTPMethod::GET});
// A new group: what the form knows (no coordinates before the position has answered).
struct AddGroupParams {
    std::optional<std::string> name{};
    std::optional<std::string> categoryId{};
    std::optional<std::string> tagId{};
    std::optional<std::string> latitude{};
    std::optional<std::string> longitude{};
    std::optional<std::string> areaId{};
    QM_PARAMS(QMParam("name", &AddGroupParams::name), QMParam("category_id", &AddGroupParams::categoryId),
              QMParam("tag_id", &AddGroupParams::tagId), QMParam("latitude", &AddGroupParams::latitude),
              QMParam("longitude", &AddGroupParams::longitude), QMParam("area_id", &AddGroupParams::areaId))
};
QM_ENDPOINT(addGroup, QMEndpoint<AddGroupParams, QMRawData>{"group_add", QMHTTPMethod::POST});
QM_ENDPOINT(recommendedSections,
            QMEndpoint<QMNoParams, QMList<QMRecommondedGroupSectionModel>>{"groupModule_lists", QMHTTPMethod::GET});
QM_ENDPOINT(backstageGroups,
            QMEndpoint<QMPageParams, QMList<QMRecommondedGroupModel>>{"groupModule_backstageGroup", QMHTTPMethod::GET});
QM_ENDPOINT(userTagGroups, QMEndpoint<QMPageParams, QMList<QMRecommondedGroupModel>>{"groupModule_userTagGroup", QMHTTPMethod::GET});
struct SearchGroupsParams {
    long long start = 0;
    long long rows = 0;
    std::string keywords;
    QM_PARAMS(QMParam("start", &SearchGroupsParams::start), QMParam("rows", &SearchGroupsParams::rows),
              QMParam("keywords", &SearchGroupsParams::keywords))
};
QM_ENDPOINT(searchGroups, QMEndpoint<SearchGroupsParams, QMList<QMRecommondedGroupModel>>{"group_search", QMHTTPMethod::POST});
QM_ENDPOINT(hotWords, QMEndpoint<QMNoParams, QMRawData>{"group_keywords_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                        QMReplyForm::Whole});

// Members: lists, joining, invitations, administrators, titles, the to-do list.
// A group's members of a kind ("all").
struct MemberListParams {
    std::string groupId;
    std::string type{};
    QM_PARAMS(QMParam("group_id", &MemberListParams::groupId), QMParam("type", &MemberListParams::type))
};
QM_ENDPOINT(memberList, QMEndpoint<MemberListParams, QMList<QMGroupMemberModel>>{"groupMember_memberList", QMHTTPMethod::POST});
// The members grid's own reload sends the list as a GET, naming the group only; nothing else does.
QM_ENDPOINT(memberListByGet, QMEndpoint<GroupParams, QMRawData>{"groupMember_memberList", QMHTTPMethod::GET, QMReplyCache::None,
                                                                QMReplyForm::Whole});
// A page of the people a leader may invite: "type" the kind of list, "name" a search.
struct AboutMembersParams {
    std::string groupId;
    long type = 0;
    long start = 0;
    long rows = 0;
    std::string name{};
    QM_PARAMS(QMParam("group_id", &AboutMembersParams::groupId), QMParam("type", &AboutMembersParams::type),
              QMParam("start", &AboutMembersParams::start), QMParam("rows", &AboutMembersParams::rows),
              QMParam("name", &AboutMembersParams::name))
};
QM_ENDPOINT(aboutMembers, QMEndpoint<AboutMembersParams, QMRawData>{"member_get_about_member", QMHTTPMethod::POST});
QM_ENDPOINT(checkVisitor, QMEndpoint<QMNoParams, QMRawData>{"group_checkVisitor", QMHTTPMethod::POST});
// Asking to join a group ("type" 1, with a word to its leader), or inviting people to it
// ("type" 2, their ids joined by ",").
struct JoinRequestParams {
    long type = 1;
    std::string groupId{};
    std::string remark;
    std::optional<std::string> invitedUid{};
    QM_PARAMS(QMParam("type", &JoinRequestParams::type), QMParam("group_id", &JoinRequestParams::groupId),
              QMParam("invited_uid", &JoinRequestParams::invitedUid), QMParam("remark", &JoinRequestParams::remark))
};
QM_ENDPOINT(invitationMember, QMEndpoint<JoinRequestParams, QMRawData>{"groupMember_invitationMember", QMHTTPMethod::POST});
// Removing a member ("type" 1), or the user leaving ("type" 2).
struct DeleteMemberParams {
    std::string groupId{};
    long type = 1;
    std::string uid{};
    QM_PARAMS(QMParam("group_id", &DeleteMemberParams::groupId), QMParam("type", &DeleteMemberParams::type),
              QMParam("del_uid", &DeleteMemberParams::uid))
};
QM_ENDPOINT(deleteMember, QMEndpoint<DeleteMemberParams, QMRawData>{"groupMember_del_group_member", QMHTTPMethod::POST});
struct AgreeJoinParams {
    std::string groupId{};
    std::string applyUid;
    QM_PARAMS(QMParam("group_id", &AgreeJoinParams::groupId), QMParam("apply_uid", &AgreeJoinParams::applyUid))
};
QM_ENDPOINT(agreeJoin, QMEndpoint<AgreeJoinParams, QMRawData>{"groupMember_agreeJoin", QMHTTPMethod::POST});
QM_ENDPOINT(selfJoin, QMEndpoint<GroupParams, QMRawData>{"groupMember_selfJoin", QMHTTPMethod::POST});
QM_ENDPOINT(selfRefuse, QMEndpoint<GroupParams, QMRawData>{"groupMember_selfRefuse", QMHTTPMethod::POST, QMReplyCache::None,
                                                           QMReplyForm::Whole});
// Administrators added (ids joined by ",") or removed.
struct AdminParams {
    std::string groupId{};
    std::string adminUid;
    QM_PARAMS(QMParam("group_id", &AdminParams::groupId), QMParam("admin_uid", &AdminParams::adminUid))
};
QM_ENDPOINT(addAdmin, QMEndpoint<AdminParams, QMRawData>{"groupMember_add_group_admin", QMHTTPMethod::POST, QMReplyCache::None,
                                                         QMReplyForm::Whole});
QM_ENDPOINT(deleteAdmin, QMEndpoint<AdminParams, QMRawData>{"groupMember_del_group_admin", QMHTTPMethod::POST, QMReplyCache::None,
                                                            QMReplyForm::Whole});
// A member's title.
struct ModifyRankParams {
    std::string groupId{};
    std::string rank;
    std::string groupUid;
    QM_PARAMS(QMParam("group_id", &ModifyRankParams::groupId), QMParam("rank", &ModifyRankParams::rank),
              QMParam("group_uid", &ModifyRankParams::groupUid))
};
QM_ENDPOINT(modifyRank, QMEndpoint<ModifyRankParams, QMRawData>{"groupMember_modify_rank", QMHTTPMethod::POST, QMReplyCache::None,
                                                                QMReplyForm::Whole});
// The user's name in a group.
struct EditNicknameParams {
    std::string groupId{};
    std::string nickname;
    QM_PARAMS(QMParam("group_id", &EditNicknameParams::groupId), QMParam("nickname", &EditNicknameParams::nickname))
};
QM_ENDPOINT(editNickname, QMEndpoint<EditNicknameParams, QMRawData>{"group_edit_nickname", QMHTTPMethod::POST, QMReplyCache::None,
                                                                    QMReplyForm::Whole});
QM_ENDPOINT(waitProcess, QMEndpoint<QMPageParams, QMList<QMUnprocessMatterModel>>{"group_waitProcess", QMHTTPMethod::GET});
// To-do items deleted, or marked read (every one when no ids are given); ids joined by ",".
struct DeleteProcessParams {
    std::string ids;
    QM_PARAMS(QMParam("id", &DeleteProcessParams::ids))
};
QM_ENDPOINT(deleteProcess, QMEndpoint<DeleteProcessParams, QMRawData>{"group_delProcess", QMHTTPMethod::POST});
struct SeeWaitProcessParams {
    std::optional<std::string> ids;
    QM_PARAMS(QMParam("wait_id", &SeeWaitProcessParams::ids))
};
QM_ENDPOINT(seeWaitProcess, QMEndpoint<SeeWaitProcessParams, QMRawData>{"group_seeWaitProcess", QMHTTPMethod::POST});

// Tasks and the contribution rankings.
// A page of a group's tasks: "type" 0 the current ones, 1 the earlier ones.
struct TaskListParams {
    std::string groupId{};
    long start = 0;
    long type = 0;
    long rows = 0;
    QM_PARAMS(QMParam("group_id", &TaskListParams::groupId), QMParam("start", &TaskListParams::start),
              QMParam("type", &TaskListParams::type), QMParam("rows", &TaskListParams::rows))
};
QM_ENDPOINT(taskList, QMEndpoint<TaskListParams, QMTeamTaskPageModel>{"groupStudy_taskList", QMHTTPMethod::POST, QMReplyCache::None,
                                                                      QMReplyForm::Whole});
// A task of the courses given (ids joined by ","), with its remark.
struct AddTaskParams {
    std::string groupId{};
    std::string courseList;
    std::string remark{};
    QM_PARAMS(QMParam("group_id", &AddTaskParams::groupId), QMParam("course_list", &AddTaskParams::courseList),
              QMParam("remark", &AddTaskParams::remark))
};
QM_ENDPOINT(addTask, QMEndpoint<AddTaskParams, QMRawData>{"groupStudy_add_task", QMHTTPMethod::POST});
// A task deleted by its group's leader.
struct DeleteTaskParams {
    std::string uid{};
    std::string groupId{};
    std::string taskId;
    std::string authToken{};
    QM_PARAMS(QMParam("uid", &DeleteTaskParams::uid), QMParam("group_id", &DeleteTaskParams::groupId),
              QMParam("task_id", &DeleteTaskParams::taskId), QMParam("auth_token", &DeleteTaskParams::authToken))
};
QM_ENDPOINT(deleteTask, QMEndpoint<DeleteTaskParams, QMRawData>{"groupStudy_del_task", QMHTTPMethod::POST, QMReplyCache::None,
                                                                QMReplyForm::Whole});
// The course categories a task is picked from, for the user.
struct TaskCategoriesParams {
    std::string uid;
    QM_PARAMS(QMParam("uid", &TaskCategoriesParams::uid))
};
QM_ENDPOINT(taskCategories, QMEndpoint<TaskCategoriesParams, QMAddTaskModel>{"search_category_list", QMHTTPMethod::GET,
                                                                             QMReplyCache::None, QMReplyForm::Whole});
// Who has done a task.
struct FinishTaskParams {
    std::string groupId{};
    std::string taskId;
    std::string courseId;
    QM_PARAMS(QMParam("group_id", &FinishTaskParams::groupId), QMParam("task_id", &FinishTaskParams::taskId),
              QMParam("course_id", &FinishTaskParams::courseId))
};
QM_ENDPOINT(finishTaskInfo, QMEndpoint<FinishTaskParams, QMTaskCompletionModel>{"group_groupFinishTaskInfo", QMHTTPMethod::GET,
                                                                                QMReplyCache::None, QMReplyForm::Whole});
// A page of a group's contribution rankings (the day's naming the user, as "Uid"), or of a
// member's works of the day.
struct ContributionPageParams {
    long start = 0;
    long rows = 0;
    std::string groupId{};
    std::optional<std::string> uid{};
    std::optional<std::string> memberId{};
    QM_PARAMS(QMParam("start", &ContributionPageParams::start), QMParam("rows", &ContributionPageParams::rows),
              QMParam("group_id", &ContributionPageParams::groupId), QMParam("Uid", &ContributionPageParams::uid),
              QMParam("memberid", &ContributionPageParams::memberId))
};
// The user's own contribution ("type" "1").
struct PersonTopParams {
    std::string uid;
    std::string type = "1";
    std::string groupId{};
    QM_PARAMS(QMParam("Uid", &PersonTopParams::uid), QMParam("type", &PersonTopParams::type),
              QMParam("group_id", &PersonTopParams::groupId))
};
QM_ENDPOINT(dayTop, QMEndpoint<ContributionPageParams, QMContributionPageModel>{"group_groupDayTopInfo", QMHTTPMethod::GET,
                                                                                QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(weekTop, QMEndpoint<ContributionPageParams, QMContributionPageModel>{"group_groupWeekTopInfo", QMHTTPMethod::GET,
                                                                                 QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(personTop, QMEndpoint<PersonTopParams, QMRawData>{"group_groupPersonTopInfo", QMHTTPMethod::GET, QMReplyCache::None,
                                                              QMReplyForm::Whole});
QM_ENDPOINT(personDayShows, QMEndpoint<ContributionPageParams, QMProductionPageModel>{"group_groupPersonDayShowList", QMHTTPMethod::GET,
                                                                                      QMReplyCache::None, QMReplyForm::Whole});

}  // namespace QMGroupEndpoints
