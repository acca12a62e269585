// The demo server's study groups through the app's request road: every group request with the
// parameters the app sends answers status 1 and maps into the model its service names; what is
// written (a new group, a join request and its approval, an invitation accepted, a task and a
// work made for it) shows in every list it belongs to; bad input is refused and writes nothing.
#include "tests/tools/demo-server/DemoServerFixture.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoStore.h"

#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/groups/api/QMTaskCompleteModel.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/api/QMMyGroupsModel.h"

#include <map>
#include <set>

namespace {

class DemoGroupsTest : public DemoServerFixture {
protected:
    std::shared_ptr<QMMyGroupsModel> myGroups() {
        auto reply = call("group_my_group_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 50}}, &QMMyGroupsModel::table());
        EXPECT_EQ(reply.status, 1);
        return reply.data.modelAs<QMMyGroupsModel>();
    }
    std::vector<std::shared_ptr<QMUnprocessMatterModel>> matters() {
        auto reply = call("group_waitProcess", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMUnprocessMatterModel::table());
        EXPECT_EQ(reply.status, 1);
        return reply.data.modelsAs<QMUnprocessMatterModel>();
    }
    std::shared_ptr<QMHotGroupModel> detail(const std::string& id) {
        return call("group_detail", DemoRoad::Get, Json{{"group_id", id}}, &QMHotGroupModel::table()).data.modelAs<QMHotGroupModel>();
    }
    static bool holds(const std::shared_ptr<QMMyGroupsModel>& groups, const std::string& id) {
        if (!groups) return false;
        return std::any_of(groups->myGroupsArray.begin(), groups->myGroupsArray.end(), [&](const auto& g) { return g->identifier == id; });
    }
};

struct GroupCase {
    const char* api;
    DemoRoad road;
    Json params;
    const QMModelTable* cls;   // nothing: the screens read the raw data
};

}  // namespace

// Each request as its screen sends it (logged in as the first sample user, the leader of group
// 50001), the reply mapped to the class the service names.
TEST_F(DemoGroupsTest, EveryGroupRequestAnswersWithTheAppsModels) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const std::vector<GroupCase> cases = {
        {"group_tag", DemoRoad::Get, Json::object(), &QMTeamTypeModel::table()},
        {"group_tag", DemoRoad::Get, Json{{"category_id", "3"}}, &QMTeamTypeModel::table()},
        {"group_get_group_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}, {"tag_id", 0}, {"category_id", 0}}, &QMHotGroupModel::table()},
        {"group_get_group_list", DemoRoad::Get, Json{{"category_id", "2"}, {"tag_id", "202"}, {"start", 0}, {"rows", 20}}, &QMHotGroupModel::table()},
        {"group_get_group_list", DemoRoad::Get, Json{{"category_id", "3"}, {"tag_id", 0}, {"start", 0}, {"rows", 20}}, &QMRecommondedGroupModel::table()},
        {"groupModule_lists", DemoRoad::Get, Json::object(), &QMRecommondedGroupSectionModel::table()},
        {"groupModule_backstageGroup", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMRecommondedGroupModel::table()},
        {"groupModule_userTagGroup", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMRecommondedGroupModel::table()},
        {"group_search", DemoRoad::Post, Json{{"keywords", "配音"}, {"start", 0}, {"rows", 20}}, &QMRecommondedGroupModel::table()},
        {"group_keywords_list", DemoRoad::WholeGet, Json::object(), nullptr},
        {"group_detail", DemoRoad::Get, Json{{"group_id", "50001"}}, &QMHotGroupModel::table()},
        {"group_my_group_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 50}}, &QMMyGroupsModel::table()},
        {"group_memberGroupList", DemoRoad::Get, Json{{"member_id", "1002"}, {"start", 0}, {"rows", 20}}, &QMPersonGroupDataModel::table()},
        {"group_check_create", DemoRoad::Get, Json::object(), nullptr},
        {"group_checkVisitor", DemoRoad::Post, Json::object(), nullptr},
        {"groupMember_memberList", DemoRoad::Post, Json{{"group_id", "50001"}, {"type", "all"}}, &QMGroupMemberModel::table()},
        {"groupMember_memberList", DemoRoad::Post, Json{{"group_id", "50001"}, {"type", "manager"}}, &QMGroupMemberModel::table()},
        {"member_get_about_member", DemoRoad::Post,
         Json{{"group_id", "50001"}, {"type", "5"}, {"start", "0"}, {"rows", "20"}, {"name", "配音"}}, nullptr},
        {"member_get_about_member", DemoRoad::Post,
         Json{{"group_id", "50001"}, {"type", "4"}, {"start", 0}, {"rows", 20}, {"name", ""}}, nullptr},
        {"group_waitProcess", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMUnprocessMatterModel::table()},
        {"group_seeWaitProcess", DemoRoad::Post, Json::object(), nullptr},
        {"groupStudy_taskList", DemoRoad::WholePost, Json{{"group_id", "50001"}, {"start", 0}, {"type", 0}, {"rows", 20}}, nullptr},
        {"groupStudy_taskList", DemoRoad::WholePost, Json{{"group_id", "50001"}, {"start", 0}, {"type", 1}, {"rows", 20}}, nullptr},
        {"group_groupFinishTaskInfo", DemoRoad::WholeGet, Json{{"group_id", "50001"}, {"task_id", "1"}, {"course_id", "1"}}, nullptr},
        {"search_category_list", DemoRoad::WholeGet, Json{{"uid", "1001"}}, &QMAddTaskModel::table()},
        {"group_groupDayTopInfo", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"Uid", "1001"}}, nullptr},
        {"group_groupWeekTopInfo", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"Uid", "1001"}}, nullptr},
        {"group_groupPersonTopInfo", DemoRoad::WholeGet, Json{{"Uid", "1001"}, {"type", "1"}, {"group_id", "50001"}}, nullptr},
        {"group_groupPersonDayShowList", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"memberid", "1002"}}, nullptr},
        {"group_edit_nickname", DemoRoad::WholePost, Json{{"group_id", "50001"}, {"nickname", "云雀组长"}}, nullptr},
        {"groupMember_modify_rank", DemoRoad::WholePost, Json{{"group_id", "50001"}, {"rank", "大管家"}, {"group_uid", "1002"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.api) + " " + c.params.dump());
        DemoReply reply = call(c.api, c.road, c.params, c.cls);
        EXPECT_EQ(reply.status, 1) << reply.msg.value_or("");
        if (c.cls) {
            EXPECT_FALSE(reply.data.isMissing()) << "the reply does not map";
            if (reply.data.models) { EXPECT_FALSE(reply.data.models->empty()) << "an empty list"; }
        }
    }

    // The raw replies as the screens read them.
    auto words = call("group_keywords_list", DemoRoad::WholeGet, Json::object());
    EXPECT_GE(jsonAt(words.data.jsonValue(), "data").size(), 3u);
    auto tasks = call("groupStudy_taskList", DemoRoad::WholePost, Json{{"group_id", "50001"}, {"start", 0}, {"type", 0}, {"rows", 20}});
    const Json& taskData = jsonAt(tasks.data.jsonValue(), "data");
    EXPECT_EQ(stringValue(jsonAt(taskData, "uid")), "1001");
    auto taskRows = QMModelAdapter::modelsOfClass<QMTeamTaskListModel>(jsonAt(taskData, "task_list"));
    ASSERT_TRUE(taskRows);
    ASSERT_EQ(taskRows->size(), 1u);
    EXPECT_EQ((*taskRows)[0]->courseArray.size(), 2u);
    EXPECT_GT((*taskRows)[0]->leftTime, 0);
    EXPECT_FALSE(boolValue(jsonAt(taskData, "is_complete")));   // the leader has not dubbed the materials yet
    auto done = call("group_groupFinishTaskInfo", DemoRoad::WholeGet, Json{{"group_id", "50001"}, {"task_id", "1"}, {"course_id", "1"}});
    auto finished = QMModelAdapter::modelsOfClass<QMTaskCompleteModel>(jsonAt(jsonAt(done.data.jsonValue(), "data"), "finish"));
    ASSERT_TRUE(finished);
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0]->userId, "1002");
    auto day = call("group_groupDayTopInfo", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}});
    auto dayRows = QMModelAdapter::modelsOfClass<QMContributionModel>(jsonAt(day.data.jsonValue(), "data"));
    ASSERT_TRUE(dayRows);
    ASSERT_EQ(dayRows->size(), 3u);   // the three members
    EXPECT_EQ((*dayRows)[0]->uid, "1002");
    EXPECT_EQ((*dayRows)[0]->dailyliveness, "10");
    auto works = call("group_groupPersonDayShowList", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"memberid", "1002"}});
    auto workRows = QMModelAdapter::modelsOfClass<QMProductionModel>(jsonAt(works.data.jsonValue(), "data"));
    ASSERT_TRUE(workRows);
    EXPECT_EQ(workRows->size(), 1u);
    // People to invite from the viewer's city (Beijing: 配音达人, and Tom where he is no member)
    // and school (Tom's), never the viewer or a member.
    struct Invitees {
        const char* group;
        const char* type;
        std::set<std::string> in, out;
    };
    for (const auto& c : {Invitees{"50001", "3", {"1003"}, {"1001", "1002", "1004", "1005", "1006"}},
                          Invitees{"50003", "4", {"1004"}, {"1001", "1002", "1003", "1005", "1006"}}}) {
        SCOPED_TRACE(c.type);
        auto invitees = call("member_get_about_member", DemoRoad::Post, Json{{"group_id", c.group}, {"type", c.type}, {"start", 0}, {"rows", 20}});
        ASSERT_TRUE(invitees.data.jsonValue().is_array());
        std::set<std::string> inviteeIds;
        for (const auto& user : invitees.data.jsonValue()) {
            inviteeIds.insert(stringValue(jsonAt(user, "uid")));
            EXPECT_EQ(stringValue(jsonAt(user, "version")), "3.6");
            EXPECT_FALSE(stringValue(jsonAt(user, "school_name")).empty());
        }
        for (const auto& id : c.in) EXPECT_TRUE(inviteeIds.count(id)) << id;
        for (const auto& id : c.out) EXPECT_FALSE(inviteeIds.count(id)) << id;
    }
    auto sections = call("groupModule_lists", DemoRoad::Get, Json::object(), &QMRecommondedGroupSectionModel::table())
                        .data.modelsAs<QMRecommondedGroupSectionModel>();
    ASSERT_GE(sections.size(), 3u);
    EXPECT_EQ(sections[0]->module, "backstageGroup");
    auto group = detail("50001");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->level.value_or(""), "1");
    EXPECT_EQ(group->nickName, "云雀组长");
    ASSERT_EQ(group->categories.size(), 1u);
    EXPECT_EQ(group->categories[0]->name, "配音社团");
    EXPECT_EQ(group->tags.size(), 2u);
    EXPECT_NE(group->weektop, "0");
    auto managers = call("groupMember_memberList", DemoRoad::Post, Json{{"group_id", "50001"}, {"type", "manager"}}, &QMGroupMemberModel::table())
                        .data.modelsAs<QMGroupMemberModel>();
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_EQ(managers[1]->rank, "大管家");
}

