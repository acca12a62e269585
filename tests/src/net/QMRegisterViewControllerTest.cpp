// The registration and password-reset screen driven as a user would: the hints of bad input,
// what each request carries by mode, the SMS countdown on the clock with phone edits during it,
// its exclusion with the voice code, and the agreement page.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/account/QMAgreementDeclareViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMRegisterViewController.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/Screenshots.h"

#include <filesystem>

namespace {

bool registerEventSent(const std::string& name) {
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
        if (e.name == name) return true;
    return false;
}

class RegisterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    std::shared_ptr<QMRegisterViewController> open(bool reset) {
        auto screen = std::make_shared<QMRegisterViewController>();
        screen->setIsResetPassword(reset);
        pushScreen(screen);
        return screen;
    }
    // Types into a field, replacing what it held.
    void fill(const std::shared_ptr<UITextField>& field, const std::string& text) {
        driver().deleteBackward(field, field->text().size() + 1);
        driver().type(field, text);
    }
    void fillAll(const std::shared_ptr<QMRegisterViewController>&, const std::string& phone, const std::string& password,
                 const std::string& code) {
        fill(driver().findOne(QMRegisterIds::phoneField), phone);
        fill(driver().findOne(QMRegisterIds::passwordField), password);
        fill(driver().findOne(QMRegisterIds::codeField), code);
    }
    // The hint shown right now, then let it go.
    std::string takeHint() {
        std::string shown;
        for (const auto& t : driver().visibleTexts())
            if (t != "" && (t.find("请") != std::string::npos || t.find("密码") != std::string::npos ||
                            t.find("失败") != std::string::npos || t.find("成功") != std::string::npos ||
                            t.find("已发送") != std::string::npos || t.find("号码") != std::string::npos))
                shown = t;
        driver().advance(2.5);
        return shown;
    }
    // A part of the voice-code link under the code row.
    template <class V>
    std::shared_ptr<V> voice(const UIViewId<V>& id, CallSite where = CallSite::here()) {
        return driver().find(id, driver().findOne(QMRegisterIds::voiceCode, where), where);
    }
    std::string codeLabel(const std::shared_ptr<QMRegisterViewController>&) { return driver().findOne(QMRegisterIds::codeButtonLabel)->text(); }
};

// A filled field is told from an empty one at a glance: the hint in the placeholder grey, typed
// digits in the dark text colour.
TEST_F(RegisterTest, TypedTextDrawsDarkAndTheHintInThePlaceholderGrey) {
    auto css = QMStyleSheet::currentStyleSheet();
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open(false);
        for (const auto& id : {QMRegisterIds::phoneField, QMRegisterIds::codeField}) {
            SCOPED_TRACE(id.name);
            auto field = driver().findOne(id);
            ASSERT_TRUE(field);
            const CGRect text = field->convertRect(field->textRectForBounds(field->bounds()), nullptr);
            const auto ink = [&] { return Screenshots::darkestIn(snapshot(), text.origin.x, CGRectGetMidY(text) - 6, 60, 12); };
            EXPECT_TRUE(Screenshots::nearColour(ink(), 0xc7c7cd)) << std::hex << ink();
            fill(field, "13800138000");
            EXPECT_EQ(field->textColor, css->color_3);
            EXPECT_TRUE(Screenshots::nearColour(ink(), Screenshots::rgbOf(css->color_3))) << std::hex << ink();
            EXPECT_FALSE(Screenshots::nearColour(ink(), 0xc7c7cd)) << std::hex << ink();
        }
        screenshot(width == 375 ? "register_typed" : "register_typed_320");
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(RegisterTest, BadInputGetsItsHintAndNothingIsSent) {
    auto screen = open(false);
    EXPECT_EQ(screen->title(), "注册");
    EXPECT_FALSE(driver().findOne(QMRegisterIds::submitButton)->isEnabled());
    EXPECT_FALSE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    struct Case {
        const char* phone;
        const char* password;
        const char* code;
        const char* hint;
    };
    const std::vector<Case> cases = {
        {"1381234567", "abc123", "1234", "请输入正确的手机号"},            // ten characters
        {"23812345678", "abc123", "1234", "请填写正确的手机号码"},         // does not start with 1
        {"13812345678", "abc12", "1234", "密码不能少于6位"},
        {"13812345678", "abcdef", "1234", "密码需为6-16位字母和数字的组合"},   // letters only
        {"13812345678", "123456", "1234", "密码需为6-16位字母和数字的组合"},   // digits only
        {"13812345678", "abcdefgh123456789", "1234", "密码需为6-16位字母和数字的组合"},   // 17
        {"13812345678", "abc123", "  ", "请输入验证码"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone + std::string("/") + c.password);
        fillAll(screen, c.phone, c.password, c.code);
        if (driver().findOne(QMRegisterIds::submitButton)->isEnabled()) {
            ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::submitButton)));
        } else {
            // A blank code keeps the button off; the return key on the code field still checks.
            driver().pressReturn(driver().findOne(QMRegisterIds::codeField));
        }
        EXPECT_EQ(takeHint(), c.hint);
    }
    EXPECT_EQ(api().count(QMNetEndpoints::registerUser), 0u);

    // At 18 characters typing is refused, deleting works.
    fill(driver().findOne(QMRegisterIds::passwordField), "abcdefghi123456789");
    EXPECT_EQ(driver().type(driver().findOne(QMRegisterIds::passwordField), "x"), 0u);
    EXPECT_EQ(driver().findOne(QMRegisterIds::passwordField)->text().size(), 18u);
    EXPECT_EQ(driver().deleteBackward(driver().findOne(QMRegisterIds::passwordField)), 1u);
    EXPECT_EQ(driver().type(driver().findOne(QMRegisterIds::passwordField), "xy"), 1u);
}

