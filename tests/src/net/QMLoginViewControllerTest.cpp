// The login screen driven as a user would: the hints, what "user_login" carries, the user store
// and keychain after a login, a refusal that keeps the last good pair, cancel, the tip, the
// number a registration leaves behind, and the social panel's buttons.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/net/account/QMRegisterViewController.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>

namespace {

Json loginUserData() {
    return Json{{"uid", "2001"}, {"uc_id", "88"}, {"nickname", "小明"}, {"auth_token", "tok-2001"},
                {"refresh_token", "ref-2001"}, {"endtime", "1999999999"}, {"mobile", "138****5678"}};
}

class LoginScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
        auto& manager = QMLoginManager::sharedManager();
        manager.setLoginScreenFactory(QMLoginViewController::makeLoginScreen);
        manager.setApplicationLoginSuccess([this] { ++appLoginSuccess; });
    }
    void TearDown() override {
        QMLoginManager::sharedManager().setApplicationLoginSuccess(nullptr);
        ScreenTest::TearDown();
    }
    // A feature screen asks for the login, as about 120 places do.
    std::shared_ptr<QMLoginViewController> askForLogin() {
        QMLoginManager::sharedManager().showLoginViewSinceController(top());
        driver().advance(0.5);
        return top<QMLoginViewController>();
    }
    void logInAs(const std::shared_ptr<QMLoginViewController>& screen, const std::string& phone, const std::string& password) {
        driver().type(driver().find(QMLoginIds::phoneField, screen), phone);
        driver().type(driver().find(QMLoginIds::passwordField, screen), password);
        ASSERT_TRUE(driver().tap(driver().find(QMLoginIds::loginButton, screen)));
    }
    int appLoginSuccess = 0;
};

TEST_F(LoginScreenTest, EmptyFieldsGetTheirHintAndNothingIsSent) {
    auto home = top();
    auto screen = askForLogin();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "登录");
    // From now on every text field starts with the login screen's green tint.
    EXPECT_EQ(std::make_shared<UITextField>()->tintColor(), driver().find(QMLoginIds::phoneField, screen)->tintColor());
    struct Case {
        const char* phone;
        const char* password;
        const char* hint;
    };
    for (const Case& c : {Case{"", "abc123", "请填写你的手机号码"}, Case{"13812345678", "", "请输入密码"}}) {
        SCOPED_TRACE(c.hint);
        driver().find(QMLoginIds::phoneField, screen)->setText("");
        driver().find(QMLoginIds::passwordField, screen)->setText("");
        driver().type(driver().find(QMLoginIds::phoneField, screen), c.phone);
        driver().type(driver().find(QMLoginIds::passwordField, screen), c.password);
        ASSERT_TRUE(driver().tap(driver().find(QMLoginIds::loginButton, screen)));
        EXPECT_TRUE(driver().findText(c.hint));
        driver().advance(2.5);
    }
    EXPECT_EQ(api().count(QMNetEndpoints::userLogin), 0u);

    // The grey back arrow leaves; no cancel callback is set for a pushed login.
    ASSERT_TRUE(driver().tap(screen->navigationItem()->leftBarButtonItems().back()->customView));
    driver().advance(0.5);
    EXPECT_EQ(top(), home);
}

TEST_F(LoginScreenTest, ALoginFillsTheUserStoreThenTheKeychainAndPopsTheScreen) {
    auto home = top();
    auto screen = askForLogin();
    api().onEnvelope(QMNetEndpoints::userLogin, 1, "ok", loginUserData());
    api().hold(QMNetEndpoints::userLogin);
    logInAs(screen, " 138 1234 5678", "Secret9");
    ASSERT_TRUE(waitForRequest("user_login"));
    EXPECT_TRUE(driver().findText("正在登录..."));
    api().release(QMNetEndpoints::userLogin);
    ASSERT_TRUE(runUntil([&] { return top() == home; }));
    auto sent = api().last(QMNetEndpoints::userLogin);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form("mobile"), " 138 1234 5678");   // sent as typed
    EXPECT_EQ(sent.form("password"), BVUtil::md5HexString("Secret9"));
    EXPECT_FALSE(sent.form("devicetoken").empty());
    EXPECT_FALSE(sent.hasForm("sign"));
    EXPECT_TRUE(QMLoginManager::sharedManager().hasLogin());
    EXPECT_EQ(QMLoginUser::userID(), "2001");
    EXPECT_EQ(QMLoginUser::nickname(), "小明");
    EXPECT_EQ(QMLoginUser::phone(), " 138 1234 5678");
    EXPECT_EQ(QMLoginUser::userLoginAcount(), " 138 1234 5678");
    EXPECT_EQ(QMLoginUser::userLoginPassword(), "Secret9");
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(kLastLoginUserDefaultsKey), "手机登录");
    EXPECT_EQ(appLoginSuccess, 1);
}

