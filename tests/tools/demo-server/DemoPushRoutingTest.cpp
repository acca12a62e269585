// Pushes to a user whose app is not in the foreground, over the demo server: the app launched and
// logged in as Lucy goes to the background; another sample user follows her, likes and comments
// on her work and sends her a chat message. Each drops in as a banner with the icon badge, and a
// tap on it brings the app to the front on the screen its kind opens.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/device/UILocalNotification.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMTabBarController.h"
#include "src/app/window/LarkwellBanner.h"
#include "src/im/api/QMIMManager.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/net/QMNetWorkManager.h"
#include "tests/support/ui/ScreenHarness.h"


namespace {

class DemoPushRoutingTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        // The app as main() starts it, on the demo server's bundle.
        AppDelegate::registerDelegateClass();
        UIApplicationLaunchForTests("AppDelegate", Json::object());
        app = AppDelegate::shared();
        ASSERT_TRUE(app);
        // The first launch's guide, skipped.
        std::shared_ptr<UIView> skip;
        ASSERT_TRUE(runUntil([&] { return (skip = driver().find([](const UIView& v) { return v.accessibilityLabel == "skip"; })) != nullptr; }, 30));
        ASSERT_TRUE(driver().tap(skip));
        ASSERT_TRUE(runUntil([&] {
            advance(0.5);
            return app->tabBarController && app->window()->rootViewController() == app->tabBarController;
        }, 30));
        // Lucy logs in; the app connects to the IM service, which learns her device.
        ASSERT_NO_FATAL_FAILURE(logInAs(1));
        app->loginSuccess();
        ASSERT_TRUE(runUntil([&] {
            advance(0.5);
            return RCIMClient::sharedRCIMClient()->getConnectionStatus() == ConnectionStatus_Connected &&
                   !RCIMServer::shared().deviceTokenOf("1002").empty() &&
                   app->window()->rootViewController() == app->tabBarController;
        }, 30));
        tabs()->setSelectedIndex(0);
        advance(1);
        // The window goes behind another: the app is in the background.
        UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Background);
        UIApplication::sharedApplication().applicationIconBadgeNumber = 0;
    }
    void TearDown() override {
        QMIMManager::shareManager()->logout();
        JPushTestHandle::reset();
        BasicScreenTest<DemoServerFixture>::TearDown();
    }
    std::shared_ptr<QMTabBarController> tabs() const { return app->tabBarController; }
    std::shared_ptr<UIViewController> topOfTab(std::size_t tab) const {
        auto nav = std::dynamic_pointer_cast<UINavigationController>(tabs()->viewControllers().at(tab));
        return nav ? nav->topViewController() : nullptr;
    }
    // Sends a request as 小云雀 at her own window: her log-in and token, then Lucy's again.
    long asXiaoyunque(const std::string& api, const Json& params) {
        if (!otherToken) {
            const auto& user = DemoServer::sampleUsers().at(0);
            bool done = false;
            QMNetWorkManager::sharedInstance()->POSTNODefaultParamWithUrl(
                QMAPIGenerate::sharedInstance()->API("user_login").value_or(""),
                Json{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}}, nullptr,
                [&](long, const QMNetMessage&, const QMResponseData& data) {
                    otherToken = stringValue(jsonAt(data.jsonValue(), "auth_token"));
                    done = true;
                },
                [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { done = true; });
            EXPECT_TRUE(runUntil([&] { return done; }, 30));
        }
        const auto lucyToken = QMLoginUser::authToken();
        QMLoginUser::setUserID(Json("1001"));
        QMLoginUser::setAuthToken(Json(otherToken.value_or("")));
        long status = -1;
        QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API(api).value_or(""), false, params, nullptr,
                                                 [&](long s, const QMNetMessage&, const QMResponseData&) { status = s; },
                                                 [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { status = 0; });
        EXPECT_TRUE(runUntil([&] { return status != -1; }, 30)) << api;
        QMLoginUser::setUserID(Json("1002"));
        QMLoginUser::setAuthToken(Json(lucyToken.value_or("")));
        return status;
    }
    // The banner of the newest notification, as the window host shows it.
    std::shared_ptr<UIButton> bannerShowing(const std::string& text) {
        std::shared_ptr<UIButton> button;
        EXPECT_TRUE(runUntil([&] {
            banner.update();
            if (!banner.window() || banner.text() != text) return false;
            for (const auto& v : banner.window()->subviews())
                if ((button = std::dynamic_pointer_cast<UIButton>(v))) return true;
            return false;
        }, 30)) << text << " (shown: \"" << banner.text() << "\")";
        return button;
    }
    // Taps the banner: the app comes to the front and opens it.
    void open(const std::shared_ptr<UIButton>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(driver().tap(button));
        advance(1);
        driver().runUntilIdle();
        EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationState::Active);
    }
    // Back to the first tab's root, in the background again.
    void backToHome() {
        for (auto& vc : tabs()->viewControllers())
            if (auto nav = std::dynamic_pointer_cast<UINavigationController>(vc)) nav->popToRootViewControllerAnimated(false);
        tabs()->setSelectedIndex(0);
        advance(1);
        UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Background);
    }

    std::shared_ptr<AppDelegate> app;
    std::optional<std::string> otherToken;
    LarkwellBanner banner;
};

}  // namespace