// Every sample group lies in a city of the area list, so its page shows "所在地"; a folder seeded
// when they had none gets their cities once, and a city a leader chose stays.
TEST_F(DemoGroupsTest, EverySampleGroupLiesInACityOfTheAreaListAlsoInAnOlderFolder) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    std::map<std::string, std::string> cities;
    const Json areas = call("basic_area_list", DemoRoad::Get, Json::object()).data.jsonValue();
    for (const auto& area : areas) {
        cities[stringValue(jsonAt(area, "id"))] = stringValue(jsonAt(area, "area_name"));
    }
    const std::vector<std::pair<std::string, std::string>> groups = {
        {"50001", "杭州"}, {"50002", "上海"}, {"50003", "南京"}, {"50004", "广州"}, {"50005", "北京"}};
    for (const auto& [id, city] : groups) {
        auto group = detail(id);
        ASSERT_TRUE(group) << id;
        EXPECT_EQ(cities[group->areaID], city) << id;
    }

    DemoStore& store = server_->store();
    ASSERT_TRUE(store.update("UPDATE study_groups SET area_id = '0' WHERE id IN (50001, 50003)", {}));
    ASSERT_TRUE(store.update("UPDATE study_groups SET area_id = '510100' WHERE id = 50002", {}));
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'group_areas'", {}));
    std::string error;
    ASSERT_TRUE(demoSeedGroups(store, {}, &error)) << error;
    EXPECT_EQ(cities[detail("50001")->areaID], "杭州");
    EXPECT_EQ(cities[detail("50003")->areaID], "南京");
    EXPECT_EQ(cities[detail("50002")->areaID], "成都");
    // Once: a city taken away later stays away.
    ASSERT_TRUE(store.update("UPDATE study_groups SET area_id = '0' WHERE id = 50001", {}));
    ASSERT_TRUE(demoSeedGroups(store, {}, &error)) << error;
    EXPECT_EQ(detail("50001")->areaID, "0");
}

