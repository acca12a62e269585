// The demo server's wallet through the app's request road: a user's wallet is made with all its
// sample bills however many of the app's requests ask for it at once (the wallet screen asks for
// the balance and the bills together), and a recharge is paid, in the balance and in the bills.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/net/QMNetWorkManager.h"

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
