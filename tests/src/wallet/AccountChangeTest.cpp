// Changing the bound withdrawal account: the code sent to the bound account with its countdown
// and voice-call fallback, the code rules, and the binding screen opened by an accepted code.
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMCommonViewControllerIds.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/wallet/QMAlipayBindingViewController.h"
#include "src/wallet/QMModifyAlipayViewController.h"
#include "src/wallet/QMWithdrawViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <vector>

namespace {

class AccountChangeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        api().onEnvelope(QMWalletEndpoints::sendCode, 1, "ok");
    }
    std::shared_ptr<QMModifyAlipayViewController> open(const std::string& account) {
        auto screen = std::make_shared<QMModifyAlipayViewController>();
        screen->exsitAlipayAccount = account;
        pushScreen(screen);
        driver().advance(0.5);
        return screen;
    }
    bool sendCode(const std::shared_ptr<QMModifyAlipayViewController>& screen) {
        const auto before = api().count(QMWalletEndpoints::sendCode);
        if (!driver().tap(driver().find(QMModifyAlipayIds::sendCodeButton, screen))) return false;
        return runUntil([&] { return api().count(QMWalletEndpoints::sendCode) == before + 1 && driver().findAll(QMCommonViewControllerIds::busyHUD, screen->view()).empty(); });
    }
    std::string title(const std::shared_ptr<QMModifyAlipayViewController>& screen) {
        return driver().find(QMModifyAlipayIds::sendCodeButton, screen)->titleForState(UIControlStateNormal).value_or("");
    }
};

TEST_F(AccountChangeTest, TheSentHintNamesTheAccountsKind) {
    for (auto [account, hint] : {std::pair<const char*, const char*>{"t@larkwell.example.com", "验证码已发送到您的邮箱"},
                                 {"13812345678", "验证码已发送到您的手机"}}) {
        auto screen = open(account);
        EXPECT_TRUE(driver().findText(std::string("已绑定支付宝") + account));
        ASSERT_TRUE(sendCode(screen));
        EXPECT_TRUE(driver().findText(hint)) << account;
        EXPECT_EQ(api().last(QMWalletEndpoints::sendCode).param("with_account"), account);
        driver().advance(2.5);
        navigation()->popViewControllerAnimated(false);
        driver().advance(0.5);
    }
}

TEST_F(AccountChangeTest, TheCountdownRunsSixtyDownToOneAndTheVoiceCallComesAfterIt) {
    auto screen = open("13812345678");
    EXPECT_FALSE(driver().find(QMModifyAlipayIds::voiceCode, screen)->isCounting());
    ASSERT_TRUE(sendCode(screen));
    std::vector<std::string> titles;
    bool voiceReadyBefore60 = false;
    driver().advance(0.01);
    titles.push_back(title(screen));   // the first tick comes at once
    for (int tick = 2; tick <= 61; ++tick) {
        driver().advance(1);
        titles.push_back(title(screen));
        if (tick == 5) {
            driver().type(driver().find(QMModifyAlipayIds::codeField, screen), "4821");
            screenshot("wallet_account_change_countdown");
        }
        if (tick < 60 && driver().find(QMSpeechVerificationIds::link, driver().find(QMModifyAlipayIds::voiceCode, screen))->userInteractionEnabled) voiceReadyBefore60 = true;
        if (tick == 60) {
            EXPECT_FALSE(driver().find(QMModifyAlipayIds::sendCodeButton, screen)->isEnabled());
            EXPECT_TRUE(driver().find(QMSpeechVerificationIds::link, driver().find(QMModifyAlipayIds::voiceCode, screen))->userInteractionEnabled);   // the voice fallback from the 60th tick
        }
    }
    EXPECT_EQ(titles.front(), "60秒后重发");
    EXPECT_EQ(titles[58], "2秒后重发");
    EXPECT_EQ(titles[59], "1秒后重发");
    EXPECT_EQ(titles[60], "获取验证码");
    EXPECT_TRUE(driver().find(QMModifyAlipayIds::sendCodeButton, screen)->isEnabled());
    EXPECT_FALSE(voiceReadyBefore60);
}

