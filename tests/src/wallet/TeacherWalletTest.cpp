// The older wallet for learners and teachers, its bills screen and the teacher's price change,
// against the fake API server.
#include "platform/core/Json.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/wallet/QMChangePriceViewController.h"
#include "src/wallet/QMMyBillViewController.h"
#include "src/wallet/QMMyWalletViewController.h"
#include "src/wallet/QMRechargeCollectionViewCell.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMWithdrawFailInfoViewController.h"
#include "src/wallet/QMWithdrawViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/HeardRoutes.h"

#include <map>
#include <vector>

namespace {

using App = VendorAppTestHandle::App;

class TeacherWalletTest : public WithPayApps<ScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        logIn();
        copyAppImages();
        api().onEnvelope(QMWalletEndpoints::myWallet, 1, "ok",
                         {{"user_available", "5.5"}, {"tch_price", "3"}, {"tch_available", "35"}, {"with_account", "13812345678"}});
    }
    std::shared_ptr<QMMyWalletViewController> openWallet(bool teacher) {
        QMLoginUser::setUserSchoolIdentity(teacher ? 1 : 0);
        auto screen = push<QMMyWalletViewController>();
        EXPECT_TRUE(runUntil([&] { return !shownLoading(screen); }));
        driver().advance(0.5);
        return screen;
    }
    std::vector<std::shared_ptr<QMRechargeCollectionViewCell>> priceCells(const std::shared_ptr<QMChangePriceViewController>& s) {
        std::vector<std::shared_ptr<QMRechargeCollectionViewCell>> out;
        for (const auto& c : driver().find(QMChangePriceIds::prices, s)->visibleCells()) out.push_back(std::static_pointer_cast<QMRechargeCollectionViewCell>(c));
        return out;
    }
};

TEST_F(TeacherWalletTest, LearnersSeeTheBalanceTeachersAlsoIncomeAndPrice) {
    auto learner = openWallet(false);
    EXPECT_EQ(driver().find(QMWalletIds::balance, learner)->text(), "5.5");
    EXPECT_TRUE(driver().find(QMWalletIds::incomeBox, learner)->isHidden());
    EXPECT_TRUE(driver().find(QMWalletIds::priceBox, learner)->isHidden());
    navigation()->popViewControllerAnimated(false);
    driver().advance(0.5);

    auto teacher = openWallet(true);
    EXPECT_FALSE(driver().find(QMWalletIds::incomeBox, teacher)->isHidden());
    EXPECT_FALSE(driver().find(QMWalletIds::priceBox, teacher)->isHidden());
    EXPECT_EQ(driver().find(QMWalletIds::income, teacher)->text(), "35");
    EXPECT_EQ(driver().find(QMWalletIds::price, teacher)->text(), "3元/分钟");
    screenshot("wallet_older_teacher");

    // 5.5 + 20 and 35 - 10, in cents.
    QMLoginUser::setType("1");
    ASSERT_TRUE(driver().tap(driver().find(QMWalletIds::rechargeButton, teacher)));
    driver().advance(0.5);
    auto recharge = top<QMRechargeViewController>();
    ASSERT_TRUE(recharge);
    recharge->rechargeSuccessBlock(20);
    EXPECT_EQ(driver().find(QMWalletIds::balance, teacher)->text(), "25.50");
    navigation()->popToViewController(teacher, false);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(driver().find(QMWalletIds::withdrawalButton, teacher)));
    driver().advance(0.5);
    auto withdraw = top<QMWithdrawViewController>();
    ASSERT_TRUE(withdraw);
    EXPECT_TRUE(driver().findText("支付宝账号：138****5678"));
    withdraw->withdrawSuccessBlock(10);
    EXPECT_EQ(driver().find(QMWalletIds::income, teacher)->text(), "25.00");
    navigation()->popToViewController(teacher, false);
    driver().advance(0.5);

    // The price screen starts from the price shown; a change to 3 shows 3.00 and the suffix.
    api().onEnvelope("voiceTeacher_priceList", 1, "ok", {{"price", "3"}, {"price_list", Json::array({"1", "3", "5"})}});
    ASSERT_TRUE(driver().tap(driver().find(QMWalletIds::changePriceButton, teacher)));
    driver().advance(0.5);
    auto change = top<QMChangePriceViewController>();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->currentPrice, "3");
    ASSERT_TRUE(change->changePriceSuccessBlock);
    change->changePriceSuccessBlock(3);
    EXPECT_EQ(driver().find(QMWalletIds::price, teacher)->text(), "3.00元/分钟");
}

