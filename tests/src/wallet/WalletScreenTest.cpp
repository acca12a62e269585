// The wallet screen against the fake API server: the balance, bills by month in pages of ten,
// paying a pending recharge again through Alipay or WeChat Pay, the withdrawal-failure screen,
// failed loads and the balance raised at once by a recharge.
#include "platform/core/Json.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMWithdrawFailInfoViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ApiTest.h"

#include <vector>

namespace {

using App = VendorAppTestHandle::App;

Json page(long long time, int count, const std::string& prefix) {
    Json bills = Json::array();
    for (int i = 0; i < count; ++i)
        bills.push_back(billJson(prefix + std::to_string(i), time - i * 60, 5, 2, "已完成", "-1.00", "配音打赏"));
    return bills;
}

class WalletScreenTest : public WithPayApps<ScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        logIn();
        copyAppImages();
        api().onEnvelope(QMWalletEndpoints::myAccount, 1, "ok", {{"available", "12.5"}, {"withdraws", "0"}, {"with_account", ""}});
        api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok", twoMonths());
    }
    static Json twoMonths() {
        return Json::array({billJson("b1", kMarch20, 2, 1, "待付款", "50.00", "账户充值", "R-ALI"),
                            billJson("b2", kMarch5, 6, 2, "已完成", "-2.00", "打赏了配音《冰雪奇缘》里的精彩片段", ""),
                            billJson("b3", kFebruary14, 3, 3, "提现失败", "-20.00", "提现", ""),
                            billJson("b4", kFebruary3, 3, 1, "处理中", "-5.00", "提现", "")});
    }
    std::shared_ptr<QMMyWalletNewViewController> open() {
        auto screen = push<QMMyWalletNewViewController>();
        EXPECT_TRUE(runUntil([&] { return !shownLoading(screen) && !screen->sectionArray.empty(); }));
        driver().advance(0.5);
        return screen;
    }
    std::string balanceText(const std::shared_ptr<QMMyWalletNewViewController>& screen) {
        auto text = driver().find(QMMyWalletHeaderIds::balance, screen)->attributedText();
        return text ? text->string() : std::string();
    }
};

TEST_F(WalletScreenTest, BalanceAndBillsByMonth) {
    auto screen = open();
    EXPECT_EQ(balanceText(screen), "¥12.50");
    ASSERT_EQ(screen->sectionArray.size(), 2u);
    EXPECT_EQ(screen->sectionArray[0]->sectionTitle, "2017年3月");
    EXPECT_EQ(screen->sectionArray[1]->sectionTitle, "2017年2月");
    EXPECT_TRUE(driver().findText("2017年3月"));
    EXPECT_TRUE(driver().findText("03-05 09:07"));
    EXPECT_TRUE(driver().findText("+50.00"));
    EXPECT_TRUE(driver().findText("-2.00"));
    auto pending = std::static_pointer_cast<UILabel>(driver().findText("待付款"));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->textColor(), UIColor::redColor());
    EXPECT_EQ(api().last(QMWalletEndpoints::myBill).param("start"), "0");
    EXPECT_EQ(api().last(QMWalletEndpoints::myBill).param("rows"), "10");
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    // Row heights: the title measured at 149 points, plus 42.
    auto& table = *driver().find(QMMyWalletNewIds::table, screen);
    const CGFloat oneLine = *screen->tableViewHeightForRowAtIndexPath(table, NSIndexPath{0, 0});
    const CGFloat twoLines = *screen->tableViewHeightForRowAtIndexPath(table, NSIndexPath{0, 1});
    EXPECT_EQ(oneLine, screen->sectionArray[0]->billArray[0]->titleHeight + 42);
    EXPECT_GT(twoLines, oneLine);
    // Every line of a row, the failed withdrawal's reason too, ends inside the row.
    std::size_t reasons = 0;
    for (const auto& cell : driver().findAllOf<QMBillRecordTableViewCell>()) {
        auto reason = driver().find(QMBillRecordCellIds::reason, cell);
        reasons += reason->text().empty() ? 0 : 1;
        for (const auto& label : {driver().find(QMBillRecordCellIds::title, cell), driver().find(QMBillRecordCellIds::message, cell), reason})
            if (!label->text().empty()) { EXPECT_LE(CGRectGetMaxY(label->frame()), cell->contentView()->bounds().size.height) << label->text(); }
    }
    EXPECT_EQ(reasons, 1u);
    screenshot("wallet_screen");
}

