// The two clients of the groups API against the fake server: what each operation sends, how
// the reply arrives, and what happens while nobody is logged in.
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "tests/support/app/AnyReply.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
struct ServiceReply {
    bool done = false;
    bool failed = false;
    long status = 0;
    QMResponseData data;
    Json whole;
};
AnyReply serviceSuccess(ServiceReply& r) {
    AnyReply success;
    success.receivedData = [&r](const QMNetReply& reply, const QMResponseData& data) {
        r.done = true;
        r.status = reply.status;
        r.data = data;
    };
    return success;
}
AnyReply serviceWhole(ServiceReply& r) {
    AnyReply success;
    success.receivedData = [&r](const QMNetReply&, const QMResponseData& data) {
        r.done = true;
        r.whole = data.jsonValue();
    };
    return success;
}
QMFailure serviceFailure(ServiceReply& r) {
    return [&r](const QMNetReply&) { r.done = r.failed = true; };
}
}  // namespace

class GroupServicesTest : public GroupsTest {};

TEST_F(GroupServicesTest, EachOperationSendsItsApiWithItsParameters) {
    logIn("1001", false);
    namespace groups = QMGroupEndpoints;
    struct Case {
        const char* api;   // the endpoint's API name
        const char* method;
        std::function<void(ServiceReply&)> call;
        std::vector<std::pair<std::string, std::string>> params;
    };
    auto team = std::make_shared<QMTeamTaskService>();
    auto members = std::make_shared<QMGroupMemberService>();
    auto edit = std::make_shared<QMEditGroupInfo>();
    const QMGroupEndpoints::GroupParams groupId{"501"};
    const std::vector<Case> cases = {
        {groups::hotGroupList.route.apiName, "GET", [&](auto& r) { team->getHotGroupsWithParams({.rows = 20}, serviceSuccess(r), serviceFailure(r)); }, {{"rows", "20"}}},
        {groups::groupDetail.route.apiName, "GET", [&](auto& r) { team->getGroupDetailWithParams(groupId, serviceSuccess(r), serviceFailure(r)); }, {{"group_id", "501"}}},
        {groups::editInfo.route.apiName, "POST", [&](auto& r) { team->editGroupInfoWithParams({.id = "501", .name = "新"}, serviceSuccess(r), serviceFailure(r)); }, {{"id", "501"}, {"name", "新"}}},
        {groups::groupTags.route.apiName, "GET", [&](auto& r) { team->getGroupTagsWithParams({}, serviceSuccess(r), serviceFailure(r)); }, {}},
        {groups::myGroups.route.apiName, "GET", [&](auto& r) { team->getMyGroupListWithParams({0, 50}, serviceSuccess(r), serviceFailure(r)); }, {{"rows", "50"}}},
        {groups::checkCreate.route.apiName, "GET", [&](auto& r) { team->getGroupCreatePermissionWithSuccess(serviceSuccess(r), serviceFailure(r)); }, {}},
        {groups::addGroup.route.apiName, "POST", [&](auto& r) { team->addGroupWithParams({.name = "a", .areaId = "3"}, serviceSuccess(r), serviceFailure(r)); }, {{"name", "a"}, {"area_id", "3"}}},
        {groups::taskList.route.apiName, "POST", [&](auto& r) { team->getTeamTaskWithParams({.groupId = "501", .rows = 1}, serviceWhole(r), serviceFailure(r)); }, {{"group_id", "501"}, {"rows", "1"}}},
        {QMStudioEndpoints::courseDetail.route.apiName, "GET", [&](auto& r) { team->getTaskCourseDetailWithParams({"9"}, serviceSuccess(r), serviceFailure(r)); }, {{"course_id", "9"}}},
        {QMHomeEndpoints::courseList.route.apiName, "GET", [&](auto& r) { team->getCourseListWithParams(Json{{"category_id", "3"}, {"rows", 20}}, serviceSuccess(r), serviceFailure(r)); }, {{"category_id", "3"}, {"rows", "20"}}},
        {groups::addTask.route.apiName, "POST", [&](auto& r) { team->addTaskWithParams({.courseList = "1,2"}, serviceSuccess(r), serviceFailure(r)); }, {{"course_list", "1,2"}}},
        {groups::recommendedSections.route.apiName, "GET", [&](auto& r) { team->getRecommondedGroupsWithSuccess(serviceSuccess(r), serviceFailure(r)); }, {}},
        {groups::backstageGroups.route.apiName, "GET", [&](auto& r) { team->getBackendRecommondedGroupsWithStartIndex(20, 20, serviceSuccess(r), serviceFailure(r)); }, {{"start", "20"}, {"rows", "20"}}},
        {groups::userTagGroups.route.apiName, "GET", [&](auto& r) { team->getUserRecommondedGroupsWithStartIndex(0, 20, serviceSuccess(r), serviceFailure(r)); }, {{"start", "0"}, {"rows", "20"}}},
        {groups::searchGroups.route.apiName, "POST", [&](auto& r) { team->searchGroupWithKeyword("口语", 40, 20, serviceSuccess(r), serviceFailure(r)); }, {{"keywords", "口语"}, {"start", "40"}}},
        {groups::memberList.route.apiName, "POST", [&](auto& r) { members->queryGroupMemberWithParams({"501", "all"}, serviceSuccess(r), serviceFailure(r)); }, {{"group_id", "501"}, {"type", "all"}}},
        {groups::checkVisitor.route.apiName, "POST", [&](auto& r) { members->queryIfUserIsVisitor(serviceSuccess(r), serviceFailure(r)); }, {}},
        {groups::invitationMember.route.apiName, "POST", [&](auto& r) { members->queryGroupMemberInvitationWithParams({.type = 1, .remark = "想加入"}, serviceSuccess(r), serviceFailure(r)); }, {{"type", "1"}, {"remark", "想加入"}}},
        {groups::waitProcess.route.apiName, "GET", [&](auto& r) { members->getUnprocessedMattersWithParams({0, 20}, serviceSuccess(r), serviceFailure(r)); }, {{"rows", "20"}}},
        {groups::deleteProcess.route.apiName, "POST", [&](auto& r) { members->deleteUnprocessedMattersWithParams({"1,2"}, serviceSuccess(r), serviceFailure(r)); }, {{"id", "1,2"}}},
        {groups::seeWaitProcess.route.apiName, "POST", [&](auto& r) { members->markUnprocessedMattersAsReadWithParams({"3"}, serviceSuccess(r), serviceFailure(r)); }, {{"wait_id", "3"}}},
        {groups::agreeJoin.route.apiName, "POST", [&](auto& r) { members->adminAgreeJoinWithParams({.applyUid = "7"}, serviceSuccess(r), serviceFailure(r)); }, {{"apply_uid", "7"}}},
        {groups::selfJoin.route.apiName, "POST", [&](auto& r) { members->userAgreeInvitationWithParams(groupId, serviceSuccess(r), serviceFailure(r)); }, {{"group_id", "501"}}},
        {groups::deleteMember.route.apiName, "POST", [&](auto& r) { members->deleteMemberFromGroupWithParams({.type = 1, .uid = "8"}, serviceSuccess(r), serviceFailure(r)); }, {{"del_uid", "8"}, {"type", "1"}}},
        {groups::editInfo.route.apiName, "POST", [&](auto& r) { edit->editGroupInfoWithParamaters({.id = "501", .joinSet = 5}, serviceWhole(r), serviceFailure(r)); }, {{"join_set", "5"}}},
    };
    for (const auto& c : cases) {
        api().onEnvelope(c.api, 1, "ok", nullptr);
        api().clearLog();
        ServiceReply reply;
        c.call(reply);
        ASSERT_TRUE(runUntil([&] { return reply.done; })) << c.api;
        EXPECT_FALSE(reply.failed) << c.api;
        auto sent = api().last(c.api);
        ASSERT_TRUE(sent) << c.api;
        EXPECT_EQ(sent.method, c.method) << c.api;
        EXPECT_EQ(sent.param("uid"), "1001") << c.api;   // common parameters of the request manager
        for (const auto& [key, value] : c.params) EXPECT_EQ(sent.param(key), value) << c.api << " " << key;
    }
}

