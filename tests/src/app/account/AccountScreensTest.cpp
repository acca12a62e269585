// The account screens: account management's sections and the screens its rows open, changing
// the password, binding a phone, changing the bound phone and the bound-phone screen.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/account/AccountManageViewController.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/account/ChangeBindPhoneViewController.h"
#include "src/net/account/ChangePSWViewController.h"
#include "src/net/account/PhoneDisbindingViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/QMProfileScreens.h"
#include "src/profile/settings/QMBlackListViewController.h"
#include "tests/src/app/messages/MessagesTestSupport.h"
#include "tests/support/ui/Screenshots.h"

namespace {
class AccountScreensTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        if (HasFatalFailure()) return;
        registerProfileRoutes();   // the blacklist row opens the profile's blacklist
        QMLoginManager::sharedManager().setApplicationLogoutAndRelogin(
            [this](const std::optional<std::string>& tip, bool enterLogin) { relogins_.push_back({tip, enterLogin}); });
    }
    void TearDown() override {
        QMLoginManager::sharedManager().setApplicationLogoutAndRelogin(nullptr);
        MessagesTest::TearDown();
    }
    std::vector<std::pair<std::optional<std::string>, bool>> relogins_;
    static std::shared_ptr<UIAlertView> alertTitled(const std::string& title) {
        for (const auto& alert : UIAlertView::visibleAlertViews())
            if (alert->title == title) return alert;
        return nullptr;
    }
};
}  // namespace

// --- account management ---

TEST_F(AccountScreensTest, AccountSectionsFollowTheAccountTypeAndTheServersBinding) {
    struct Case {
        const char* type;
        long isMobile;
        NSInteger sections;
        const char* phoneValue;
    } cases[] = {{"1", 1, 3, "已绑定"}, {"2", 0, 2, "未绑定"}, {"2", 1, 2, "已绑定"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.isMobile));
        logIn("1001");
        QMLoginUser::setType(c.type);
        api().on("user_usertype", FakeApiServer::envelope(1, "", Json{{"is_mobile", c.isMobile}, {"is_qq", 0}, {"is_weibo", 1}, {"user_type", c.type}}));
        auto screen = std::make_shared<AccountManageViewController>();
        screen->setTitle("账号管理");
        pushScreen(screen);
        ASSERT_TRUE(waitFor([&] {
            auto shown = driver().findAll(QMAccountManageIds::phoneBinding, screen->view());
            return shown.size() == 1 && shown[0]->text() == c.phoneValue;
        }));
        EXPECT_EQ(driver().find(QMAccountManageIds::list, screen)->numberOfSections(), c.sections);
        EXPECT_EQ(showsText("修改密码"), c.sections == 3);
        EXPECT_TRUE(showsText("黑名单"));
        if (c.sections == 3 && c.isMobile == 1) screenshot("account_management");
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
    // A refused answer shows the server's message.
    api().onEnvelope("user_usertype", 0, "请重新登录");
    push<AccountManageViewController>();
    ASSERT_TRUE(waitFor([&] { return showsText("请重新登录"); }));
}

