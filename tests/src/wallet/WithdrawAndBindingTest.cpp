// Withdrawing to the bound Alipay account (masking, the amount filter, the request and its
// outcomes) and binding or replacing that account with a code sent to it.
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"
#include "src/wallet/QMAlipayBindingViewController.h"
#include "src/wallet/QMModifyAlipayViewController.h"
#include "src/wallet/QMMyWalletViewController.h"
#include "src/wallet/QMWithdrawFailInfoViewController.h"
#include "src/wallet/QMWithdrawViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <functional>
#include <vector>

namespace {

class WithdrawTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        copyAppImages();
    }
    std::shared_ptr<QMWithdrawViewController> open(const std::string& account) {
        auto screen = std::make_shared<QMWithdrawViewController>();
        screen->setAlipayAccount(account);   // before loading: drawn once the view loads
        screen->withdrawSuccessBlock = [this](double amount) { heard.push_back(amount); };
        pushScreen(screen);
        driver().advance(0.5);
        return screen;
    }
    std::vector<double> heard;
};

TEST_F(WithdrawTest, AccountsAreMaskedAndTheAmountFilterLooksAtTheTextItHolds) {
    struct Mask {
        const char* account;
        const char* shown;
    } masks[] = {{"13812345678", "138****5678"}, {"ab@x.cn", "ab***@x.cn"}, {"abcdef@x.cn", "abcd***@x.cn"},
                 {"abcd@x.cn@y", "abcd***@x.cn"}, {"1234567", "123****"}, {"12345", "123****"}, {"ab", "ab****"}};
    for (const auto& m : masks) EXPECT_EQ(QMWithdrawViewController::makeHiddenAccountString(m.account), m.shown) << m.account;

    struct Edit {
        const char* now;
        const char* typed;
        bool allowed;
    } edits[] = {{"12.3", "4", true}, {"12.34", "5", false}, {"1.23", "4", false}, {".12", "3", true},
                 {"5.5", ".", false}, {"12.34", "", true},  {"5", ".", true},      {"", "7", true}};
    for (const auto& e : edits)
        EXPECT_EQ(QMWithdrawViewController::amountEditAllowed(e.now, e.typed), e.allowed) << e.now << " + " << e.typed;

    auto screen = open("");
    driver().type(driver().find(QMWithdrawIds::amountField, screen), "12.345");
    EXPECT_EQ(driver().find(QMWithdrawIds::amountField, screen)->text(), "12.34");
    driver().type(driver().find(QMWithdrawIds::amountField, screen), ".");
    EXPECT_EQ(driver().find(QMWithdrawIds::amountField, screen)->text(), "12.34");
    EXPECT_FALSE(driver().find(QMWithdrawIds::amountField, screen)->canPerformAction("paste:", nullptr));
}

TEST_F(WithdrawTest, WithAndWithoutAnAccount) {
    auto none = open("");
    EXPECT_EQ(none->title(), "提现");
    EXPECT_TRUE(driver().findText("尚未绑定支付宝账号"));
    EXPECT_TRUE(driver().findText("立即绑定"));
    EXPECT_TRUE(driver().findText("充值金额"));
    screenshot("withdraw_without_account");
    navigation()->popViewControllerAnimated(false);
    driver().advance(0.5);
    auto bound = open("t@larkwell.example.com");
    EXPECT_TRUE(driver().findText("支付宝账号：t***@larkwell.example.com"));
    EXPECT_TRUE(driver().findText("修改绑定"));
    driver().type(driver().find(QMWithdrawIds::amountField, bound), "35.5");
    screenshot("withdraw_with_account");
}

