// The pay sheet (rows by channel bits, what each row pays) and the payment method rows.
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "src/albums/QMPurchaseCells.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMPayActionSheet.h"
#include "src/wallet/QMPaymentCells.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ApiTest.h"

#include <algorithm>
#include <vector>

namespace {

using App = VendorAppTestHandle::App;

class PaySheetTest : public WithPayApps<ScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        logIn();
        Log::setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok",
                         {{"order_id", "R1"}, {"alipay_pid", "2088"}, {"alipay_private_key", merchantKey().privateKeyBase64}});
        api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok",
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
    // The sheet shown over the screen and one of its rows tapped.
    bool tapRow(const std::shared_ptr<QMPayActionSheet>& sheet, const std::string& title) {
        sheet->showInView(top()->view());
        driver().runUntilIdle();
        const bool tapped = driver().tapText(title);
        driver().runUntilIdle();
        return tapped && !sheet->isVisible();
    }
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
    ASSERT_TRUE(tapRow(sheet, "支付宝支付"));
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "order 1", "alipay 9000"}));
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("amount"), "12.5");
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("act_id"), "7");

    // The WeChat row and unknown types pay nothing.
    heard.clear();
    ASSERT_TRUE(tapRow(sheet, "微信支付"));
    EXPECT_TRUE(logged("wechat is not available now"));
    auto odd = QMPayActionSheet::create(1, 5, 1, std::nullopt, std::string("R2"));
    ASSERT_TRUE(tapRow(odd, "支付宝支付"));
    EXPECT_TRUE(logged("no this type"));
    ASSERT_TRUE(tapRow(sheet, "取消"));
    driver().advance(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(api().count(QMWalletEndpoints::deposit), 1u);
    EXPECT_EQ(api().count(QMWalletEndpoints::payDeposit), 0u);
}

TEST_F(PaySheetTest, AnOrderIsPaidByItsIdAnEmptyIdRunsNothingMissingCallbacksAreHarmless) {
    int runs = 0;
    auto empty = QMPayActionSheet::create(1, 1, 0, std::nullopt, std::string(""));
    empty->setupQueryOrderBlock([&] { ++runs; }, nullptr, nullptr);
    ASSERT_TRUE(tapRow(empty, "支付宝支付"));
    EXPECT_TRUE(logged("order is nil"));
    EXPECT_EQ(runs, 0);

    auto bare = QMPayActionSheet::create(1, 1, 0, std::nullopt, std::string("R2"));
    ASSERT_TRUE(tapRow(bare, "支付宝支付"));   // no callbacks at all
    ASSERT_TRUE(waitFor([&] { return VendorAppTestHandle::requests(App::Alipay).size() == 1; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::payDeposit).param("out_order_id"), "R2");
    driver().advance(1);
}

class PaymentCellsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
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

// A purchase page as the strategy and album pages build it: WeChat Pay, Alipay and the balance
// (usable only while it covers the price), one method chosen, the first shown alone until the
// footer is tapped.
class PurchasePage : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    double price = 5;
    double balance = 0;
    bool showAll = false;
    long chosen = -1;   // the cells' stored kind: 0 WeChat Pay, 1 Alipay, 2 balance
    std::vector<std::shared_ptr<QMPaymentTableViewCell>> rows;
    std::shared_ptr<QMOtherPayMethodView> footer;
    std::shared_ptr<UITableView> table;

    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
        table->setDataSourceAndDelegate(self<PurchasePage>());
        view()->addSubview(table);
        for (long kind : {0L, 1L, 2L}) {
            auto cell = std::make_shared<QMPaymentTableViewCell>(UITableViewCellStyle::Default,
                                                                 kQMPaymentTableViewCellIdentifier);
            cell->balance = balance;
            cell->setType(kind);
            if (kind == 2) cell->setTitle("使用余额", 0, true, balance, balance >= price);
            std::weak_ptr<PurchasePage> weak = self<PurchasePage>();
            cell->selectTypeBlock = [weak](long type, bool selected) {
                auto page = weak.lock();
                if (!page || !selected) return;
                page->chosen = type;
                for (auto& other : page->rows)
                    if (other->type != type) other->setButtonSelectStatus(false);
            };
            rows.push_back(cell);
        }
        footer = std::make_shared<QMOtherPayMethodView>(kQMOtherPayMethodViewIdentifier);
        std::weak_ptr<PurchasePage> weak = self<PurchasePage>();
        footer->setShowMoreBlock([weak] {
            if (auto page = weak.lock()) {
                page->showAll = true;
                page->table->reloadData();
            }
        });
    }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return showAll ? 3 : 1; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return rows[std::size_t(ip.row)];
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 55; }
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView&, NSInteger) override {
        return showAll ? 0.01 : 44;
    }
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView&, NSInteger) override {
        return showAll ? nullptr : footer;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& ip) override {
        tableView.deselectRowAtIndexPath(ip, false);
        auto& cell = rows[std::size_t(ip.row)];
        if (cell->selectButton->isEnabled()) cell->selectAction();
    }
};

