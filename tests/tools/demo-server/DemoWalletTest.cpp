// The demo server's wallet through the app's request road: a user's wallet is made with all its
// sample bills however many of the app's requests ask for it at once (the wallet screen asks for
// the balance and the bills together), a recharge, a tip or a purchase through a pay service
// stays pending until its pay service's signed notice says it is paid (then counted, once), and
// the wallet is the same after a restart.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/wallet/api/QMBillRecordModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/net/QMNetWorkManager.h"
#include "tests/tools/demo-server/DemoPayNotices.h"

#include <algorithm>
#include <map>

namespace {

class DemoWalletTest : public DemoServerFixture {
protected:
    std::pair<long, std::string> notify(const std::map<std::string, std::string>& fields,
                                        const std::optional<std::string>& key = std::nullopt) {
        return demo_pay::send(server_->baseURL(), fields, key);
    }
    std::string balance() {
        auto account = call("funds_myAccount", DemoRoad::Post, Json::object(), &QMMyWalletNewModel::table()).data.modelAs<QMMyWalletNewModel>();
        return account ? account->balance : std::string("none");
    }
    std::vector<std::shared_ptr<QMBillRecordModel>> bills() {
        return call("funds_myBill", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMBillRecordModel::table()).data.modelsAs<QMBillRecordModel>();
    }
    // Stops the server and starts it again on the same data folder, the app pointed at it.
    void restart(const std::string& tag) {
        server_->stop();
        server_.reset();
        std::string error;
        server_ = DemoServer::start(serverOptions(), &error);
        ASSERT_TRUE(server_) << error;
        const std::string bundle = file("bundle-after-" + tag);
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server_->baseURL(), &error)) << error;
        NSBundle::setMainBundlePath(bundle);
    }
};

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

TEST_F(DemoWalletTest, ARechargeIsPendingUntilItsPayServicesNoticeAndCountsOnce) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    DemoReply order = call("funds_deposit", DemoRoad::Post, Json{{"amount", "30"}, {"type", 1}}, &QMRechargeOrderModel::table());
    ASSERT_EQ(order.status, 1);
    auto made = order.data.modelAs<QMRechargeOrderModel>();
    ASSERT_TRUE(made && made->orderId);
    EXPECT_EQ(made->callbackUrl, server_->baseURL() + "/pay/notify");
    auto first = [&] {
        auto list = call("funds_myBill", DemoRoad::Get, Json{{"start", 0}, {"rows", 10}}, &QMBillRecordModel::table()).data.modelsAs<QMBillRecordModel>();
        EXPECT_EQ(list.size(), 6u);
        return list.empty() ? std::make_shared<QMBillRecordModel>() : list[0];
    };
    // Ordered, not paid: the balance stays, the bill waits.
    EXPECT_EQ(balance(), "12.50");
    EXPECT_EQ(first()->desc, "账户充值");
    EXPECT_EQ(first()->remark, "待付款");
    // Notices that are not the pay service's, or not of this order, change nothing.
    const std::string id = *made->orderId;
    struct Forged {
        const char* what;
        std::map<std::string, std::string> fields;
        std::optional<std::string> key;
    };
    const std::vector<Forged> forged = {
        {"another key", demo_pay::alipayNotice(id, "30.00"), std::string("0123456789abcdef0123456789abcdef")},
        {"another amount", demo_pay::alipayNotice(id, "3000.00"), std::nullopt},
        {"another merchant", [&] { auto f = demo_pay::alipayNotice(id, "30.00"); f["partner"] = "2088999999999999"; return f; }(), std::nullopt},
        {"not paid", [&] { auto f = demo_pay::alipayNotice(id, "30.00"); f["trade_status"] = "WAIT_BUYER_PAY"; return f; }(), std::nullopt},
        {"the other pay service", demo_pay::weChatNotice("wx" + id), std::nullopt},
        {"no such order", demo_pay::alipayNotice(id + "9", "30.00"), std::nullopt},
    };
    for (const auto& f : forged) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(notify(f.fields, f.key).first, 400);
    }
    EXPECT_EQ(balance(), "12.50");
    EXPECT_EQ(first()->remark, "待付款");
    // The pay service's own notice pays it; the same notice again counts nothing more.
    EXPECT_EQ(notify(demo_pay::alipayNotice(id, "30.00")), (std::pair<long, std::string>{200, "success"}));
    EXPECT_EQ(balance(), "42.50");
    EXPECT_EQ(first()->remark, "已完成");
    EXPECT_EQ(first()->amountString, "30.00");
    EXPECT_EQ(notify(demo_pay::alipayNotice(id, "30")), (std::pair<long, std::string>{200, "success"}));
    EXPECT_EQ(balance(), "42.50");
    // A paid order is not offered for paying again.
    EXPECT_NE(call("funds_payDeposit", DemoRoad::Post, Json{{"out_order_id", id}}).status, 1);
    // A recharge of nothing is refused and writes no bill.
    EXPECT_NE(call("funds_deposit", DemoRoad::Post, Json{{"amount", "0"}, {"type", 1}}).status, 1);
    EXPECT_EQ(rows("bills"), 6);
}

