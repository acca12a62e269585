// The wallet's road to the server: each operation's API, method and parameters, replies mapped
// on status 1 and raw otherwise, nothing sent while the token is being refreshed; the order and
// price records; amounts counted in cents.
#include "platform/core/Json.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/net/QMNetWorkManager.h"
#include "tests/support/app/ServiceTest.h"

#include <functional>
#include <map>
#include <vector>

namespace {

// A success and a failure for any wallet operation, typed or not: each reports the reply's
// status, -1 for a failed request.
struct AnyAnswer {
    std::function<void(long status)> answered;
    operator QMNetSuccess() const {
        return [a = answered](long status, const QMNetMessage&, const QMResponseData&) { a(status); };
    }
    operator QMNetFailure() const {
        return [a = answered](std::shared_ptr<const Json>, const std::optional<NSError>&) { a(-1); };
    }
    template <class M> operator QMSuccess<M>() const {
        return [a = answered](const QMReply<M>& reply) { a(reply.status); };
    }
    operator QMFailure() const {
        return [a = answered](const QMNetReply&) { a(-1); };
    }
};

// Every wallet operation with the API, method and parameters it sends.
struct WalletOperation {
    const char* api;
    const char* method;
    std::function<void(QMMyWalletService&, AnyAnswer, AnyAnswer)> call;
    std::map<std::string, std::string> sent;
};

class WalletServiceTest : public ServiceTest {
protected:
    std::shared_ptr<QMMyWalletService> service = std::make_shared<QMMyWalletService>();

    // Calls the operation and waits for its answer: the reply's status, -1 for a failed request.
    long answerOf(const WalletOperation& c) {
        long status = -2;
        AnyAnswer answer{[&](long s) { status = s; }};
        c.call(*service, answer, answer);
        EXPECT_TRUE(runUntil([&] { return status != -2; }));
        return status;
    }
};

std::vector<WalletOperation> walletOperations() {
    const QMWalletEndpoints::DepositParams params{.amount = 9.99, .activityId = "12"};
    return {
        {"funds_myAccount", "POST", [](auto& s, auto ok, auto no) { s.getMyWalletWithSuccess(ok, no); }, {}},
        {"funds_mywallet", "POST", [](auto& s, auto ok, auto no) { s.getMyWalletDataWithSuccess(ok, no); }, {}},
        {"funds_deposit", "POST", [params](auto& s, auto ok, auto no) { s.getRechargeOrderWithParams(params, ok, no); },
         {{"amount", "9.99"}, {"act_id", "12"}}},
        {"funds_price", "POST", [](auto& s, auto ok, auto no) { s.getRechargeListWithSuccess(ok, no); }, {}},
        {"voiceTeacher_priceList", "GET", [](auto& s, auto ok, auto no) { s.getPriceListWithSuccess(ok, no); }, {}},
        {"voiceTeacher_up_price", "POST",
         [](auto& s, auto ok, auto no) { s.changePriceWithParams({3}, ok, no); }, {{"amount", "3"}}},
        {"funds_withdraw_cash", "POST",
         [](auto& s, auto ok, auto no) { s.withdrawWithParams({"12.3"}, ok, no); }, {{"amount", "12.3"}}},
        {"voiceTeacher_addAccount", "POST",
         [](auto& s, auto ok, auto no) {
             s.bindAlipayWithParams({"a@b.cn", "123456"}, ok, no);
         },
         {{"with_account", "a@b.cn"}, {"code", "123456"}}},
        {"voiceTeacher_sendCode", "POST",
         [](auto& s, auto ok, auto no) { s.sendAuthCodeWithParams({"a@b.cn", "1"}, ok, no); },
         {{"with_account", "a@b.cn"}, {"c_type", "1"}}},
        {"voiceTeacher_checkOldAccount", "POST",
         [](auto& s, auto ok, auto no) {
             s.checkOldAlipayWithParams({"13800000000", "654321"}, ok, no);
         },
         {{"old_with_account", "13800000000"}, {"old_code", "654321"}}},
        {"funds_myBill", "GET",
         [](auto& s, auto ok, auto no) { s.getBillListWithParams({0, 10}, ok, no); },
         {{"start", "0"}, {"rows", "10"}}},
        {"funds_billRecord", "POST",
         [](auto& s, auto ok, auto no) { s.getBillsWithParams({10, 10}, ok, no); },
         {{"start", "10"}, {"rows", "10"}}},
        {"funds_payDeposit", "POST",
         [](auto& s, auto ok, auto no) { s.finishOrderWithParams({"R77"}, ok, no); },
         {{"out_order_id", "R77"}}},
        {"funds_reward", "POST",
         [](auto& s, auto ok, auto no) {
             s.rewardOrderWithParams({"2", "0042", "1", "9"}, ok, no);
         },
         {{"show_id", "0042"}, {"amount", "2"}, {"type", "1"}}},
        {"funds_rewardList", "GET", [](auto& s, auto ok, auto no) { s.rewardListWithShowID("0042", 0, 20, ok, no); },
         {{"show_id", "0042"}, {"start", "0"}, {"rows", "20"}}},
        {"funds_codeDeposit", "POST",
         [](auto& s, auto ok, auto no) { s.codeExchangeWithParams({"AB-12"}, ok, no); },
         {{"coupon_code", "AB-12"}}},
        {"funds_strate", "POST", [](auto& s, auto ok, auto no) { s.buyCourseWithAmount(0.1, "c-8", 3, ok, no); },
         {{"amount", "0.1"}, {"course_id", "c-8"}, {"type", "3"}}},
    };
}

TEST_F(WalletServiceTest, EachOperationSendsItsApiWithItsMethodAndParameters) {
    for (const auto& c : walletOperations()) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", Json::object());
        EXPECT_EQ(answerOf(c), 1);
        auto request = api().last(c.api);
        ASSERT_TRUE(request);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [name, value] : c.sent) EXPECT_EQ(request.param(name), value) << name;
        // The common parameters and the signature ride along; nothing else of the wallet's own.
        EXPECT_EQ(request.param("auth_token"), "token-1001");
        EXPECT_TRUE(request.hasParam("sign"));
    }
}