TEST_F(AccountScreensTest, AccountRowsOpenTheirScreens) {
    logIn("1001");
    QMLoginUser::setType("1");
    api().on("user_usertype", FakeApiServer::envelope(1, "", Json{{"is_mobile", 0}}));
    auto screen = push<AccountManageViewController>();
    std::size_t asked = 1;
    // A phone account starts as bound; the reply's 0 marks it read (a reply read while a row is
    // being tapped reloads the table under the finger).
    const auto replied = [&] { return screen->is_mobile == 0; };
    ASSERT_TRUE(waitForRequest("user_usertype"));
    ASSERT_TRUE(runUntil(replied));
    driver().advance(1);
    struct Case {
        const char* row;
        std::function<bool()> opened;
    } cases[] = {
        {"手机号", [&] { auto s = top<CellPhoneViewController>(); return s && s->hideCustomNavigationView(); }},
        {"修改密码", [&] { auto s = top<ChangePSWViewController>(); return s && s->hidesBottomBarWhenPushed && s->title() == "修改密码"; }},
        {"黑名单", [&] { auto s = top<QMBlackListViewController>(); return s && s->title() == "黑名单"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(driver().tapText(c.row)) << ::testing::PrintToString(driver().visibleTexts());
        driver().advance(1);
        EXPECT_TRUE(c.opened());
        screen->is_mobile = 1;
        navigation()->popToViewController(screen, false);
        ASSERT_TRUE(waitForRequest("user_usertype", ++asked));
        ASSERT_TRUE(runUntil(replied));
        driver().advance(1);
    }
    api().on("user_usertype", FakeApiServer::envelope(1, "", Json{{"is_mobile", 1}}));
    navigation()->popToRootViewControllerAnimated(false);
    screen = push<AccountManageViewController>();
    ASSERT_TRUE(waitFor([&] { return screen->is_mobile == 1; }));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("手机号")) << ::testing::PrintToString(driver().visibleTexts());
    driver().advance(1);
    auto bound = top<PhoneDisbindingViewController>();
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->title(), "手机号绑定");
    bound->disbindSuccessBlock();
    EXPECT_EQ(driver().find(QMAccountManageIds::phoneBinding, screen)->text(), "未绑定");
}

// --- change password ---

TEST_F(AccountScreensTest, ChangingThePasswordChecksTheFieldsAndEndsAsAGuest) {
    logIn("1001");
    QMLoginUser::setMobile("138****5678");
    auto screen = push<ChangePSWViewController>();
    screen->setTitle("修改密码");
    // The new fields stop at 18 characters; deleting still works.
    EXPECT_EQ(driver().type(driver().find(QMChangePasswordIds::newPassword, screen), std::string(20, 'a')), 18u);
    EXPECT_EQ(driver().deleteBackward(driver().find(QMChangePasswordIds::newPassword, screen)), 1u);
    EXPECT_EQ(driver().type(driver().find(QMChangePasswordIds::oldPassword, screen), std::string(20, 'b')), 20u);
    driver().find(QMChangePasswordIds::newPassword, screen)->setText("");
    driver().find(QMChangePasswordIds::oldPassword, screen)->setText("");
    screenshot("account_change_password");
    struct Case {
        const char* newPassword;
        const char* repeated;
        const char* shown;
    } cases[] = {{"abc123", "abc124", "两次输入的新密码不一致"}, {"123456", "123456", "密码需为6-16位字母和数字的组合"},
                 {"abcdefgh12345678x", "abcdefgh12345678x", "密码需为6-16位字母和数字的组合"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPassword);
        driver().find(QMChangePasswordIds::newPassword, screen)->setText(c.newPassword);
        driver().find(QMChangePasswordIds::repeated, screen)->setText(c.repeated);
        screen->confirmBtn();
        EXPECT_TRUE(showsText(c.shown));
        driver().advance(3);
    }
    EXPECT_EQ(api().count("user_change_password"), 0u);

    api().onEnvelope("user_change_password", 0, "原密码错误");
    driver().find(QMChangePasswordIds::oldPassword, screen)->setText("old123");
    driver().find(QMChangePasswordIds::newPassword, screen)->setText("new123");
    driver().find(QMChangePasswordIds::repeated, screen)->setText("new123");
    driver().find(QMChangePasswordIds::oldPassword, screen)->becomeFirstResponder();
    driver().pressReturn(driver().find(QMChangePasswordIds::oldPassword, screen));   // the return key of any field submits
    ASSERT_TRUE(waitFor([&] { return showsText("原密码错误"); }));
    const auto sent = api().last("user_change_password");
    EXPECT_EQ(sent.form("mobile"), "138****5678");
    EXPECT_EQ(sent.form("password"), BVUtil::md5HexString("old123"));
    EXPECT_EQ(sent.form("newpassword"), BVUtil::md5HexString("new123"));
    EXPECT_EQ(QMLoginUser::userID(), "1001");

    api().onEnvelope("user_change_password", 2, "ok");
    screen->confirmBtn();
    ASSERT_TRUE(waitFor([&] { return alertTitled("提示") != nullptr; }));
    EXPECT_EQ(alertTitled("提示")->message, "密码修改成功！请退出重新登录！");
    EXPECT_EQ(QMLoginUser::userID(), "-10");
    EXPECT_FALSE(QMLoginManager::sharedManager().hasLogin());
    ASSERT_EQ(relogins_.size(), 1u);
    EXPECT_FALSE(relogins_[0].first);
    EXPECT_FALSE(relogins_[0].second);
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey("isAttendFreeChat1001"));
}