// A new group is in its leader's groups; a join request reaches the managers' to-do list, its
// approval puts the applicant in the group and tells him; an invitation accepted joins too.
TEST_F(DemoGroupsTest, JoiningShowsInMyGroupsAndTheToDoList) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const long long undoBefore = myGroups()->undoCount;
    DemoReply created = call("group_add", DemoRoad::Post,
                             Json{{"name", "周末口语练习"}, {"category_id", "3"}, {"tag_id", "301,302"}, {"latitude", "31.2"}, {"longitude", "121.5"},
                                  {"area_id", "0"}});
    ASSERT_EQ(created.status, 1) << created.msg.value_or("");
    const std::string id = stringValue(jsonAt(created.data.jsonValue(), "group_id"));
    EXPECT_TRUE(holds(myGroups(), id));
    auto fresh = detail(id);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->level.value_or(""), "1");
    EXPECT_EQ(fresh->currentCount.value_or(0), 1);
    // The join setting: approval without a minimum of works.
    DemoReply setting = call("group_editInfo", DemoRoad::WholePost, Json{{"id", id}, {"join_set", 0}});
    EXPECT_EQ(setting.status, 1);

    // The invitation Lucy sent is accepted.
    auto mine = matters();
    auto invitation = std::find_if(mine.begin(), mine.end(), [](const auto& m) { return m->type.value_or(0) == 2; });
    ASSERT_NE(invitation, mine.end());
    EXPECT_EQ(call("groupMember_selfJoin", DemoRoad::Post, Json{{"group_id", (*invitation)->groupId}}).status, 1);
    EXPECT_TRUE(holds(myGroups(), (*invitation)->groupId));
    EXPECT_EQ(myGroups()->undoCount, undoBefore - 1);
    EXPECT_EQ(call("groupMember_selfJoin", DemoRoad::Post, Json{{"group_id", (*invitation)->groupId}}).status, 0);   // used up

    // Lucy asks to join the new group.
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    DemoReply asked = call("groupMember_invitationMember", DemoRoad::Post, Json{{"type", 1}, {"group_id", id}, {"remark", "想一起练口语"}});
    ASSERT_EQ(asked.status, 1) << asked.msg.value_or("");
    EXPECT_FALSE(holds(myGroups(), id));
    EXPECT_EQ(call("groupMember_invitationMember", DemoRoad::Post, Json{{"type", 1}, {"group_id", id}, {"remark", ""}}).status, 0);

    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    mine = matters();
    auto request = std::find_if(mine.begin(), mine.end(), [&](const auto& m) { return m->type.value_or(0) == 1 && m->groupId == id; });
    ASSERT_NE(request, mine.end());
    EXPECT_EQ((*request)->senderUserId, "1002");
    EXPECT_EQ((*request)->remark, "想一起练口语");
    EXPECT_EQ((*request)->content.rfind("申请加入", 0), 0u);
    EXPECT_EQ(call("groupMember_agreeJoin", DemoRoad::Post, Json{{"group_id", id}, {"apply_uid", "1002"}}).status, 1);
    EXPECT_EQ(detail(id)->currentCount.value_or(0), 2);
    // The leader makes her an administrator, then removes the role again.
    EXPECT_EQ(call("groupMember_add_group_admin", DemoRoad::WholePost, Json{{"group_id", id}, {"admin_uid", "1002"}}).status, 1);
    EXPECT_EQ(call("groupMember_del_group_admin", DemoRoad::WholePost, Json{{"group_id", id}, {"admin_uid", "1002"}}).status, 1);

    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    EXPECT_TRUE(holds(myGroups(), id));
    mine = matters();
    std::vector<long long> kinds;
    for (const auto& m : mine) {
        if (m->groupId == id) kinds.push_back(m->type.value_or(0));
    }
    EXPECT_EQ(kinds, (std::vector<long long>{4, 3, 7}));
    // She reads and deletes her notices, then leaves the group.
    EXPECT_EQ(call("group_seeWaitProcess", DemoRoad::Post, Json{{"wait_id", mine[0]->identifier + "," + mine[1]->identifier}}).status, 1);
    EXPECT_EQ(call("group_delProcess", DemoRoad::Post, Json{{"id", mine[0]->identifier}}).status, 1);
    EXPECT_EQ(matters().size(), mine.size() - 1);
    EXPECT_EQ(call("groupMember_del_group_member", DemoRoad::WholePost, Json{{"type", "2"}, {"group_id", id}, {"del_uid", "1002"}}).status, 1);
    EXPECT_FALSE(holds(myGroups(), id));
}