// The wallet lives in the store: the sample's pending recharges stay pending across a restart,
// also after the bills screen asked to pay them again (the balance moves only on the pay
// service's notice), and an order made after it is a new order of its own, never one of
// before the restart, though the clock has not moved on.
TEST_F(DemoWalletTest, PendingRechargesStayPendingAcrossARestartAndLaterOrdersAreNew) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto pending = [&](const std::vector<std::shared_ptr<QMBillRecordModel>>& list) {
        std::vector<std::string> orders;
        for (const auto& bill : list)
            if (bill->remark == "待付款") orders.push_back(bill->orderId);
        return orders;
    };
    EXPECT_EQ(balance(), "12.50");
    const auto before = pending(bills());
    ASSERT_EQ(before.size(), 2u);
    // The bills screen asks to pay both again (the WeChat one is left unpaid on the phone).
    for (const auto& orderId : before) {
        EXPECT_EQ(call("funds_payDeposit", DemoRoad::Post, Json{{"out_order_id", orderId}}, &QMRechargeOrderModel::table()).status, 1);
    }
    EXPECT_EQ(balance(), "12.50");
    EXPECT_EQ(pending(bills()), before);
    std::string later;

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        ASSERT_NO_FATAL_FAILURE(this->restart(std::to_string(restart)));
        EXPECT_EQ(balance(), "12.50");
        if (restart == 0) {
            EXPECT_EQ(pending(bills()), before);
            // A recharge right after the restart is an order of its own, pending until paid.
            DemoReply order = call("funds_deposit", DemoRoad::Post, Json{{"amount", "30"}, {"type", 3}}, &QMRechargeOrderModel::table());
            ASSERT_EQ(order.status, 1) << order.msg.value_or("");
            auto made = order.data.modelAs<QMRechargeOrderModel>();
            ASSERT_TRUE(made && made->orderId);
            later = *made->orderId;
            EXPECT_EQ(std::count(before.begin(), before.end(), later), 0);
            EXPECT_EQ(made->prepay_id, "wx" + later);
            EXPECT_EQ(balance(), "12.50");
        } else {
            // Still pending after the second restart: the sample's two and the later one.
            auto now = pending(bills());
            ASSERT_EQ(now.size(), 3u);
            EXPECT_EQ(now[0], later);
            EXPECT_EQ(std::vector<std::string>(now.begin() + 1, now.end()), before);
            // WeChat Pay's notice of the later order (by its prepay id) pays that one only.
            EXPECT_EQ(notify(demo_pay::weChatNotice("wx" + later)), (std::pair<long, std::string>{200, "success"}));
            EXPECT_EQ(balance(), "42.50");
            EXPECT_EQ(pending(bills()), before);
        }
    }
    EXPECT_EQ(rows("bills"), 6);
}

