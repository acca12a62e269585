// The groups home: the page follows login and logout, tabs and swipes move the pages, and the
// add button's pop-up leads to the first creation step after the permission check.
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/groups/discovery/QMGroupMainViewController.h"
#include "src/groups/discovery/QMHotGroupsViewController.h"
#include "src/groups/discovery/QMTeamCreateViewController.h"
#include "src/groups/discovery/QMTeamSelectTypeViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"
#include "tests/support/app/HeardRoutes.h"

#include <filesystem>

class GroupMainScreenTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        // The hot groups page asks for its lists as soon as it shows.
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", Json::array());
        api().onEnvelope(QMGroupEndpoints::groupList, 1, "", Json::array());
        api().onEnvelope("basic_advert", 1, "", Json::object());
        // So does the messages page, for the user's groups and the message counts.
        api().onEnvelope(QMGroupEndpoints::myGroups, 1, "", Json{{"lists", Json::array()}});
        api().onEnvelope("messages_index", 1, "", Json::object());
    }
    std::shared_ptr<QMGroupMainViewController> openScreen() {
        auto screen = std::make_shared<QMGroupMainViewController>();
        pushScreen(screen);
        driver().advance(1);
        return screen;
    }
    std::shared_ptr<UIView> createButton() {
        return driver().find([](const UIView& v) { return dynamic_cast<const UIButton*>(&v) && UIDriver::textOf(v) == "创建小组"; });
    }
    static std::vector<std::string> events(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
        }
        return out;
    }
    static NSInteger page(const std::shared_ptr<QMGroupMainViewController>& screen) {
        return screen->mainViewController->currentIndex();
    }
};