TEST_F(RegisterTest, RegistrationSendsTheTrimmedFieldsAndTheLoginScreenShowsTheNumber) {
    auto screen = open(false);
    fillAll(screen, "  13812345678 ", " Abc123 ", " 4321 ");
    ASSERT_TRUE(driver().findOne(QMRegisterIds::submitButton)->isEnabled());

    // A refusal shows the server's message; a transport failure the failure text.
    api().onEnvelope(QMNetEndpoints::registerUser, 0, "验证码错误");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::submitButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("验证码错误") != nullptr; }));
    driver().advance(2.5);
    api().fail(QMNetEndpoints::registerUser, 500);
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::submitButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("注册失败，请重试") != nullptr; }));
    driver().advance(2.5);
    api().clearFaults(QMNetEndpoints::registerUser);
    EXPECT_FALSE(QMLoginUser::phone().has_value());

    api().onEnvelope(QMNetEndpoints::registerUser, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::submitButton)));
    ASSERT_TRUE(runUntil([&] { return !UIAlertView::visibleAlertViews().empty(); }));
    auto sent = api().last(QMNetEndpoints::registerUser);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form("mobile"), "13812345678");
    EXPECT_EQ(sent.form("password"), BVUtil::md5HexString("Abc123"));
    EXPECT_EQ(sent.form("code"), "4321");
    EXPECT_TRUE(sent.hasForm("devicetoken"));
    EXPECT_FALSE(sent.form("devicetoken").empty());
    Json device = Json::parse(sent.form("device_info"));
    EXPECT_TRUE(device.contains("idfa"));
    EXPECT_TRUE(device.contains("openudid"));
    EXPECT_FALSE(sent.hasForm("sign"));   // no common parameters, no signature
    EXPECT_TRUE(registerEventSent("register"));
    EXPECT_TRUE(registerEventSent("register_success"));
    EXPECT_EQ(QMLoginUser::phone(), "13812345678");
    auto alert = UIAlertView::visibleAlertViews().back();
    EXPECT_EQ(alert->message, "注册成功！该账号也可以在我们的其他应用中登录使用");
    ASSERT_TRUE(driver().tapText("我知道了"));
    driver().advance(0.5);
    EXPECT_NE(top(), screen);
    std::weak_ptr<QMRegisterViewController> gone = screen;
    screen.reset();
    driver().advance(1);
    EXPECT_TRUE(gone.expired());
}

