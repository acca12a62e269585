#include "src/app/QMRemoteNotificationParser.h"

#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "src/activities/QMActivityListViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/ranks/QMBestShowViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "tests/src/app/ShellTabs.h"
#include "tests/support/ui/ScreenTest.h"

#include <typeinfo>

namespace {

class ParserTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMAppSettings::setValueForTests("appStoreURL", "https://store.example.com/app/1");
        UIApplication::sharedApplication().setOpenURLHandler([](const std::string&) { return true; });
        show(shell.tabs);
        shell.tabs->setSelectedIndex(1);
        advance(1);
    }
    void TearDown() override {
        QMAppSettings::resetForTests();
        ScreenTest::TearDown();
    }
    static QMRemoteNotificationParser& parser() { return *QMRemoteNotificationParser::sharedRemoteNotificationParser(); }
    void reset(std::size_t tab) {
        for (auto& stack : shell.stacks) stack->popToRootViewControllerAnimated(false);
        shell.tabs->setSelectedIndex(tab);
        advance(1);
    }
    ShellTabs shell;
};

// A push-service payload: the answer, the tab afterwards, and the screen on top of that tab.
TEST_F(ParserTest, PushServicePayloadsChangeTabsOrPushTheirTargetOnTheCurrentTab) {
    struct Case {
        Json payload;
        bool answer;
        std::size_t tab;
        const char* topClass;   // nullptr: the tab's root
        std::string key;        // what the target read
    };
    const Case cases[] = {
        {{{"type", "system"}}, false, 3, nullptr, ""},
        {{{"type", "comments"}}, false, 2, nullptr, ""},
        {{{"type", "fans"}}, false, 2, nullptr, ""},
        {{{"type", "wait_process"}}, true, 2, nullptr, ""},
        {{{"type", "operate_process"}}, true, 2, nullptr, ""},
        {{{"type", "openapp"}}, true, 1, nullptr, ""},
        {{{"type", "member"}}, true, 3, nullptr, ""},
        {{{"type", "bestshow"}}, true, 1, typeid(QMBestShowViewController).name(), ""},
        {{{"type", "shows"}, {"data", {{"tyid", "88"}}}}, true, 1, typeid(QMDubbingCommentViewController).name(), "88"},
        {{{"type", "course"}, {"data", {{"tyid", 5}}}}, true, 1, typeid(QMDubbingPublicViewController).name(), "5"},
        {{{"type", "course"}, {"data", "not a dictionary"}}, true, 1, typeid(QMDubbingPublicViewController).name(), "(null)"},
        {{{"type", "album"}, {"data", {{"tyid", "6"}}}}, true, 1, typeid(QMSpecialViewController).name(), "6"},
        {{{"type", "activity"}}, true, 1, typeid(QMActivityListViewController).name(), ""},
        {{{"type", "go_url"}, {"data", {{"url", "https://p.example.com"}}}}, true, 1,
         typeid(QMCommonWebViewController).name(), "https://p.example.com"},
        {{{"type", "contest"}, {"data", {{"tyid", "3"}}}}, true, 1, typeid(QMDubMatchInfoViewController).name(), "3"},
        {{{"type", "nosuch"}}, false, 1, nullptr, ""},
        {{{"type", ""}}, false, 1, nullptr, ""},
        {Json::object(), false, 1, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        reset(1);
        EXPECT_EQ(parser().handleRemoteNotification(c.payload, shell.tabs), c.answer);
        advance(1);
        EXPECT_EQ(shell.tabs->selectedIndex(), c.tab);
        auto top = shell.top(c.tab);
        if (!c.topClass) {
            EXPECT_EQ(shell.stacks[c.tab]->viewControllers().size(), 1u);
            continue;
        }
        const UIViewController& shown = *top;
        ASSERT_STREQ(typeid(shown).name(), c.topClass);
        EXPECT_TRUE(top->hidesBottomBarWhenPushed);
        std::string read;
        if (auto s = std::dynamic_pointer_cast<QMDubbingCommentViewController>(top)) read = std::to_string(s->dubbingID());
        if (auto s = std::dynamic_pointer_cast<QMDubbingPublicViewController>(top)) read = s->courseId();
        if (auto s = std::dynamic_pointer_cast<QMSpecialViewController>(top)) read = s->album_id();
        if (auto s = std::dynamic_pointer_cast<QMCommonWebViewController>(top)) read = s->urlString;
        if (auto s = std::dynamic_pointer_cast<QMDubMatchInfoViewController>(top)) read = s->matchId;
        EXPECT_EQ(read, c.key);
    }
}

TEST_F(ParserTest, VersionOpensTheStorePageOrPromptsWhileActive) {
    EXPECT_TRUE(parser().handleRemoteNotification({{"type", "version"}}, shell.tabs));
    ASSERT_EQ(UIApplication::sharedApplication().openedURLs().size(), 1u);
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "https://store.example.com/app/1");

    parser().handleRemoteNotificationApplicationStateActive({{"type", "shows"}});
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    parser().handleRemoteNotificationApplicationStateActive({{"type", "version"}});
    advance(1);
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "有新版本,更新一下?");
    screenshot("update-prompt");
    ASSERT_TRUE(driver().tapText("更新"));
    advance(1);
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), 2u);
}