// What the invited user decided stays decided, also when the server starts again on its data: an
// answered invitation leaves the to-do list and is not offered again, the accepted group stays
// joined and the refused one unjoined.
TEST_F(DemoGroupsTest, AnAnsweredInvitationStaysAnsweredAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto invitations = [&] {
        std::vector<std::shared_ptr<QMUnprocessMatterModel>> found;
        for (const auto& m : matters())
            if (m->type.value_or(0) == 2) found.push_back(m);
        return found;
    };
    auto before = invitations();
    ASSERT_EQ(before.size(), 2u);
    const std::string accepted = before[0]->groupId, refusedGroup = before[1]->groupId;
    ASSERT_EQ(call("groupMember_selfJoin", DemoRoad::Post, Json{{"group_id", accepted}}).status, 1);
    ASSERT_EQ(call("groupMember_selfRefuse", DemoRoad::Post, Json{{"group_id", refusedGroup}}).status, 1);
    const long long undo = myGroups()->undoCount;
    EXPECT_TRUE(invitations().empty());

    const int port = server_->port();
    server_->stop();
    server_.reset();
    std::string error;
    server_ = DemoServer::start(serverOptions(port), &error);
    ASSERT_TRUE(server_) << error;

    EXPECT_TRUE(holds(myGroups(), accepted));
    EXPECT_FALSE(holds(myGroups(), refusedGroup));
    EXPECT_EQ(myGroups()->undoCount, undo);
    EXPECT_TRUE(invitations().empty());
    EXPECT_EQ(call("groupMember_selfJoin", DemoRoad::Post, Json{{"group_id", accepted}}).status, 0);
    EXPECT_EQ(call("groupMember_selfJoin", DemoRoad::Post, Json{{"group_id", refusedGroup}}).status, 0);
}

