// The program's launch set-up gives the phone the vendors' applications a person's phone has:
// after it WeChat, QQ, Weibo and Alipay are installed, and a recharge through WeChat is paid
// with no script of the test's (the stand-in answers as a person completing the payment does).
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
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
        QMWXPayManager::sharedManager()->resetForTests();
        UIApplication::sharedApplication().setDelegate(nullptr);
        ServiceTest::TearDown();
    }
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
    QMLocalization::loadLanguageFiles();
    ASSERT_TRUE(WXApi::registerApp(QMAppSettings::text("wechatAppId")));
    auto handOff = std::make_shared<WeChatHandOff>();
    UIApplication::sharedApplication().setDelegate(handOff);
    api().onEnvelope("funds_deposit", 1, "ok",
                     Json{{"wx_app_id", "wx5c2b3d4e6f708192"}, {"wx_mch_account", "1900000109"}, {"prepay_id", "wx-1"},
                          {"nonce_str", "n0nce"}, {"timestamp", "1500000000"}, {"sign", "SIGN"}});
    std::vector<std::pair<long, std::string>> heard;
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(
        [&](long code, const std::string& message) { heard.emplace_back(code, message); }, 10, std::nullopt);
    ASSERT_TRUE(runUntil([&] {
        advance(0.1);
        return heard.size() == 2;
    }));
    EXPECT_EQ(heard, (std::vector<std::pair<long, std::string>>{{0, ""}, {1, "支付成功!"}}));
}

}  // namespace