TEST_F(TeacherWalletTest, RechargeWaitsForABoundPhone) {
    QMLoginUser::setType("2");
    auto binding = HeardPhoneBinding::install();
    auto screen = openWallet(false);
    ASSERT_TRUE(driver().tap(driver().find(QMWalletIds::rechargeButton, screen)));
    driver().advance(0.5);
    ASSERT_TRUE(driver().findText("亲，绑定手机号才能充值哦！"));
    ASSERT_TRUE(driver().tapText("暂不充值"));
    driver().advance(0.5);
    EXPECT_EQ(top(), screen);
    ASSERT_TRUE(driver().tap(driver().find(QMWalletIds::rechargeButton, screen)));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("立即绑定"));
    driver().advance(0.5);
    EXPECT_EQ(top(), binding->screen);
    EXPECT_EQ(binding->screen->title(), "绑定手机号码");
    EXPECT_EQ(binding->askedUnderBar, true);
    ASSERT_TRUE(binding->bound);
    navigation()->popViewControllerAnimated(false);
    binding->bound();   // the phone is bound: on to the recharge screen
    driver().advance(0.5);
    EXPECT_TRUE(top<QMRechargeViewController>());
}

TEST_F(TeacherWalletTest, AFailedWalletLoadShowsTheFailedState) {
    api().fail(QMWalletEndpoints::myWallet);
    auto screen = push<QMMyWalletViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoading(screen) && shownLoading(screen)->status == QMLoadingView::kStatusFailed; }));
    api().clearFaults(path("funds_mywallet"));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, shownLoading(screen))));
    ASSERT_TRUE(runUntil([&] { return !shownLoading(screen); }));
    EXPECT_EQ(driver().find(QMWalletIds::balance, screen)->text(), "5.5");
}

TEST_F(TeacherWalletTest, TheBillsScreenPaysAnOpenRechargeInItsOwnCoding) {
    api().onEnvelope(QMWalletEndpoints::billRecord, 1, "ok",
                     Json::array({billJson("o1", kMarch5, 1, 0, "待付款", "30.00", "账户充值", "R-OLD"),
                                  billJson("o2", kMarch1, 2, 0, "处理中", "-5.00", "提现"),
                                  billJson("o3", kFebruary14, 2, 1, "待付款", "8.00", "账户充值", "R-NEW")}));
    auto screen = push<QMMyBillViewController>();
    ASSERT_TRUE(runUntil([&] { return !shownLoading(screen) && screen->billsArray.size() == 3; }));
    driver().advance(0.5);
    EXPECT_TRUE(driver().findText("3-05 09:07"));
    EXPECT_EQ(api().last(QMWalletEndpoints::billRecord).method, "POST");
    screenshot("wallet_bills");
    // In this coding 1 is a recharge and 2 a withdrawal: their icons, never a person's head.
    auto table = driver().find(QMMyBillIds::table, screen);
    const std::vector<std::pair<NSIndexPath, std::string>> icons = {
        {NSIndexPath{0, 0}, "wallet_ico_recharge"}, {NSIndexPath{0, 1}, "wallet_ico_withdraw"}, {NSIndexPath{1, 0}, "wallet_ico_withdraw"}};
    for (const auto& [at, icon] : icons) {
        auto cell = table->cellForRowAtIndexPath(at);
        ASSERT_TRUE(cell) << icon;
        EXPECT_EQ(driver().find(QMBillRecordCellIds::icon, cell)->image()->name(), icon);
    }
    EXPECT_EQ(QMBillRecordTableViewCell::iconNameForOlderType(5), "wallet_ico_reward");
    EXPECT_EQ(QMBillRecordTableViewCell::iconNameForOlderType(7), "dubbing_icon_buying");

    api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok",
                     {{"order_id", "R-OLD"}, {"amount", "30.00"}, {"alipay_pid", "2088"},
                      {"alipay_private_key", merchantKey().privateKeyBase64}});
    VendorAppTestHandle::answerNext(App::Alipay, {{"resultStatus", "9000"}});
    ASSERT_TRUE(tapTableRow(driver().find(QMMyBillIds::table, screen), NSIndexPath{0, 0}));
    auto bill = screen->sectionArray[0]->billArray[0];
    ASSERT_TRUE(waitFor([&] { return bill->state == 1; }));
    EXPECT_EQ(bill->remark, "支付成功");
    const auto orders = api().count(QMWalletEndpoints::payDeposit);
    ASSERT_TRUE(tapTableRow(driver().find(QMMyBillIds::table, screen), NSIndexPath{0, 0}));   // now state 1: nothing
    driver().advance(1);
    EXPECT_EQ(api().count(QMWalletEndpoints::payDeposit), orders);

    // State 1, type 2 (the newer coding's pending recharge) does nothing here.
    ASSERT_TRUE(tapTableRow(driver().find(QMMyBillIds::table, screen), NSIndexPath{1, 0}));
    driver().advance(1);
    EXPECT_EQ(api().count(QMWalletEndpoints::payDeposit), orders);
    // State 0, type 2 opens the failure screen without a reason.
    ASSERT_TRUE(tapTableRow(driver().find(QMMyBillIds::table, screen), NSIndexPath{0, 1}));
    driver().advance(0.5);
    ASSERT_TRUE(top<QMWithdrawFailInfoViewController>());
    EXPECT_EQ(top<QMWithdrawFailInfoViewController>()->failInfo(), "");
}