TEST_F(WithdrawTest, AnAcceptedWithdrawalTellsTheOpenerAndLeavesTwoSecondsLater) {
    api().onEnvelope(QMWalletEndpoints::withdraw, 1, "ok");
    auto screen = open("13812345678");
    // An empty field is sent as it is: the server decides.
    ASSERT_TRUE(driver().tap(driver().find(QMWithdrawIds::withdrawButton, screen)));
    ASSERT_TRUE(runUntil([&] { return api().count(QMWalletEndpoints::withdraw) == 1 && !screen->isWithdrawing(); }));
    EXPECT_TRUE(api().last(QMWalletEndpoints::withdraw).hasParam("amount"));
    EXPECT_EQ(api().last(QMWalletEndpoints::withdraw).param("amount"), "");
    ASSERT_EQ(heard.size(), 1u);
    driver().advance(2.5);
    EXPECT_NE(top(), screen);

    screen = open("13812345678");
    driver().type(driver().find(QMWithdrawIds::amountField, screen), "12.5");
    ASSERT_TRUE(driver().tap(driver().find(QMWithdrawIds::withdrawButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("提现申请已提交") != nullptr; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::withdraw).param("amount"), "12.5");
    EXPECT_EQ(heard.back(), 12.5);
    driver().advance(1.8);
    EXPECT_EQ(top(), screen);
    driver().advance(0.5);
    EXPECT_NE(top(), screen);
}

TEST_F(WithdrawTest, ARefusalOrAFailureKeepsTheAmountAndOneWithdrawalRunsAtATime) {
    auto screen = open("13812345678");
    driver().type(driver().find(QMWithdrawIds::amountField, screen), "50");
    api().onEnvelope(QMWalletEndpoints::withdraw, 0, "可提现金额不足");
    ASSERT_TRUE(driver().tap(driver().find(QMWithdrawIds::withdrawButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("可提现金额不足") != nullptr; }));
    driver().advance(2.5);
    api().fail(QMWalletEndpoints::withdraw);
    ASSERT_TRUE(driver().tap(driver().find(QMWithdrawIds::withdrawButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    driver().advance(2.5);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(driver().find(QMWithdrawIds::amountField, screen)->text(), "50");
    EXPECT_TRUE(heard.empty());

    // A second tap while the first withdrawal is on its way sends nothing more.
    api().clearFaults(QMWalletEndpoints::withdraw);
    api().onEnvelope(QMWalletEndpoints::withdraw, 1, "ok");
    api().hold(path("funds_withdraw_cash"));
    screen->withdrawButtonClickAction();
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("funds_withdraw_cash")) == 1; }));
    screen->withdrawButtonClickAction();
    driver().advance(1);
    EXPECT_EQ(api().waiting(path("funds_withdraw_cash")), 1u);
    api().release(path("funds_withdraw_cash"));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(api().count(QMWalletEndpoints::withdraw), 3u);
}

TEST_F(WithdrawTest, TheWalletLowersItsIncomeByTheWithdrawnAmount) {
    api().onEnvelope(QMWalletEndpoints::myWallet, 1, "ok",
                     {{"user_available", "5"}, {"tch_price", "3"}, {"tch_available", "100.00"}, {"with_account", "13812345678"}});
    api().onEnvelope(QMWalletEndpoints::withdraw, 1, "ok");
    QMLoginUser::setUserSchoolIdentity(1);
    auto wallet = push<QMMyWalletViewController>();
    ASSERT_TRUE(runUntil([&] { return driver().find(QMWalletIds::income, wallet)->text() == "100.00"; }));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(driver().find(QMWalletIds::withdrawalButton, wallet)));
    driver().advance(0.5);
    auto withdraw = top<QMWithdrawViewController>();
    ASSERT_TRUE(withdraw);
    driver().type(driver().find(QMWithdrawIds::amountField, withdraw), "12.5");
    ASSERT_TRUE(driver().tap(driver().find(QMWithdrawIds::withdrawButton, withdraw)));
    ASSERT_TRUE(runUntil([&] { return driver().find(QMWalletIds::income, wallet)->text() == "87.50"; }));
    driver().advance(2.5);
    EXPECT_EQ(top(), wallet);
}

TEST_F(WithdrawTest, TheFailureScreenShowsTheReasonInRed) {
    auto info = std::make_shared<QMWithdrawFailInfoViewController>();
    info->setFailInfo("支付宝账户姓名与实名认证不一致，金额已退回钱包，请修改绑定的账户后重新提现");
    pushScreen(info);
    driver().advance(0.5);
    EXPECT_EQ(info->title(), "提现失败，金额已退回钱包");
    EXPECT_EQ(driver().find(QMWithdrawFailInfoIds::info, info)->frame().origin.y, 57);
    EXPECT_GT(driver().find(QMWithdrawFailInfoIds::info, info)->frame().size.height, 40);   // two lines at 344 points
    screenshot("withdraw_fail_info");
}