// A task with two materials; a work published for it completes its material for the author,
// shows in the completion grid, the contribution ranks and the member's works.
TEST_F(DemoGroupsTest, AWorkForATaskCountsEverywhere) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    DemoReply added = call("groupStudy_add_task", DemoRoad::Post, Json{{"group_id", "50001"}, {"course_list", "2,3"}, {"remark", "新任务"}});
    ASSERT_EQ(added.status, 1) << added.msg.value_or("");
    const std::string task = stringValue(jsonAt(added.data.jsonValue(), "task_id"));

    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    const std::string video = upload("task.mp4", "2026-12-18/task1002.mp4");
    ASSERT_FALSE(video.empty());
    DemoReply published = call("show_add", DemoRoad::Post,
                               Json{{"course_id", "2"}, {"file_info", Json{{"key", video}}.dump()}, {"score", "90,90,90,90"}, {"group_id", "50001"},
                                    {"task_id", task}});
    ASSERT_EQ(published.status, 1) << published.msg.value_or("");
    const std::string show = stringValue(jsonAt(published.data.jsonValue(), "show_id"));

    auto list = call("groupStudy_taskList", DemoRoad::WholePost, Json{{"group_id", "50001"}, {"start", 0}, {"type", 0}, {"rows", 20}});
    auto rows = QMModelAdapter::modelsOfClass<QMTeamTaskListModel>(jsonAt(jsonAt(list.data.jsonValue(), "data"), "task_list"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->taskId, task);
    EXPECT_EQ((*rows)[0]->courseArray[0]->showId, show);
    EXPECT_EQ((*rows)[0]->courseArray[1]->showId, "0");
    auto grid = call("group_groupFinishTaskInfo", DemoRoad::WholeGet, Json{{"group_id", "50001"}, {"task_id", task}, {"course_id", "2"}});
    auto finished = QMModelAdapter::modelsOfClass<QMTaskCompleteModel>(jsonAt(jsonAt(grid.data.jsonValue(), "data"), "finish"));
    ASSERT_TRUE(finished);
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0]->showId, show);
    auto me = call("group_groupPersonTopInfo", DemoRoad::WholeGet, Json{{"Uid", "1002"}, {"type", "1"}, {"group_id", "50001"}});
    EXPECT_EQ(stringValue(jsonAt(jsonAt(me.data.jsonValue(), "data"), "persionliveness")), "30");   // this week
    auto works = call("group_groupPersonDayShowList", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"memberid", "1002"}});
    auto workRows = QMModelAdapter::modelsOfClass<QMProductionModel>(jsonAt(works.data.jsonValue(), "data"));
    ASSERT_TRUE(workRows);
    ASSERT_EQ(workRows->size(), 2u);
    EXPECT_EQ(std::to_string((*workRows)[0]->identifier), show);

    // The leader deletes the task; the contribution stays.
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    EXPECT_EQ(call("groupStudy_del_task", DemoRoad::WholePost, Json{{"uid", "1001"}, {"group_id", "50001"}, {"task_id", task}}).status, 1);
    auto week = call("group_groupWeekTopInfo", DemoRoad::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}});
    auto weekRows = QMModelAdapter::modelsOfClass<QMContributionModel>(jsonAt(week.data.jsonValue(), "data"));
    ASSERT_TRUE(weekRows);
    EXPECT_EQ((*weekRows)[0]->uid, "1002");
    EXPECT_EQ((*weekRows)[0]->weekliveness, "30");
}