TEST_F(TeacherWalletTest, TheBillsScreensFailures) {
    api().fail(QMWalletEndpoints::billRecord);
    auto screen = push<QMMyBillViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoading(screen) && shownLoading(screen)->status == QMLoadingView::kStatusFailed; }));
    api().clearFaults(path("funds_billRecord"));
    api().onEnvelope(QMWalletEndpoints::billRecord, 1, "ok", Json::array({billJson("o1", kMarch5, 1, 0, "待付款", "30.00", "账户充值")}));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, shownLoading(screen))));
    ASSERT_TRUE(waitFor([&] { return screen->billsArray.size() == 1; }));
    api().fail(QMWalletEndpoints::billRecord);
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(screen->billsArray.size(), 1u);
    EXPECT_FALSE(shownLoading(screen));
}

TEST_F(TeacherWalletTest, PriceGridsAndTheCommit) {
    struct Case {
        std::size_t count;
        CGFloat height;
    } cases[] = {{7, 190}, {3, 90}, {0, 40}};
    for (const auto& c : cases) EXPECT_EQ(QMChangePriceViewController::gridHeightForItemCount(c.count), c.height) << c.count;

    api().onEnvelope("voiceTeacher_priceList", 1, "ok",
                     {{"price", "10"}, {"price_list", Json::array({"5", "10.00", "15", "20", "25", "30", "40"})}});
    std::vector<double> told;
    auto below = std::make_shared<UIViewController>();
    pushScreen(below);
    auto screen = std::make_shared<QMChangePriceViewController>();
    screen->currentPrice = "8";
    screen->changePriceSuccessBlock = [&](double price) { told.push_back(price); };
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return !shownLoading(screen); }));
    driver().advance(0.5);
    EXPECT_EQ(screen->collectionHeightConstraint, 190);
    EXPECT_EQ(screen->currentPrice, "10");
    std::vector<std::string> marked;
    for (const auto& cell : priceCells(screen))
        if (cell->buttonSelected) marked.push_back(cell->model->price);
    EXPECT_EQ(marked, std::vector<std::string>{"10.00"});   // marked by value
    EXPECT_FALSE(driver().find(QMChangePriceIds::commitButton, screen)->isEnabled());
    screenshot("wallet_price_grid");

    ASSERT_TRUE(driver().tapText("15元"));
    EXPECT_TRUE(driver().find(QMChangePriceIds::commitButton, screen)->isEnabled());
    ASSERT_TRUE(driver().tapText("10.00元"));
    EXPECT_FALSE(driver().find(QMChangePriceIds::commitButton, screen)->isEnabled());   // the price in force again
    ASSERT_TRUE(driver().tapText("20元"));
    ASSERT_TRUE(driver().find(QMChangePriceIds::commitButton, screen)->isEnabled());

    api().onEnvelope("voiceTeacher_up_price", 0, "价格调整过于频繁");
    ASSERT_TRUE(driver().tap(driver().find(QMChangePriceIds::commitButton, screen)));
    ASSERT_TRUE(waitFor([&] { return driver().findText("价格调整过于频繁") != nullptr; }));
    EXPECT_TRUE(driver().find(QMChangePriceIds::commitButton, screen)->isEnabled());
    EXPECT_TRUE(told.empty());
    driver().advance(2.5);

    api().onEnvelope("voiceTeacher_up_price", 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMChangePriceIds::commitButton, screen)));
    ASSERT_TRUE(waitFor([&] { return !told.empty(); }));
    EXPECT_EQ(api().last("voiceTeacher_up_price").param("amount"), "20");
    EXPECT_EQ(told, std::vector<double>{20});
    EXPECT_EQ(top(), screen);
    driver().advance(2.5);
    EXPECT_EQ(top(), below);
}