TEST_F(AccountScreensTest, AForcedLogoutReplyIsNoPasswordChange) {
    logIn("1001");
    auto screen = push<ChangePSWViewController>();
    api().onEnvelope("user_change_password", 403, "请重新登录");
    driver().find(QMChangePasswordIds::oldPassword, screen)->setText("old123");
    driver().find(QMChangePasswordIds::newPassword, screen)->setText("new123");
    driver().find(QMChangePasswordIds::repeated, screen)->setText("new123");
    screen->confirmBtn();
    ASSERT_TRUE(waitForRequest("user_change_password"));
    driver().advance(1);
    EXPECT_FALSE(alertTitled("提示"));
    EXPECT_TRUE(relogins_.empty());
}

// --- phone binding ---

TEST_F(AccountScreensTest, PhoneBindingAsksForACodeWithItsChecksAndCountdown) {
    logIn("1001");
    auto screen = std::make_shared<CellPhoneViewController>();
    pushScreen(screen);
    driver().advance(0.5);
    EXPECT_EQ(screen->title(), "绑定手机号");
    EXPECT_FALSE(driver().find(QMPhoneBindingIds::codeButton, screen)->isEnabled());
    EXPECT_TRUE(driver().find(QMPhoneBindingIds::ownBar, screen));   // its own bar
    screenshot("account_phone_binding_own_bar");
    struct Case {
        const char* phone;
        const char* shown;
    } cases[] = {{"1380013800", "请输入正确的手机号"}, {"23800138000", "请填写正确的手机号码"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        driver().type(driver().find(QMPhoneBindingIds::phoneField, screen), c.phone);
        EXPECT_TRUE(driver().find(QMPhoneBindingIds::codeButton, screen)->isEnabled());
        ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::codeButton, screen)));
        EXPECT_TRUE(showsText(c.shown));
        driver().find(QMPhoneBindingIds::phoneField, screen)->setText("");
        driver().advance(3);
    }
    EXPECT_EQ(api().count("user_mobile_code"), 0u);

    // A session ended on the server (403) starts no countdown.
    api().onEnvelope("user_mobile_code", 403, "请重新登录");
    driver().type(driver().find(QMPhoneBindingIds::phoneField, screen), "13800138000");
    ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::codeButton, screen)));
    ASSERT_TRUE(waitForRequest("user_mobile_code"));
    driver().advance(1);
    EXPECT_EQ(driver().find(QMPhoneBindingIds::codeButton, screen)->timecount(), 60);
    EXPECT_TRUE(driver().find(QMPhoneBindingIds::codeButton, screen)->isEnabled());

    api().onEnvelope("user_mobile_code", 2, "sent");
    ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::codeButton, screen)));
    ASSERT_TRUE(waitForRequest("user_mobile_code", 2));
    ASSERT_TRUE(waitFor([&] { return driver().find(QMPhoneBindingIds::codeButton, screen)->timecount() < 60; }));
    const auto sent = api().last("user_mobile_code");
    EXPECT_EQ(sent.query("mobile"), "13800138000");
    EXPECT_EQ(sent.query("isreset"), "1");
    EXPECT_EQ(sent.query("type"), "2");
    EXPECT_FALSE(driver().find(QMSpeechVerificationIds::link, screen)->userInteractionEnabled);   // no voice code while it counts
    driver().advance(60);
    EXPECT_TRUE(driver().find(QMSpeechVerificationIds::link, screen)->userInteractionEnabled);
}