TEST_F(PaymentCellsTest, APurchasePageChoosesOneMethodAndTheFooterRevealsTheOthers) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        double balance;
        bool balanceUsable;
        const char* shot;
    } cases[] = {{3.456, false, "wallet_purchase_methods_short_balance"}, {12, true, "wallet_purchase_methods"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        auto page = std::make_shared<PurchasePage>();
        page->balance = c.balance;
        pushScreen(page);
        driver().advance(0.5);
        EXPECT_TRUE(driver().findText("微信支付"));
        EXPECT_FALSE(driver().findText("支付宝支付"));
        // The text lets touches through to the footer's tappable area under it.
        ASSERT_TRUE(driver().findText("其他支付方式"));
        ASSERT_TRUE(driver().tap(page->footer->mainView));
        driver().advance(0.5);
        EXPECT_FALSE(driver().findText("其他支付方式"));
        auto& wechat = page->rows[0];
        auto& alipay = page->rows[1];
        auto& balance = page->rows[2];
        EXPECT_TRUE(driver().findText(c.balance == 12 ? "12.00元" : "3.46元"));
        EXPECT_EQ(balance->balanceLabel->textColor(), c.balanceUsable ? css->color_1 : css->color_7);
        EXPECT_EQ(balance->titleLabel->textColor(), c.balanceUsable ? css->color_3 : css->color_7);

        // A tap on the mark, then a tap on the row's title: each time one method is chosen.
        driver().tap(wechat->selectButton);
        EXPECT_EQ(page->chosen, 0);
        ASSERT_TRUE(driver().tapText("支付宝支付"));
        EXPECT_EQ(page->chosen, 1);
        EXPECT_FALSE(wechat->selectedStatus());
        EXPECT_TRUE(alipay->selectedStatus());
        // A second tap on the chosen row keeps it.
        driver().tap(alipay->selectButton);
        EXPECT_TRUE(alipay->selectedStatus());

        driver().tap(balance->selectButton);
        ASSERT_TRUE(driver().tapText("使用余额"));
        EXPECT_EQ(balance->selectedStatus(), c.balanceUsable);
        EXPECT_EQ(alipay->selectedStatus(), !c.balanceUsable);
        EXPECT_EQ(page->chosen, c.balanceUsable ? 2 : 1);
        screenshot(c.shot);
        expectReleasedAfterPop(page);
    }
}

// The reward pages' rows: balance, Alipay, WeChat Pay with the balance in the first row's info
// line; the page wires the marks itself.
TEST_F(PaymentCellsTest, RewardRowsPlaceTheirPartsAndLeaveTheMarksToTheirPage) {
    struct Method {
        const char* icon;
        const char* title;
    } methods[] = {{"dubbing_icon_balance", "余额"}, {"dubbing_icon_zhifubao", "支付宝"}, {"dubbing_icon_weixin", "微信"}};
    auto controller = std::make_shared<UIViewController>();
    controller->view()->setBackgroundColor(UIColor::whiteColor());
    std::vector<std::shared_ptr<QMPaymentCell>> rows;
    std::vector<int> taps(3, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        auto cell = std::make_shared<QMPaymentCell>(UITableViewCellStyle::Default, "reward");
        driver().find(QMPaymentCellIds::icon, cell)->setImage(UIImage::imageNamed(methods[i].icon));
        driver().find(QMPaymentCellIds::title, cell)->setText(methods[i].title);
        auto info = driver().find(QMPaymentCellIds::info, cell);
        info->setText("余额：3.46元");
        info->setHidden(i != 0);
        driver().find(QMPaymentCellIds::mark, cell)->addAction(
            [this, &rows, &taps, i] {
                ++taps[i];
                for (std::size_t j = 0; j < rows.size(); ++j) driver().find(QMPaymentCellIds::mark, rows[j])->setSelected(j == i);
            },
            UIControlEventTouchUpInside);
        cell->setFrame(CGRectMake(0, 100 + 60 * CGFloat(i), 375, 60));
        controller->view()->addSubview(cell);
        rows.push_back(cell);
    }
    pushScreen(controller);
    driver().advance(0.5);

    const auto& first = rows[0];
    EXPECT_EQ(driver().find(QMPaymentCellIds::icon, first)->frame(), CGRectMake(20, 19, 22, 22));
    // The title's centre 5 points above the row's, the info line 5 points under a 17-point
    // title; both at least as tall as their text, so nothing is cut.
    const CGRect title = driver().find(QMPaymentCellIds::title, first)->frame(), info = driver().find(QMPaymentCellIds::info, first)->frame();
    EXPECT_EQ(title.origin.x, 57);
    EXPECT_EQ(title.size.width, 140);
    EXPECT_EQ(CGRectGetMidY(title), 25);
    EXPECT_GE(title.size.height, std::max<CGFloat>(17, driver().find(QMPaymentCellIds::title, first)->font()->lineHeight()));
    EXPECT_EQ(info.origin.x, 57);
    EXPECT_EQ(info.origin.y, 38.5);
    EXPECT_EQ(info.size.width, 100);
    EXPECT_GE(info.size.height, std::max<CGFloat>(12, driver().find(QMPaymentCellIds::info, first)->font()->lineHeight()));
    EXPECT_EQ(driver().find(QMPaymentCellIds::mark, first)->frame(), CGRectMake(330, 17.5, 25, 25));
    EXPECT_EQ(driver().find(QMPaymentCellIds::mark, first)->backgroundImageForState(UIControlStateNormal)->name(), "待选");
    EXPECT_EQ(driver().find(QMPaymentCellIds::mark, first)->backgroundImageForState(UIControlStateSelected)->name(), "common_btn_checkbox_sel");
    EXPECT_TRUE(driver().findText("余额：3.46元"));
    EXPECT_FALSE(rows[0]->isSelected());

    // The cell adds no action of its own: only the page's runs, and a tap on the title does nothing.
    EXPECT_EQ(driver().find(QMPaymentCellIds::mark, first)->actionCount(), 1u);
    ASSERT_TRUE(driver().tap(driver().find(QMPaymentCellIds::mark, rows[1])));
    EXPECT_EQ(taps, (std::vector<int>{0, 1, 0}));
    driver().tapText("微信");
    EXPECT_EQ(taps, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(driver().find(QMPaymentCellIds::mark, rows[1])->isSelected());
    screenshot("wallet_reward_rows");
}

}  // namespace
