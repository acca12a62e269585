#pragma once
// What the wallet tests share: the application's hand-off of the pay applications' answers
// (Alipay's and WeChat's, with the WeChat Pay manager as WeChat's delegate), and a merchant
// key made for the run (its private half as an order brings it, its public half to check
// signatures).
#include <gtest/gtest.h>

#include "platform/core/Crypto.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAppSettings.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/ui/UIWindow.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "tests/support/TestCertificates.h"

#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <string>

// One bill as the bill lists send it.
Json billJson(const std::string& id, long long createTime, long type, long state, const std::string& remark,
              const std::string& amount, const std::string& desc, const std::string& orderId = "");

// Moments of 2017 in China's time.
inline constexpr long long kMarch20 = 1489982400;     // 2017-03-20 12:00
inline constexpr long long kMarch5 = 1488676020;      // 2017-03-05 09:07
inline constexpr long long kMarch1 = 1488333600;      // 2017-03-01 10:00
inline constexpr long long kFebruary14 = 1487032200;  // 2017-02-14 08:30
inline constexpr long long kFebruary3 = 1486118700;   // 2017-02-03 18:45

class PaymentHandOff : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        AlipaySDK::defaultService().processOrderWithPaymentResult(url, nullptr);
        WXApi::handleOpenURL(url, QMWXPayManager::sharedManager());
        return true;
    }
};

// A test whose WeChat and Alipay are installed, whose application hands their answers back, and
// whose WeChat Pay manager and Alipay client start and end empty.
template <class Base> class WithPayApps : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
        VendorAppTestHandle::install(VendorAppTestHandle::App::Alipay);
        ASSERT_TRUE(WXApi::registerApp(QMAppSettings::text("wechatAppId")));
        UIApplication::sharedApplication().setDelegate(handOff);
    }
    void TearDown() override {
        QMWXPayManager::sharedManager()->resetForTests();
        AlipaySDK::defaultService().resetForTests();
        UIApplication::sharedApplication().setDelegate(nullptr);
        Base::TearDown();
    }
    // Waits for work on real threads and for the pay applications, which answer after clock time.
    bool waitFor(const std::function<bool()>& done) {
        return this->runUntil([&] {
            this->advance(0.1);
            return done();
        });
    }
    std::shared_ptr<PaymentHandOff> handOff = std::make_shared<PaymentHandOff>();
};

struct MerchantKey {
    std::string privateKeyBase64;   // the Base64 body of the PKCS#8 key, on one line
    Crypto::RSAPublicKey publicKey;
};

inline const MerchantKey& merchantKey() {
    static const MerchantKey key = [] {
        TestRSAKeys keys = TestCertificates::makeRSAKeys(1024, "merchant", 3);
        auto pub = Crypto::RSAPublicKey::fromCertificateDER(keys.certificateDer);
        std::string body;
        for (auto line = keys.privateKeyPem.find('\n'); line != std::string::npos;) {
            auto next = keys.privateKeyPem.find('\n', line + 1);
            std::string piece = keys.privateKeyPem.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1);
            if (piece.rfind("-----", 0) != 0) body += piece;
            line = next;
        }
        return MerchantKey{body, *pub};
    }();
    return key;
}
