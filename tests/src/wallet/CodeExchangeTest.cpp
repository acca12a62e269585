// Redeeming a code: when the button may be used, and what a redeemed or refused code leaves.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "src/wallet/QMCodeExchangeViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

class CodeExchangeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        screen = push<QMCodeExchangeViewController>();
    }
    std::shared_ptr<QMCodeExchangeViewController> screen;
};

TEST_F(CodeExchangeTest, TheButtonWaitsForACode) {
    auto field = driver().find(QMCodeExchangeIds::codeField, screen);
    auto button = driver().find(QMCodeExchangeIds::exchangeButton, screen);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool enabled;
    };
    const std::vector<Step> steps = {
        {"on entry", [] {}, false},
        {"typing", [&] { driver().type(field, "AB"); }, true},
        {"deleting one", [&] { driver().deleteBackward(field); }, true},
        {"deleting the last", [&] { driver().deleteBackward(field); }, false},
        {"pasting", [&] { field->insertText("VIP-2024"); }, true},
        {"deleting a selection of all", [&] {
             field->setSelectedRange(NSRange{0, 8});
             field->deleteBackward();
         }, false},
        {"typing again", [&] { driver().type(field, "Z"); }, true},
        {"the clear button", [&] { field->clearButtonTapped(); }, false},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(button->isEnabled(), s.enabled) << s.name;
    }
    EXPECT_EQ(field->text(), "");
}

TEST_F(CodeExchangeTest, ARedeemedCodeEmptiesTheFieldARefusedOneStays) {
    api().onEnvelope(QMWalletEndpoints::codeDeposit, 1, "ok");
    driver().type(driver().find(QMCodeExchangeIds::codeField, screen), "VIP-2024");
    ASSERT_TRUE(driver().tap(driver().find(QMCodeExchangeIds::exchangeButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("兑换成功") != nullptr; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::codeDeposit).param("coupon_code"), "VIP-2024");
    EXPECT_EQ(driver().find(QMCodeExchangeIds::codeField, screen)->text(), "");
    EXPECT_FALSE(driver().find(QMCodeExchangeIds::exchangeButton, screen)->isEnabled());
    screenshot("wallet_redeem_code");
    driver().advance(2.5);

    api().onEnvelope(QMWalletEndpoints::codeDeposit, 0, "兑换码已使用");
    driver().type(driver().find(QMCodeExchangeIds::codeField, screen), "USED-1");
    ASSERT_TRUE(driver().tap(driver().find(QMCodeExchangeIds::exchangeButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("兑换码已使用") != nullptr; }));
    EXPECT_EQ(driver().find(QMCodeExchangeIds::codeField, screen)->text(), "USED-1");
    driver().advance(2.5);

    api().fail(QMWalletEndpoints::codeDeposit);
    ASSERT_TRUE(driver().tap(driver().find(QMCodeExchangeIds::exchangeButton, screen)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(driver().find(QMCodeExchangeIds::codeField, screen)->text(), "USED-1");
}

}  // namespace