TEST_F(RegisterTest, TheSmsCountdownRunsOnTheClockAndPhoneEditsDuringItKeepTheCount) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto screen = open(false);
    fill(driver().findOne(QMRegisterIds::phoneField), " 13812345678");
    EXPECT_TRUE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    EXPECT_EQ(driver().findOne(QMRegisterIds::codeButtonLabel)->textColor(), css->colorOfGreenButtonNormal);
    EXPECT_EQ(voice(QMSpeechVerificationIds::link)->textColor(), css->color_1);

    // A refused request makes the control usable again at once.
    api().onEnvelope(QMNetEndpoints::mobileCode, 0, "");
    api().hold(QMNetEndpoints::mobileCode);
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::codeButton)));
    ASSERT_TRUE(waitForRequest("user_mobile_code"));
    EXPECT_FALSE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    api().release(QMNetEndpoints::mobileCode);
    ASSERT_TRUE(runUntil([&] { return driver().findText("验证码发送失败，请重试") != nullptr; }));
    EXPECT_TRUE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    driver().advance(2.5);

    api().onEnvelope(QMNetEndpoints::mobileCode, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::codeButton)));
    ASSERT_TRUE(runUntil([&] { return codeLabel(screen) == "(60)重新获取"; }));
    auto sent = api().last(QMNetEndpoints::mobileCode);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.query("mobile"), "13812345678");
    EXPECT_EQ(sent.query("isreset"), "0");
    EXPECT_EQ(sent.query("type"), "1");
    EXPECT_FALSE(sent.hasQuery("c_type"));
    EXPECT_TRUE(registerEventSent("me_talent_icon_verify_verification"));
    EXPECT_FALSE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    EXPECT_EQ(voice(QMSpeechVerificationIds::link)->textColor(), css->color_7);
    EXPECT_TRUE(driver().findText("验证码已发送，请注意查收"));
    driver().advance(9);
    EXPECT_EQ(codeLabel(screen), "(51)重新获取");
    screenshot("register_counting_down");

    // A phone edit makes the control usable while the count goes on; a second request
    // starts again at 60.
    driver().deleteBackward(driver().findOne(QMRegisterIds::phoneField));
    driver().type(driver().findOne(QMRegisterIds::phoneField), "9");
    EXPECT_TRUE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    driver().advance(1);
    EXPECT_EQ(codeLabel(screen), "(50)重新获取");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::codeButton)));
    ASSERT_TRUE(waitForRequest("user_mobile_code", 3));
    ASSERT_TRUE(runUntil([&] { return codeLabel(screen) == "(60)重新获取"; }));
    driver().advance(59);
    EXPECT_EQ(codeLabel(screen), "(1)重新获取");
    driver().advance(1);
    EXPECT_EQ(codeLabel(screen), "获取验证码");
    EXPECT_TRUE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    EXPECT_EQ(voice(QMSpeechVerificationIds::link)->textColor(), css->color_1);
    driver().advance(5);
    EXPECT_EQ(codeLabel(screen), "获取验证码");

    // Emptying the phone disables both ways of asking.
    fill(driver().findOne(QMRegisterIds::phoneField), "");
    EXPECT_FALSE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    EXPECT_EQ(driver().findOne(QMRegisterIds::codeButtonLabel)->textColor(), css->colorOfGreenButtonDisabled);
    EXPECT_FALSE(voice(QMSpeechVerificationIds::link)->userInteractionEnabled);
}

TEST_F(RegisterTest, AVoiceCodeBlocksTheSmsCodeUntilItsCountdownEnds) {
    auto screen = open(false);
    fill(driver().findOne(QMRegisterIds::phoneField), "13812345678");
    api().onEnvelope(QMNetEndpoints::mobileCode, 1, "ok");

    // "取消" sends nothing.
    ASSERT_TRUE(driver().tap(voice(QMSpeechVerificationIds::link)));
    ASSERT_TRUE(driver().findText("我们将以电话的形式通知你要输入的验证码!"));
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(api().count(QMNetEndpoints::mobileCode), 0u);

    ASSERT_TRUE(driver().tap(voice(QMSpeechVerificationIds::link)));
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(runUntil([&] { return !voice(QMSpeechVerificationIds::countdown)->isHidden(); }));
    auto sent = api().last(QMNetEndpoints::mobileCode);
    EXPECT_EQ(sent.query("c_type"), "1");
    EXPECT_EQ(sent.query("mobile"), "13812345678");
    EXPECT_EQ(sent.query("type"), "1");
    EXPECT_TRUE(sent.hasQuery("sign"));   // the voice code goes with the common parameters
    EXPECT_TRUE(registerEventSent("click_speech_verification"));
    EXPECT_FALSE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    EXPECT_TRUE(voice(QMSpeechVerificationIds::prompt)->isHidden());
    EXPECT_TRUE(voice(QMSpeechVerificationIds::link)->isHidden());
    driver().advance(0);
    EXPECT_EQ(voice(QMSpeechVerificationIds::countdown)->text(), "(59)重新获取");
    screenshot("register_voice_code_counting");

    driver().advance(30);
    EXPECT_EQ(voice(QMSpeechVerificationIds::countdown)->text(), "(29)重新获取");
    EXPECT_FALSE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());
    driver().advance(29);
    EXPECT_TRUE(driver().findOne(QMRegisterIds::codeButton)->isEnabled());   // the voice countdown reported 0
    EXPECT_FALSE(voice(QMSpeechVerificationIds::prompt)->isHidden());
    EXPECT_FALSE(voice(QMSpeechVerificationIds::link)->isHidden());
    EXPECT_TRUE(voice(QMSpeechVerificationIds::countdown)->isHidden());
}

