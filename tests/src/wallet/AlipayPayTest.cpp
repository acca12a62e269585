// Paying through Alipay: the order text, its signature with the order's merchant key, what the
// Alipay application receives and answers, and the key kept out of logs and files.
#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/URL.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/store/Sandbox.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/api/QMPayModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ServiceTest.h"

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using App = VendorAppTestHandle::App;

class AlipayPayTest : public WithPayApps<ServiceTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        Log::setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        Log::setSink(nullptr);
        WithPayApps::TearDown();
    }
    static Json alipayOrder() {
        return {{"order_id", "R100"},
                {"title", "账户充值"},
                {"desc", "充值到钱包"},
                {"amount", "0.10"},
                {"return_url", "https://pay.larkwell.example.com/notify"},
                {"alipay_pid", "2088000000000001"},
                {"alipay_account", "pay@larkwell.example.com"},
                {"alipay_private_key", merchantKey().privateKeyBase64}};
    }
    // The order text and the signature Alipay received.
    std::pair<std::string, std::string> received() {
        auto requests = VendorAppTestHandle::requests(App::Alipay);
        if (requests.empty()) return {};
        std::string order = Json::parse(requests.back().payload)["order"];
        auto at = order.find("&sign=\"");
        std::string text = order.substr(0, at);
        std::string rest = order.substr(at + 7);
        std::string sign = rest.substr(0, rest.find('"'));
        EXPECT_EQ(rest.substr(rest.find('"')), "\"&sign_type=\"RSA\"");
        return {text, sign};
    }
    bool verifies(const std::string& text, const std::string& escaped) {
        auto decoded = Base64::decode(URLEncoding::removePercentEncoding(escaped).value_or(""));
        return decoded && merchantKey().publicKey.verifySHA1(Bytes(text.begin(), text.end()), *decoded);
    }
    std::shared_ptr<QMThirdPartPayService> service = std::make_shared<QMThirdPartPayService>();
    std::vector<std::string> logLines;
};

TEST_F(AlipayPayTest, ARechargeByAmountSignsTheOrderAndPassesAlipaysCodeOn) {
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", alipayOrder());
    for (long code : {9000L, 6001L, 4000L, 1234L}) {
        SCOPED_TRACE(code);
        VendorAppTestHandle::answerNext(App::Alipay, Json{{"resultStatus", std::to_string(code)}});
        std::vector<std::string> calls;
        std::optional<long> result;
        service->rechargeWithAmount(
            0.1, std::nullopt,
            [&](long status, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel> order) {
                calls.push_back("order " + std::to_string(status) + (order ? " R100" : ""));
            },
            nullptr, [&](long r) { result = r; }, [&] { calls.push_back("not installed"); });
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(*result, code);
        EXPECT_EQ(calls, (std::vector<std::string>{"order 1 R100"}));
    }
    auto sent = api().last(QMWalletEndpoints::deposit);
    EXPECT_EQ(sent.param("amount"), "0.1");
    EXPECT_FALSE(sent.hasParam("act_id"));
    auto [text, sign] = received();
    EXPECT_EQ(text, "partner=\"2088000000000001\"&seller_id=\"pay@larkwell.example.com\"&out_trade_no=\"R100\""
                    "&subject=\"账户充值\"&body=\"充值到钱包\"&total_fee=\"0.10\""
                    "&notify_url=\"https://pay.larkwell.example.com/notify\"&service=\"mobile.securitypay.pay\""
                    "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"" +
                        QMAppSettings::text("alipayShowUrl") + "\"");
    EXPECT_TRUE(verifies(text, sign));
    EXPECT_EQ(Json::parse(VendorAppTestHandle::requests(App::Alipay).back().payload)["fromScheme"], "Larkwell");
}