TEST_F(AccountScreensTest, PhoneBindingChecksTheFormConfirmsAndBindsOnlyOnSuccess) {
    logIn("1001");
    QMLoginUser::setNickname("旧名字");
    QMLoginUser::setuserLoginAcount(std::string("old-account"));
    auto screen = std::make_shared<CellPhoneViewController>();
    screen->setHideCustomNavigationView(true);
    std::vector<std::string> events;
    screen->successBlock = [&] { events.push_back(top<CellPhoneViewController>() ? "success while shown" : "success after pop"); };
    pushScreen(screen);
    driver().advance(0.5);
    EXPECT_TRUE(driver().findAll(QMPhoneBindingIds::ownBar, screen->view()).empty());
    struct Case {
        const char* phone;
        const char* password;
        const char* code;
        const char* shown;
    } cases[] = {{"", "abc123", "1234", "请填写你的手机号码"},
                 {"13800138000", "", "1234", "请设置密码"},
                 {"13800138000", "abcdefghijklmnop", "1234", "密码需为6-16位字母和数字的组合"},
                 {"13800138000", "abc123", "", "请填写正确的验证码"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        driver().find(QMPhoneBindingIds::phoneField, screen)->setText(c.phone);
        driver().find(QMPhoneBindingIds::passwordField, screen)->setText(c.password);
        driver().find(QMPhoneBindingIds::codeField, screen)->setText(c.code);
        ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::submitButton, screen)));
        EXPECT_TRUE(showsText(c.shown));
        driver().advance(3);
    }
    EXPECT_EQ(api().count("user_checkTieupMobile"), 0u);

    api().onEnvelope("user_checkTieupMobile", 1, "该手机号将绑定到当前帐号");
    driver().find(QMPhoneBindingIds::phoneField, screen)->setText("13800138000");
    driver().find(QMPhoneBindingIds::passwordField, screen)->setText("abc123");
    driver().find(QMPhoneBindingIds::codeField, screen)->setText("1234");
    screenshot("account_phone_binding");
    ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::submitButton, screen)));
    ASSERT_TRUE(waitFor([&] { return alertTitled("注意") != nullptr; }));
    const auto check = api().last("user_checkTieupMobile");
    EXPECT_EQ(check.form("password"), BVUtil::md5HexString("abc123"));
    EXPECT_EQ(check.form("code"), "1234");
    alertTitled("注意")->buttonTapped(0);   // 取消: nothing sent, nothing stored
    driver().advance(1);
    EXPECT_EQ(api().count("user_tieup_mobile"), 0u);

    // A refused binding stores nothing.
    api().onEnvelope("user_tieup_mobile", 0, "验证码错误");
    ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::submitButton, screen)));
    ASSERT_TRUE(waitFor([&] { return alertTitled("注意") != nullptr; }));
    alertTitled("注意")->buttonTapped(1);
    ASSERT_TRUE(waitFor([&] { return showsText("验证码错误"); }));
    EXPECT_EQ(QMLoginUser::userLoginAcount(), "old-account");

    api().on("user_tieup_mobile", FakeApiServer::envelope(1, "ok", Json{{"uid", "1001"}, {"nickname", "新名字"}, {"mobile", "138****8000"},
                                                                        {"phone", "13800138000"}, {"auth_token", "token-new"}}));
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().find(QMPhoneBindingIds::submitButton, screen)));
    ASSERT_TRUE(waitFor([&] { return alertTitled("注意") != nullptr; }));
    alertTitled("注意")->buttonTapped(1);
    ASSERT_TRUE(waitFor([&] { return alertTitled("提示") != nullptr; }));
    const auto bind = api().last("user_tieup_mobile");
    EXPECT_EQ(bind.form("uid"), "1001");
    EXPECT_EQ(bind.form("auth_token"), "token-1001");
    EXPECT_EQ(bind.form("mobile"), "13800138000");
    EXPECT_EQ(QMLoginUser::userLoginAcount(), "13800138000");
    EXPECT_EQ(QMLoginUser::userLoginPassword(), "abc123");
    alertTitled("提示")->buttonTapped(0);
    driver().advance(1);
    EXPECT_EQ(QMLoginUser::nickname(), "新名字");   // the whole user record, not only the phone
    EXPECT_EQ(QMLoginUser::mobile(), "138****8000");
    EXPECT_EQ(events, (std::vector<std::string>{"success after pop"}));
}