TEST_F(WalletServiceTest, NoWalletReplyReachesTheResponseCache) {
    // The same reply asked for with the cache on is stored: the check below would see it.
    QMiOSCache::removeAllObjects();
    api().onEnvelope(QMWalletEndpoints::myAccount, 1, "ok", {{"available", "12.50"}});
    send([&](QMNetSuccess ok, QMNetFailure no) {
        QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("funds_myAccount").value_or(""), true, Json::object(),
                                                 &QMMyWalletNewModel::table(), ok, no);
    });
    ASSERT_GT(QMiOSCache::cacheSizeOnDisk(), 0);

    QMiOSCache::removeAllObjects();
    for (const auto& c : walletOperations()) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", {{"available", "12.50"}, {"order_id", "R1"}});
        EXPECT_EQ(answerOf(c), 1);
        // Asked again: only the server answers, nothing comes from a cache first.
        int answers = 0;
        AnyAnswer counted{[&](long) { ++answers; }};
        c.call(*service, counted, counted);
        EXPECT_EQ(answers, 0);
        EXPECT_TRUE(runUntil([&] { return answers == 1; }));
    }
    EXPECT_EQ(QMiOSCache::cacheSizeOnDisk(), 0);
    QMiOSCache::clearMemoryForTests();
    EXPECT_EQ(QMiOSCache::cacheSizeOnDisk(), 0);
}

TEST_F(WalletServiceTest, StatusOneMapsTheDataOtherStatusesAndMissingDataStayRaw) {
    api().onEnvelope(QMWalletEndpoints::myAccount, 1, "ok", {{"available", "12.50"}, {"withdraws", "3"}, {"with_account", "a@b.cn"}});
    auto out = sendTyped([&](auto ok, auto no) { service->getMyWalletWithSuccess(ok, no); });
    auto wallet = out.data.modelAs<QMMyWalletNewModel>();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->balance, "12.50");
    EXPECT_EQ(wallet->withdraw, "3");
    EXPECT_EQ(wallet->alipayAccount, "a@b.cn");

    api().onEnvelope(QMWalletEndpoints::myAccount, 0, "busy", {{"available", "1"}});
    out = sendTyped([&](auto ok, auto no) { service->getMyWalletWithSuccess(ok, no); });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.data.model);
    EXPECT_EQ(out.data.jsonValue(), (Json{{"available", "1"}}));

    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok", Json::array());
    out = sendTyped([&](auto ok, auto no) { service->getBillListWithParams({0, 10}, ok, no); });
    ASSERT_TRUE(out.data.models);
    EXPECT_TRUE(out.data.models->empty());

    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok");
    out = sendTyped([&](auto ok, auto no) { service->getBillListWithParams({0, 10}, ok, no); });
    EXPECT_EQ(out.status, 1);
    EXPECT_TRUE(out.data.isMissing());

    api().onEnvelope(QMWalletEndpoints::myWallet, 1, "ok",
                     {{"user_available", "35"}, {"tch_price", "3"}, {"tch_available", "20.5"}, {"with_account", ""},
                      {"user_activity", "充100送20"}});
    out = sendTyped([&](auto ok, auto no) { service->getMyWalletDataWithSuccess(ok, no); });
    auto account = out.data.modelAs<QMMyWalletModel>();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->balance, "35");
    EXPECT_EQ(account->price, "3");
    EXPECT_EQ(account->income, "20.5");
    EXPECT_EQ(account->activityHint, "充100送20");
}

