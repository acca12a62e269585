// The group to-do list: incomplete groups, matters agreed, ignored and read, paging, and the
// screens a matter's picture opens.
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/QMGroupDetailViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupUnprocessedViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
Json todoMatters(int count, int firstId = 1) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        const int type = (i % 3) + 1;
        list.push_back({{"id", std::to_string(id)}, {"group_id", std::to_string(600 + id)}, {"from_uid", std::to_string(3000 + id)},
                        {"title", "小组" + std::to_string(id)}, {"content", type == 1 ? "申请加入小组" + std::to_string(id) : "您已成为管理员"},
                        {"info", "成员 12 人"}, {"type", type}, {"remark", "想一起练口语"}, {"create_time", "1480000000"}, {"path_img", ""}});
    }
    return list;
}
}  // namespace

class GroupToDoListTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        api().onEnvelope(QMGroupEndpoints::seeWaitProcess, 1, "ok");
    }
    std::shared_ptr<QMGroupUnprocessedViewController> openList(const Json& matters, std::vector<Json> groups = {}) {
        api().onEnvelope(QMGroupEndpoints::waitProcess, 1, "", matters);
        auto screen = std::make_shared<QMGroupUnprocessedViewController>();
        for (const auto& g : groups) screen->unprocessedGroups.push_back(QMModelAdapter::modelOfClass<QMHotGroupModel>(g));
        pushScreen(screen);
        runUntil([&] { return rows(screen, 1) == NSInteger(std::min<std::size_t>(matters.size(), 20)); });
        return screen;
    }
    // The rows of a section: 0 the groups lacking data, 1 the matters.
    NSInteger rows(const std::shared_ptr<QMGroupUnprocessedViewController>& screen, NSInteger section) {
        return driver().find(QMGroupUnprocessedIds::table, screen)->numberOfRowsInSection(section);
    }
    std::shared_ptr<QMUnprocessMatterTableViewCell> matterCell(const std::string& id) {
        for (auto& cell : driver().findAllOf<QMUnprocessMatterTableViewCell>()) {
            if (cell->model() && cell->model()->identifier == id) return cell;
        }
        return nullptr;
    }
};

TEST_F(GroupToDoListTest, OpeningMarksEverythingSeenAndListsIncompleteGroupsFirst) {
    auto screen = openList(todoMatters(3), {groupJson({{"id", "801"}, {"name", "缺资料的小组"}, {"info", "暂无小组介绍"}, {"tag", "[]"}, {"image", "http://x/g.png"}})});
    ASSERT_TRUE(waitForRequest("group_seeWaitProcess"));
    EXPECT_FALSE(api().last(QMGroupEndpoints::seeWaitProcess).hasParam("wait_id"));
    const auto page = api().last(QMGroupEndpoints::waitProcess);
    EXPECT_EQ(page.param("start"), "0");
    EXPECT_EQ(page.param("rows"), "20");
    EXPECT_EQ(screen->title(), "待处理事项");
    EXPECT_TRUE(driver().findText("资料完整度50%"));
    EXPECT_TRUE(driver().findText("申请加入:小组1"));
    EXPECT_TRUE(driver().findText("附言：想一起练口语"));
    EXPECT_TRUE(driver().findText("邀请您加入小组"));   // the invitation of matter 2
    EXPECT_TRUE(driver().findText("成员 12 人"));
    screenshot("group_todo_list");
    EXPECT_EQ(QMUnprocessMatterTableViewCell::typeLine(*QMModelAdapter::modelOfClass<QMUnprocessMatterModel>(Json{{"content", "您的申请已通过"}})),
              "您的申请已通过");

    // "去完善" opens the detail screen; a report of a complete group removes it from the list.
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson({{"id", "801"}, {"image", "http://x/g.png"}}));
    api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(2));
    api().onEnvelope("basic_area_list", 1, "", Json::array());
    ASSERT_TRUE(driver().tapText("去完善"));
    driver().runUntilIdle();
    ASSERT_TRUE(top<QMGroupDetailViewController>());
    ASSERT_TRUE(runUntil([&] { return rows(screen, 0) == 0; }));
}