TEST_F(GroupServicesTest, TheCourseListIsAnsweredFromTheReplyCacheAndThenByTheServer) {
    logIn("1001", false);
    auto team = std::make_shared<QMTeamTaskService>();
    api().onEnvelope("course_get_course_list", 1, "ok", Json::array({Json{{"id", "1"}}}));
    const Json params = {{"category_id", "3"}, {"start", 0}, {"rows", 20}};
    std::vector<bool> fromCache;
    std::vector<Json> data;
    auto listen = [&](const QMReply<QMRawData>& reply) {
        fromCache.push_back(reply.fromCache);
        data.push_back(reply.json());
    };
    team->getCourseListWithParams(params, listen, nullptr);
    ASSERT_TRUE(runUntil([&] { return fromCache.size() == 1; }));
    EXPECT_FALSE(fromCache[0]);
    // The second ask answers twice: the kept reply first, then the server's fresh one.
    api().onEnvelope("course_get_course_list", 1, "ok", Json::array({Json{{"id", "1"}}, Json{{"id", "2"}}}));
    team->getCourseListWithParams(params, listen, nullptr);
    ASSERT_TRUE(runUntil([&] { return fromCache.size() == 3; }));
    EXPECT_TRUE(fromCache[1]);
    EXPECT_EQ(data[1].size(), 1u);
    EXPECT_FALSE(fromCache[2]);
    EXPECT_EQ(data[2].size(), 2u);
    EXPECT_EQ(api().count("course_get_course_list"), 2u);
}