// --- changing the bound phone ---

TEST_F(AccountScreensTest, ChangingTheBoundPhoneChecksReadinessAndStoresTheMaskedNumber) {
    logIn("1001");
    QMLoginUser::setMobile("138****5678");
    auto screen = push<ChangeBindPhoneViewController>();
    driver().advance(0.5);
    EXPECT_TRUE(showsText("已绑定手机号: 138****5678"));
    auto oldField = driver().find(QMChangePhoneIds::oldPhoneField, screen);
    auto newField = driver().find(QMChangePhoneIds::newPhoneField, screen);
    auto code = driver().find(QMChangePhoneIds::codeField, screen);
    auto done = driver().find(QMChangePhoneIds::doneButton, screen);
    EXPECT_FALSE(done->userInteractionEnabled);
    EXPECT_FALSE(done->isEnabled());   // the grey of a disabled button, never grey while it can be tapped
    EXPECT_TRUE(*done->backgroundColor() == UIColor_Hex::colorWithHex(0xcbcbcb));
    EXPECT_FALSE(driver().find(QMChangePhoneIds::codeButton, screen)->userInteractionEnabled);
    driver().type(newField, "2");
    EXPECT_TRUE(driver().find(QMChangePhoneIds::codeButton, screen)->userInteractionEnabled);
    ASSERT_TRUE(driver().tap(driver().find(QMChangePhoneIds::codeButton, screen)));
    EXPECT_TRUE(showsText("请输入正确的手机号"));
    driver().advance(3);
    driver().type(newField, "3800138000");
    ASSERT_TRUE(driver().tap(driver().find(QMChangePhoneIds::codeButton, screen)));
    EXPECT_TRUE(showsText("请填写正确的手机号码"));
    driver().advance(3);

    // While a code is being asked for, typing does not make the button ready.
    newField->setText("");
    driver().type(newField, "13900139000");
    api().onEnvelope("user_mobile_code", 1, "sent");
    api().hold("user_mobile_code");
    ASSERT_TRUE(driver().tap(driver().find(QMChangePhoneIds::codeButton, screen)));
    ASSERT_TRUE(waitFor([&] { return api().waiting("user_mobile_code") == 1; }));
    EXPECT_TRUE(screen->isUpdateSecond);
    driver().type(newField, "9");
    EXPECT_FALSE(driver().find(QMChangePhoneIds::codeButton, screen)->userInteractionEnabled);
    driver().deleteBackward(newField);
    api().release("user_mobile_code");
    ASSERT_TRUE(waitFor([&] { return driver().find(QMChangePhoneIds::codeButton, screen)->timecount() < 60; }));
    EXPECT_EQ(api().last("user_mobile_code").query("type"), "4");
    driver().advance(61);
    EXPECT_FALSE(screen->isUpdateSecond);

    struct Case {
        const char* oldNumber;
        const char* newNumber;
        const char* code;
        const char* shown;
    } cases[] = {{"1380013800", "13900139000", "1234", "请填写你的原手机号码"},
                 {"23800138000", "13900139000", "1234", "请填写正确的原手机号码"},
                 {"13800138000", "1390013900", "1234", "请填写你的新手机号码"},
                 {"13800138000", "23900139000", "1234", "请填写正确的新手机号码"},
                 {"13800138000", "13900139000", "12", "请输入验证码"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        oldField->setText(c.oldNumber);
        newField->setText(c.newNumber);
        code->setText("");
        driver().type(code, c.code);
        EXPECT_TRUE(done->userInteractionEnabled);
        EXPECT_TRUE(done->isEnabled());
        EXPECT_TRUE(*done->backgroundColor() == UIColor_Hex::colorWithHex(0x2bc329));
        ASSERT_TRUE(driver().tap(done));
        EXPECT_TRUE(showsText(c.shown));
        driver().advance(3);
    }
    EXPECT_EQ(api().count("user_change_mobile"), 0u);
    code->setText("");
    driver().type(code, "1");
    driver().deleteBackward(code);
    EXPECT_FALSE(done->userInteractionEnabled);
    EXPECT_FALSE(done->isEnabled());

    // A forced logout reply (403) changes nothing; a success stores the number and pops later.
    driver().type(code, "123");
    api().onEnvelope("user_change_mobile", 403, "请重新登录");
    ASSERT_TRUE(driver().tap(done));
    ASSERT_TRUE(waitForRequest("user_change_mobile"));
    driver().advance(1);
    EXPECT_EQ(QMLoginUser::mobile(), "138****5678");
    EXPECT_TRUE(done->userInteractionEnabled);
    screenshot("account_change_bound_phone");
    api().onEnvelope("user_change_mobile", 1, "ok");
    ASSERT_TRUE(driver().tap(done));
    ASSERT_TRUE(waitFor([&] { return QMLoginUser::phone() == "13900139000"; }));
    const auto sent = api().last("user_change_mobile");
    EXPECT_EQ(sent.form("old_mobile"), "13800138000");
    EXPECT_EQ(sent.form("new_mobile"), "13900139000");
    EXPECT_EQ(sent.form("code"), "123");
    // The first three digits, "****" and the digits from the ninth on.
    EXPECT_EQ(QMLoginUser::mobile(), "139****000");
    EXPECT_TRUE(showsText("绑定成功"));
    driver().advance(0.4);
    EXPECT_EQ(top<ChangeBindPhoneViewController>(), screen);
    driver().advance(0.5);
    EXPECT_NE(top<ChangeBindPhoneViewController>(), screen);
}

// A typed number reads as typed: in the dark text colour, not in the grey of the hints.
TEST_F(AccountScreensTest, TheChangeScreensTypedNumbersAreDark) {
    logIn("1001");
    auto screen = push<ChangeBindPhoneViewController>();
    driver().advance(0.5);
    auto field = driver().find(QMChangePhoneIds::newPhoneField, screen);
    ASSERT_TRUE(field);
    driver().type(field, "13900139000");
    EXPECT_EQ(field->text(), "13900139000");
    EXPECT_EQ(field->textColor, QMStyleSheet::currentStyleSheet()->color_3);
    const CGRect text = field->convertRect(field->textRectForBounds(field->bounds()), nullptr);
    const auto ink = Screenshots::darkestIn(snapshot(), text.origin.x, CGRectGetMidY(text) - 6, 60, 12);
    EXPECT_TRUE(Screenshots::nearColour(ink, Screenshots::rgbOf(QMStyleSheet::currentStyleSheet()->color_3))) << std::hex << ink;
    screenshot("change_phone_typed");
}

TEST_F(AccountScreensTest, AfterAVoiceCodeCountdownTheChangeScreensCodeButtonTakesTapsAgain) {
    logIn("1001");
    auto screen = push<ChangeBindPhoneViewController>();
    driver().advance(0.5);
    auto codeButton = driver().find(QMChangePhoneIds::codeButton, screen);
    driver().type(driver().find(QMChangePhoneIds::newPhoneField, screen), "13900139000");
    ASSERT_TRUE(codeButton->userInteractionEnabled);

    // The call is asked for: the code button stands aside while the voice countdown runs.
    api().onEnvelope("user_mobile_code", 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMSpeechVerificationIds::link, screen)));
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("user_mobile_code"));
    EXPECT_EQ(api().last("user_mobile_code").param("c_type"), "1");
    EXPECT_EQ(api().last("user_mobile_code").param("type"), "4");
    ASSERT_TRUE(waitFor([&] { return !codeButton->userInteractionEnabled; }));
    EXPECT_EQ(codeButton->timelabel()->textColor(), UIColor_Hex::colorWithHex(0xcbcbcb));
    driver().tap(codeButton);
    driver().runUntilIdle();
    EXPECT_EQ(api().count("user_mobile_code"), 1u);

    // Once it has run out the button is back, green, and a tap asks for a text-message code.
    driver().advance(61);
    EXPECT_EQ(codeButton->timelabel()->text(), "获取验证码");
    EXPECT_EQ(codeButton->timelabel()->textColor(), UIColor_Hex::colorWithHex(0x2bc329));
    EXPECT_TRUE(codeButton->userInteractionEnabled);
    api().onEnvelope("user_mobile_code", 1, "sent");
    ASSERT_TRUE(driver().tap(codeButton));
    ASSERT_TRUE(waitForRequest("user_mobile_code", 2));
    EXPECT_FALSE(api().last("user_mobile_code").hasParam("c_type"));
    EXPECT_EQ(api().last("user_mobile_code").param("mobile"), "13900139000");
}

