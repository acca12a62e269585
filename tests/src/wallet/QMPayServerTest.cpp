// The older deposit facade: each operation's API and parameters, the whole reply mapped onto the
// deposit root model (status, message, the Alipay half of the order) or handed over unmapped.
#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMPayServer.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/support/app/ServiceTest.h"

#include <functional>

namespace {

class PayServerTest : public ServiceTest {
protected:
    std::shared_ptr<QMPayServer> server = std::make_shared<QMPayServer>();

    template <class M>
    QMReply<M> reply(const std::function<void(QMSuccess<M>, QMFailure)>& call) {
        std::optional<QMReply<M>> out;
        call([&](const QMReply<M>& r) { out = r; }, [](const QMNetReply&) { ADD_FAILURE() << "failed"; });
        EXPECT_TRUE(runUntil([&] { return out.has_value(); }));
        return out.value_or(QMReply<M>{});
    }
};

TEST_F(PayServerTest, TheDepositReplyMapsToTheAlipayHalfOfTheOrderAndMissingKeysStayEmpty) {
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok",
                     {{"order_id", "R100"}, {"title", "充值"}, {"desc", "余额"}, {"amount", "0.01"},
                      {"return_url", "http://127.0.0.1/notify"}, {"alipay_pid", "2088"},
                      {"alipay_account", "pay@x.cn"}, {"alipay_private_key", "KEY"},
                      {"wx_app_id", "wx1"}});
    auto data = reply<QMUserPayTopModel>(
        [&](auto ok, auto no) { server->getUserDepositInfo({0.01}, ok, no); });
    auto top = data.model;
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 1);
    EXPECT_EQ(top->message, "ok");
    ASSERT_TRUE(top->userPayModel);
    const auto& order = *top->userPayModel;
    EXPECT_EQ(order.orderId, "R100");
    EXPECT_EQ(order.title, "充值");
    EXPECT_EQ(order.desc, "余额");
    EXPECT_EQ(order.amount, "0.01");
    EXPECT_EQ(order.returnUrl, "http://127.0.0.1/notify");
    EXPECT_EQ(order.alipayPid, "2088");
    EXPECT_EQ(order.alipayAccount, "pay@x.cn");
    EXPECT_EQ(order.alipayPrivateKey, "KEY");
    EXPECT_TRUE(order.alipayPublicKey.empty());
    auto sent = api().last(QMWalletEndpoints::deposit);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.param("amount"), "0.01");
}

TEST_F(PayServerTest, TheAccountOperationsSendTheirApisAndHandTheReplyOverUnmapped) {
    struct Case {
        const char* api;
        std::function<void(QMPayServer&, const std::string& account, QMSuccess<QMRawData>, QMFailure)> call;
    };
    const Case cases[] = {
        {"voiceTeacher_sendCode", [](auto& s, const std::string& account, auto ok, auto no) { s.sendAuthCodeWithParams({account}, ok, no); }},
        {"voiceTeacher_addAccount",
         [](auto& s, const std::string& account, auto ok, auto no) {
             s.bindingAlipayAccountWithParams({account}, ok, no);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 0, "验证码错误", Json::object());
        auto data = reply<QMRawData>(
            [&](auto ok, auto no) { c.call(*server, "a@b.cn", ok, no); });
        EXPECT_FALSE(data.failed);
        EXPECT_EQ(data.json().value("status", -1), 0);
        EXPECT_EQ(data.json().value("msg", ""), "验证码错误");
        auto sent = api().last(c.api);
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.param("with_account"), "a@b.cn");
    }
}

TEST_F(PayServerTest, ThePayActivityReplyKeepsItsListAsReceived) {
    auto top = QMModelAdapter::modelOfClass<QMUserPayActivityTopModel>(
        Json{{"status", 1}, {"msg", "ok"}, {"data", Json::array({Json{{"id", 3}, {"title", "充50送5"}}})}});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 1);
    ASSERT_TRUE(top->items.is_array());
    EXPECT_EQ(top->items[0].value("title", ""), "充50送5");
}

}  // namespace