TEST_F(WalletScreenTest, MonthSectionsFollowTheReplyOrder) {
    struct Case {
        const char* name;
        std::vector<long long> times;
        std::vector<std::string> titles;
        std::vector<std::size_t> rows;
    } cases[] = {
        {"March, February, March", {kMarch20, kFebruary14, kMarch5}, {"2017年3月", "2017年2月", "2017年3月"}, {1, 1, 1}},
        {"one month", {kMarch20, kMarch5, kMarch1}, {"2017年3月"}, {3}},
        {"two months", {kMarch5, kFebruary14, kFebruary3}, {"2017年3月", "2017年2月"}, {1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<QMBillSectionModel>> sections;
        std::vector<std::shared_ptr<QMBillRecordModel>> bills;
        for (auto t : c.times) {
            auto b = std::make_shared<QMBillRecordModel>();
            b->createTime = t;
            bills.push_back(b);
        }
        QMBillSectionModel::appendBillsByMonth(sections, bills, "MM-dd HH:mm");
        std::vector<std::string> titles;
        std::vector<std::size_t> rows;
        for (const auto& s : sections) {
            titles.push_back(s->sectionTitle);
            rows.push_back(s->billArray.size());
        }
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST_F(WalletScreenTest, PagesOfTenThenNineAndAPageContinuingTheLastMonth) {
    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok", page(kMarch20, 10, "a"));
    auto screen = open();
    EXPECT_NE(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);
    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok", page(kMarch5, 9, "b"));
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return screen->billsArray.size() == 19; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::myBill).param("start"), "10");
    EXPECT_EQ(screen->sectionArray.size(), 1u);   // still March: no new header
    EXPECT_EQ(screen->sectionArray[0]->billArray.size(), 19u);
    EXPECT_EQ(screen->refreshFooter->state(), RefreshFooterState::NoMoreData);

    // A refresh that fails keeps what is shown.
    api().fail(QMWalletEndpoints::myBill);
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(screen->billsArray.size(), 19u);
    driver().advance(2.5);
    api().clearFaults(path("funds_myBill"));
    api().onEnvelope(QMWalletEndpoints::myBill, 0, "账单维护中");
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return driver().findText("账单维护中") != nullptr; }));
    EXPECT_EQ(screen->billsArray.size(), 19u);
}

TEST_F(WalletScreenTest, TappingABillActsByItsStateAndType) {
    auto screen = open();
    // State 1, type 3: the failure screen without a reason; state 3, type 3: with the bill's.
    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok",
                     Json::array({billJson("w1", kMarch5, 3, 1, "处理中", "-5.00", "提现"),
                                  [] {
                                      Json b = billJson("w2", kMarch1, 3, 3, "提现失败", "-9.00", "提现");
                                      b["remark"] = "支付宝账户不存在";
                                      return b;
                                  }(),
                                  billJson("d1", kFebruary3, 2, 2, "已完成", "10.00", "充值")}));
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return screen->billsArray.size() == 3; }));
    driver().advance(0.5);
    screen->tableViewDidSelectRowAtIndexPath(*driver().find(QMMyWalletNewIds::table, screen), NSIndexPath{0, 0});
    driver().advance(0.5);
    auto info = top<QMWithdrawFailInfoViewController>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->failInfo(), "");
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return screen->billsArray.size() == 3 && top() == screen; }));
    driver().advance(0.5);
    screen->tableViewDidSelectRowAtIndexPath(*driver().find(QMMyWalletNewIds::table, screen), NSIndexPath{0, 1});
    driver().advance(0.5);
    info = top<QMWithdrawFailInfoViewController>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->failInfo(), "支付宝账户不存在");
    EXPECT_TRUE(driver().findText("支付宝账户不存在"));
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return screen->billsArray.size() == 3 && top() == screen; }));
    const auto orders = api().count(QMWalletEndpoints::payDeposit);
    screen->tableViewDidSelectRowAtIndexPath(*driver().find(QMMyWalletNewIds::table, screen), NSIndexPath{1, 0});
    driver().advance(1);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(api().count(QMWalletEndpoints::payDeposit), orders);
}