TEST_F(AlipayPayTest, UnsetFieldsAreLeftOutAndTheSignatureIsEscaped) {
    QMRechargeOrderModel order;
    order.alipayAccount = "s@x.cn";
    order.orderId = "R1";
    auto model = QMThirdPartPayService::payModelForOrder(order, std::string("30.00"));
    EXPECT_EQ(model->description().rfind("&seller_id=\"s@x.cn\"&out_trade_no=\"R1\"&total_fee=\"30.00\"&service=", 0), 0u);

    // Enough different orders that the Base64 signature holds "+", "/" and "=" somewhere.
    bool plus = false, slash = false;
    for (int i = 0; i < 40 && !(plus && slash); ++i) {
        order.orderId = "R" + std::to_string(i);
        auto m = QMThirdPartPayService::payModelForOrder(order, std::string("1.00"));
        auto signedText = QMThirdPartPayService::signedOrderString(*m, merchantKey().privateKeyBase64);
        ASSERT_TRUE(signedText);
        std::string sign = signedText->substr(signedText->find("&sign=\"") + 7);
        sign = sign.substr(0, sign.find('"'));
        EXPECT_EQ(sign.find_first_of("+/="), std::string::npos);
        EXPECT_EQ(sign.substr(sign.size() - 3), "%3D");   // 128 bytes end in one padding "="
        plus = plus || sign.find("%2B") != std::string::npos;
        slash = slash || sign.find("%2F") != std::string::npos;
        EXPECT_TRUE(verifies(m->description(), sign));
    }
    EXPECT_TRUE(plus);
    EXPECT_TRUE(slash);
    EXPECT_EQ(QMThirdPartPayService::escapeAll("a+b/c=="), "a%2Bb%2Fc%3D%3D");

    // The same key broken into lines of 64 signs the same.
    std::string lines;
    const std::string& key = merchantKey().privateKeyBase64;
    for (std::size_t i = 0; i < key.size(); i += 64) lines += key.substr(i, 64) + "\r\n";
    EXPECT_EQ(QMThirdPartPayService::signedOrderString(*model, lines),
              QMThirdPartPayService::signedOrderString(*model, key));
}

TEST_F(AlipayPayTest, WithoutAUsableKeyAlipayHearsNothingAndTheCallerHearsAFailure) {
    for (const Json& key : {Json(), Json("bm90IGEga2V5")}) {
        Json reply = alipayOrder();
        reply["alipay_private_key"] = key;
        api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", reply);
        bool ordered = false;
        std::vector<long> heard;
        service->rechargeWithAmount(
            5, std::nullopt, [&](long, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel>) { ordered = true; },
            nullptr, [&](long code) { heard.push_back(code); }, nullptr);
        ASSERT_TRUE(runUntil([&] { return ordered; }));
        advance(2);
        EXPECT_EQ(heard, std::vector<long>{4000});
        EXPECT_EQ(QMThirdPartPayService::resultTextKey(heard.at(0)), "alipay_fail");
    }
    EXPECT_TRUE(VendorAppTestHandle::requests(App::Alipay).empty());
}

