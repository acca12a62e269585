// The program's launch set-up gives the phone the vendors' applications a person's phone has:
// after it WeChat, QQ, Weibo and Alipay are installed, and a recharge through WeChat is paid
// with no script of the test's (the stand-in answers as a person completing the payment does).
#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/device/OtherApps.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/pay/PayNotice.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "platform/ui/UIWindow.h"
#include "src/app/window/LarkwellVendorApps.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "tests/support/app/ServiceTest.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace {

// The app's hand-off of WeChat's answers, as its delegate does it.
class WeChatHandOff : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return WXApi::handleOpenURL(url, QMWXPayManager::sharedManager());
    }
};

class VendorAppsTest : public ServiceTest {
protected:
    void TearDown() override {
        QMAppSettings::resetForTests();
        QMWXPayManager::sharedManager()->resetForTests();
        UIApplication::sharedApplication().setDelegate(nullptr);
        ServiceTest::TearDown();
    }
    // A recharge through WeChat of the order `prepayId`: ordered, handed to WeChat, answered;
    // the codes and texts the recharge heard, once it heard two.
    std::vector<std::pair<long, std::string>> rechargeThroughWeChat(const std::string& prepayId,
                                                                    std::function<void(long)> onCode = nullptr) {
        QMLocalization::loadLanguageFiles();
        EXPECT_TRUE(WXApi::registerApp(QMAppSettings::text("wechatAppId")));
        handOff_ = std::make_shared<WeChatHandOff>();
        UIApplication::sharedApplication().setDelegate(handOff_);
        api().onEnvelope("funds_deposit", 1, "ok",
                         Json{{"wx_app_id", "wx5c2b3d4e6f708192"}, {"wx_mch_account", "1900000109"}, {"prepay_id", prepayId},
                              {"nonce_str", "n0nce"}, {"timestamp", "1500000000"}, {"sign", "SIGN"}});
        std::vector<std::pair<long, std::string>> heard;
        QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(
            [&](long code, const std::string& message) {
                heard.emplace_back(code, message);
                if (onCode) onCode(code);
            },
            10, std::nullopt);
        // The clock moves on only while no request is on its way (a notice to a slow merchant's
        // server must not time out on the test's clock).
        EXPECT_TRUE(runUntil([&] {
            if (HTTPClient::shared().pendingCompletions() == 0) advance(0.1);
            return heard.size() == 2;
        }));
        QMWXPayManager::sharedManager()->clear();
        return heard;
    }
    std::shared_ptr<WeChatHandOff> handOff_;
};

TEST_F(VendorAppsTest, TheLaunchSetUpInstallsThePayShareAndLogInApps) {
    const std::vector<std::string> schemes = {"weixin", "mqqapi", "sinaweibo", "alipay"};
    for (const auto& scheme : schemes) ASSERT_FALSE(OtherApps::isInstalled(scheme)) << scheme;
    EXPECT_FALSE(WXApi::isWXAppInstalled());

    LarkwellVendorApps::install();

    for (const auto& scheme : schemes) {
        EXPECT_TRUE(OtherApps::isInstalled(scheme)) << scheme;
        EXPECT_TRUE(OtherApps::canOpen(scheme + "://")) << scheme;
    }
    EXPECT_TRUE(WXApi::isWXAppInstalled());
    EXPECT_TRUE(QQApiInterface::isQQInstalled());
    EXPECT_TRUE(WeiboSDK::isWeiboAppInstalled());

    // A recharge through WeChat: ordered, handed to WeChat, paid.
    EXPECT_EQ(rechargeThroughWeChat("wx-1"), (std::vector<std::pair<long, std::string>>{{0, ""}, {1, "支付成功!"}}));
}

// With the settings' notice address (the demo server's in a run), WeChat Pay tells the
// merchant's server of the payment before the user comes back to the app: the notice names
// the order's prepay id and merchant, is signed with the merchant key, and the app hears of
// the payment only once the notice was answered. Without the address nothing is sent.
TEST_F(VendorAppsTest, APaymentIsAnnouncedToTheMerchantsServerBeforeTheUserComesBack) {
    LoopbackHTTPServer merchant;
    std::mutex mutex;
    std::vector<std::map<std::string, std::string>> received;
    merchant.route("POST", "/pay/notify", [&](const LoopbackRequest& in, LoopbackResponse& out) {
        std::map<std::string, std::string> fields;
        std::size_t i = 0;
        while (i <= in.body.size()) {
            const auto amp = std::min(in.body.find('&', i), in.body.size());
            const std::string piece = in.body.substr(i, amp - i);
            if (const auto eq = piece.find('='); eq != std::string::npos)
                fields[URLEncoding::decodeFormComponent(piece.substr(0, eq))] = URLEncoding::decodeFormComponent(piece.substr(eq + 1));
            i = amp + 1;
        }
        std::lock_guard lock(mutex);
        received.push_back(fields);
        out.body = "success";
    });
    ASSERT_TRUE(merchant.start());
    QMAppSettings::setValueForTests("payNoticeURL", merchant.baseURL() + "/pay/notify");
    LarkwellVendorApps::install();

    std::size_t noticesWhenPaid = 0;
    const auto heard = rechargeThroughWeChat("wxLW1", [&](long code) {
        std::lock_guard lock(mutex);
        if (code == 1) noticesWhenPaid = received.size();
    });
    EXPECT_EQ(heard, (std::vector<std::pair<long, std::string>>{{0, ""}, {1, "支付成功!"}}));
    EXPECT_EQ(noticesWhenPaid, 1u);
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 1u);
    const auto& notice = received[0];
    EXPECT_EQ(notice.at("prepay_id"), "wxLW1");
    EXPECT_EQ(notice.at("mch_id"), "1900000109");
    EXPECT_EQ(notice.at("result_code"), "SUCCESS");
    EXPECT_TRUE(PayNotice::verify(notice, QMAppSettings::text("wechatPayMerchantKey")));
    EXPECT_FALSE(PayNotice::verify(notice, "another key"));
    const auto sent = VendorAppTestHandle::notices(VendorAppTestHandle::App::WeChat);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].status, 200);
    merchant.stop();
}

// A payment the user cancels in WeChat announces nothing.
TEST_F(VendorAppsTest, ACancelledPaymentAnnouncesNothing) {
    LoopbackHTTPServer merchant;
    std::atomic<int> notices{0};
    merchant.route("POST", "/pay/notify", [&](const LoopbackRequest&, LoopbackResponse& out) {
        ++notices;
        out.body = "success";
    });
    ASSERT_TRUE(merchant.start());
    QMAppSettings::setValueForTests("payNoticeURL", merchant.baseURL() + "/pay/notify");
    LarkwellVendorApps::install();
    VendorAppTestHandle::answerNext(VendorAppTestHandle::App::WeChat, Json{{"errCode", -2}});
    const auto heard = rechargeThroughWeChat("wxLW2");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, 3);
    EXPECT_EQ(notices.load(), 0);
    EXPECT_TRUE(VendorAppTestHandle::notices(VendorAppTestHandle::App::WeChat).empty());
    merchant.stop();
}

}  // namespace
