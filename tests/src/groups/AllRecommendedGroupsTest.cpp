// The whole list of a recommended section: the three kinds, pages up to 100 groups, the row's
// profile record, and what failures leave.
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/groups/discovery/QMAllRecommondedGroupsViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
Json allRecommendedGroups(int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        list.push_back({{"id", std::to_string(700 + i)}, {"uid", "1001"}, {"name", "推荐" + std::to_string(i)}, {"image", ""},
                        {"info", "介绍"}, {"limit_num", 50}, {"cur_num", 9}, {"category_id", "3"}, {"tag_id", "31"},
                        {"weekliveness", 120}});
    }
    return list;
}
}  // namespace

class AllRecommendedGroupsTest : public GroupsTest {
protected:
    // Serves `total` groups in pages of "rows" from "start".
    void serve(const std::string& apiName, int total) {
        api().on(apiName, [total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", allRecommendedGroups(start + 1, std::max(0, std::min(rows, total - start)))));
        });
    }
    std::shared_ptr<QMAllRecommondedGroupsViewController> open(const std::string& module, const std::string& title = "热门推荐") {
        auto screen = std::make_shared<QMAllRecommondedGroupsViewController>();
        screen->type = QMAllRecommondedGroupsViewController::typeForModule(module);
        screen->categoryID = "3";
        screen->setTitle(title);
        pushScreen(screen);
        driver().advance(1);
        return screen;
    }
};

TEST_F(AllRecommendedGroupsTest, EachKindAsksItsOwnListAndStopsAtOneHundred) {
    struct Case { const char* module; const char* apiName; bool category; };
    const Case cases[] = {{"categoryGroup", "group_get_group_list", true},
                          {"userTagGroup", "groupModule_userTagGroup", false},
                          {"backstageGroup", "groupModule_backstageGroup", false}};
    for (const auto& c : cases) {
        serve(c.apiName, 500);
        api().clearLog();
        auto screen = open(c.module);
        ASSERT_TRUE(runUntil([&] { return screen->groupsArray.size() == 20; })) << c.module;
        const auto first = api().last(c.apiName);
        EXPECT_EQ(first.query("start"), "0") << c.module;
        EXPECT_EQ(first.query("rows"), "20") << c.module;
        EXPECT_EQ(first.hasQuery("category_id"), c.category) << c.module;
        if (c.category) { EXPECT_EQ(first.query("tag_id"), "0"); }
        for (std::size_t held = 40; held <= 100; held += 20) {
            screen->footer->beginRefreshing();
            ASSERT_TRUE(runUntil([&] { return screen->groupsArray.size() == held; })) << c.module << " " << held;
        }
        EXPECT_EQ(api().last(c.apiName).query("start"), "80");
        EXPECT_EQ(screen->footer->state(), RefreshFooterState::NoMoreData) << c.module;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(AllRecommendedGroupsTest, ShortPagesEndTheListAndRowsOpenTheProfile) {
    serve("groupModule_backstageGroup", 19);
    auto screen = open("backstageGroup");
    ASSERT_TRUE(runUntil([&] { return screen->groupsArray.size() == 19; }));
    EXPECT_EQ(screen->footer->state(), RefreshFooterState::NoMoreData);
    EXPECT_FALSE(shownLoading(screen));
    auto firstRow = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(driver().find(QMAllRecommondedGroupsIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(firstRow);
    EXPECT_TRUE(driver().find(QMHotGroupCellIds::weekRank, firstRow)->isHidden());
    EXPECT_FALSE(driver().find(QMHotGroupCellIds::separator, firstRow)->isHidden());
    EXPECT_EQ(driver().find(QMHotGroupCellIds::memberCount, firstRow)->text(), "9/50");
    driver().advance(1);   // the footer moves below the rows
    screenshot("groups_all_recommended");
    ASSERT_TRUE(driver().tap(firstRow));
    driver().advance(1);
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->model);
    EXPECT_EQ(profile->model->identifier, "701");
    EXPECT_EQ(profile->model->groupName, "推荐1");
    EXPECT_EQ(profile->model->categoryString, "3");
    EXPECT_EQ(profile->model->tagString, "31");
    EXPECT_TRUE(profile->model->categories.empty());
    EXPECT_TRUE(profile->model->tags.empty());
    EXPECT_EQ(profile->model->weekliveness, "120");
}

TEST_F(AllRecommendedGroupsTest, UnknownSectionsAskNothingAndShowTheEmptyState) {
    auto screen = open("somethingElse");
    EXPECT_EQ(screen->type, 0u);
    driver().advance(2);
    EXPECT_EQ(api().count(), 0u);
    EXPECT_EQ(shownLoadingStatus(screen), QMLoadingView::kStatusEmpty);
}

TEST_F(AllRecommendedGroupsTest, AFailedFirstPageRetriesAndALaterOneKeepsTheList) {
    api().fail(QMGroupEndpoints::userTagGroups, 500);
    auto screen = open("userTagGroup");
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(screen) == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, screen)->text(), "error");
    api().clearFaults(QMGroupEndpoints::userTagGroups);
    serve("groupModule_userTagGroup", 30);
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, screen)));
    ASSERT_TRUE(runUntil([&] { return screen->groupsArray.size() == 20; }));

    api().fail(QMGroupEndpoints::userTagGroups, 500);
    screen->footer->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(screen->groupsArray.size(), 20u);
    EXPECT_NE(shownLoadingStatus(screen), QMLoadingView::kStatusFailed);

    // A refusal shows nothing and keeps the list.
    driver().advance(3);
    api().clearFaults(QMGroupEndpoints::userTagGroups);
    api().onEnvelope(QMGroupEndpoints::userTagGroups, 0, "refused");
    screen->footer->beginRefreshing();
    ASSERT_TRUE(waitForRequest("groupModule_userTagGroup", 4));
    runUntil([&] { return !screen->footer->isRefreshing(); });
    EXPECT_EQ(screen->groupsArray.size(), 20u);
    EXPECT_FALSE(driver().findText("refused"));
}
