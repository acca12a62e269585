// The my-groups picker driven as a share screen's user drives it: pages of 50, single and
// multiple choice with the confirm button's title, the name filter of its search bar, the
// delegate's calls, failures and a missing login that leave a retry, and the back button
// after publishing.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"
#include "tests/support/app/HeardRoutes.h"

namespace {

Json myGroups(int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"id", std::to_string(900 + i)}, {"uid", "1001"}, {"name", (i % 2 ? "English " : "配音组") + std::to_string(i)},
                        {"image", ""}, {"info", "介绍"}, {"limit_num", 50}, {"cur_num", 3}, {"level", "3"}});
    return list;
}

class PickerRecorder : public QMMyGroupsSelectViewControllerDelegate {
public:
    std::vector<std::string> single;
    std::vector<std::vector<std::string>> arrays;
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker, const std::shared_ptr<QMHotGroupModel>& group) override {
        // The picker has left the stack before it tells.
        EXPECT_FALSE(picker.navigationController() && picker.navigationController()->topViewController().get() == &picker);
        single.push_back(group->identifier);
    }
    void groupsSelectViewControllerDidSelectGroupArray(QMMyGroupsSelectViewController&, const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) override {
        std::vector<std::string> ids;
        for (const auto& g : groups) ids.push_back(g->identifier);
        arrays.push_back(ids);
    }
};

}  // namespace

class MyGroupsPickerTest : public GroupsTest {
protected:
    void serve(int total) {
        api().on(QMGroupEndpoints::myGroups, [total](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            const int count = std::max(0, std::min(rows, total - start));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", {{"lists", myGroups(start + 1, count)}, {"new_time", "0"}}));
        });
    }
    std::shared_ptr<QMMyGroupsSelectViewController> open(bool multiple, std::shared_ptr<PickerRecorder> recorder = nullptr) {
        auto picker = std::make_shared<QMMyGroupsSelectViewController>();
        if (recorder) picker->setDelegate(recorder);
        if (multiple) picker->setIsMultiSelected(true);
        pushScreen(picker);
        driver().advance(1);
        return picker;
    }
    // The rows the list shows.
    NSInteger rows(const std::shared_ptr<QMMyGroupsSelectViewController>& picker) {
        return driver().find(QMMyGroupsSelectIds::table, picker)->numberOfRowsInSection(0);
    }
    std::shared_ptr<RefreshFooter> footer(const std::shared_ptr<QMMyGroupsSelectViewController>& picker) {
        return UIScrollView_Refresh::footer(driver().find(QMMyGroupsSelectIds::table, picker));
    }
    std::shared_ptr<QMGroupSelectTableViewCell> row(const std::shared_ptr<QMMyGroupsSelectViewController>& picker, NSInteger index) {
        driver().advance(0.2);   // the load-more footer takes its place below the rows
        return std::dynamic_pointer_cast<QMGroupSelectTableViewCell>(driver().find(QMMyGroupsSelectIds::table, picker)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
};

TEST_F(MyGroupsPickerTest, GroupsComeInPagesOfFiftyUntilAShortPage) {
    logIn();
    serve(120);
    auto picker = open(false);
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 50; }));
    auto first = api().last(QMGroupEndpoints::myGroups);
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "50");
    EXPECT_EQ(picker->title(), "选择小组");
    EXPECT_TRUE(driver().findOne(QMMyGroupsSelectIds::confirmButton)->isHidden());
    EXPECT_NE(shownLoadingStatus(picker), QMLoadingView::kStatusFailed);
    EXPECT_NE(footer(picker)->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(row(picker, 0)->titleLabel->text(), "English 1");
    EXPECT_EQ(driver().find(QMMyGroupsSelectIds::searchBar, picker)->placeholder(), "搜索小组名称");
    footer(picker)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 100; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::myGroups).query("start"), "50");
    EXPECT_NE(footer(picker)->state(), RefreshFooterState::NoMoreData);
    footer(picker)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 120; }));
    EXPECT_EQ(footer(picker)->state(), RefreshFooterState::NoMoreData);
    driver().dragToBottom(driver().find(QMMyGroupsSelectIds::table, picker));
    ASSERT_TRUE(row(picker, 119));
    EXPECT_EQ(row(picker, 119)->titleLabel->text(), "配音组120");
}