TEST_F(ParserTest, IMServicePayloadsReadTheirJsonTextAndIgnoreAnythingElse) {
    EXPECT_TRUE(parser().handleRongYunRemoteNotification({{"appData", R"({"type":"shows","tyid":"91"})"}}, shell.tabs));
    advance(1);
    auto work = std::dynamic_pointer_cast<QMDubbingCommentViewController>(shell.top(1));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 91);
    for (const Json& payload : {Json::object(), Json{{"appData", "not json"}}, Json{{"appData", "[1,2]"}},
                                Json{{"appData", "\"text\""}}, Json{{"appData", 5}}})
        EXPECT_FALSE(parser().handleRongYunRemoteNotification(payload, shell.tabs)) << payload.dump();
}

TEST_F(ParserTest, IMLocalNotificationsGoToTheirTabUnlessTheirScreenIsOnTop) {
    // "message" on the messages root: the private messages are pushed without popping.
    reset(2);
    parser().handleRongYunLocalNotification({{"type", "message"}}, shell.tabs);
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMPersonalMessageViewController>(shell.top(2)));
    EXPECT_EQ(shell.stacks[2]->viewControllers().size(), 2u);
    // ... and while they are on top, nothing.
    parser().handleRongYunLocalNotification({{"type", "message"}}, shell.tabs);
    advance(1);
    EXPECT_EQ(shell.stacks[2]->viewControllers().size(), 2u);

    // From another tab with a screen pushed: popped, third tab, pushed.
    reset(1);
    shell.stacks[1]->pushViewController(std::make_shared<QMCommonViewController>(), false);
    advance(1);
    parser().handleRongYunLocalNotification({{"type", "message"}}, shell.tabs);
    advance(1);
    EXPECT_EQ(shell.stacks[1]->viewControllers().size(), 1u);
    EXPECT_EQ(shell.tabs->selectedIndex(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMPersonalMessageViewController>(shell.top(2)));

    // "comments" with the messages root on top: nothing; from elsewhere: the third tab.
    reset(2);
    parser().handleRongYunLocalNotification({{"type", "comments"}}, shell.tabs);
    EXPECT_EQ(shell.tabs->selectedIndex(), 2u);
    reset(0);
    parser().handleRongYunLocalNotification({{"type", "fans"}}, shell.tabs);
    EXPECT_EQ(shell.tabs->selectedIndex(), 2u);

    struct Case { const char* type; std::size_t tab; };
    for (auto c : {Case{"system", 3}, Case{"group", 2}, Case{"operate_process", 2}, Case{"wait_process", 2}, Case{"nosuch", 1}}) {
        reset(1);
        parser().handleRongYunLocalNotification({{"type", c.type}}, shell.tabs);
        EXPECT_EQ(shell.tabs->selectedIndex(), c.tab) << c.type;
    }

    reset(1);
    parser().handleRongYunLocalNotification({{"type", "bestshow"}}, shell.tabs);
    advance(1);
    EXPECT_EQ(shell.tabs->selectedIndex(), 0u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMBestShowViewController>(shell.top(0)));

    reset(1);
    parser().handleRongYunLocalNotification({{"type", "contest"}, {"tyid", "12"}}, shell.tabs);
    advance(1);
    EXPECT_EQ(shell.tabs->selectedIndex(), 3u);
    auto contest = std::dynamic_pointer_cast<QMDubMatchInfoViewController>(shell.top(3));
    ASSERT_TRUE(contest);
    EXPECT_EQ(contest->matchId, "12");
}

}  // namespace
