// The blacklist: pages as sections, the table's height, load-more counting the entries still
// held, and taking a user off the list (asked first, refused, failed, offline).
#include "platform/core/Json.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/settings/QMBlackListViewController.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

Json blocked(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back({{"black_uid", std::to_string(500 + i)}, {"nickname", "黑" + std::to_string(i)}});
    return list;
}

class BlackListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        logIn("1001");
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        Reachability::resetForTests();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMBlackListViewController> open(const Json& firstPage) {
        api().onEnvelope(QMPeopleEndpoints::blackList, 1, "ok", firstPage);
        auto screen = std::make_shared<QMBlackListViewController>();
        screen->setTitle("黑名单");
        pushScreen(screen);
        EXPECT_TRUE(runUntil([&] { return screen->dataArray.size() == 1; }));
        driver().runUntilIdle();
        return screen;
    }
    std::shared_ptr<UITableView> list(const std::shared_ptr<QMBlackListViewController>& screen) {
        return driver().find(QMBlackListIds::list, screen);
    }
    void removeRow(const std::shared_ptr<QMBlackListViewController>& screen, NSInteger section, NSInteger row) {
        auto rows = list(screen);
        rows->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, section), UITableViewScrollPosition::Middle, false);
        rows->layoutIfNeeded();
        auto cell = rows->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(driver().find(QMBlackListIds::removeButton, cell)));
        driver().runUntilIdle();
    }
};

TEST_F(BlackListTest, AnEmptyFirstPageShowsOnlyTheHeaderAndTheNextStartIsStillZero) {
    auto screen = open(Json::array());
    const auto first = api().last(QMPeopleEndpoints::blackList);
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.query("uid"), "1001");
    EXPECT_TRUE(first.hasQuery("auth_token"));
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");
    EXPECT_EQ(list(screen)->frame().size.height, 20);
    EXPECT_EQ(screen->numberOfSectionsInTableView(*list(screen)), 1);
    api().onEnvelope(QMPeopleEndpoints::blackList, 1, "ok", blocked(0, 3));
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("black_lists", 2));
    EXPECT_EQ(api().last(QMPeopleEndpoints::blackList).query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 2; }));
    EXPECT_EQ(list(screen)->frame().size.height, 3 * 44 + 20);
    driver().advance(2.5);
    EXPECT_FALSE(screen->refreshFooter->isRefreshing());
    screenshot("blacklist");
}

TEST_F(BlackListTest, AfterTwoPagesAndARemovalLoadMoreStartsAt39AndTheTableFillsTheScreen) {
    auto screen = open(blocked(0, 20));
    api().onEnvelope(QMPeopleEndpoints::blackList, 1, "ok", blocked(20, 20));
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 2; }));
    driver().advance(2.5);
    EXPECT_EQ(list(screen)->frame().size.height, 667);   // 40 rows would be taller
    api().onEnvelope(QMPeopleEndpoints::blackCancel, 1, "ok", nullptr);
    removeRow(screen, 0, 19);
    ASSERT_TRUE(driver().findText("是否将此人移除黑名单?"));
    EXPECT_TRUE(driver().findText("对方将恢复评论、私信、呼叫权限"));
    ASSERT_TRUE(driver().tapText("确认"));
    ASSERT_TRUE(waitForRequest("black_cancel"));
    EXPECT_EQ(api().last(QMPeopleEndpoints::blackCancel).method, "POST");
    EXPECT_EQ(api().last(QMPeopleEndpoints::blackCancel).param("black_uid"), "519");
    EXPECT_EQ(api().last(QMPeopleEndpoints::blackCancel).param("uid"), "1001");
    ASSERT_TRUE(runUntil([&] { return screen->getNumberOfRows() == 39; }));
    EXPECT_EQ(screen->dataArray[0].size(), 19u);
    api().onEnvelope(QMPeopleEndpoints::blackList, 1, "ok", Json::array());
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("black_lists", 3));
    EXPECT_EQ(api().last(QMPeopleEndpoints::blackList).query("start"), "39");
}

TEST_F(BlackListTest, RemovalsThatFailKeepTheEntry) {
    auto screen = open(blocked(0, 1));
    struct Case {
        const char* what;
        const char* shown;
    } cases[] = {{"offline", "网络异常，请检查网络"}, {"cancel", nullptr}, {"refused", "不能移除"}, {"failed", "服务器忙"}};
    for (const auto& c : cases) {
        const std::string what = c.what;
        Reachability::setStatusForTests(what == "offline" ? NetworkReachabilityStatus::NotReachable
                                                          : NetworkReachabilityStatus::ReachableViaWiFi);
        if (what == "refused") api().onEnvelope(QMPeopleEndpoints::blackCancel, 0, "不能移除", nullptr);
        if (what == "failed") api().fail(QMPeopleEndpoints::blackCancel, 500, R"({"status":0,"msg":"服务器忙"})");
        const auto asked = api().count(QMPeopleEndpoints::blackCancel);
        removeRow(screen, 0, 0);
        if (what == "offline") {
            EXPECT_FALSE(driver().findText("是否将此人移除黑名单?"));
        } else {
            ASSERT_TRUE(driver().tapText(what == "cancel" ? "取消" : "确认"));
            if (what != "cancel") { ASSERT_TRUE(waitForRequest("black_cancel", asked + 1)); }
            waitUntilQuiet();
            runUntilIdle();
        }
        if (what == "cancel") { EXPECT_EQ(api().count(QMPeopleEndpoints::blackCancel), asked); }
        if (c.shown) { EXPECT_TRUE(driver().findText(c.shown)) << what; }
        EXPECT_EQ(screen->getNumberOfRows(), 1) << what;
        driver().advance(2.5);
    }
    // The last entry of the first page removed: its empty section and header stay.
    api().clearFaults(QMPeopleEndpoints::blackCancel);
    api().onEnvelope(QMPeopleEndpoints::blackCancel, 1, "ok", nullptr);
    removeRow(screen, 0, 0);
    ASSERT_TRUE(driver().tapText("确认"));
    ASSERT_TRUE(runUntil([&] { return screen->getNumberOfRows() == 0; }));
    EXPECT_EQ(screen->numberOfSectionsInTableView(*list(screen)), 1);
    EXPECT_EQ(list(screen)->frame().size.height, 20);
}

TEST_F(BlackListTest, ARefusedListShowsItsMessageAndKeepsWhatWasHeld) {
    api().onEnvelope(QMPeopleEndpoints::blackList, 0, "请先登录", nullptr);
    auto screen = std::make_shared<QMBlackListViewController>();
    pushScreen(screen);
    ASSERT_TRUE(waitForRequest("black_lists"));
    ASSERT_TRUE(runUntil([] { return StatusHUD::isVisible() && StatusHUD::sharedView()->status() == "请先登录"; }));
    EXPECT_TRUE(screen->dataArray.empty());
    EXPECT_EQ(list(screen)->frame().size.height, 0);
}

}  // namespace