TEST_F(AccountScreensTest, TheCodeFieldLiftsTheTableOnlyOnASmallScreen) {
    for (CGFloat height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        window->setFrame({0, 0, 320, height});
        UIScreen::setMainScreenSize({320, height});
        auto screen = push<ChangeBindPhoneViewController>();
        driver().advance(0.5);
        auto table = driver().find(QMChangePhoneIds::form, screen);
        const CGFloat before = table->center().y;
        driver().type(driver().find(QMChangePhoneIds::codeField, screen), "1");
        driver().advance(1);
        EXPECT_EQ(table->center().y, height < 568 ? before - 50 : before);
        driver().find(QMChangePhoneIds::codeField, screen)->resignFirstResponder();
        driver().advance(1);
        EXPECT_EQ(table->center().y, before);
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
    UIScreen::resetForTests();
}

// --- bound phone ---

TEST_F(AccountScreensTest, TheBoundPhoneScreenOpensTheChangeOrTellsCampusStudentsNo) {
    logIn("1001");
    QMLoginUser::setMobile("138****5678");
    auto screen = push<PhoneDisbindingViewController>();
    screen->setTitle("手机号绑定");
    driver().advance(0.5);
    EXPECT_TRUE(showsText("已绑定手机号:\n138****5678"));
    screenshot("account_bound_phone");
    QMLoginUser::setCampus("一中");
    ASSERT_TRUE(driver().tap(driver().find(QMBoundPhoneIds::changeButton, screen)));
    driver().advance(0.5);
    EXPECT_TRUE(showsText("pelmo学员不能解除绑定手机号"));
    EXPECT_FALSE(top<ChangeBindPhoneViewController>());
    UIAlertView::visibleAlertViews().front()->buttonTapped(0);
    driver().advance(0.5);
    QMLoginUser::setCampus("");
    ASSERT_TRUE(driver().tap(driver().find(QMBoundPhoneIds::changeButton, screen)));
    driver().advance(1);
    EXPECT_TRUE(top<ChangeBindPhoneViewController>());
    // Coming back shows a number changed there.
    QMLoginUser::setMobile("139****9000");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_TRUE(showsText("已绑定手机号:\n139****9000"));
}