// A value holding a double quote would close its field and let the rest be read as more
// fields of the order: a title of `"&total_fee="0.01` must never pay 0.01.
TEST_F(AlipayPayTest, AnOrderWhoseValueHoldsADoubleQuoteIsNotPaid) {
    Json reply = alipayOrder();
    reply["amount"] = "500.00";
    reply["title"] = "充值\"&total_fee=\"0.01";
    for (const char* name : {"funds_payDeposit", "funds_deposit", "funds_reward"}) api().onEnvelope(name, 1, "ok", reply);
    std::vector<long> codes;
    auto heard = [&](long code) { codes.push_back(code); };
    int ordered = 0;
    auto order = [&](long, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel>) { ++ordered; };
    service->rechargeWithOrderId("R100", order, nullptr, heard, nullptr);
    service->rechargeWithAmount(500, std::nullopt, order, nullptr, heard, nullptr);
    service->rewardWithCourseId("8", QMWalletEndpoints::RewardParams{.amount = "500", .type = "1"}, order, nullptr, heard, nullptr);
    ASSERT_TRUE(runUntil([&] { return ordered == 3; }));
    auto held = std::make_shared<QMRechargeOrderModel>();
    held->orderId = "R100";
    held->title = "充值\"&total_fee=\"0.01";
    held->amount = "500.00";
    held->alipayPrivateKey = merchantKey().privateKeyBase64;
    service->alipayWithRechargeOrder(held, heard);
    advance(2);
    EXPECT_EQ(codes, std::vector<long>(4, 4000));   // each road reports the failure, none pays
    EXPECT_TRUE(VendorAppTestHandle::requests(App::Alipay).empty());
    bool named = false;
    for (const auto& line : logLines) named = named || line.find("R100") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(AlipayPayTest, APendingRechargeIsPaidOnlyWhenItIsAnAlipayOrder) {
    Json wechat = {{"order_id", "R2"}, {"amount", "8.00"}, {"wx_app_id", "wx1"}};
    api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok", wechat);
    std::shared_ptr<QMRechargeOrderModel> heard;
    service->rechargeWithOrderId(
        "R2", [&](long, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel> order) { heard = order; }, nullptr,
        [&](long) { ADD_FAILURE(); }, nullptr);
    ASSERT_TRUE(runUntil([&] { return heard != nullptr; }));
    EXPECT_EQ(heard->wx_app_id, "wx1");
    EXPECT_EQ(api().last(QMWalletEndpoints::payDeposit).param("out_order_id"), "R2");
    advance(2);
    EXPECT_TRUE(VendorAppTestHandle::requests(App::Alipay).empty());

    api().onEnvelope(QMWalletEndpoints::payDeposit, 1, "ok", alipayOrder());
    std::optional<long> result;
    service->rechargeWithOrderId(
        "R100", nullptr, nullptr, [&](long r) { result = r; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 9000);
    EXPECT_NE(received().first.find("&total_fee=\"0.10\""), std::string::npos);

    api().onEnvelope(QMWalletEndpoints::payDeposit, 0, "订单已过期", alipayOrder());
    long status = -1;
    service->rechargeWithOrderId(
        "R100", [&](long s, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel>) { status = s; }, nullptr,
        [&](long) { ADD_FAILURE(); }, nullptr);
    ASSERT_TRUE(runUntil([&] { return status == 0; }));
    advance(2);
    EXPECT_EQ(VendorAppTestHandle::requests(App::Alipay).size(), 1u);
}

TEST_F(AlipayPayTest, TheKeyIsNeitherLoggedNorWrittenAnywhere) {
    Log::setMinimumLevel(LogLevel::Debug);
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", alipayOrder());
    std::optional<long> result;
    service->rechargeWithAmount(1, std::string("3"), nullptr, nullptr, [&](long r) { result = r; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    const std::string needle = merchantKey().privateKeyBase64.substr(40, 48);
    for (const auto& line : logLines) EXPECT_EQ(line.find(needle), std::string::npos) << line;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(NSHomeDirectory())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        EXPECT_EQ(content.str().find(needle), std::string::npos) << entry.path();
    }
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("act_id"), "3");
}

// Every road to Alipay: what the server is sent, the order text Alipay receives, and the code
// the caller hears back through the application's hand-off.
TEST_F(AlipayPayTest, EveryRoadWritesItsOrderAndHandsBackAlipaysCode) {
    const std::string tail = "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"" +
                             QMAppSettings::text("alipayShowUrl") + "\"";
    Json noPartner = alipayOrder();
    noPartner.erase("alipay_pid");
    noPartner.erase("desc");
    noPartner["amount"] = "9.89";
    Json tip = alipayOrder();
    tip["order_id"] = "T8";
    tip["amount"] = "0.37";
    struct Case {
        const char* name;
        const char* api;   // nothing: the caller holds the order
        Json reply;
        std::function<void(QMThirdPartPayService&, QMThirdPartPayService::AlipayBlock)> pay;
        Json answer;
        std::optional<std::string> order;   // nothing: Alipay is not called
        long code;
        std::map<std::string, std::string> sent;
    };
    auto heldOrder = [] {
        auto order = std::make_shared<QMRechargeOrderModel>();
        order->alipayAccount = "pay@larkwell.example.com";
        order->orderId = "A5";
        order->title = "专辑";
        order->amount = "12.00";
        order->alipayPrivateKey = merchantKey().privateKeyBase64;
        return order;
    };
    const std::vector<Case> cases = {
        {"a recharge by amount without a partner or a description", "funds_deposit", noPartner,
         [](QMThirdPartPayService& s, auto cb) { s.rechargeWithAmount(9.9, std::string("5"), nullptr, nullptr, cb, nullptr); },
         Json{{"resultStatus", "9000"}},
         "&seller_id=\"pay@larkwell.example.com\"&out_trade_no=\"R100\"&subject=\"账户充值\"&total_fee=\"9.90\""
         "&notify_url=\"https://pay.larkwell.example.com/notify\"",
         9000, {{"amount", "9.9"}, {"act_id", "5"}}},
        {"a pending recharge", "funds_payDeposit", alipayOrder(),
         [](QMThirdPartPayService& s, auto cb) { s.rechargeWithOrderId("R100", nullptr, nullptr, cb, nullptr); },
         Json{{"resultStatus", "6001"}},
         "partner=\"2088000000000001\"&seller_id=\"pay@larkwell.example.com\"&out_trade_no=\"R100\"&subject=\"账户充值\""
         "&body=\"充值到钱包\"&total_fee=\"0.10\"&notify_url=\"https://pay.larkwell.example.com/notify\"",
         6001, {{"out_order_id", "R100"}}},
        {"a pending recharge without a partner", "funds_payDeposit", noPartner,
         [](QMThirdPartPayService& s, auto cb) { s.rechargeWithOrderId("R100", nullptr, nullptr, cb, nullptr); },
         Json{{"resultStatus", "9000"}}, std::nullopt, 0, {{"out_order_id", "R100"}}},
        {"a tip", "funds_reward", tip,
         [](QMThirdPartPayService& s, auto cb) {
             s.rewardWithCourseId("8", QMWalletEndpoints::RewardParams{"0.37", "8", "1", "1001"}, nullptr,
                                  nullptr, cb, nullptr);
         },
         Json(),   // an answer without "resultStatus"
         "partner=\"2088000000000001\"&seller_id=\"pay@larkwell.example.com\"&out_trade_no=\"T8\"&subject=\"账户充值\""
         "&body=\"充值到钱包\"&total_fee=\"0.37\"&notify_url=\"https://pay.larkwell.example.com/notify\"",
         0, {{"type", "1"}, {"amount", "0.37"}, {"show_id", "8"}, {"uid", "1001"}}},
        {"a tip paid from the balance", "funds_reward", Json(),
         [](QMThirdPartPayService& s, auto cb) {
             s.rewardWithCourseId("8", QMWalletEndpoints::RewardParams{.amount = "0.37", .type = "0"}, nullptr, nullptr, cb, nullptr);
         },
         Json{{"resultStatus", "9000"}}, std::nullopt, 0, {{"type", "0"}}},
        {"an order the caller holds", nullptr, Json(),
         [heldOrder](QMThirdPartPayService& s, auto cb) { s.alipayWithRechargeOrder(heldOrder(), cb); },
         Json{{"resultStatus", "1234"}},
         "&seller_id=\"pay@larkwell.example.com\"&out_trade_no=\"A5\"&subject=\"专辑\"&total_fee=\"12.00\"", 1234, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.api) api().onEnvelope(c.api, 1, "ok", c.reply);
        const auto before = VendorAppTestHandle::requests(App::Alipay).size();
        const auto sentBefore = c.api ? api().count(c.api) : 0;
        if (c.order) {
            if (c.answer.is_null()) VendorAppTestHandle::answerNothingNext(App::Alipay);
            else VendorAppTestHandle::answerNext(App::Alipay, c.answer);
        }
        std::optional<long> heard;
        c.pay(*service, [&](long code) { heard = code; });
        if (c.api) { ASSERT_TRUE(runUntil([&] { return api().count(c.api) == sentBefore + 1; })); }
        if (c.order) {
            ASSERT_TRUE(waitFor([&] { return heard.has_value(); }));
            EXPECT_EQ(*heard, c.code);
            ASSERT_EQ(VendorAppTestHandle::requests(App::Alipay).size(), before + 1);
            auto [text, sign] = received();
            EXPECT_EQ(text, *c.order + tail);
            EXPECT_TRUE(verifies(text, sign));
        } else {
            advance(2);
            EXPECT_FALSE(heard.has_value());
            EXPECT_EQ(VendorAppTestHandle::requests(App::Alipay).size(), before);
        }
        if (c.api) {
            auto sent = api().last(c.api);
            for (const auto& [key, value] : c.sent) EXPECT_EQ(sent.param(key), value) << key;
            if (!c.sent.count("act_id")) { EXPECT_FALSE(sent.hasParam("act_id")); }
        }
    }
}

}  // namespace