TEST_F(MyGroupsPickerTest, NoGroupsShowsTheEmptyState) {
    logIn();
    serve(0);
    auto picker = open(false);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(picker) == QMLoadingView::kStatusEmpty; }));
    EXPECT_TRUE(driver().findText("还没有加入小组，快去加入小组吧"));
    EXPECT_EQ(footer(picker)->state(), RefreshFooterState::NoMoreData);
}

TEST_F(MyGroupsPickerTest, SingleChoicePopsAtTheFirstTapAndThenTellsTheDelegate) {
    logIn();
    serve(3);
    auto recorder = std::make_shared<PickerRecorder>();
    auto picker = open(false, recorder);
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 3; }));
    EXPECT_FALSE(driver().isVisible(driver().findOne(QMMyGroupsSelectIds::confirmButton)));
    ASSERT_TRUE(driver().tap(row(picker, 1)));
    EXPECT_EQ(recorder->single, std::vector<std::string>{"902"});
    EXPECT_TRUE(recorder->arrays.empty());
    driver().advance(1);
    EXPECT_NE(top<QMMyGroupsSelectViewController>(), picker);
    expectReleasedAfterPop(picker);
}

TEST_F(MyGroupsPickerTest, MultipleChoiceCountsTicksFiltersByNameAndConfirmsInTickOrder) {
    logIn();
    serve(6);
    auto recorder = std::make_shared<PickerRecorder>();
    auto picker = open(true, recorder);
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 6; }));
    EXPECT_TRUE(driver().isVisible(driver().findOne(QMMyGroupsSelectIds::confirmButton)));
    EXPECT_EQ(driver().findOne(QMMyGroupsSelectIds::confirmButton)->currentTitle(), "确定");
    EXPECT_TRUE(driver().findOne(QMMyGroupsSelectIds::confirmButton)->isEnabled());

    ASSERT_TRUE(driver().tap(row(picker, 2)));
    ASSERT_TRUE(driver().tap(row(picker, 0)));
    EXPECT_EQ(driver().findOne(QMMyGroupsSelectIds::confirmButton)->currentTitle(), "确定(2)");
    EXPECT_TRUE(driver().findOne(QMMyGroupsSelectIds::confirmButton)->isEnabled());
    EXPECT_TRUE(row(picker, 0)->isSelected());
    EXPECT_FALSE(row(picker, 0)->tickView->isHidden());
    EXPECT_EQ(top<QMMyGroupsSelectViewController>(), picker);
    driver().advance(1);
    screenshot("groups_picker_multiple");

    ASSERT_TRUE(driver().tap(row(picker, 2)));
    ASSERT_TRUE(driver().tap(row(picker, 0)));
    EXPECT_EQ(driver().findOne(QMMyGroupsSelectIds::confirmButton)->currentTitle(), "确定");
    EXPECT_FALSE(driver().findOne(QMMyGroupsSelectIds::confirmButton)->isEnabled());

    // The bar filters the held groups by name; ticks stay with their groups.
    ASSERT_TRUE(driver().tap(row(picker, 3)));   // 配音组4
    driver().type(driver().find(QMMyGroupsSelectIds::searchBar, picker)->searchField(), "english");
    EXPECT_EQ(driver().find(QMMyGroupsSelectIds::table, picker)->numberOfRowsInSection(0), 3);
    EXPECT_EQ(row(picker, 1)->titleLabel->text(), "English 3");
    ASSERT_TRUE(driver().tap(row(picker, 2)));   // English 5
    driver().deleteBackward(driver().find(QMMyGroupsSelectIds::searchBar, picker)->searchField(), 7);
    EXPECT_EQ(driver().find(QMMyGroupsSelectIds::table, picker)->numberOfRowsInSection(0), 6);
    EXPECT_TRUE(row(picker, 3)->isSelected());
    EXPECT_TRUE(row(picker, 4)->isSelected());
    EXPECT_EQ(driver().findOne(QMMyGroupsSelectIds::confirmButton)->currentTitle(), "确定(2)");

    ASSERT_TRUE(driver().tap(driver().findOne(QMMyGroupsSelectIds::confirmButton)));
    ASSERT_EQ(recorder->arrays.size(), 1u);
    EXPECT_EQ(recorder->arrays[0], (std::vector<std::string>{"904", "905"}));
    EXPECT_TRUE(recorder->single.empty());
    driver().advance(1);
    EXPECT_NE(top<QMMyGroupsSelectViewController>(), picker);
}