TEST_F(WalletScreenTest, APendingRechargeIsPaidAgainByItsOrdersService) {
    auto screen = open();
    const Json alipayOrder = {{"order_id", "R-ALI"}, {"amount", "50.00"}, {"alipay_pid", "2088"},
                              {"alipay_private_key", merchantKey().privateKeyBase64}};
    api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok", alipayOrder);

    // Cancelled: the bill stays as it was.
    VendorAppTestHandle::answerNext(App::Alipay, {{"resultStatus", "6001"}});
    ASSERT_TRUE(driver().tapText("账户充值"));
    ASSERT_TRUE(waitFor([&] { return driver().findText("支付已取消") != nullptr; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::payDeposit).param("out_order_id"), "R-ALI");
    auto bill = screen->sectionArray[0]->billArray[0];
    EXPECT_EQ(bill->state, 1);
    driver().advance(2.5);

    // Paid: state 2, the paid text, and the wallet asked again.
    const auto walletLoads = api().count(QMWalletEndpoints::myAccount);
    VendorAppTestHandle::answerNext(App::Alipay, {{"resultStatus", "9000"}});
    ASSERT_TRUE(driver().tapText("账户充值"));
    ASSERT_TRUE(waitFor([&] { return bill->state == 2; }));
    EXPECT_EQ(bill->remark, "支付成功");
    ASSERT_TRUE(waitFor([&] { return api().count(QMWalletEndpoints::myAccount) == walletLoads + 1; }));
    EXPECT_TRUE(driver().findText("支付成功"));

    // A WeChat Pay order goes to the WeChat Pay manager.
    api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok",
                     {{"order_id", "R-WX"}, {"wx_app_id", "wx"}, {"wx_mch_account", "19"}, {"prepay_id", "p-9"},
                      {"nonce_str", "n"}, {"timestamp", "1500000000"}, {"sign", "S"}});
    bill->state = 1;
    VendorAppTestHandle::answerNext(App::WeChat, {{"errCode", 0}});
    ASSERT_TRUE(driver().tapText("账户充值"));
    ASSERT_TRUE(waitFor([&] { return bill->state == 2; }));
    auto wx = VendorAppTestHandle::requests(App::WeChat);
    ASSERT_EQ(wx.size(), 1u);
    EXPECT_EQ(Json::parse(wx[0].payload)["prepayId"], "p-9");

    // Refused and failed orders.
    driver().advance(2.5);
    bill->state = 1;
    api().onEnvelope(QMWalletEndpoints::payDeposit, 0, "订单已关闭");
    ASSERT_TRUE(driver().tapText("账户充值"));
    ASSERT_TRUE(waitFor([&] { return driver().findText("订单已关闭") != nullptr; }));
    driver().advance(2.5);
    api().fail(QMWalletEndpoints::payDeposit);
    ASSERT_TRUE(driver().tapText("账户充值"));
    ASSERT_TRUE(waitFor([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(bill->state, 1);
}

TEST_F(WalletScreenTest, AFailedWalletLoadOffersARetry) {
    api().fail(QMWalletEndpoints::myAccount);
    auto screen = push<QMMyWalletNewViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoading(screen) && shownLoading(screen)->status == QMLoadingView::kStatusFailed; }));
    driver().advance(0.5);
    // The opening asks for the bills once; that request may still be on its way to the server.
    ASSERT_TRUE(waitForRequest("funds_myBill"));
    const auto bills = api().count(QMWalletEndpoints::myBill);
    EXPECT_EQ(bills, 1u);
    api().clearFaults(path("funds_myAccount"));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, shownLoading(screen))));
    ASSERT_TRUE(runUntil([&] { return !shownLoading(screen); }));
    ASSERT_TRUE(waitUntilQuiet());   // a request the retry sent has reached the server
    EXPECT_EQ(balanceText(screen), "¥12.50");
    EXPECT_EQ(api().count(QMWalletEndpoints::myBill), bills);   // the retry asks for the wallet only
}

TEST_F(WalletScreenTest, ARechargeRaisesTheBalanceAtOnce) {
    auto screen = open();
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    api().onEnvelope("funds_activity", 1, "ok", Json::array());
    ASSERT_TRUE(driver().tap(driver().find(QMMyWalletHeaderIds::chargeButton, screen)));
    driver().advance(0.5);
    auto recharge = top<QMRechargeViewController>();
    ASSERT_TRUE(recharge);
    ASSERT_TRUE(recharge->rechargeSuccessBlock);
    recharge->rechargeSuccessBlock(50);
    EXPECT_EQ(balanceText(screen), "¥62.50");
    // The single-precision sum would be 62.499998...; cents keep it exact for any amount.
    recharge->rechargeSuccessBlock(0.1);
    recharge->rechargeSuccessBlock(0.2);
    EXPECT_EQ(balanceText(screen), "¥62.80");
}

// A bill's title keeps 149 points up to a 375-point phone and takes the room a wider phone
// adds: "账户充值（微信支付）" wraps on the smaller phones and stays on one line at 414 points.
class WalletWidthTest : public ScreenWidthTest<WalletScreenTest> {};

TEST_P(WalletWidthTest, BillTitlesTakeTheRoomOfTheRow) {
    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok",
                     Json::array({billJson("w1", kMarch20, 2, 1, "待付款", "20.00", "账户充值（微信支付）", "R-WX"),
                                  billJson("w2", kMarch5, 2, 2, "已完成", "50.00", "账户充值", "")}));
    auto screen = open();
    auto& table = *driver().find(QMMyWalletNewIds::table, screen);
    const CGFloat wrapped = *screen->tableViewHeightForRowAtIndexPath(table, NSIndexPath{0, 0});
    const CGFloat oneLine = *screen->tableViewHeightForRowAtIndexPath(table, NSIndexPath{0, 1});
    if (screenWidth() > 375) EXPECT_EQ(wrapped, oneLine);
    else EXPECT_GT(wrapped, oneLine);
    std::size_t titles = 0;
    for (const auto& cell : driver().findAllOf<QMBillRecordTableViewCell>()) {
        ++titles;
        auto titleLabel = driver().find(QMBillRecordCellIds::title, cell);
        const CGRect title = titleLabel->frame();
        EXPECT_EQ(title.size.width, std::max<CGFloat>(149, screenWidth() - 226)) << titleLabel->text();
        // From 375 points on the title ends before the amount's column.
        if (screenWidth() >= 375) { EXPECT_LT(CGRectGetMaxX(title), CGRectGetMinX(driver().find(QMBillRecordCellIds::price, cell)->frame())); }
    }
    EXPECT_EQ(titles, 2u);
    screenshot("wallet_bill_titles_" + std::to_string(int(screenWidth())));
}

INSTANTIATE_TEST_SUITE_P(Widths, WalletWidthTest, kScreenWidths);

}  // namespace