// Refusals: missing or malformed ids, ids that do not exist, a user without the role, a
// closed group, values out of range. Each is an error envelope and nothing is written.
TEST_F(DemoGroupsTest, BadInputIsRefusedAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(logInAs(2));   // 1003: an ordinary member of 50002, leader of 50003 and 50005
    const std::vector<std::string> tables = {"study_groups", "group_members", "group_matters", "group_tasks", "group_task_courses"};
    std::vector<long long> before;
    for (const auto& t : tables) before.push_back(rows(t));
    const std::vector<std::tuple<const char*, DemoRoad, Json, const char*>> cases = {
        {"group_detail", DemoRoad::Get, Json::object(), "缺少小组编号"},
        {"group_detail", DemoRoad::Get, Json{{"group_id", "1 OR 1=1"}}, "缺少小组编号"},
        {"group_detail", DemoRoad::Get, Json{{"group_id", "99999"}}, "小组不存在或已解散"},
        {"group_editInfo", DemoRoad::Post, Json{{"id", "50002"}, {"name", "改名"}}, "只有组长和管理员可以修改小组信息"},
        {"group_editInfo", DemoRoad::Post, Json{{"id", "50003"}, {"join_set", "-3"}}, "加入设置不正确"},
        {"group_editInfo", DemoRoad::Post, Json{{"id", "50003"}, {"join_set", "abc"}}, "加入设置不正确"},
        {"group_add", DemoRoad::Post, Json{{"name", ""}, {"category_id", "1"}}, "请输入小组名称"},
        {"group_add", DemoRoad::Post, Json{{"name", "新组"}, {"category_id", "1"}, {"tag_id", "201"}}, "标签不属于这个分类"},
        {"group_add", DemoRoad::Post, Json{{"name", "新组"}, {"category_id", "1"}, {"tag_id", "101,102,103,104"}}, "最多选择3个标签"},
        {"group_add", DemoRoad::Post, Json{{"name", "新组"}, {"category_id", "9"}}, "请选择小组分类"},
        {"groupMember_invitationMember", DemoRoad::Post, Json{{"type", 1}, {"group_id", "50005"}, {"remark", ""}}, "你已经是小组成员了"},
        {"groupMember_invitationMember", DemoRoad::Post, Json{{"type", "2"}, {"group_id", "50001"}, {"invited_uid", "1002"}}, "只有小组成员可以邀请"},
        {"groupMember_invitationMember", DemoRoad::Post, Json{{"type", "2"}, {"group_id", "50003"}, {"invited_uid", "1002,x"}}, "请选择要邀请的人"},
        {"groupMember_invitationMember", DemoRoad::Post, Json{{"type", "2"}, {"group_id", "50003"}, {"invited_uid", "424242"}}, "用户不存在"},
        {"groupMember_agreeJoin", DemoRoad::Post, Json{{"group_id", "50001"}, {"apply_uid", "1003"}}, "只有组长和管理员可以审核"},
        {"groupMember_del_group_member", DemoRoad::Post, Json{{"type", "2"}, {"group_id", "50003"}, {"del_uid", "1003"}}, "组长不能退出小组"},
        {"groupMember_del_group_member", DemoRoad::Post, Json{{"type", "1"}, {"group_id", "50002"}, {"del_uid", "1002"}}, "只有组长和管理员可以移除成员"},
        {"groupMember_add_group_admin", DemoRoad::Post, Json{{"group_id", "50003"}, {"admin_uid", "1002"}}, "对方不是小组成员"},
        {"groupMember_modify_rank", DemoRoad::Post, Json{{"group_id", "50003"}, {"rank", "一个特别特别长的头衔"}, {"group_uid", "1003"}}, "头衔最多6个字"},
        {"groupStudy_add_task", DemoRoad::Post, Json{{"group_id", "50002"}, {"course_list", "1"}, {"remark", ""}}, "只有组长和管理员可以发布任务"},
        {"groupStudy_add_task", DemoRoad::Post, Json{{"group_id", "50003"}, {"course_list", "1,777"}, {"remark", ""}}, "素材不存在"},
        {"groupStudy_del_task", DemoRoad::Post, Json{{"group_id", "50003"}, {"task_id", "1"}}, "任务不存在"},
        {"group_delProcess", DemoRoad::Post, Json{{"id", "1;DROP TABLE study_groups"}}, "请选择要删除的消息"},
        {"group_search", DemoRoad::Post, Json{{"keywords", ""}, {"start", 0}, {"rows", 20}}, "请输入搜索关键词"},
    };
    for (const auto& [api, road, params, message] : cases) {
        SCOPED_TRACE(std::string(api) + " " + params.dump());
        DemoReply reply = call(api, road, params);
        EXPECT_EQ(reply.status, 0);
        if (message) { EXPECT_EQ(reply.msg.value_or(""), message); }
    }
    for (std::size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(rows(tables[i]), before[i]) << tables[i];
    // A search for the LIKE wildcard finds only names with the character itself.
    auto all = call("group_search", DemoRoad::Post, Json{{"keywords", "%"}, {"start", 0}, {"rows", 20}}, &QMRecommondedGroupModel::table());
    EXPECT_EQ(all.status, 1);
    EXPECT_TRUE(all.data.modelsAs<QMRecommondedGroupModel>().empty());
}
