// Recharging through WeChat Pay: the order request, the codes a screen hears in order, the
// single payment slot, and the device's MD5 signer.
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ServiceTest.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

using App = VendorAppTestHandle::App;
using Heard = std::vector<std::pair<long, std::string>>;

class WeChatDepositTest : public WithPayApps<ServiceTest> {
protected:
    static Json order(const std::string& prepay) {
        return {{"wx_app_id", "wx5c2b3d4e6f708192"}, {"wx_mch_account", "1900000109"}, {"prepay_id", prepay},
                {"nonce_str", "n0nce"}, {"timestamp", "1500000000.9"}, {"sign", "SIGN"}};
    }
    QMWXPayManager::ResponseBlock into(Heard& heard) {
        return [&heard](long code, const std::string& message) { heard.emplace_back(code, message); };
    }
};

TEST_F(WeChatDepositTest, ARechargeIsOrderedThenPaidAndEachOutcomeHeardInTurn) {
    struct Case {
        const char* name;
        Json answer;
        Heard heard;
    };
    const std::vector<Case> cases = {
        {"paid", Json{{"errCode", 0}}, {{0, ""}, {1, "支付成功!"}}},
        {"cancelled", Json{{"errCode", -2}}, {{0, ""}, {3, "支付已取消"}}},
        {"cancelled with WeChat's text", Json{{"errCode", -2}, {"errStr", "用户取消"}}, {{0, ""}, {3, "用户取消"}}},
        {"failed", Json{{"errCode", -1}}, {{0, ""}, {3, "支付失败,请重新尝试!"}}},
    };
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", order("wx-1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VendorAppTestHandle::answerNext(App::WeChat, c.answer);
        Heard heard;
        QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(heard), 9.99, std::nullopt);
        ASSERT_TRUE(waitFor([&] { return heard.size() == 2; }));
        EXPECT_EQ(heard, c.heard);
    }
    auto sent = api().last(QMWalletEndpoints::deposit);
    EXPECT_EQ(sent.param("amount"), "9.99");
    EXPECT_EQ(sent.param("type"), "3");
    EXPECT_FALSE(sent.hasParam("act_id"));
    Json request = Json::parse(VendorAppTestHandle::requests(App::WeChat).back().payload);
    EXPECT_EQ(request["timeStamp"], 1500000000);   // the fraction of "1500000000.9" is dropped
    EXPECT_EQ(request["prepayId"], "wx-1");
}

TEST_F(WeChatDepositTest, AnActivitySendsItsIdAndRefusalsEndInCodeTwo) {
    Heard heard;
    api().onEnvelope(QMWalletEndpoints::deposit, 0, "活动已结束");
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(heard), 100, std::string("7"));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("act_id"), "7");
    EXPECT_EQ(heard[0], (std::pair<long, std::string>{2, "活动已结束"}));

    heard.clear();
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "");   // status 1 without an order
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(heard), 100, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], (std::pair<long, std::string>{2, "网络异常，请检查网络!"}));

    heard.clear();
    api().fail(QMWalletEndpoints::deposit);
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(heard), 100, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], (std::pair<long, std::string>{2, "网络异常，请检查网络!"}));
    EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());

    heard.clear();
    VendorAppTestHandle::uninstall(App::WeChat);
    const auto before = api().count(QMWalletEndpoints::deposit);
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(heard), 100, std::nullopt);
    EXPECT_EQ(heard, (Heard{{2, "尚未安装微信,无法支付!"}}));
    advance(1);
    EXPECT_EQ(api().count(QMWalletEndpoints::deposit), before);
}

TEST_F(WeChatDepositTest, AfterClearWeChatsAnswerReachesNobody) {
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", order("wx-1"));
    Heard heard;
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(heard), 10, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    QMWXPayManager::sharedManager()->clear();
    advance(2);
    EXPECT_EQ(VendorAppTestHandle::requests(App::WeChat).size(), 1u);
    EXPECT_EQ(heard, (Heard{{0, ""}}));
}