// --- binding

class BindingTest : public WithdrawTest {
protected:
    std::shared_ptr<QMAlipayBindingViewController> openBinding(const std::string& oldAccount = "", const std::string& oldCode = "") {
        auto screen = std::make_shared<QMAlipayBindingViewController>();
        screen->oldAlipayAccount = oldAccount;
        screen->oldAuthCode = oldCode;
        pushScreen(screen);
        driver().advance(0.5);
        return screen;
    }
    std::string sendTitle(const std::shared_ptr<QMAlipayBindingViewController>& s) {
        return driver().find(QMAlipayBindingIds::sendCodeButton, s)->titleForState(UIControlStateNormal).value_or("");
    }
};

TEST_F(BindingTest, FieldRules) {
    auto screen = openBinding();
    EXPECT_EQ(screen->title(), "绑定支付宝");
    EXPECT_FALSE(driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled());
    EXPECT_FALSE(driver().find(QMAlipayBindingIds::submitButton, screen)->isEnabled());
    auto account = driver().find(QMAlipayBindingIds::accountField, screen);
    auto code = driver().find(QMAlipayBindingIds::codeField, screen);
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* account;
        const char* code;
        bool send;
        bool submit;
    };
    const std::vector<Step> steps = {
        {"an account", [&] { driver().type(account, "138"); }, "138", "", true, false},
        {"five code characters", [&] { driver().type(code, "12345"); }, "138", "12345", true, false},
        {"the sixth", [&] { driver().type(code, "6"); }, "138", "123456", true, true},
        {"a seventh is refused", [&] { driver().type(code, "7"); }, "138", "123456", true, true},
        {"deleting a code character", [&] { driver().deleteBackward(code); }, "138", "12345", true, false},
        {"six again", [&] { driver().type(code, "9"); }, "138", "123459", true, true},
        {"clearing the account", [&] { driver().deleteBackward(account, 3); }, "", "123459", false, false},
        {"typing it again", [&] { driver().type(account, "1"); }, "1", "123459", true, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(account->text(), s.account) << s.name;
        EXPECT_EQ(code->text(), s.code) << s.name;
        EXPECT_EQ(driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled(), s.send) << s.name;
        EXPECT_EQ(driver().find(QMAlipayBindingIds::submitButton, screen)->isEnabled(), s.submit) << s.name;
    }
    EXPECT_EQ(account->tag, 1);
    EXPECT_EQ(code->tag, 2);
    EXPECT_FALSE(code->canPerformAction("paste:", nullptr));
}

TEST_F(BindingTest, TheCodeCountdownRunsOnTheClockAndSendsNothingMeanwhile) {
    api().onEnvelope(QMWalletEndpoints::sendCode, 1, "ok");
    for (const auto& kind : {std::pair<const char*, const char*>{"t@larkwell.example.com", "验证码已发送到您的邮箱"},
                             {"13812345678", "验证码已发送到您的手机"}}) {
        const std::string account = kind.first, hint = kind.second;
        SCOPED_TRACE(account);
        auto screen = openBinding();
        // Nothing goes without an account.
        screen->authCodeSendButtonClickAction();
        driver().advance(0.5);
        EXPECT_EQ(api().count(QMWalletEndpoints::sendCode), 0u);
        driver().type(driver().find(QMAlipayBindingIds::accountField, screen), account);
        ASSERT_TRUE(driver().tap(driver().find(QMAlipayBindingIds::sendCodeButton, screen)));
        ASSERT_TRUE(runUntil([&] { return driver().findText(hint) != nullptr; }));
        EXPECT_EQ(api().last(QMWalletEndpoints::sendCode).param("with_account"), account);
        EXPECT_FALSE(api().last(QMWalletEndpoints::sendCode).hasParam("c_type"));
        driver().advance(0.01);   // the first tick comes at once
        std::vector<std::string> titles{sendTitle(screen)};
        for (int second = 1; second <= 60; ++second) {
            driver().advance(1);
            titles.push_back(sendTitle(screen));
            if (second == 5) {
                driver().type(driver().find(QMAlipayBindingIds::codeField, screen), "4821");
                screenshot("binding_countdown");
                screen->authCodeSendButtonClickAction();   // during the countdown: nothing
            }
            // The voice link waits for the count to reach 0, at the tick that shows 1.
            if (second == 58) { EXPECT_FALSE(driver().find(QMSpeechVerificationIds::link, driver().find(QMAlipayBindingIds::voiceCode, screen))->userInteractionEnabled); }
            if (second == 59) { EXPECT_FALSE(driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled()); }
        }
        EXPECT_EQ(titles.front(), "60秒后重发");
        EXPECT_EQ(titles[59], "1秒后重发");
        EXPECT_EQ(titles[60], "获取验证码");
        EXPECT_TRUE(driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled());
        EXPECT_TRUE(driver().find(QMSpeechVerificationIds::link, driver().find(QMAlipayBindingIds::voiceCode, screen))->userInteractionEnabled);
        EXPECT_EQ(api().count(QMWalletEndpoints::sendCode), 1u);
        navigation()->popViewControllerAnimated(false);
        driver().advance(0.5);
        api().clearLog();
    }
}