// The keychain pair changes only with a login that succeeded: a refused or failed attempt
// leaves the last good pair (an early write would have replaced it with the refused one).
TEST_F(LoginScreenTest, ARefusedAttemptLeavesTheLastGoodPairInTheKeychain) {
    QMLoginUser::setuserLoginAcount("13800000000");
    QMLoginUser::setuserLoginPassword("good123");
    auto screen = askForLogin();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope(QMNetEndpoints::userLogin, 0, "密码错误"); }, "密码错误"},
        {"status 1 without data", [&] { api().onEnvelope(QMNetEndpoints::userLogin, 1, "ok"); }, "ok"},
        {"refused without msg", [&] { api().onEnvelope(QMNetEndpoints::userLogin, 0, ""); }, ""},
        {"transport failure", [&] { api().fail(QMNetEndpoints::userLogin, 502); }, "登录失败，请检查网络"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        driver().find(QMLoginIds::phoneField, screen)->setText("");
        driver().find(QMLoginIds::passwordField, screen)->setText("");
        logInAs(screen, "13811112222", "wrong1");
        ASSERT_TRUE(waitForRequest("user_login", ++sent));
        ASSERT_TRUE(runUntil([&] { return !driver().findText("正在登录..."); }));
        if (*c.shown) { EXPECT_TRUE(driver().findText(c.shown)); }
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(QMLoginUser::userLoginAcount(), "13800000000");
        EXPECT_EQ(QMLoginUser::userLoginPassword(), "good123");
        EXPECT_FALSE(QMLoginManager::sharedManager().hasLogin());
        driver().advance(2.5);
        api().clearFaults(QMNetEndpoints::userLogin);
    }
    EXPECT_EQ(appLoginSuccess, 0);
}

TEST_F(LoginScreenTest, TheWindowRootLoginShowsItsTipAgainAfterRegistrationAndTheRegisteredNumber) {
    int success = 0;
    int cancel = 0;
    QMLoginManager::sharedManager().setLoginTip("你的账号在其他设备登录");
    QMLoginManager::sharedManager().showLoginViewControllerFromWindow(
        window, false, [&] { ++success; }, [](const std::optional<std::string>&) {}, [&] { ++cancel; });
    driver().advance(0.5);
    auto screen = top<QMLoginViewController>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(driver().findText("你的账号在其他设备登录"));
    driver().advance(2.5);
    EXPECT_FALSE(driver().findText("你的账号在其他设备登录"));

    // Registration from here: after it, the login screen shows the registered number and the tip.
    driver().type(driver().find(QMLoginIds::phoneField, screen), "13999999999");
    ASSERT_TRUE(driver().tap(driver().findOne(QMLoginIds::registerButton)));
    driver().advance(0.5);
    auto registration = top<QMRegisterViewController>();
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->isResetPassword());
    api().onEnvelope(QMNetEndpoints::registerUser, 1, "ok");
    driver().type(driver().findOne(QMRegisterIds::phoneField), "13812345678");
    driver().type(driver().findOne(QMRegisterIds::passwordField), "abc123");
    driver().type(driver().findOne(QMRegisterIds::codeField), "1234");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::submitButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("我知道了") != nullptr; }));
    ASSERT_TRUE(driver().tapText("我知道了"));
    driver().advance(0.5);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(driver().find(QMLoginIds::phoneField, screen)->text(), "13812345678");
    EXPECT_TRUE(driver().findText("你的账号在其他设备登录"));
    driver().advance(2.5);

    // The forgotten-password link opens the same screen in reset mode.
    ASSERT_TRUE(driver().tap(driver().find(QMLoginIds::forgotPasswordButton, screen)));
    driver().advance(0.5);
    ASSERT_TRUE(top<QMRegisterViewController>());
    EXPECT_TRUE(top<QMRegisterViewController>()->isResetPassword());
    top<QMRegisterViewController>()->navigationController()->popViewControllerAnimated(false);
    driver().advance(2.5);

    // A login here runs the held success callback; the root stack's pop does nothing.
    api().onEnvelope(QMNetEndpoints::userLogin, 1, "ok", loginUserData());
    driver().type(driver().find(QMLoginIds::passwordField, screen), "abc123");
    driver().pressReturn(driver().find(QMLoginIds::passwordField, screen));   // the return key logs in
    ASSERT_TRUE(runUntil([&] { return success == 1; }));
    EXPECT_EQ(appLoginSuccess, 0);
    driver().advance(0.5);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(cancel, 0);
}

