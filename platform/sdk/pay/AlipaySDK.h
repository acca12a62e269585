#pragma once
// The Alipay client: pays a signed order string in the Alipay application, which returns to
// this application through its URL scheme with a result dictionary ("resultStatus", "memo",
// "result"); the application delegate hands that URL to processOrderWithPaymentResult.
#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <string>

class AlipaySDK {
public:
    using CompletionBlock = std::function<void(const Json& resultDic)>;
    static AlipaySDK& defaultService();

    // Without the Alipay application the payment cannot start: the completion runs at once
    // (on the main queue) with "resultStatus" "6002" and a memo. An empty order or scheme
    // completes with "4000".
    void payOrder(const std::string& orderStr, const std::string& fromScheme, CompletionBlock completionBlock);
    // Takes Alipay's answer; the pending payment's completion (or the standby one when none
    // is pending) receives the result dictionary. False for any other URL.
    bool processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback = nullptr);
    std::string currentVersion() const { return "15.5.0"; }

    void resetForTests();

private:
    AlipaySDK() = default;
    std::string scheme_;
    CompletionBlock pending_;
};