TEST_F(TeacherWalletTest, APriceListThatFailsOffersARetry) {
    api().onEnvelope("voiceTeacher_priceList", 0, "暂无可选价格");
    auto screen = push<QMChangePriceViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoading(screen) && shownLoading(screen)->status == QMLoadingView::kStatusFailed; }));
    driver().advance(0.5);
    EXPECT_TRUE(driver().findText("暂无可选价格"));
    api().onEnvelope("voiceTeacher_priceList", 1, "ok", {{"price", "3"}, {"price_list", Json::array()}});
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, shownLoading(screen))));
    ASSERT_TRUE(runUntil([&] { return !shownLoading(screen); }));
    EXPECT_EQ(screen->collectionHeightConstraint, 40);
    EXPECT_FALSE(driver().find(QMChangePriceIds::commitButton, screen)->isEnabled());
}

// The bills screen measures no title (its rows have one height): a title shows on one line,
// whole where the room up to its amount holds it, cut only where it does not.
class BillListWidthTest : public ScreenWidthTest<TeacherWalletTest> {};

TEST_P(BillListWidthTest, OneLineTitlesRunUpToTheirAmount) {
    api().onEnvelope(QMWalletEndpoints::billRecord, 1, "ok",
                     Json::array({billJson("o1", kMarch5, 1, 0, "待付款", "20.00", "账户充值（微信支付）", "R-WX"),
                                  billJson("o2", kMarch1, 1, 1, "已完成", "-49.00", "购买课程：英语音标入门与进阶全套精讲精练三十课"),
                                  billJson("o3", kFebruary14, 1, 1, "已完成", "50.00", "账户充值")}));
    auto screen = push<QMMyBillViewController>();
    ASSERT_TRUE(runUntil([&] { return !shownLoading(screen) && screen->billsArray.size() == 3; }));
    driver().advance(0.5);
    std::map<std::string, std::shared_ptr<QMBillRecordTableViewCell>> rows;
    for (const auto& cell : driver().findAllOf<QMBillRecordTableViewCell>())
        if (cell->model) rows[cell->model->desc] = cell;
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& [desc, cell] : rows) {
        SCOPED_TRACE(desc);
        auto title = driver().find(QMBillRecordCellIds::title, cell);
        auto price = driver().find(QMBillRecordCellIds::price, cell);
        const CGFloat amountLeft = CGRectGetMaxX(price->frame()) - price->intrinsicContentSize().width;
        // The title ends 10 points before the amount's text, never under it.
        EXPECT_NEAR(CGRectGetMaxX(title->frame()), amountLeft - 10, 1);
        EXPECT_GE(title->frame().size.width, 149);
        EXPECT_EQ(title->frame().size.height, 22);
    }
    // The two recharge titles fit whole at every width; the long purchase title is cut.
    auto fits = [&](const std::string& desc) {
        auto title = driver().find(QMBillRecordCellIds::title, rows.at(desc));
        return title->intrinsicContentSize().width <= title->frame().size.width;
    };
    EXPECT_TRUE(fits("账户充值（微信支付）"));
    EXPECT_TRUE(fits("账户充值"));
    EXPECT_FALSE(fits("购买课程：英语音标入门与进阶全套精讲精练三十课"));
    screenshot("wallet_bills_titles_" + std::to_string(int(screenWidth())));
}

INSTANTIATE_TEST_SUITE_P(Widths, BillListWidthTest, kScreenWidths);

}  // namespace