TEST_F(MyGroupsPickerTest, ConfirmingWithoutTicksHandsAnEmptyListAndAMissingDelegateIsSkipped) {
    logIn();
    serve(2);
    auto recorder = std::make_shared<PickerRecorder>();
    auto picker = open(true, recorder);
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 2; }));
    ASSERT_TRUE(driver().tap(driver().findOne(QMMyGroupsSelectIds::confirmButton)));
    ASSERT_EQ(recorder->arrays.size(), 1u);
    EXPECT_TRUE(recorder->arrays[0].empty());
    driver().advance(1);

    auto lone = open(false);
    ASSERT_TRUE(runUntil([&] { return rows(lone) == 2; }));
    ASSERT_TRUE(driver().tap(row(lone, 0)));
    driver().advance(1);
    EXPECT_NE(top<QMMyGroupsSelectViewController>(), lone);
}

TEST_F(MyGroupsPickerTest, FailuresAndAMissingLoginLeaveARetryThatLoadsTheSamePage) {
    // Nobody logged in: nothing is asked, and the failed state offers a retry.
    serve(60);
    auto picker = open(false);
    EXPECT_EQ(shownLoadingStatus(picker), QMLoadingView::kStatusFailed);
    EXPECT_EQ(api().count(QMGroupEndpoints::myGroups), 0u);
    logIn();
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, picker)));
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 50; }));
    EXPECT_FALSE(shownLoading(picker));

    // A failed next page: the hint, the failed state, and a retry asking from 50 again.
    api().fail(QMGroupEndpoints::myGroups, 500);
    footer(picker)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(picker) == QMLoadingView::kStatusFailed; }));
    EXPECT_TRUE(driver().findText("加载失败"));
    EXPECT_EQ(rows(picker), 50);
    api().clearFaults(QMGroupEndpoints::myGroups);
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, picker)));
    ASSERT_TRUE(runUntil([&] { return rows(picker) == 60; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::myGroups).query("start"), "50");

    // A refusal is a failure too.
    api().onEnvelope(QMGroupEndpoints::myGroups, 0, "refused");
    driver().advance(3);
    auto refused = open(false);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(refused) == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(rows(refused), 0);
    EXPECT_EQ(rows(picker), 60);
}

TEST_F(MyGroupsPickerTest, AfterPublishingTheBackButtonLeadsToTheHomeTab) {
    logIn();
    serve(2);
    auto shell = HeardAppRoutes::install();
    auto tabs = std::make_shared<UITabBarController>();
    auto home = UINavigationController::create(std::make_shared<QMCommonViewController>());
    tabs->setViewControllers({home, navigation()});
    tabs->setSelectedIndex(1);
    auto picker = std::make_shared<QMMyGroupsSelectViewController>();
    picker->isFromDubbing = true;
    pushScreen(picker);
    driver().advance(1);
    ASSERT_TRUE(tapBack());
    driver().advance(1);
    EXPECT_EQ(shell->homePages, std::vector<long>{2});
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(navigation()->topViewController(), picker);

    // Opened from anywhere else it simply goes back.
    picker->isFromDubbing = false;
    tabs->setSelectedIndex(1);
    ASSERT_TRUE(tapBack());
    driver().advance(1);
    EXPECT_NE(navigation()->topViewController(), picker);
    EXPECT_EQ(shell->homePages, std::vector<long>{2});
}