TEST_F(BindingTest, TheVoiceCodeLinkHoldsTheSendButtonUntilItsCountdownEnds) {
    api().onEnvelope(QMWalletEndpoints::sendCode, 1, "ok");
    auto screen = openBinding();
    // Without an account the link refuses with its own message.
    ASSERT_TRUE(driver().tap(driver().find(QMSpeechVerificationIds::link, driver().find(QMAlipayBindingIds::voiceCode, screen))));
    ASSERT_TRUE(runUntil([&] { return driver().findText("请填写正确的支付宝账号!") != nullptr; }));
    driver().advance(2.5);
    driver().type(driver().find(QMAlipayBindingIds::accountField, screen), "13812345678");
    ASSERT_TRUE(driver().tap(driver().find(QMSpeechVerificationIds::link, driver().find(QMAlipayBindingIds::voiceCode, screen))));
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->buttonTapped(alerts[0]->firstOtherButtonIndex());
    ASSERT_TRUE(runUntil([&] { return api().count(QMWalletEndpoints::sendCode) == 1 && !driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled(); }));
    auto sent = api().last(QMWalletEndpoints::sendCode);
    EXPECT_EQ(sent.param("with_account"), "13812345678");
    EXPECT_EQ(sent.param("c_type"), "1");
    driver().advance(58);
    EXPECT_FALSE(driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled());
    driver().advance(2);
    EXPECT_TRUE(driver().find(QMAlipayBindingIds::sendCodeButton, screen)->isEnabled());
    EXPECT_EQ(sendTitle(screen), "获取验证码");
}