// One payment at a time: an overtaken order request reports nothing more and sends no pay
// request; WeChat's answer belongs to the payment whose pay request went out last.
TEST_F(WeChatDepositTest, AnOvertakenRequestFallsSilentAndWeChatsAnswerStaysWithItsPayment) {
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", order("wx-first"));
    api().hold(QMWalletEndpoints::deposit);
    Heard first, second;
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(first), 10, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("funds_deposit")) == 1; }));
    api().clearFaults(path("funds_deposit"));
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", order("wx-second"));
    VendorAppTestHandle::silenceNext(App::WeChat);
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(second), 20, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return second.size() == 1; }));
    api().release(path("funds_deposit"));
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("funds_deposit")) == 0; }));
    advance(1);
    EXPECT_TRUE(first.empty());
    auto requests = VendorAppTestHandle::requests(App::WeChat);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Json::parse(requests[0].payload)["prepayId"], "wx-second");

    // A third payment starts while the second is in WeChat: the answer is still the second's.
    Heard third;
    api().hold(QMWalletEndpoints::deposit);
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(into(third), 30, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("funds_deposit")) == 1; }));
    auto resp = std::make_shared<PayResp>();
    resp->errCode = 0;
    QMWXPayManager::sharedManager()->onResp(resp);
    EXPECT_EQ(second, (Heard{{0, ""}, {1, "支付成功!"}}));
    EXPECT_TRUE(third.empty());
    api().release(path("funds_deposit"));
}

TEST(DataMD5Test, TheSigningTextOrdersNonEmptyNamesAndLeavesOutSignAndKey) {
    struct Case {
        std::map<std::string, std::string> params;
        const char* text;
    } cases[] = {
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2&key=K"},
        {{{"a", ""}, {"b", "2"}}, "b=2&key=K"},
        {{{"sign", "S"}, {"key", "x"}, {"c", "3"}}, "c=3&key=K"},
        {{{"item10", "x"}, {"item9", "y"}, {"item1", "z"}}, "item1=z&item9=y&item10=x&key=K"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataMD5::signingText(c.params, "K"), c.text);
    EXPECT_EQ(DataMD5::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    DataMD5 signer("wxd930ea5d5a258f4f", "10000100", "ibuaiVcKdpRxkhJA", "192006250b4c09247ec02edce69f6a2d", "test",
                   "", "", "", "", "");
    EXPECT_EQ(signer.getSignForMD5(),
              DataMD5::md5("appid=wxd930ea5d5a258f4f&body=test&mch_id=10000100&nonce_str=ibuaiVcKdpRxkhJA&key="
                           "192006250b4c09247ec02edce69f6a2d"));
}

// The pay request's signature uses the merchant key of the settings file: 32 letters and
// digits, never a key of the code's own.
TEST(DataMD5Test, ThePayRequestIsSignedWithTheMerchantKeyOfTheSettings) {
    const std::string key = QMAppSettings::text("wechatPayMerchantKey");
    ASSERT_EQ(key.size(), 32u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }));
    const std::string sign = DataMD5::createMD5SingForPay("wx5c2b3d4e6f708192", "1900000109", "wx201410272009395522657a690389285100",
                                                          "Sign=WXPay", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS", 1412000000);
    EXPECT_EQ(sign, DataMD5::md5("appid=wx5c2b3d4e6f708192&noncestr=5K8264ILTKCH16CQ2502SI8ZNMTM67VS&package=Sign=WXPay&"
                                 "partnerid=1900000109&prepayid=wx201410272009395522657a690389285100&timestamp=1412000000&key=" +
                                 key));
    EXPECT_EQ(sign.size(), 32u);
}

}  // namespace

namespace {

TEST(WeChatTimeStampTest, TheOrdersTimeFillsTheRequestsUnsigned32BitField) {
    struct Case {
        std::optional<std::string> text;
        std::uint32_t value;
    } cases[] = {
        {std::string("1500000000"), 1500000000U}, {std::string("1500000000.9"), 1500000000U},
        {std::string("3000000000"), 3000000000U},   // past 2038: still fits the unsigned field
        {std::string("99999999999"), 0xFFFFFFFFU}, {std::string("abc"), 0U}, {std::string(""), 0U}, {std::nullopt, 0U},
    };
    for (const auto& c : cases) EXPECT_EQ(QMWXPayManager::timeStampOf(c.text), c.value) << c.text.value_or("none");
}

}  // namespace