TEST_F(DemoPushRoutingTest, AFollowALikeACommentAndAMessageEachOpenTheirScreenFromTheBanner) {
    auto work = server_->store().row("SELECT id FROM shows WHERE uid = 1002 ORDER BY id LIMIT 1", {});
    ASSERT_TRUE(work);
    const long long workId = longLongValue(jsonAt(*work, "id"));

    // A follow: the banner and the badge; opening it shows the messages tab.
    ASSERT_EQ(asXiaoyunque("fans_add", Json{{"fans_uid", "1002"}}), 1);
    auto follow = bannerShowing("小云雀 关注了你");
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 1);
    screenshot("demo_push_banner_follow");
    open(follow);
    EXPECT_EQ(tabs()->selectedIndex(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMyGroupsViewController>(topOfTab(2)));
    screenshot("demo_push_opened_follow");

    // A like: opening it shows the liked work on the tab in front.
    backToHome();
    ASSERT_EQ(asXiaoyunque("show_support", Json{{"show_id", std::to_string(workId)}, {"type", "1"}}), 1);
    auto like = bannerShowing("小云雀 赞了你的作品");
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 2);
    open(like);
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    auto shown = std::dynamic_pointer_cast<QMDubbingCommentViewController>(topOfTab(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->dubbingID(), workId);
    screenshot("demo_push_opened_like");

    // A comment: the messages tab, where the comments are.
    backToHome();
    ASSERT_EQ(asXiaoyunque("show_comment_add", Json{{"show_id", std::to_string(workId)}, {"comment_text", "Great voice!"}}), 1);
    open(bannerShowing("小云雀 评论了你的作品：Great voice!"));
    EXPECT_EQ(tabs()->selectedIndex(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMyGroupsViewController>(topOfTab(2)));

    // A chat message: it reaches the connected app, which raises its own notification; opening
    // it shows the private messages.
    backToHome();
    // (Her window's message as the app writes one: the chat's fields in the text's extra.)
    auto text = RCTextMessage::messageWithContent("test");
    text->extra = Json{{"type", 0}, {"content", "Are you free tonight?"}, {"senderUserName", "小云雀"}, {"senderUserId", "1001"},
                       {"receiveUserName", "Lucy"}, {"receiveUserId", "1002"}}
                      .dump();
    ASSERT_EQ(RCIMServer::shared().sendMessage("1001", ConversationType_PRIVATE, "1002", text), RCErrorCode(0));
    auto message = bannerShowing("小云雀 :Are you free tonight?");
    screenshot("demo_push_banner_message");
    open(message);
    EXPECT_EQ(tabs()->selectedIndex(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMPersonalMessageViewController>(topOfTab(2)));
    screenshot("demo_push_opened_message");
}