TEST_F(GroupMainScreenTest, AGuestFindsGroupsAndTheScreenFollowsLoginAndLogout) {
    auto screen = openScreen();
    EXPECT_EQ(screen->title(), "小组");
    EXPECT_EQ(driver().find(QMGroupMainIds::tabStrip, screen)->selectedSegmentIndex(), 0);
    EXPECT_EQ(page(screen), 0);
    EXPECT_EQ(screen->displayViewControllers.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMHotGroupsViewController>(screen->displayViewControllers[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMyGroupsViewController>(screen->displayViewControllers[1]));
    EXPECT_TRUE(screen->myGroupsViewController->isViewLoaded());   // both pages are loaded at once
    EXPECT_EQ(screen->mainViewController->view()->frame(), CGRectMake(0, 45, 375, screen->view()->bounds().size.height - 45));
    screenshot("group_main_screen_guest");

    struct Step { const char* name; std::function<void()> act; NSInteger tab; };
    auto& center = NSNotificationCenter::defaultCenter();
    const std::vector<Step> steps = {
        {"login", [&] { logIn("1001", false); center.post("QMUserLoginDidChangeNotification", nullptr); }, 1},
        {"logout", [&] { QMLoginUser::logout(); center.post("QMUserLoginoutDidChangeNotification", nullptr); }, 0},
        {"login again, logout notice", [&] { logIn("1001", false); center.post("QMUserLoginoutDidChangeNotification", nullptr); }, 1},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(driver().find(QMGroupMainIds::tabStrip, screen)->selectedSegmentIndex(), s.tab) << s.name;
        EXPECT_EQ(page(screen), s.tab) << s.name;
    }
    EXPECT_EQ(events("group_"), (std::vector<std::string>{"group_findgroup", "group_Mygroup"}));
}

TEST_F(GroupMainScreenTest, TabsAndSwipesMoveThePagesAndCloseThePopUp) {
    logIn("1001", false);
    auto screen = openScreen();
    EXPECT_EQ(page(screen), 1);
    tapSegment(driver().find(QMGroupMainIds::tabStrip, screen), 0);
    EXPECT_EQ(page(screen), 0);
    tapSegment(driver().find(QMGroupMainIds::tabStrip, screen), 1);
    EXPECT_EQ(page(screen), 1);

    // The open pop-up covers the whole screen: a tap on the strip only closes it.
    ASSERT_TRUE(driver().tap(driver().findOne(QMGroupMainIds::addButton)));
    ASSERT_TRUE(createButton());
    tapSegment(driver().find(QMGroupMainIds::tabStrip, screen), 0);
    EXPECT_EQ(page(screen), 1);
    EXPECT_FALSE(createButton());
    EXPECT_FALSE(screen->needDisappear);

    // Any move of the pages closes it too.
    ASSERT_TRUE(driver().tap(driver().findOne(QMGroupMainIds::addButton)));
    ASSERT_TRUE(createButton());
    screen->mainViewController->scrollView()->setContentOffset({300, 0});
    EXPECT_FALSE(createButton());
    EXPECT_FALSE(screen->needDisappear);
    EXPECT_TRUE(driver().findOne(QMGroupMainIds::addButton)->isEnabled());

    // A swipe selects the matching tab.
    screen->mainViewController->setCurrentIndex(1);
    driver().dragScrollView(screen->mainViewController->scrollView(), {300, 0});
    driver().runUntilIdle();
    EXPECT_EQ(page(screen), 0);
    EXPECT_EQ(driver().find(QMGroupMainIds::tabStrip, screen)->selectedSegmentIndex(), 0);
    EXPECT_EQ(api().count(QMGroupEndpoints::checkCreate), 0u);
}

TEST_F(GroupMainScreenTest, TheAddButtonOpensAndClosesThePopUp) {
    auto screen = openScreen();
    struct Close { const char* name; std::function<void()> act; };
    const std::vector<Close> closes = {
        {"add button again", [&] { driver().tap(driver().findOne(QMGroupMainIds::addButton)); }},
        {"tap outside", [&] { driver().tapAt({60, 400}); }},
        {"leaving", [&] { pushScreen(std::make_shared<QMCommonViewController>()); driver().advance(1);
                          navigation()->popViewControllerAnimated(false); driver().advance(1); }},
    };
    for (const auto& c : closes) {
        ASSERT_TRUE(driver().tap(driver().findOne(QMGroupMainIds::addButton))) << c.name;
        EXPECT_TRUE(screen->needDisappear) << c.name;
        ASSERT_TRUE(createButton()) << c.name;
        EXPECT_TRUE(driver().findOne(QMGroupMainIds::addButton)->isEnabled()) << c.name;
        if (std::string(c.name) == "add button again") screenshot("group_main_screen_popup");
        c.act();
        EXPECT_FALSE(createButton()) << c.name;
        EXPECT_FALSE(screen->needDisappear) << c.name;
        EXPECT_TRUE(driver().findOne(QMGroupMainIds::addButton)->isEnabled()) << c.name;
    }
    EXPECT_EQ(api().count(QMGroupEndpoints::checkCreate), 0u);
}

TEST_F(GroupMainScreenTest, AGuestWhoCreatesGetsTheLoginScreenAndNoRequest) {
    auto screen = openScreen();
    ASSERT_TRUE(driver().tap(driver().findOne(QMGroupMainIds::addButton)));
    ASSERT_TRUE(driver().tap(createButton()));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(navigation()->topViewController()->title(), "登录");
    EXPECT_EQ(api().count(QMGroupEndpoints::checkCreate), 0u);
    EXPECT_EQ(events("group_creategroup").size(), 1u);
}

TEST_F(GroupMainScreenTest, CreatingAsksForPermissionFirst) {
    logIn("1001", false);
    struct Case { const char* name; std::function<void()> serve; bool opens; std::string hint; };
    const std::vector<Case> cases = {
        {"allowed", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 1, ""); }, true, ""},
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 0, "请先绑定手机号"); }, false, "请先绑定手机号"},
        {"failed", [&] { api().fail(QMGroupEndpoints::checkCreate, 500); }, false, "网络异常，请检查网络后重试"},
    };
    for (const auto& c : cases) {
        api().clearFaults(QMGroupEndpoints::checkCreate);
        c.serve();
        auto screen = openScreen();
        ASSERT_TRUE(driver().tap(driver().findOne(QMGroupMainIds::addButton)));
        auto button = createButton();
        ASSERT_TRUE(button);
        // The button acts on touch down: sliding off it before lifting still creates.
        const CGPoint start = button->convertPoint({60, 25}, nullptr);
        api().hold(QMGroupEndpoints::checkCreate);
        driver().dragFrom(start, {start.x - 200, start.y + 300});
        EXPECT_FALSE(createButton()) << c.name;
        ASSERT_TRUE(waitForRequest("group_check_create", 1)) << c.name;
        EXPECT_TRUE(driver().findText("正在查询权限...")) << c.name;
        api().release(QMGroupEndpoints::checkCreate);
        EXPECT_EQ(api().last(QMGroupEndpoints::checkCreate).method, "GET");
        if (c.opens) {
            ASSERT_TRUE(runUntil([&] { return top<QMTeamCreateViewController>() != nullptr; })) << c.name;
            EXPECT_TRUE(top<QMTeamCreateViewController>()->hidesBottomBarWhenPushed);
        } else {
            ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name;
            EXPECT_EQ(navigation()->topViewController(), screen) << c.name;
            EXPECT_FALSE(driver().findText("正在查询权限...")) << c.name;
        }
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupMainScreenTest, AppearingBringsBackTheAppsTabBarAndNavigationBar) {
    auto tabs = std::make_shared<UITabBarController>();
    auto tabStack = UINavigationController::create(std::make_shared<QMCommonViewController>());
    tabs->setViewControllers({tabStack});
    tabs->tabBar()->setHidden(true);
    HeardAppRoutes::install()->selectedTab = tabStack;
    navigation()->setNavigationBarHidden(true);
    auto screen = openScreen();
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
}

TEST_F(GroupMainScreenTest, MovingTheHotGroupsClosesTheCreatePopUp) {
    Json groups = Json::array();
    for (int i = 0; i < 12; ++i)
        groups.push_back({{"id", std::to_string(600 + i)}, {"name", "小组" + std::to_string(i)}, {"cur_num", 1}, {"limit_num", 10}});
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", Json::array({{{"id", "1"}, {"name", "学校"}, {"tag", Json::array()}}}));
    api().onEnvelope(QMGroupEndpoints::groupList, 1, "", groups);
    auto screen = openScreen();
    ASSERT_TRUE(runUntil([&] { return driver().find(QMHotGroupsIds::table, screen)->numberOfRowsInSection(1) >= 12; }));
    ASSERT_TRUE(driver().tap(driver().findOne(QMGroupMainIds::addButton)));
    ASSERT_TRUE(createButton());
    EXPECT_FALSE(driver().findAll(QMGroupMainIds::createPopup, screen->view()).empty());
    driver().dragScrollView(driver().find(QMHotGroupsIds::table, screen), {0, -120});
    driver().advance(1);
    EXPECT_TRUE(driver().findAll(QMGroupMainIds::createPopup, screen->view()).empty());
    EXPECT_FALSE(createButton());
    EXPECT_TRUE(driver().findOne(QMGroupMainIds::addButton)->isEnabled());
}