TEST_F(AccountChangeTest, AVoiceCallKeepsTheButtonOffUntilItsOwnCountdownEnds) {
    auto screen = open("13812345678");
    ASSERT_TRUE(sendCode(screen));
    driver().advance(61);
    ASSERT_TRUE(driver().find(QMModifyAlipayIds::sendCodeButton, screen)->isEnabled());
    ASSERT_TRUE(driver().tap(driver().find(QMSpeechVerificationIds::link, driver().find(QMModifyAlipayIds::voiceCode, screen))));
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->buttonTapped(alerts[0]->firstOtherButtonIndex());
    ASSERT_TRUE(runUntil([&] { return api().last(QMWalletEndpoints::sendCode).param("c_type") == "1"; }));
    ASSERT_TRUE(runUntil([&] { return !driver().find(QMModifyAlipayIds::sendCodeButton, screen)->isEnabled(); }));
    driver().advance(58);
    EXPECT_FALSE(driver().find(QMModifyAlipayIds::sendCodeButton, screen)->isEnabled());
    driver().advance(2);
    EXPECT_TRUE(driver().find(QMModifyAlipayIds::sendCodeButton, screen)->isEnabled());
    EXPECT_EQ(title(screen), "获取验证码");
}

TEST_F(AccountChangeTest, CodeRules) {
    auto screen = open("13812345678");
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* text;
        bool next;
    };
    auto field = driver().find(QMModifyAlipayIds::codeField, screen);
    const std::vector<Step> steps = {
        {"five characters", [&] { driver().type(field, "12345"); }, "12345", false},
        {"the sixth", [&] { driver().type(field, "6"); }, "123456", true},
        {"a seventh is refused", [&] { driver().type(field, "7"); }, "123456", true},
        {"deleting one", [&] { driver().deleteBackward(field); }, "12345", false},
        {"typing again", [&] { driver().type(field, "9"); }, "123459", true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(field->text(), s.text) << s.name;
        EXPECT_EQ(screen->nextStepItem->enabled, s.next) << s.name;
    }
    EXPECT_FALSE(field->canPerformAction("paste:", nullptr));
}

TEST_F(AccountChangeTest, AnEmptyCodeSendsNothingAnAcceptedOneOpensTheBinding) {
    auto screen = open("13812345678");
    screen->nextItemAction();
    driver().advance(1);
    EXPECT_EQ(api().count(QMWalletEndpoints::checkOldAccount), 0u);

    api().onEnvelope(QMWalletEndpoints::checkOldAccount, 0, "验证码错误");
    driver().type(driver().find(QMModifyAlipayIds::codeField, screen), "111111");
    screen->nextItemAction();
    ASSERT_TRUE(runUntil([&] { return driver().findText("验证码错误") != nullptr; }));
    EXPECT_EQ(top(), screen);
    driver().advance(2.5);

    api().onEnvelope(QMWalletEndpoints::checkOldAccount, 1, "ok");
    screen->nextItemAction();
    ASSERT_TRUE(runUntil([&] {
        driver().advance(0.1);
        return top<QMAlipayBindingViewController>() != nullptr;
    }));
    auto sent = api().last(QMWalletEndpoints::checkOldAccount);
    EXPECT_EQ(sent.param("old_with_account"), "13812345678");
    EXPECT_EQ(sent.param("old_code"), "111111");
    auto binding = top<QMAlipayBindingViewController>();
    EXPECT_EQ(binding->oldAlipayAccount, "13812345678");
    EXPECT_EQ(binding->oldAuthCode, "111111");
    EXPECT_EQ(binding->title(), "修改绑定");
}

TEST_F(AccountChangeTest, TheWithdrawScreenMasksTheAccountAndOpensTheRightScreen) {
    struct Case {
        const char* account;
        const char* shown;
    } cases[] = {{"13812345678", "138****5678"},
                 {"ab@x.cn", "ab***@x.cn"},
                 {"abcdef@x.cn", "abcd***@x.cn"},
                 {"12345", "123****"}};
    for (const auto& c : cases) EXPECT_EQ(QMWithdrawViewController::makeHiddenAccountString(c.account), c.shown);

    auto withdraw = std::make_shared<QMWithdrawViewController>();
    pushScreen(withdraw);
    driver().advance(0.5);
    EXPECT_TRUE(driver().findText("尚未绑定支付宝账号"));
    ASSERT_TRUE(driver().tapText("立即绑定"));
    driver().advance(0.5);
    ASSERT_TRUE(top<QMAlipayBindingViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().advance(0.5);
    withdraw->setAlipayAccount("13812345678");
    ASSERT_TRUE(driver().tapText("修改绑定"));
    driver().advance(0.5);
    auto modify = top<QMModifyAlipayViewController>();
    ASSERT_TRUE(modify);
    EXPECT_EQ(modify->exsitAlipayAccount, "13812345678");
}

}  // namespace
