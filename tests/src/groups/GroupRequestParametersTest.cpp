// What the groups' requests send, as their parameters structs write them: the keys in the order
// they go, numbers as numbers and ids as text, the fields a caller leaves out sending no key.
#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(GroupRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a group", QMGroupEndpoints::GroupParams{"50001"}.json(), Json{{"group_id", "50001"}}},
        {"a page of all groups", QMGroupEndpoints::GroupListParams{.start = 0, .rows = 20}.json(),
         Json{{"category_id", "0"}, {"tag_id", "0"}, {"start", 0}, {"rows", 20}}},
        {"the hot groups near a place",
         QMGroupEndpoints::GroupListParams{"3", "7", 20, 20, "1001", "tok", "110100"}.json(),
         Json{{"category_id", "3"}, {"tag_id", "7"}, {"start", 20}, {"rows", 20}, {"uid", "1001"}, {"auth_token", "tok"},
              {"area_id", "110100"}}},
        {"nothing edited", QMGroupEndpoints::EditInfoParams{}.json(), Json::object()},
        {"a group edited",
         QMGroupEndpoints::EditInfoParams{"公告", "50001", "配音组", "一起配音", "3", "7", 5}.json(),
         Json{{"group_bbs", "公告"}, {"id", "50001"}, {"name", "配音组"}, {"info", "一起配音"}, {"category_id", "3"}, {"tag_id", "7"},
              {"join_set", 5}}},
        {"a group's name", QMGroupEndpoints::EditInfoParams{.id = "50001", .name = "配音组"}.json(),
         Json{{"id", "50001"}, {"name", "配音组"}}},
        {"a group's picture", QMGroupEndpoints::ChangeAvatarParams{"1001", "50001", "groups/1.png"}.json(),
         Json{{"uid", "1001"}, {"id", "50001"}, {"img_key", "groups/1.png"}}},
        {"every tag", QMGroupEndpoints::GroupTagsParams{}.json(), Json::object()},
        {"a category's tags", QMGroupEndpoints::GroupTagsParams{"3"}.json(), Json{{"category_id", "3"}}},
        {"a new group before the position", QMGroupEndpoints::AddGroupParams{.name = "配音组", .categoryId = "3", .tagId = "7"}.json(),
         Json{{"name", "配音组"}, {"category_id", "3"}, {"tag_id", "7"}}},
        {"a new group", QMGroupEndpoints::AddGroupParams{"配音组", "3", "7", "39.9", "116.4", "110100"}.json(),
         Json{{"name", "配音组"}, {"category_id", "3"}, {"tag_id", "7"}, {"latitude", "39.9"}, {"longitude", "116.4"},
              {"area_id", "110100"}}},
        {"a search", QMGroupEndpoints::SearchGroupsParams{0, 20, "配音"}.json(), Json{{"start", 0}, {"rows", 20}, {"keywords", "配音"}}},
        {"the members", QMGroupEndpoints::MemberListParams{"50001", "all"}.json(), Json{{"group_id", "50001"}, {"type", "all"}}},
        {"people to invite", QMGroupEndpoints::AboutMembersParams{"50001", 5, 0, 20, "配音"}.json(),
         Json{{"group_id", "50001"}, {"type", 5}, {"start", 0}, {"rows", 20}, {"name", "配音"}}},
        {"asking to join", QMGroupEndpoints::JoinRequestParams{1, "50001", "你好"}.json(),
         Json{{"type", 1}, {"group_id", "50001"}, {"remark", "你好"}}},
        {"an invitation", QMGroupEndpoints::JoinRequestParams{2, "50001", "", "1006,1007"}.json(),
         Json{{"type", 2}, {"group_id", "50001"}, {"invited_uid", "1006,1007"}, {"remark", ""}}},
        {"a member removed", QMGroupEndpoints::DeleteMemberParams{"50001", 1, "1003"}.json(),
         Json{{"group_id", "50001"}, {"type", 1}, {"del_uid", "1003"}}},
        {"the user leaving", QMGroupEndpoints::DeleteMemberParams{"50001", 2}.json(), Json{{"group_id", "50001"}, {"type", 2}, {"del_uid", ""}}},
        {"a join agreed", QMGroupEndpoints::AgreeJoinParams{"50001", "1003"}.json(), Json{{"group_id", "50001"}, {"apply_uid", "1003"}}},
        {"administrators", QMGroupEndpoints::AdminParams{"50001", "1003,1004"}.json(), Json{{"group_id", "50001"}, {"admin_uid", "1003,1004"}}},
        {"a title", QMGroupEndpoints::ModifyRankParams{"50001", "助教", "1003"}.json(),
         Json{{"group_id", "50001"}, {"rank", "助教"}, {"group_uid", "1003"}}},
        {"a name in a group", QMGroupEndpoints::EditNicknameParams{"50002", "小云雀"}.json(),
         Json{{"group_id", "50002"}, {"nickname", "小云雀"}}},
        {"to-do items deleted", QMGroupEndpoints::DeleteProcessParams{"1,4"}.json(), Json{{"id", "1,4"}}},
        {"to-do items read", QMGroupEndpoints::SeeWaitProcessParams{"1,4"}.json(), Json{{"wait_id", "1,4"}}},
        {"every to-do item read", QMGroupEndpoints::SeeWaitProcessParams{std::nullopt}.json(), Json::object()},
        {"a page of tasks", QMGroupEndpoints::TaskListParams{"50001", 20, 1, 20}.json(),
         Json{{"group_id", "50001"}, {"start", 20}, {"type", 1}, {"rows", 20}}},
        {"a task", QMGroupEndpoints::AddTaskParams{"50001", "1,2", "周末任务"}.json(),
         Json{{"group_id", "50001"}, {"course_list", "1,2"}, {"remark", "周末任务"}}},
        {"a task deleted", QMGroupEndpoints::DeleteTaskParams{"1001", "50001", "9", "tok"}.json(),
         Json{{"uid", "1001"}, {"group_id", "50001"}, {"task_id", "9"}, {"auth_token", "tok"}}},
        {"the task categories", QMGroupEndpoints::TaskCategoriesParams{"1001"}.json(), Json{{"uid", "1001"}}},
        {"who has done a task", QMGroupEndpoints::FinishTaskParams{"50001", "9", "1"}.json(),
         Json{{"group_id", "50001"}, {"task_id", "9"}, {"course_id", "1"}}},
        {"the day's ranking", QMGroupEndpoints::ContributionPageParams{0, 20, "50001", "1001"}.json(),
         Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"Uid", "1001"}}},
        {"the week's ranking", QMGroupEndpoints::ContributionPageParams{0, 20, "50001"}.json(),
         Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}}},
        {"a member's works of the day",
         QMGroupEndpoints::ContributionPageParams{.start = 0, .rows = 20, .groupId = "50001", .memberId = "1002"}.json(),
         Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"memberid", "1002"}}},
        {"the user's own contribution", QMGroupEndpoints::PersonTopParams{"1001", "1", "50001"}.json(),
         Json{{"Uid", "1001"}, {"type", "1"}, {"group_id", "50001"}}},
    });
}

}  // namespace