TEST_F(RegisterTest, ResetModeAsksWithItsTypeAndPopsOnSuccessWithoutTouchingTheStoredPair) {
    QMLoginUser::setPhone(Json("13900000000"));
    QMLoginUser::setuserLoginPassword("old1234");
    auto screen = open(true);
    EXPECT_EQ(screen->title(), "找回密码");
    EXPECT_TRUE(driver().findOne(QMRegisterIds::agreementButton)->isHidden());
    EXPECT_EQ(driver().findOne(QMRegisterIds::submitButton)->titleForState(UIControlStateNormal), "重置密码");
    fill(driver().findOne(QMRegisterIds::phoneField), "13812345678");
    api().onEnvelope(QMNetEndpoints::mobileCode, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::codeButton)));
    ASSERT_TRUE(waitForRequest("user_mobile_code"));
    EXPECT_EQ(api().last(QMNetEndpoints::mobileCode).query("isreset"), "1");
    EXPECT_EQ(api().last(QMNetEndpoints::mobileCode).query("type"), "3");
    driver().advance(3);
    fill(driver().findOne(QMRegisterIds::passwordField), "New123");
    fill(driver().findOne(QMRegisterIds::codeField), "5678");

    api().onEnvelope(QMNetEndpoints::resetPassword, 0, "");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::submitButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("密码重置失败，请重试") != nullptr; }));
    driver().advance(2.5);

    api().onEnvelope(QMNetEndpoints::resetPassword, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::codeField)));
    driver().pressReturn(driver().findOne(QMRegisterIds::codeField));   // the return key sends too
    ASSERT_TRUE(waitForRequest("user_reset_password", 2));
    ASSERT_TRUE(runUntil([&] { return top() != screen; }));
    auto sent = api().last(QMNetEndpoints::resetPassword);
    EXPECT_EQ(sent.form("mobile"), "13812345678");
    EXPECT_EQ(sent.form("newpassword"), BVUtil::md5HexString("New123"));
    EXPECT_EQ(sent.form("code"), "5678");
    EXPECT_EQ(QMLoginUser::phone(), "13900000000");
    EXPECT_EQ(QMLoginUser::userLoginPassword(), "old1234");
    std::weak_ptr<QMRegisterViewController> gone = screen;
    screen.reset();
    driver().advance(1);
    EXPECT_TRUE(gone.expired());
}

TEST_F(RegisterTest, TheAgreementLinkShowsTheInstallationAgreementAndCallersMayGiveTheirOwn) {
    auto screen = open(false);
    ASSERT_TRUE(driver().tap(driver().findOne(QMRegisterIds::agreementButton)));
    driver().advance(0.5);
    auto page = top<QMAgreementDeclareViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "用户服务协议");
    const auto text = driver().find(QMAgreementIds::text, page);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->text().empty());
    EXPECT_EQ(text->text(), QMAgreementDeclareViewController::installationAgreement());
    EXPECT_EQ(text->textAlignment, NSTextAlignment::Left);
    screenshot("agreement_page");
    // The text keeps 15 points clear of both sides: nothing darker than the page is drawn there.
    {
        auto shot = snapshot();
        const CGRect frame = text->convertRect(text->bounds(), nullptr);
        const double height = std::min<double>(frame.size.height, 300);
        const long dark = 0xC8C8C8;
        // (Below the bar's hairline.)
        auto inked = [&](double x, double width) { return Screenshots::darkestIn(shot, x, frame.origin.y + 2, width, height - 2) < dark; };
        EXPECT_FALSE(inked(frame.origin.x, 14));
        EXPECT_FALSE(inked(CGRectGetMaxX(frame) - 14, 14));
        EXPECT_TRUE(inked(frame.origin.x + 15, frame.size.width - 30));   // the text is there
    }

    auto rules = std::make_shared<QMAgreementDeclareViewController>();
    rules->titleString = "小组使用协议";
    rules->msg = "一、小组成员应友善交流。";
    pushScreen(rules);
    EXPECT_EQ(rules->title(), "小组使用协议");
    EXPECT_EQ(driver().find(QMAgreementIds::text, rules)->text(), "一、小组成员应友善交流。");
}

}  // namespace
