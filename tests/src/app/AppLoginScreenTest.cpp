// The launched app's login screen: the launch installs it in the login manager, with the app's
// navigation stack for the window-root login and the shell's loginSuccess behind a phone login.
#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/account/QMLoginViewController.h"
#include "tests/support/app/AppLaunchTest.h"

#include <set>

namespace {

class AppLoginScreenTest : public AppLaunchTest {
protected:
    void SetUp() override {
        AppLaunchTest::SetUp();
        api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 1}});
        api().onEnvelope("youqian_callback", 1, "ok");
        api().onEnvelope("user_login", 1, "ok",
                         Json{{"uid", "77"}, {"uc_id", "7"}, {"auth_token", "tok-77"}, {"nickname", "小红"}});
        for (const char* name : {kQMUserLoginDidSuccessNotification, kQMUserLoginDidChangeNotification})
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(
                name, [this](const NSNotification& n) { posted.insert(n.name); }));
    }
    std::shared_ptr<AppDelegate> launchAgain() {
        NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstalIntroduceDidShow");
        auto app = launch();
        advance(1);
        return app;
    }
    void logInOn(const std::shared_ptr<QMLoginViewController>& screen) {
        driver().type(driver().find(QMLoginIds::phoneField, screen), "13812345678");
        driver().type(driver().find(QMLoginIds::passwordField, screen), "abc123");
        ASSERT_TRUE(driver().tap(driver().find(QMLoginIds::loginButton, screen)));
    }
    std::multiset<std::string> posted;
    std::vector<NSNotificationToken> tokens;
};

TEST_F(AppLoginScreenTest, AFeatureScreensLoginEndsInTheShellsLoginSuccess) {
    auto app = launchAgain();
    auto home = app->navigationController->topViewController();
    QMLoginManager::sharedManager().showLoginViewSinceController(home);
    advance(0.5);
    auto screen = std::dynamic_pointer_cast<QMLoginViewController>(app->navigationController->topViewController());
    ASSERT_TRUE(screen);
    logInOn(screen);
    ASSERT_TRUE(runUntil([&] { return posted.count(kQMUserLoginDidSuccessNotification) == 1; }));
    EXPECT_EQ(posted.count(kQMUserLoginDidChangeNotification), 1u);
    EXPECT_EQ(QMLoginUser::userID(), "77");
    advance(0.5);
    EXPECT_EQ(app->navigationController->topViewController(), home);
}

TEST_F(AppLoginScreenTest, TheForcedLogoutAlertMakesTheLoginScreenTheRootAndItsLoginBuildsTheTabBar) {
    logIn("55");
    auto app = launchAgain();
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>(""));
    advance(1);
    ASSERT_TRUE(driver().tapText("确定"));
    advance(0.5);
    auto root = std::dynamic_pointer_cast<QMNavigationController>(app->window()->rootViewController());
    ASSERT_TRUE(root);
    auto screen = std::dynamic_pointer_cast<QMLoginViewController>(root->viewControllers().front());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(QMLoginManager::sharedManager().currentControllerIsLoginViewController(app->window()));
    screenshot("app_login_root");
    logInOn(screen);
    ASSERT_TRUE(runUntil([&] { return posted.count(kQMUserLoginDidSuccessNotification) == 1; }));
    advance(2);
    EXPECT_TRUE(waitForSplashToEnd(*app));   // the new tab bar's splash
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);
    EXPECT_FALSE(QMLoginManager::sharedManager().currentControllerIsLoginViewController(app->window()));
}

// WeChat's answer comes back through the application's URL handling to the login manager.
TEST_F(AppLoginScreenTest, AWeChatLoginFinishesThroughTheAppsOpenedURL) {
    // WeChat's open API over plain HTTP on 127.0.0.1 (its client trusts only the system's roots).
    FakeApiServer weChatApi{FakeApiServer::Scheme::HTTP};
    ASSERT_TRUE(weChatApi.start());
    setAppSetting("wechatOpenApiHost", weChatApi.baseURL());
    weChatApi.on("/sns/oauth2/access_token", Json{{"access_token", "wx-at"}, {"openid", "wx-open"}});
    weChatApi.on("/sns/userinfo", Json{{"openid", "wx-open"}, {"nickname", "微信用户"}, {"sex", 2}});
    api().onEnvelope("user_third_login", 1, "ok", Json{{"uid", "88"}, {"auth_token", "tok-88"}});
    auto app = launchAgain();
    VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
    WXApi::registerApp(QMAppSettings::text("wechatAppId"));
    auto home = app->navigationController->topViewController();
    QMLoginManager::sharedManager().showLoginViewSinceController(home);
    advance(0.5);
    auto screen = std::dynamic_pointer_cast<QMLoginViewController>(app->navigationController->topViewController());
    ASSERT_TRUE(screen);
    screen->onWeChatLoginButton();
    advance(1);   // WeChat answers
    ASSERT_TRUE(waitForRequest("user_third_login"));
    EXPECT_EQ(api().last("user_third_login").form("token"), "wx-open");
    ASSERT_TRUE(runUntil([&] { return QMLoginUser::userID() == "88"; }));
    advance(0.5);
    EXPECT_EQ(posted.count(kQMUserLoginDidSuccessNotification), 1u);
    EXPECT_EQ(app->navigationController->topViewController(), home);
    weChatApi.stop();
}

}  // namespace