TEST_F(LoginScreenTest, TheSocialPanelSpreadsItsButtonsAndFollowsTheWeChatApp) {
    NSUserDefaults::standardUserDefaults()->setString("微信登录", kLastLoginUserDefaultsKey);
    auto screen = askForLogin();
    EXPECT_FALSE(driver().find(QMLoginIds::lastLogin, screen)->isHidden());
    EXPECT_EQ(driver().find(QMLoginIds::lastLoginKind, screen)->text(), "微信登录");
    screenshot("login_screen");
    ASSERT_TRUE(driver().tap(driver().find(QMLoginIds::otherLogins, screen)));
    driver().advance(0.5);
    EXPECT_TRUE(driver().isVisible(driver().find(QMLoginIds::socialPanel, screen)));
    screenshot("login_social_panel");

    auto left = [](const std::shared_ptr<QMDirectionButton>& b) { return b->frame().origin.x; };
    // 375 points: with WeChat the gap is (375 - 170) / 3.
    const CGFloat gap3 = (375.0 - 170) / 3;
    EXPECT_NEAR(left(driver().find(QMLoginIds::weiboButton, screen)), 25 + gap3 / 2, 0.01);
    EXPECT_NEAR(left(driver().find(QMLoginIds::weChatButton, screen)), 25 + gap3 / 2 + 40 + gap3, 0.01);
    EXPECT_NEAR(left(driver().find(QMLoginIds::qqButton, screen)), 375 - 25 - gap3 / 2 - 40, 0.01);
    for (const auto& id : {QMLoginIds::weiboButton, QMLoginIds::weChatButton, QMLoginIds::qqButton}) {
        const auto b = driver().find(id, screen);
        EXPECT_EQ(b->frame().origin.y, 30);
        EXPECT_EQ(b->frame().size.width, 40);
        EXPECT_EQ(b->frame().size.height, 70);
    }

    // WeChat removed while in the background: on becoming active the two others re-spread.
    VendorAppTestHandle::uninstall(VendorAppTestHandle::App::WeChat);
    NSNotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification);
    const CGFloat gap2 = (375.0 - 130) / 2;
    EXPECT_TRUE(driver().find(QMLoginIds::weChatButton, screen)->isHidden());
    EXPECT_NEAR(left(driver().find(QMLoginIds::weiboButton, screen)), 25 + gap2 / 2, 0.01);
    EXPECT_NEAR(left(driver().find(QMLoginIds::qqButton, screen)), 375 - 25 - gap2 / 2 - 40, 0.01);
    VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
    NSNotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(driver().find(QMLoginIds::weChatButton, screen)->isHidden());

    // The overlay's tap closes the panel; an empty last-login kind hides the hint.
    driver().tapAt({187, 100});
    driver().advance(0.5);
    EXPECT_TRUE(driver().find(QMLoginIds::socialOverlay, screen)->isHidden());
    EXPECT_EQ(driver().find(QMLoginIds::socialOverlay, screen)->alpha(), 1);
    NSUserDefaults::standardUserDefaults()->setString("", kLastLoginUserDefaultsKey);
    screen->viewWillAppear(false);
    EXPECT_TRUE(driver().find(QMLoginIds::lastLogin, screen)->isHidden());

    // Without WeChat its button says so and sends nothing.
    VendorAppTestHandle::uninstall(VendorAppTestHandle::App::WeChat);
    screen->onWeChatLoginButton();
    EXPECT_TRUE(driver().findText("你的手机暂不支持该登录方式"));
    EXPECT_TRUE(VendorAppTestHandle::requests(VendorAppTestHandle::App::WeChat).empty());
}

}  // namespace
