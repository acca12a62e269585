#include "platform/sdk/pay/AlipaySDK.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/common/VendorLink.h"

AlipaySDK& AlipaySDK::defaultService() {
    static AlipaySDK service;
    return service;
}

void AlipaySDK::payOrder(const std::string& orderStr, const std::string& fromScheme, CompletionBlock completionBlock) {
    auto finish = [completionBlock](Json result) {
        if (completionBlock) RunLoop::main().post([completionBlock, result] { completionBlock(result); });
    };
    if (orderStr.empty() || fromScheme.empty()) {
        finish(Json{{"resultStatus", "4000"}, {"memo", "订单参数错误"}, {"result", ""}});
        return;
    }
    if (!OtherApps::isInstalled("alipay")) {
        finish(Json{{"resultStatus", "6002"}, {"memo", "未安装支付宝"}, {"result", ""}});
        return;
    }
    scheme_ = fromScheme;
    pending_ = completionBlock;
    if (!VendorLink::open(VendorLink::make("alipay", "alipayclient", Json{{"order", orderStr}, {"fromScheme", fromScheme}}))) {
        pending_ = nullptr;
        finish(Json{{"resultStatus", "6002"}, {"memo", "无法打开支付宝"}, {"result", ""}});
    }
}

bool AlipaySDK::processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback) {
    if (scheme_.empty()) return false;
    auto parsed = VendorLink::parse(url, scheme_);
    if (!parsed || parsed->path.rfind("safepay", 0) != 0) return false;
    CompletionBlock done = pending_ ? pending_ : standbyCallback;
    pending_ = nullptr;
    if (done) done(*parsed->payload);
    return true;
}

void AlipaySDK::resetForTests() {
    scheme_.clear();
    pending_ = nullptr;
}