TEST_F(WalletServiceTest, ATokenBeingRefreshedSendsNothingAndFailsWithBothValuesEmpty) {
    logIn("1001", 3600);
    api().hold(path("user_auth_login"));
    bool failedEmpty = false;
    service->getMyWalletWithSuccess([](const QMReply<QMMyWalletNewModel>&) { ADD_FAILURE(); },
                                    [&](const QMNetReply& reply) { failedEmpty = !reply.data && !reply.error; });
    EXPECT_TRUE(runUntil([&] { return failedEmpty; }));
    EXPECT_EQ(api().count(QMWalletEndpoints::myAccount), 0u);
    api().release(path("user_auth_login"));
}

TEST_F(WalletServiceTest, OrderAndPriceRecordsKeepTheServersTexts) {
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok",
                     Json::array({{{"price", "30"}, {"isdefault", 1}}, {{"price", "0.01"}}, {{"price", "50"}, {"isdefault", 0}}}));
    auto out = sendTyped([&](auto ok, auto no) { service->getRechargeListWithSuccess(ok, no); });
    auto prices = out.data.modelsAs<QMRechargePriceModel>();
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(prices[0]->price, "30");
    EXPECT_TRUE(prices[0]->isDefault);
    EXPECT_EQ(prices[1]->price, "0.01");
    EXPECT_FALSE(prices[1]->isDefault);
    EXPECT_FALSE(prices[2]->isDefault);

    api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok",
                     {{"order_id", "R1"}, {"amount", "0.01"}, {"wx_app_id", "wx1"}, {"timestamp", "1500000000.75"}});
    out = sendTyped([&](auto ok, auto no) { service->finishOrderWithParams({"R1"}, ok, no); });
    auto order = out.data.modelAs<QMRechargeOrderModel>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->orderId, "R1");
    EXPECT_EQ(order->amount, "0.01");
    EXPECT_EQ(order->wx_app_id, "wx1");
    EXPECT_FALSE(order->alipayPid.has_value());
    EXPECT_FALSE(order->desc.has_value());
}

TEST_F(WalletServiceTest, BillRecordsMapEveryField) {
    api().onEnvelope(QMWalletEndpoints::myBill, 1, "ok",
                     Json::array({{{"id", "b1"},
                                   {"from", 2},
                                   {"out_order_id", "R9"},
                                   {"trade_type", 2},
                                   {"amount", "50.00"},
                                   {"description", "充值"},
                                   {"create_time", 1583370420},
                                   {"avatar_uid", "7"},
                                   {"avatar_url", "a.png"},
                                   {"status", 1},
                                   {"status_str", "待付款"},
                                   {"remark", "账户异常"}}}));
    auto out = sendTyped([&](auto ok, auto no) { service->getBillListWithParams({0, 10}, ok, no); });
    auto bills = out.data.modelsAs<QMBillRecordModel>();
    ASSERT_EQ(bills.size(), 1u);
    const auto& bill = *bills[0];
    EXPECT_EQ(bill.identifier, "b1");
    EXPECT_EQ(bill.from, 2);
    EXPECT_EQ(bill.billOrigin, 2);
    EXPECT_EQ(bill.orderId, "R9");
    EXPECT_EQ(bill.type, 2);
    EXPECT_EQ(bill.amountString, "50.00");
    EXPECT_EQ(bill.desc, "充值");
    EXPECT_EQ(bill.createTime, 1583370420);
    EXPECT_EQ(bill.state, 1);
    EXPECT_EQ(bill.remark, "待付款");
    EXPECT_EQ(bill.failInfo, "账户异常");
}

TEST(WalletMoneyTest, DecimalTextsAreReadExactlyIntoCents) {
    struct Case {
        const char* text;
        long long cents;
        const char* written;
    } cases[] = {
        {"12.50", 1250, "12.50"}, {"9.99", 999, "9.99"},  {"0.1", 10, "0.10"},   {"30", 3000, "30.00"},
        {"3.456", 346, "3.46"},   {"3.454", 345, "3.45"}, {".12", 12, "0.12"},   {"5.", 500, "5.00"},
        {"", 0, "0.00"},          {"abc", 0, "0.00"},     {" 7yuan", 700, "7.00"}, {"-3.5", -350, "-3.50"},
        {"16777217.01", 1677721701, "16777217.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QMMoney::centsFromText(c.text), c.cents);
        EXPECT_EQ(QMMoney::textFromCents(c.cents), c.written);
    }
    // The single-precision reading the amount once went through gives 9.989999771118164.
    EXPECT_EQ(QMMoney::yuanFromCents(QMMoney::centsFromText("9.99")), 9.99);
    EXPECT_NE(static_cast<double>(9.99f), 9.99);
    EXPECT_EQ(QMMoney::textFromCents(QMMoney::centsFromText("5.50") + QMMoney::centsFromText("20")), "25.50");
    EXPECT_TRUE(QMMoney::sameAmount("10", "10.00"));
    EXPECT_FALSE(QMMoney::sameAmount("10", "10.01"));
}

}  // namespace
