#pragma once
// What the wallet tests share: the application's hand-off of the pay applications' answers
// (Alipay's and WeChat's, with the WeChat Pay manager as WeChat's delegate), and a merchant
// key made for the run (its private half as an order brings it, its public half to check
// signatures).
#include "platform/core/Crypto.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/ui/UIWindow.h"
#include "src/wallet/QMWXPayManager.h"
#include "tests/support/TestCertificates.h"

#include <string>

class PaymentHandOff : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        AlipaySDK::defaultService().processOrderWithPaymentResult(url, nullptr);
        WXApi::handleOpenURL(url, QMWXPayManager::sharedManager());
        return true;
    }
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
