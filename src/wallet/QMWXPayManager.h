#pragma once
// The WeChat Pay manager. Least form: the pay request from an order and the answer WeChat
// hands back through the application's URL hand-off (the manager is the WeChat client's
// delegate there); completed by the wallet feature that owns it.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/sdk/social/WXApi.h"

#include <functional>
#include <memory>
#include <string>

class QMWXPayManager : public Object, public WXApiDelegate {
public:
    // (code, message): 1 paid, 2 WeChat not installed, 3 cancelled or failed.
    using ResponseBlock = std::function<void(long code, const std::string& message)>;

    static std::shared_ptr<QMWXPayManager> sharedManager();

    // Keeps the block and sends WeChat a pay request built from the order's "wx_mch_account",
    // "prepay_id", "nonce_str", "timestamp" (read as an integer) and "sign", package
    // "Sign=WXPay". Without WeChat the block hears 2 at once.
    void wxPayRequestWithResponseBlock(ResponseBlock block, const Json& order);

    // WeChat's answer: a payment result goes to the kept block, once; other answers are not
    // payments.
    void onResp(const std::shared_ptr<BaseResp>& resp) override;

    void resetForTests() { block_ = nullptr; }

private:
    ResponseBlock block_;
};
