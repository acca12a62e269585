// What the groups' requests send, as their parameters structs write them: the keys in the order
// they go, numbers as numbers and ids as text, the fields a caller leaves out sending no key.
#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(GroupRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a group", QMParams::json(QMGroupEndpoints::GroupParams{"50001"}), Json{{"group_id", "50001"}}},
        {"a page of all groups", QMParams::json(QMGroupEndpoints::GroupListParams{.start = 0, .rows = 20}),
         Json{{"category_id", "0"}, {"tag_id", "0"}, {"start", 0}, {"rows", 20}}},
        {"the hot groups near a place",
         QMParams::json(QMGroupEndpoints::GroupListParams{"3", "7", 20, 20, "1001", "tok", "110100"}),
         Json{{"category_id", "3"}, {"tag_id", "7"}, {"start", 20}, {"rows", 20}, {"uid", "1001"}, {"auth_token", "tok"},
              {"area_id", "110100"}}},
        {"nothing edited", QMParams::json(QMGroupEndpoints::EditInfoParams{}), Json::object()},
        {"a group edited",
         QMParams::json(QMGroupEndpoints::EditInfoParams{"公告", "50001", "配音组", "一起配音", "3", "7", 5}),
         Json{{"group_bbs", "公告"}, {"id", "50001"}, {"name", "配音组"}, {"info", "一起配音"}, {"category_id", "3"}, {"tag_id", "7"},
              {"join_set", 5}}},
        {"a group's name", QMParams::json(QMGroupEndpoints::EditInfoParams{.id = "50001", .name = "配音组"}),
         Json{{"id", "50001"}, {"name", "配音组"}}},
        {"a group's picture", QMParams::json(QMGroupEndpoints::ChangeAvatarParams{"1001", "50001", "groups/1.png"}),
         Json{{"uid", "1001"}, {"id", "50001"}, {"img_key", "groups/1.png"}}},
        {"every tag", QMParams::json(QMGroupEndpoints::GroupTagsParams{}), Json::object()},
        {"a category's tags", QMParams::json(QMGroupEndpoints::GroupTagsParams{"3"}), Json{{"category_id", "3"}}},
        {"a new group before the position", QMParams::json(QMGroupEndpoints::AddGroupParams{.name = "配音组", .categoryId = "3", .tagId = "7"}),
         Json{{"name", "配音组"}, {"category_id", "3"}, {"tag_id", "7"}}},
        {"a new group", QMParams::json(QMGroupEndpoints::AddGroupParams{"配音组", "3", "7", "39.9", "116.4", "110100"}),
         Json{{"name", "配音组"}, {"category_id", "3"}, {"tag_id", "7"}, {"latitude", "39.9"}, {"longitude", "116.4"},
              {"area_id", "110100"}}},
        {"a search", QMParams::json(QMGroupEndpoints::SearchGroupsParams{0, 20, "配音"}), Json{{"start", 0}, {"rows", 20}, {"keywords", "配音"}}},
        {"the members", QMParams::json(QMGroupEndpoints::MemberListParams{"50001", "all"}), Json{{"group_id", "50001"}, {"type", "all"}}},
        {"people to invite", QMParams::json(QMGroupEndpoints::AboutMembersParams{"50001", 5, 0, 20, "配音"}),
         Json{{"group_id", "50001"}, {"type", 5}, {"start", 0}, {"rows", 20}, {"name", "配音"}}},
        {"asking to join", QMParams::json(QMGroupEndpoints::JoinRequestParams{1, "50001", "你好"}),
         Json{{"type", 1}, {"group_id", "50001"}, {"remark", "你好"}}},
        {"an invitation", QMParams::json(QMGroupEndpoints::JoinRequestParams{2, "50001", "", "1006,1007"}),
         Json{{"type", 2}, {"group_id", "50001"}, {"invited_uid", "1006,1007"}, {"remark", ""}}},
        {"a member removed", QMParams::json(QMGroupEndpoints::DeleteMemberParams{"50001", 1, "1003"}),
         Json{{"group_id", "50001"}, {"type", 1}, {"del_uid", "1003"}}},
        {"the user leaving", QMParams::json(QMGroupEndpoints::DeleteMemberParams{"50001", 2}), Json{{"group_id", "50001"}, {"type", 2}, {"del_uid", ""}}},
        {"a join agreed", QMParams::json(QMGroupEndpoints::AgreeJoinParams{"50001", "1003"}), Json{{"group_id", "50001"}, {"apply_uid", "1003"}}},
        {"administrators", QMParams::json(QMGroupEndpoints::AdminParams{"50001", "1003,1004"}), Json{{"group_id", "50001"}, {"admin_uid", "1003,1004"}}},
        {"a title", QMParams::json(QMGroupEndpoints::ModifyRankParams{"50001", "助教", "1003"}),
         Json{{"group_id", "50001"}, {"rank", "助教"}, {"group_uid", "1003"}}},
        {"a name in a group", QMParams::json(QMGroupEndpoints::EditNicknameParams{"50002", "小云雀"}),
         Json{{"group_id", "50002"}, {"nickname", "小云雀"}}},
        {"to-do items deleted", QMParams::json(QMGroupEndpoints::DeleteProcessParams{"1,4"}), Json{{"id", "1,4"}}},
        {"to-do items read", QMParams::json(QMGroupEndpoints::SeeWaitProcessParams{"1,4"}), Json{{"wait_id", "1,4"}}},
        {"every to-do item read", QMParams::json(QMGroupEndpoints::SeeWaitProcessParams{std::nullopt}), Json::object()},
        {"a page of tasks", QMParams::json(QMGroupEndpoints::TaskListParams{"50001", 20, 1, 20}),
         Json{{"group_id", "50001"}, {"start", 20}, {"type", 1}, {"rows", 20}}},
        {"a task", QMParams::json(QMGroupEndpoints::AddTaskParams{"50001", "1,2", "周末任务"}),
         Json{{"group_id", "50001"}, {"course_list", "1,2"}, {"remark", "周末任务"}}},
        {"a task deleted", QMParams::json(QMGroupEndpoints::DeleteTaskParams{"1001", "50001", "9", "tok"}),
         Json{{"uid", "1001"}, {"group_id", "50001"}, {"task_id", "9"}, {"auth_token", "tok"}}},
        {"the task categories", QMParams::json(QMGroupEndpoints::TaskCategoriesParams{"1001"}), Json{{"uid", "1001"}}},
        {"who has done a task", QMParams::json(QMGroupEndpoints::FinishTaskParams{"50001", "9", "1"}),
         Json{{"group_id", "50001"}, {"task_id", "9"}, {"course_id", "1"}}},
        {"the day's ranking", QMParams::json(QMGroupEndpoints::ContributionPageParams{0, 20, "50001", "1001"}),
         Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"Uid", "1001"}}},
        {"the week's ranking", QMParams::json(QMGroupEndpoints::ContributionPageParams{0, 20, "50001"}),
         Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}}},
        {"a member's works of the day",
         QMParams::json(QMGroupEndpoints::ContributionPageParams{.start = 0, .rows = 20, .groupId = "50001", .memberId = "1002"}),
         Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"memberid", "1002"}}},
        {"the user's own contribution", QMParams::json(QMGroupEndpoints::PersonTopParams{"1001", "1", "50001"}),
         Json{{"Uid", "1001"}, {"type", "1"}, {"group_id", "50001"}}},
    });
}

}  // namespace
