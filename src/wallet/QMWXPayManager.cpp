#include "src/wallet/QMWXPayManager.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMLocalization.h"

std::shared_ptr<QMWXPayManager> QMWXPayManager::sharedManager() {
    static const std::shared_ptr<QMWXPayManager> instance = std::make_shared<QMWXPayManager>();
    return instance;
}

void QMWXPayManager::wxPayRequestWithResponseBlock(ResponseBlock block, const Json& order) {
    block_ = std::move(block);
    if (!WXApi::isWXAppInstalled()) {
        if (block_) block_(2, "尚未安装微信,无法支付!");
        return;
    }
    auto request = std::make_shared<PayReq>();
    auto text = [&order](const char* key) {
        const Json& value = jsonAt(order, key);
        return isNull(value) ? std::string() : stringValue(value);
    };
    request->partnerId = text("wx_mch_account");
    request->prepayId = text("prepay_id");
    request->nonceStr = text("nonce_str");
    request->timeStamp = static_cast<std::uint32_t>(integerValue(jsonAt(order, "timestamp")));
    request->package = "Sign=WXPay";
    request->sign = text("sign");
    WXApi::sendReq(request);
}

void QMWXPayManager::onResp(const std::shared_ptr<BaseResp>& resp) {
    auto pay = std::dynamic_pointer_cast<PayResp>(resp);
    if (!pay || !block_) return;
    // One answer per request: a repeated answer reports nothing more.
    auto block = std::move(block_);
    block_ = nullptr;
    const std::string& text = pay->errStr;
    if (pay->errCode == WXSuccess) {
        block(1, text.empty() ? "支付成功!" : text);
    } else if (pay->errCode == WXErrCodeUserCancel) {
        block(3, text.empty() ? QMLocalization::stringForKey("alipay_cancel") : text);
    } else {
        block(3, text.empty() ? "支付失败,请重新尝试!" : text);
    }
}