// A tip and the purchases through a pay service wait for its notice as a recharge does: ordered,
// the payer's bill is pending and nothing is counted (the author's income and tippers, the
// album, the strategy), also after a restart; the notice counts each once, and the payer's
// balance never moves.
TEST_F(DemoWalletTest, TipsAndPurchasesThroughAPayServiceCountOnlyOnItsNotice) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto work = server_->store().row("SELECT id, uid FROM shows WHERE uid <> 1001 ORDER BY id LIMIT 1", {});
    ASSERT_TRUE(work);
    const std::string show = std::to_string(longLongValue(jsonAt(*work, "id")));
    const long long author = longLongValue(jsonAt(*work, "uid"));
    auto count = [&](const std::string& sql) {
        auto found = server_->store().row(sql, {});
        return found ? longLongValue(jsonAt(*found, "n")) : -1;
    };
    // The state the payer's bill of an order shows ("none" without one).
    auto billOf = [&](const std::string& orderId) {
        for (const auto& bill : bills())
            if (bill->orderId == orderId) return bill->remark;
        return std::string("none");
    };
    auto income = [&] { return count("SELECT income AS n FROM wallets WHERE uid = " + std::to_string(author)); };
    struct Case {
        const char* what;
        const char* api;
        Json params;
        std::string counted;   // a query of what the payment makes: 0 rows before, 1 after
        std::string orderId = {};
        std::shared_ptr<QMRechargeOrderModel> order = {};
    };
    std::vector<Case> cases = {
        {"a tip through Alipay", "funds_reward", Json{{"type", "1"}, {"amount", "0.50"}, {"show_id", show}},
         "SELECT count(*) AS n FROM rewards WHERE uid = 1001 AND show_id = " + show},
        {"an album through Alipay", "funds_albumBuy", Json{{"album_id", "101"}, {"amount", "9.9"}, {"type", 1}},
         "SELECT count(*) AS n FROM album_purchases WHERE uid = 1001 AND album_id = 101 AND kind = 'album'"},
        {"a strategy through WeChat Pay", "funds_strate", Json{{"album_id", "101"}, {"amount", "12.00"}, {"type", 3}},
         "SELECT count(*) AS n FROM album_purchases WHERE uid = 1001 AND album_id = 101 AND kind = 'strate'"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoReply reply = call(c.api, DemoRoad::Post, c.params, &QMRechargeOrderModel::table());
        ASSERT_EQ(reply.status, 1) << reply.msg.value_or("");
        c.order = reply.data.modelAs<QMRechargeOrderModel>();
        ASSERT_TRUE(c.order && c.order->orderId);
        c.orderId = *c.order->orderId;
        EXPECT_EQ(count(c.counted), 0);
    }
    // The author's wallet, as the tip's order made it: the tip is not in it.
    const long long incomeBefore = income();
    ASSERT_GE(incomeBefore, 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "ordered" : "ordered, after a restart");
        if (round == 1) {
            ASSERT_NO_FATAL_FAILURE(restart("orders"));
        }
        EXPECT_EQ(balance(), "12.50");
        EXPECT_EQ(income(), incomeBefore);
        for (const Case& c : cases) {
            EXPECT_EQ(count(c.counted), 0) << c.what;
            EXPECT_EQ(billOf(c.orderId), "待付款") << c.what;
        }
        // Paying it again on the bills screen offers the same order, still pending.
        DemoReply again = call("funds_payDeposit", DemoRoad::Post, Json{{"out_order_id", cases[1].orderId}}, &QMRechargeOrderModel::table());
        ASSERT_EQ(again.status, 1);
        EXPECT_EQ(again.data.modelAs<QMRechargeOrderModel>()->title.value_or(""), "购买专辑：美剧台词精选");
    }
    for (int notice = 0; notice < 2; ++notice) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto fields = c.order->prepay_id ? demo_pay::weChatNotice(*c.order->prepay_id)
                                                   : demo_pay::alipayNotice(c.orderId, c.order->amount.value_or(""));
            EXPECT_EQ(notify(fields), (std::pair<long, std::string>{200, "success"}));
            EXPECT_EQ(count(c.counted), 1);
        }
    }
    EXPECT_EQ(balance(), "12.50");
    EXPECT_EQ(income(), incomeBefore + 50);
    for (const Case& c : cases) EXPECT_EQ(billOf(c.orderId), "已完成") << c.what;
    auto tippers = call("funds_rewardList", DemoRoad::Get, Json{{"show_id", show}, {"start", 0}, {"rows", 20}}).data.jsonValue();
    EXPECT_NE(tippers.dump().find("\"1001\""), std::string::npos);
}
