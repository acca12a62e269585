// The pay sheet (rows by channel bits, what each row pays) and the payment method rows.
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMPayActionSheet.h"
#include "src/wallet/QMPaymentCells.h"
#include "src/wallet/QMRechargeOrderModel.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ApiTest.h"

#include <vector>

namespace {

using App = VendorAppTestHandle::App;

class PaySheetTest : public WithPayApps<ApiScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        logIn();
        Log::setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        api().onEnvelope("funds_deposit", 1, "ok",
                         {{"order_id", "R1"}, {"alipay_pid", "2088"}, {"alipay_private_key", merchantKey().privateKeyBase64}});
        api().onEnvelope("funds_payDeposit", 1, "ok",
                         {{"order_id", "R2"}, {"amount", "8.00"}, {"alipay_pid", "2088"},
                          {"alipay_private_key", merchantKey().privateKeyBase64}});
    }
    void TearDown() override {
        Log::setSink(nullptr);
        WithPayApps::TearDown();
    }
    bool logged(const std::string& text) const {
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
};

TEST_F(PaySheetTest, RowsFollowTheChannelBits) {
    struct Case {
        unsigned long channel;
        std::vector<std::string> rows;
    } cases[] = {{3, {"取消", "支付宝支付", "微信支付"}}, {1, {"取消", "支付宝支付"}}, {2, {"取消", "微信支付"}}};
    for (const auto& c : cases) {
        auto sheet = QMPayActionSheet::create(c.channel, 0, 10, std::nullopt, std::nullopt);
        std::vector<std::string> rows;
        for (NSInteger i = 0; i < sheet->numberOfButtons(); ++i) rows.push_back(sheet->buttonTitleAtIndex(i));
        EXPECT_EQ(rows, c.rows) << c.channel;
        EXPECT_EQ(sheet->title, "继续支付");
        EXPECT_EQ(sheet->cancelButtonIndex, 0);
    }
    auto sheet = QMPayActionSheet::create(3, 0, 10, std::nullopt, std::nullopt);
    EXPECT_EQ(sheet->getChannelWithButtonIndex(1), 1u);
    EXPECT_EQ(sheet->getChannelWithButtonIndex(2), 2u);
    auto wechatOnly = QMPayActionSheet::create(2, 0, 10, std::nullopt, std::nullopt);
    EXPECT_EQ(wechatOnly->getChannelWithButtonIndex(1), 2u);
    sheet->showInView(top()->view());
    driver().advance(0.5);
    screenshot("wallet_pay_sheet");
    sheet->dismissWithClickedButtonIndex(0, false);
}

TEST_F(PaySheetTest, AnAlipayRowPaysTheAmountOrTheOrderOtherRowsPayNothing) {
    std::vector<std::string> heard;
    auto sheet = QMPayActionSheet::create(3, 0, 12.5, std::string("7"), std::nullopt);
    sheet->setupQueryOrderBlock([&] { heard.push_back("start"); },
                                [&](long status, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel>) {
                                    heard.push_back("order " + std::to_string(status));
                                },
                                nullptr);
    sheet->setupAlipayCallback([&](long code) { heard.push_back("alipay " + std::to_string(code)); }, nullptr);
    sheet->actionSheetClickedButtonAtIndex(*sheet, 1);
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "order 1", "alipay 9000"}));
    EXPECT_EQ(api().last("funds_deposit").param("amount"), "12.5");
    EXPECT_EQ(api().last("funds_deposit").param("act_id"), "7");

    // The WeChat row and unknown types pay nothing.
    heard.clear();
    sheet->actionSheetClickedButtonAtIndex(*sheet, 2);
    EXPECT_TRUE(logged("wechat is not available now"));
    auto odd = QMPayActionSheet::create(1, 5, 1, std::nullopt, std::string("R2"));
    odd->actionSheetClickedButtonAtIndex(*odd, 1);
    EXPECT_TRUE(logged("no this type"));
    sheet->actionSheetClickedButtonAtIndex(*sheet, 0);
    driver().advance(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(api().count("funds_deposit"), 1u);
    EXPECT_EQ(api().count("funds_payDeposit"), 0u);
}

