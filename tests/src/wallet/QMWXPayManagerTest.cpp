// WeChat Pay through the WeChat stand-in: the request built from an order, each answer code
// with WeChat's text or the manager's own, and a WeChat that is not installed.
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAppSettings.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/AppTest.h"

#include <vector>

namespace {

using App = VendorAppTestHandle::App;

class WXPayManagerTest : public WithPayApps<AppTest> {
protected:
    std::shared_ptr<QMRechargeOrderModel> order = [] {
        auto o = std::make_shared<QMRechargeOrderModel>();
        o->wx_mch_account = "1900000109";
        o->prepay_id = "wx2017prepay";
        o->nonce_str = "n0nce";
        o->timestamp = "1500000000";
        o->sign = "SIGN";
        return o;
    }();
};

TEST_F(WXPayManagerTest, EachAnswerReachesTheBlockOnceWithWeChatsTextOrItsOwn) {
    struct Case {
        int errCode;
        const char* errStr;
        long code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {0, "", 1, "支付成功!"},
        {0, "ok", 1, "ok"},
        {-2, "", 3, "支付已取消"},
        {-1, "", 3, "支付失败,请重新尝试!"},
        {-1, "签名错误", 3, "签名错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errCode);
        VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", c.errCode}, {"errStr", c.errStr}});
        std::vector<std::pair<long, std::string>> heard;
        QMWXPayManager::sharedManager()->wxPayRequestWithResponseBlock(
            [&](long code, const std::string& message) { heard.emplace_back(code, message); }, order);
        advance(1);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].first, c.code);
        EXPECT_EQ(heard[0].second, c.message);
    }
    Json sent = Json::parse(VendorAppTestHandle::requests(App::WeChat).at(0).payload);
    EXPECT_EQ(sent["partnerId"], "1900000109");
    EXPECT_EQ(sent["prepayId"], "wx2017prepay");
    EXPECT_EQ(sent["nonceStr"], "n0nce");
    EXPECT_EQ(sent["timeStamp"], 1500000000);
    EXPECT_EQ(sent["package"], "Sign=WXPay");
    EXPECT_EQ(sent["sign"], "SIGN");
}

TEST_F(WXPayManagerTest, WithoutWeChatTheBlockHearsTwoAndNothingIsSent) {
    VendorAppTestHandle::uninstall(App::WeChat);
    std::vector<std::pair<long, std::string>> heard;
    QMWXPayManager::sharedManager()->wxPayRequestWithResponseBlock(
        [&](long code, const std::string& message) { heard.emplace_back(code, message); }, order);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (std::pair<long, std::string>{2, "尚未安装微信,无法支付!"}));
    EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());
}

}  // namespace