TEST_F(BindingTest, TheBindingsParameters) {
    api().onEnvelope(QMWalletEndpoints::addAccount, 0, "验证码错误");
    struct Case {
        const char* name;
        const char* oldAccount;
        const char* oldCode;
        bool withOld;
    } cases[] = {{"a first binding", "", "", false},
                 {"a change", "13800000000", "654321", true},
                 {"a change with an empty old code", "13800000000", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openBinding(c.oldAccount, c.oldCode);
        driver().type(driver().find(QMAlipayBindingIds::accountField, screen), "new@larkwell.example.com");
        driver().type(driver().find(QMAlipayBindingIds::codeField, screen), "123456");
        ASSERT_TRUE(driver().tap(driver().find(QMAlipayBindingIds::submitButton, screen)));
        ASSERT_TRUE(runUntil([&] { return driver().findText("验证码错误") != nullptr; }));
        auto sent = api().last(QMWalletEndpoints::addAccount);
        EXPECT_EQ(sent.param("with_account"), "new@larkwell.example.com");
        EXPECT_EQ(sent.param("code"), "123456");
        EXPECT_EQ(sent.hasParam("old_with_account"), c.withOld);
        EXPECT_EQ(sent.hasParam("old_code"), c.withOld);
        if (c.withOld) {
            EXPECT_EQ(sent.param("old_with_account"), "13800000000");
            EXPECT_EQ(sent.param("old_code"), "654321");
        }
        // A refusal keeps the fields.
        EXPECT_EQ(driver().find(QMAlipayBindingIds::accountField, screen)->text(), "new@larkwell.example.com");
        EXPECT_EQ(driver().find(QMAlipayBindingIds::codeField, screen)->text(), "123456");
        driver().advance(2.5);
        EXPECT_EQ(top(), screen);
        navigation()->popViewControllerAnimated(false);
        driver().advance(0.5);
    }
    api().fail(QMWalletEndpoints::addAccount);
    auto screen = openBinding();
    driver().type(driver().find(QMAlipayBindingIds::accountField, screen), "13812345678");
    driver().type(driver().find(QMAlipayBindingIds::codeField, screen), "123456");
    ASSERT_TRUE(driver().tap(driver().find(QMAlipayBindingIds::submitButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(driver().find(QMAlipayBindingIds::codeField, screen)->text(), "123456");
}

// A change: withdrawal, change screen, binding; every withdrawal screen in the stack shows the
// new account, and 2 s later the stack returns to the one nearest the root.
TEST_F(BindingTest, ABindingUpdatesEveryWithdrawalScreenAndReturnsToTheFirst) {
    api().onEnvelope(QMWalletEndpoints::sendCode, 1, "ok");
    api().onEnvelope(QMWalletEndpoints::checkOldAccount, 1, "ok");
    api().onEnvelope(QMWalletEndpoints::addAccount, 1, "ok");
    auto first = open("13800000000");
    auto second = open("13800000000");
    ASSERT_TRUE(driver().tapText("修改绑定"));
    driver().advance(0.5);
    auto modify = top<QMModifyAlipayViewController>();
    ASSERT_TRUE(modify);
    driver().type(driver().find(QMModifyAlipayIds::codeField, modify), "654321");
    modify->nextItemAction();
    ASSERT_TRUE(runUntil([&] {
        driver().advance(0.1);
        return top<QMAlipayBindingViewController>() != nullptr;
    }));
    auto binding = top<QMAlipayBindingViewController>();
    EXPECT_EQ(binding->title(), "修改绑定");
    driver().type(driver().find(QMAlipayBindingIds::accountField, binding), "new@larkwell.example.com");
    driver().type(driver().find(QMAlipayBindingIds::codeField, binding), "111111");
    ASSERT_TRUE(driver().tap(driver().find(QMAlipayBindingIds::submitButton, binding)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("绑定成功") != nullptr; }));
    auto sent = api().last(QMWalletEndpoints::addAccount);
    EXPECT_EQ(sent.param("old_with_account"), "13800000000");
    EXPECT_EQ(sent.param("old_code"), "654321");
    EXPECT_EQ(first->alipayAccount(), "new@larkwell.example.com");
    EXPECT_EQ(second->alipayAccount(), "new@larkwell.example.com");
    driver().advance(1.8);
    EXPECT_EQ(top(), binding);
    driver().advance(0.6);
    EXPECT_EQ(top(), first);
    EXPECT_TRUE(driver().findText("支付宝账号：new***@larkwell.example.com"));
    EXPECT_EQ(driver().find(QMWithdrawIds::changeBindingButton, first)->titleForState(UIControlStateNormal), "修改绑定");

    // A first binding from a screen without an account.
    auto none = open("");
    ASSERT_TRUE(driver().tapText("立即绑定"));
    driver().advance(0.5);
    auto firstBinding = top<QMAlipayBindingViewController>();
    ASSERT_TRUE(firstBinding);
    driver().type(driver().find(QMAlipayBindingIds::accountField, firstBinding), "13912345678");
    driver().type(driver().find(QMAlipayBindingIds::codeField, firstBinding), "222222");
    ASSERT_TRUE(driver().tap(driver().find(QMAlipayBindingIds::submitButton, firstBinding)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("绑定成功") != nullptr; }));
    EXPECT_FALSE(api().last(QMWalletEndpoints::addAccount).hasParam("old_code"));
    driver().advance(2.5);
    EXPECT_EQ(top(), first);   // the withdrawal screen nearest the root
    EXPECT_EQ(none->alipayAccount(), "13912345678");
    EXPECT_EQ(first->alipayAccount(), "13912345678");
}

}  // namespace
