// The demo server's wallet through the app's request road: a user's wallet is made with all its
// sample bills however many of the app's requests ask for it at once (the wallet screen asks for
// the balance and the bills together), a recharge is paid, in the balance and in the bills, and
// the wallet is the same after a restart.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/net/QMNetWorkManager.h"

#include <algorithm>

namespace {

class DemoWalletTest : public DemoServerFixture {};

}  // namespace

TEST_F(DemoWalletTest, AWalletAskedForByRequestsAtOnceShowsEveryBillInTheFirstPage) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    // The balance and the bills asked for together, as the wallet screen opens: every bills
    // page holds the wallet's five sample bills, none a part of them.
    const std::string account = QMAPIGenerate::sharedInstance()->API("funds_myAccount").value_or("");
    const std::string bills = QMAPIGenerate::sharedInstance()->API("funds_myBill").value_or("");
    auto net = QMNetWorkManager::sharedInstance();
    std::vector<std::size_t> pages;
    int answered = 0;
    auto failed = [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { ++answered; };
    constexpr int kRounds = 6;
    for (int i = 0; i < kRounds; ++i) {
        net->POST(account, false, Json::object(), &QMMyWalletNewModel::table(),
                  [&](long, const QMNetMessage&, const QMResponseData&) { ++answered; }, failed);
        net->GET(bills, false, Json{{"start", 0}, {"rows", 10}}, &QMBillRecordModel::table(),
                 [&](long status, const QMNetMessage&, const QMResponseData& data) {
                     ++answered;
                     if (status == 1) pages.push_back(data.modelsAs<QMBillRecordModel>().size());
                 },
                 failed);
    }
    ASSERT_TRUE(runUntil([&] { return answered == 2 * kRounds; }, 30));
    ASSERT_EQ(pages.size(), std::size_t(kRounds));
    for (std::size_t page : pages) EXPECT_EQ(page, 5u);
    EXPECT_EQ(rows("wallets"), 1);
    EXPECT_EQ(rows("bills"), 5);
}

TEST_F(DemoWalletTest, ARechargeIsPaidAndShowsFirstInTheBills) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    DemoReply order = call("funds_deposit", DemoRoad::Post, Json{{"amount", "30"}, {"type", 1}}, &QMRechargeOrderModel::table());
    ASSERT_EQ(order.status, 1);
    auto account = call("funds_myAccount", DemoRoad::Post, Json::object(), &QMMyWalletNewModel::table()).data.modelAs<QMMyWalletNewModel>();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->balance, "42.50");
    auto list = call("funds_myBill", DemoRoad::Get, Json{{"start", 0}, {"rows", 10}}, &QMBillRecordModel::table()).data.modelsAs<QMBillRecordModel>();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0]->desc, "账户充值");
    EXPECT_EQ(list[0]->amountString, "30.00");
    EXPECT_EQ(list[0]->remark, "已完成");
    // A recharge of nothing is refused and writes no bill.
    EXPECT_NE(call("funds_deposit", DemoRoad::Post, Json{{"amount", "0"}, {"type", 1}}).status, 1);
    EXPECT_EQ(rows("bills"), 6);
}

// The wallet lives in the store: the sample's pending recharges stay pending across a restart
// (the balance does not move by itself), and an order made after it is a new order of its own,
// never one of before the restart, though the clock has not moved on.
TEST_F(DemoWalletTest, PendingRechargesStayPendingAcrossARestartAndLaterOrdersAreNew) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto balance = [&] {
        auto account = call("funds_myAccount", DemoRoad::Post, Json::object(), &QMMyWalletNewModel::table()).data.modelAs<QMMyWalletNewModel>();
        return account ? account->balance : std::string("none");
    };
    auto bills = [&] {
        return call("funds_myBill", DemoRoad::Get, Json{{"start", 0}, {"rows", 10}}, &QMBillRecordModel::table())
            .data.modelsAs<QMBillRecordModel>();
    };
    auto pending = [&](const std::vector<std::shared_ptr<QMBillRecordModel>>& list) {
        std::vector<std::string> orders;
        for (const auto& bill : list)
            if (bill->remark == "待付款") orders.push_back(bill->orderId);
        return orders;
    };
    EXPECT_EQ(balance(), "12.50");
    const auto before = pending(bills());
    ASSERT_EQ(before.size(), 2u);

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        server_->stop();
        server_.reset();
        std::string error;
        server_ = DemoServer::start(serverOptions(), &error);
        ASSERT_TRUE(server_) << error;
        const std::string bundle = file("bundle-after-" + std::to_string(restart));
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server_->baseURL(), &error)) << error;
        NSBundle::setMainBundlePath(bundle);
        EXPECT_EQ(pending(bills()), before);
        EXPECT_EQ(balance(), restart == 0 ? "12.50" : "42.50");
        if (restart == 0) {
            // A recharge right after the restart is paid as its own order.
            DemoReply order = call("funds_deposit", DemoRoad::Post, Json{{"amount", "30"}, {"type", 1}}, &QMRechargeOrderModel::table());
            ASSERT_EQ(order.status, 1) << order.msg.value_or("");
            auto made = order.data.modelAs<QMRechargeOrderModel>();
            ASSERT_TRUE(made);
            EXPECT_EQ(std::count(before.begin(), before.end(), made->orderId), 0);
            EXPECT_EQ(balance(), "42.50");
            EXPECT_EQ(pending(bills()), before);
        }
    }
    EXPECT_EQ(rows("bills"), 6);
}