TEST_F(GroupServicesTest, RepliesArriveAsRecordsOrRaw) {
    logIn("1001", false);
    auto team = std::make_shared<QMTeamTaskService>();
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson());
    ServiceReply detail;
    team->getGroupDetailWithParams({"501"}, serviceSuccess(detail), serviceFailure(detail));
    ASSERT_TRUE(runUntil([&] { return detail.done; }));
    auto group = detail.data.modelAs<QMHotGroupModel>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->groupName, "晨读小组");
    EXPECT_EQ(group->tags.size(), 2u);

    // Status 1 without data: no record.
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "");
    ServiceReply empty;
    team->getGroupDetailWithParams({"501"}, serviceSuccess(empty), serviceFailure(empty));
    ASSERT_TRUE(runUntil([&] { return empty.done; }));
    EXPECT_EQ(empty.status, 1);
    EXPECT_FALSE(empty.data.model);

    // Another status reaches success with its raw data.
    api().onEnvelope(QMGroupEndpoints::groupDetail, 0, "小组不存在", Json{{"reason", 3}});
    ServiceReply refused;
    team->getGroupDetailWithParams({"9"}, serviceSuccess(refused), serviceFailure(refused));
    ASSERT_TRUE(runUntil([&] { return refused.done; }));
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.data.model);

    api().onEnvelope(QMGroupEndpoints::recommendedSections, 1, "", Json::array({{{"module", "categoryGroup"}, {"name", "学校"}, {"lists", Json::array({{{"id", "8"}, {"name", "g"}}})}}}));
    ServiceReply sections;
    team->getRecommondedGroupsWithSuccess(serviceSuccess(sections), serviceFailure(sections));
    ASSERT_TRUE(runUntil([&] { return sections.done; }));
    auto list = sections.data.modelsAs<QMRecommondedGroupSectionModel>();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->groupsArray.size(), 1u);
    EXPECT_EQ(list[0]->groupsArray[0]->identifier, "8");

    api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(3));
    ServiceReply members;
    std::make_shared<QMGroupMemberService>()->queryGroupMemberWithParams({"501"}, serviceSuccess(members), serviceFailure(members));
    ASSERT_TRUE(runUntil([&] { return members.done; }));
    auto people = members.data.modelsAs<QMGroupMemberModel>();
    ASSERT_EQ(people.size(), 3u);
    EXPECT_EQ(people[2]->level, "3");

    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 0}});
    ServiceReply tasks;
    team->getTeamTaskWithParams({"501"}, serviceSuccess(tasks), serviceFailure(tasks));
    ASSERT_TRUE(runUntil([&] { return tasks.done; }));
    auto taskPage = tasks.data.modelAs<QMTeamTaskPageModel>();   // the whole reply, envelope included
    ASSERT_TRUE(taskPage);
    EXPECT_EQ(taskPage->status, 1);
    EXPECT_FALSE(taskPage->isComplete);

    api().fail(QMGroupEndpoints::waitProcess, 500);
    ServiceReply failed;
    std::make_shared<QMGroupMemberService>()->getUnprocessedMattersWithParams({0}, serviceSuccess(failed), serviceFailure(failed));
    ASSERT_TRUE(runUntil([&] { return failed.done; }));
    EXPECT_TRUE(failed.failed);
}

TEST_F(GroupServicesTest, OwnGroupListWaitsForALogin) {
    auto team = std::make_shared<QMTeamTaskService>();
    api().onEnvelope(QMGroupEndpoints::myGroups, 1, "", Json{{"lists", Json::array()}});
    ServiceReply reply;
    team->getMyGroupListWithParams({0}, serviceSuccess(reply), serviceFailure(reply));
    runUntilIdle();
    EXPECT_FALSE(reply.done);
    EXPECT_EQ(api().count(QMGroupEndpoints::myGroups), 0u);

    logIn("1001", false);
    team->getMyGroupListWithParams({0, 50}, serviceSuccess(reply), serviceFailure(reply));
    ASSERT_TRUE(runUntil([&] { return reply.done; }));
    EXPECT_TRUE(reply.data.modelAs<QMMyGroupsModel>());
}