TEST_F(GroupToDoListTest, AgreeIgnoreAndReadActOnTheirMatter) {
    auto screen = openList(todoMatters(3));
    api().onEnvelope(QMGroupEndpoints::agreeJoin, 1, "ok");
    ASSERT_TRUE(driver().tap(matterCell("1")->submitButton));
    ASSERT_TRUE(runUntil([&] { return rows(screen, 1) == 2; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::agreeJoin).param("group_id"), "601");
    EXPECT_EQ(api().last(QMGroupEndpoints::agreeJoin).param("apply_uid"), "3001");
    EXPECT_TRUE(driver().findText("已同意该成员加入小组"));

    driver().advance(3);
    api().onEnvelope(QMGroupEndpoints::selfJoin, 0, "小组已满");
    ASSERT_TRUE(driver().tap(matterCell("2")->submitButton));
    ASSERT_TRUE(runUntil([&] { return driver().findText("小组已满") != nullptr; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::selfJoin).param("group_id"), "602");
    EXPECT_FALSE(api().last(QMGroupEndpoints::selfJoin).hasParam("apply_uid"));
    EXPECT_EQ(rows(screen, 1), 2);

    // A notice: the event goes, nothing is sent.
    driver().advance(3);
    const auto before = api().count();
    ASSERT_TRUE(driver().tap(matterCell("3")->submitButton));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(), before);
    const auto events = AnalyticsRecorder::entries();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "group_Mygroup_pending_matters"; }), 3);

    // Read: the single id, a hint, the row stays.
    api().onEnvelope(QMGroupEndpoints::deleteProcess, 1, "ok");
    matterCell("3")->showRightUtilityButtons(false);
    ASSERT_TRUE(driver().tapText("已读"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("已全部标记为已读") != nullptr; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::seeWaitProcess).param("wait_id"), "3");
    EXPECT_EQ(rows(screen, 1), 2);

    // Ignore: the single id, the matter leaves.
    driver().advance(3);
    ASSERT_TRUE(driver().tap(matterCell("3")->ignoreButton));
    ASSERT_TRUE(runUntil([&] { return rows(screen, 1) == 1; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::deleteProcess).param("id"), "3");
    auto left = std::dynamic_pointer_cast<QMUnprocessMatterTableViewCell>(
        driver().find(QMGroupUnprocessedIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(left && left->model());
    EXPECT_EQ(left->model()->identifier, "2");

    driver().advance(3);
    api().fail(QMGroupEndpoints::deleteProcess, 500);
    ASSERT_TRUE(driver().tap(matterCell("2")->ignoreButton));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(rows(screen, 1), 1);
}

TEST_F(GroupToDoListTest, PagesContinueFromTheMattersHeldAndPicturesOpenTheirScreens) {
    auto screen = openList(todoMatters(20));
    auto footer = UIScrollView_Refresh::footer(driver().find(QMGroupUnprocessedIds::table, screen));
    ASSERT_TRUE(footer);
    EXPECT_NE(footer->state(), RefreshFooterState::NoMoreData);
    api().onEnvelope(QMGroupEndpoints::waitProcess, 1, "", todoMatters(5, 21));
    footer->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return rows(screen, 1) == 25; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::waitProcess).param("start"), "20");
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);

    // The picture of a request opens the applicant's page; of an invitation the group's profile.
    ASSERT_TRUE(driver().tap(matterCell("1")->groupImageView));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "3001");
    api().onEnvelope(QMGroupEndpoints::waitProcess, 1, "", todoMatters(20));   // the list reloads when it shows again
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return rows(screen, 1) == 20; }));
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson({{"id", "602"}, {"level", "0"}}));
    ASSERT_TRUE(driver().tap(matterCell("2")->groupImageView));
    ASSERT_TRUE(runUntil([&] { return top<QMGroupJoinApplyViewController>() != nullptr; }));
    auto profile = top<QMGroupJoinApplyViewController>();
    EXPECT_TRUE(profile->isInvite);
    EXPECT_EQ(profile->model->identifier, "602");
}
