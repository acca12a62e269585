// Today's clock-in users: the first page, refresh and load-more, the empty and failed states,
// and opening a user's page.
#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMClockInUsersViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

namespace {

class ClockInUsersTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerPeopleRoutes();
        if (HasFatalFailure()) return;
        logIn("1001");
        api().on("sign_dailyRecord", [this](const RecordedRequest& request, LoopbackResponse& response) {
            const long start = std::stol(request.param("start"));
            Json list = Json::array();
            for (long i = start; i < std::min<long>(start + 20, total.load()); ++i)
                list.push_back({{"uid", 2000 + i}, {"nickname", "打卡用户" + std::to_string(i)}, {"avatar", ""}});
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", Json{{"total", total.load()}, {"lists", list}}));
        });
    }
    std::shared_ptr<QMClockInUsersViewController> open() {
        const auto before = api().count("sign_dailyRecord");
        auto screen = push<QMClockInUsersViewController>();
        EXPECT_TRUE(waitForRequest("sign_dailyRecord", before + 1));
        // The reply hides the loading view, whatever it brought.
        EXPECT_TRUE(runUntil([&] { return shownLoadingStatus(screen) != QMLoadingView::kStatusLoading; }));
        driver().runUntilIdle();
        return screen;
    }
    void pull(const std::shared_ptr<RefreshComponent>& control, std::size_t requests) {
        control->beginRefreshing();
        ASSERT_TRUE(waitForRequest("sign_dailyRecord", requests));
        ASSERT_TRUE(runUntil([&] { return !control->isRefreshing(); }));
        driver().runUntilIdle();
    }
    std::atomic<long> total{45};
};

TEST_F(ClockInUsersTest, PagesOfTwentyGrowFromTheCountHeldAndEndWithAnEmptyPage) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "今日已打卡");
    EXPECT_EQ(screen->usersArray.size(), 20u);
    EXPECT_EQ(api().last("sign_dailyRecord").query("start"), "0");
    EXPECT_EQ(api().last("sign_dailyRecord").query("rows"), "20");
    EXPECT_EQ(screen->tableView->rowHeight, 70);
    screenshot("clockin_users");
    pull(screen->refreshFooter, 2);
    EXPECT_EQ(api().last("sign_dailyRecord").query("start"), "20");
    pull(screen->refreshFooter, 3);
    EXPECT_EQ(screen->usersArray.size(), 45u);
    // A page shorter than twenty was the last: the footer says so, asks for nothing more and the
    // rows stay.
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    screen->refreshFooter->beginRefreshing();
    driver().runUntilIdle();
    EXPECT_EQ(api().count("sign_dailyRecord"), 3u);
    EXPECT_EQ(screen->usersArray.size(), 45u);
    // A refresh starts again from 0 and clears the end mark.
    pull(screen->refreshHeader, 4);
    EXPECT_EQ(api().last("sign_dailyRecord").query("start"), "0");
    EXPECT_EQ(screen->usersArray.size(), 20u);
    EXPECT_NE(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInUsersTest, EmptyAndFailedLoadsShowTheirStatesAndKeepRows) {
    total = 0;
    auto screen = open();
    ASSERT_TRUE(runUntil([&] { return driver().findText("暂无数据") != nullptr; }));
    expectReleasedAfterPop(screen);

    api().fail("sign_dailyRecord");
    screen = open();
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常") != nullptr; }));
    expectReleasedAfterPop(screen);

    api().clearFaults("sign_dailyRecord");
    total = 30;
    screen = open();
    ASSERT_EQ(screen->usersArray.size(), 20u);
    api().fail("sign_dailyRecord");
    auto requests = api().count("sign_dailyRecord");
    pull(screen->refreshFooter, ++requests);
    EXPECT_TRUE(driver().findText("网络异常"));
    EXPECT_EQ(screen->usersArray.size(), 20u);
    driver().advance(3);
    api().clearFaults("sign_dailyRecord");
    api().onEnvelope("sign_dailyRecord", 0, "请稍后再试");
    pull(screen->refreshHeader, ++requests);
    EXPECT_TRUE(driver().findText("请稍后再试"));
    EXPECT_EQ(screen->usersArray.size(), 20u);
    driver().advance(3);
    // A refresh with nobody shows the empty state over the rows it keeps.
    api().onEnvelope("sign_dailyRecord", 1, "ok", Json{{"total", 0}, {"lists", Json::array()}});
    pull(screen->refreshHeader, ++requests);
    EXPECT_TRUE(driver().findText("暂无数据"));
    EXPECT_EQ(screen->usersArray.size(), 20u);
    expectReleasedAfterPop(screen);
}

TEST_F(ClockInUsersTest, ARowOpensTheUsersPageButNotTheViewersOwn) {
    total = 3;
    auto screen = open();
    screen->usersArray[1]->userID = 1001;
    screen->tableView->reloadData();
    screen->tableView->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("打卡用户1"));
    driver().runUntilIdle();
    EXPECT_EQ(top(), screen);
    ASSERT_TRUE(driver().tapText("打卡用户2"));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMPersonHomePageViewController>());
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(screen);
}

}  // namespace