TEST_F(PaySheetTest, AnOrderIsPaidByItsIdAnEmptyIdRunsNothingMissingCallbacksAreHarmless) {
    int runs = 0;
    auto empty = QMPayActionSheet::create(1, 1, 0, std::nullopt, std::string(""));
    empty->setupQueryOrderBlock([&] { ++runs; }, nullptr, nullptr);
    empty->actionSheetClickedButtonAtIndex(*empty, 1);
    EXPECT_TRUE(logged("order is nil"));
    EXPECT_EQ(runs, 0);

    auto bare = QMPayActionSheet::create(1, 1, 0, std::nullopt, std::string("R2"));
    bare->actionSheetClickedButtonAtIndex(*bare, 1);   // no callbacks at all
    ASSERT_TRUE(waitFor([&] { return VendorAppTestHandle::requests(App::Alipay).size() == 1; }));
    EXPECT_EQ(api().last("funds_payDeposit").param("out_order_id"), "R2");
    driver().advance(1);
}

class PaymentCellsTest : public ApiScreenTest {
protected:
    void SetUp() override {
        ApiScreenTest::SetUp();
        copyAppImages();
    }
};

TEST_F(PaymentCellsTest, TheCheckMarkTheStoredTypeAndTheBalance) {
    auto cell = std::make_shared<QMPaymentTableViewCell>(UITableViewCellStyle::Default, kQMPaymentTableViewCellIdentifier);
    std::vector<std::pair<long, bool>> told;
    cell->selectTypeBlock = [&](long type, bool selected) { told.emplace_back(type, selected); };
    cell->setTitle("支付宝支付", 1, false, 0, true);   // configured as Alipay: the stored type stays 0
    cell->selectAction();
    EXPECT_TRUE(cell->selectedStatus());
    cell->selectAction();   // selected and canDeselect NO: nothing
    EXPECT_TRUE(cell->selectedStatus());
    cell->canDeselect = true;
    cell->selectAction();
    EXPECT_FALSE(cell->selectedStatus());
    EXPECT_EQ(told, (std::vector<std::pair<long, bool>>{{0, true}, {0, false}}));
    cell->setButtonSelectStatus(true);
    EXPECT_EQ(told.size(), 2u);   // set by the owner: nobody is told

    auto css = QMStyleSheet::currentStyleSheet();
    auto balance = std::make_shared<QMPaymentTableViewCell>(UITableViewCellStyle::Default, kQMPaymentTableViewCellIdentifier);
    balance->setTitle("使用余额", 0, true, 3.456, false);
    EXPECT_EQ(balance->balanceLabel->text(), "3.46元");
    EXPECT_FALSE(balance->balanceLabel->isHidden());
    EXPECT_EQ(balance->balanceLabel->textColor(), css->color_7);
    EXPECT_FALSE(balance->selectButton->isEnabled());
    balance->setTitle("使用余额", 9, true, 3.456, true);   // an unknown kind keeps the icon
    EXPECT_EQ(balance->typeImageView->image()->name(), "dubbing_icon_balance");
    balance->balance = 12;
    balance->setType(2);
    EXPECT_EQ(balance->titleLabel->text(), "余额支付");
    EXPECT_EQ(balance->balanceLabel->text(), "12.00元");
    EXPECT_EQ(QMPaymentTableViewCell::balanceText(0.125), "0.13元");

    auto top = std::make_shared<QMPaymentTopTableViewCell>(UITableViewCellStyle::Default, "top");
    top->setTitle("攻略", 12);
    EXPECT_EQ(top->priceLabel->text(), "￥12.00元");

    // Enabled and disabled rows, drawn.
    auto host = std::make_shared<UIView>(CGRectMake(0, 80, 375, 180));
    host->setBackgroundColor(UIColor::whiteColor());
    auto row = [&](const char* title, long kind, bool needBalance, double value, bool enable, bool selected, CGFloat y) {
        auto c = std::make_shared<QMPaymentTableViewCell>(UITableViewCellStyle::Default, kQMPaymentTableViewCellIdentifier);
        c->setTitle(title, kind, needBalance, value, enable);
        c->setButtonSelectStatus(selected);
        c->setFrame(CGRectMake(0, y, 375, 60));
        host->addSubview(c);
    };
    row("微信支付", 2, false, 0, true, true, 0);
    row("支付宝支付", 1, false, 0, true, false, 60);
    row("使用余额", 0, true, 3.456, false, false, 120);
    auto controller = std::make_shared<UIViewController>();
    controller->view()->addSubview(host);
    pushScreen(controller);
    driver().advance(0.5);
    screenshot("wallet_payment_cells");
}

}  // namespace
