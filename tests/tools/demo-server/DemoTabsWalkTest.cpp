// The app as launched, over the demo server's sample content, walked as the first sample user
// walks it: logged in through the profile tab, then each tab of the tab bar tapped and the rows a
// person taps on it (the wallet, the home page's rankings and search, the teachers and their
// courses, the groups), each screen finding the server's content and drawn to a PNG.
#include "platform/ui/UIViewController.h"
#include "src/app/QMTabBarController.h"
#include "tests/tools/demo-server/DemoAppFixture.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/wallet/QMMyWalletNewViewController.h"

#include <set>

namespace {

class DemoTabsWalkTest : public DemoAppFixture {
protected:
    // Every text shows on the screen in front; the screen is drawn.
    void expectTexts(const std::vector<std::string>& texts, const std::string& name) {
        for (const auto& text : texts) EXPECT_TRUE(waitForTextContaining(text)) << name << ": " << text;
        settleScreen();
        picture(name);
    }
};

// The screens opened on their own over the demo server, as the first sample user.
class DemoScreensTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));
    }
    // Opens the screen and waits until every text shows on it.
    void openAndFind(const std::shared_ptr<UIViewController>& screen, const std::vector<std::string>& texts, const std::string& picture) {
        pushScreen(screen);
        for (const auto& text : texts)
            EXPECT_TRUE(runUntil([&] { return driver().findTextContaining(text) != nullptr; }, 30)) << picture << ": " << text;
        waitUntilQuiet(30);
        driver().runUntilIdle();
        screenshot(picture);
    }
};

}  // namespace

TEST_F(DemoScreensTest, AnAddedWordShowsInTheWordBookAndAFollowInTheFansList) {
    DemoReply added = call("words_add", DemoRoad::Post,
                           Json{{"word", "[{\"word\": \"umbrella\", \"usphonetic\": \"ʌmˈbrelə\", \"meaning\": \"n. 雨伞\"}]"}});
    ASSERT_EQ(added.status, 1);
    openAndFind(std::make_shared<QMMyWordBookViewController>(), {"umbrella"}, "demo_walk_word_book");

    ASSERT_EQ(call("fans_add", DemoRoad::Post, Json{{"fans_uid", "1006"}}).status, 1);
    openAndFind(std::make_shared<QMUserListViewController>(QMUserListViewController::kFans, "1006"), {"小云雀"}, "demo_walk_fans");
}

TEST_F(DemoTabsWalkTest, ALogInAndTheMessagesTabShowNoHintWhileTheServerAnswers) {
    ASSERT_NO_FATAL_FAILURE(launchApp());
    // Every text hint shown on any window, looked for every half second (a hint stays 2 s).
    std::set<std::string> hints;
    auto watch = [&](double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.5) {
            advance(0.5);
            waitUntilQuiet(30);
            for (const auto& hud : driver().findAllOf<ProgressHUD>())
                if (hud->mode() == ProgressHUDMode::Text && driver().isVisible(hud))
                    hints.insert(hud->labelText() + hud->detailsLabelText());
        }
    };
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    ASSERT_TRUE(tapOn("请登录"));
    auto login = waitForScreen<QMLoginViewController>();
    ASSERT_TRUE(login);
    const auto& user = DemoServer::sampleUsers().at(0);
    ASSERT_EQ(driver().type(login->phoneTextField, user.mobile), user.mobile.size());
    ASSERT_EQ(driver().type(login->passwordTextField, user.password), user.password.size());
    driver().dismissKeyboard();
    ASSERT_TRUE(driver().tap(login->loginButton));
    ASSERT_TRUE(runUntil([] { return QMLoginUser::authToken().has_value(); }, 30));
    // Through the launch splash the log-in sets up again, and a while after the tab bar is back.
    for (int turn = 0; turn < 60 && !(app->window()->rootViewController() == app->tabBarController && !top<QMLoginViewController>()); ++turn)
        watch(0.5);
    ASSERT_EQ(app->window()->rootViewController(), app->tabBarController);
    watch(5);
    // The messages tab, shown twice.
    ASSERT_TRUE(tapTab("消息"));
    watch(3);
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    ASSERT_TRUE(tapTab("消息"));
    watch(3);
    std::string shown;
    for (const auto& hint : hints) shown += "\"" + hint + "\" ";
    EXPECT_TRUE(hints.empty()) << shown;
}

TEST_F(DemoTabsWalkTest, EveryTabOfTheLaunchedAppFindsTheSampleContent) {
    ASSERT_NO_FATAL_FAILURE(launchApp());
    ASSERT_NO_FATAL_FAILURE(logInThroughProfile(0));
    expectTexts({"小云雀", "101001"}, "demo_walk_profile");

    // The wallet row of the profile: the balance and the bills.
    ASSERT_TRUE(tapOn("我的钱包"));
    ASSERT_TRUE(waitForScreen<QMMyWalletNewViewController>());
    expectTexts({"12.50", "账户充值（微信支付）", "打赏了一段配音"}, "demo_walk_wallet");
    ASSERT_TRUE(tapBack());

    // Home: its activity pop-up closed and its guides passed as a person would; the courses.
    ASSERT_TRUE(tapTab("首页"));
    ASSERT_NO_FATAL_FAILURE(closePopUps());
    expectTexts({"A Rainy Morning", "日常英语", "排行榜"}, "demo_walk_home");
    // Its rankings entrance.
    ASSERT_TRUE(tapOn("排行榜"));
    ASSERT_TRUE(waitForScreen<QMRankPageViewController>());
    expectTexts({"Lucy"}, "demo_walk_rankings");
    ASSERT_TRUE(tapBack());
    // Its search button: the hot searches and the courses.
    ASSERT_TRUE(tapOnView(driver().findTag(1001)));
    ASSERT_TRUE(waitForScreen<QMNewSearchViewController>());
    expectTexts({"The Lost Key", "At the Station"}, "demo_walk_search");
    ASSERT_TRUE(tapOn("取消"));

    // The second tab: the teachers, then their courses.
    ASSERT_TRUE(tapTab("排行榜") || tapTab("学习"));
    ASSERT_NO_FATAL_FAILURE(closePopUps());
    expectTexts({"Emma Wilson"}, "demo_walk_teachers");
    ASSERT_TRUE(tapSegment("课程"));
    expectTexts({"外教课程"}, "demo_walk_lessons");

    // Messages: the to-do list, the message kinds and my groups; then group discovery.
    ASSERT_TRUE(tapTab("消息"));
    expectTexts({"待处理事项", "云雀配音社", "三年二班英语角"}, "demo_walk_messages");
    ASSERT_TRUE(tapOn("发现群组"));
    ASSERT_TRUE(waitForScreen<QMDiscoverGroupViewController>());
    expectTexts({"配音社团", "官方推荐"}, "demo_walk_groups");
}

// The personal centre's "邀请好友" opens the user's invitation page, which the server names
// with its invitation notice.
TEST_F(DemoTabsWalkTest, InvitingFriendsOpensTheInvitationPage) {
    ASSERT_NO_FATAL_FAILURE(launchApp());
    ASSERT_NO_FATAL_FAILURE(logInThroughProfile(0));
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    auto profile = waitForScreen<QMPersonCenterViewController>();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(scrollTo(profile->tableView, "邀请好友"));
    ASSERT_TRUE(tapOn("邀请好友"));
    auto page = waitForScreen<QMCommonWebViewController>();
    ASSERT_TRUE(page) << "no invitation page";
    EXPECT_NE(page->urlString.find("/web/invite/1001"), std::string::npos) << page->urlString;
}
