#include "src/wallet/api/QMWXPayManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMEndpoint.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"

namespace {

constexpr const char* kNotInstalled = "尚未安装微信,无法支付!";
constexpr const char* kNetworkError = "网络异常，请检查网络!";

}  // namespace

std::shared_ptr<QMWXPayManager> QMWXPayManager::sharedManager() {
    static const std::shared_ptr<QMWXPayManager> instance = std::make_shared<QMWXPayManager>();
    return instance;
}

void QMWXPayManager::wxDepositRequestWithResponseBlock(ResponseBlock block, double amount,
                                                       const std::optional<std::string>& actId) {
    const std::uint64_t request = ++current_;
    if (!WXApi::isWXAppInstalled()) {
        if (block) block(2, kNotInstalled);
        return;
    }
    const QMWalletEndpoints::DepositParams params{QMMoney::yuanFromCents(QMMoney::centsFromYuan(amount)), 3, actId};
    std::weak_ptr<QMWXPayManager> weak = self<QMWXPayManager>();
    auto overtaken = [weak, request] {
        auto self = weak.lock();
        return !self || self->current_ != request;
    };
    QMRequest::send(
        QMWalletEndpoints::deposit, params.json(),
        [weak, overtaken, block](const QMReply<QMRechargeOrderModel>& reply) {
            if (overtaken()) return;
            if (reply.ok() && reply.model) {
                if (block) block(0, "");
                if (overtaken()) return;   // the code-0 callback may have started another payment
                if (auto self = weak.lock()) self->sendPayRequest(block, reply.model);
                return;
            }
            if (block) block(2, reply.msg && !reply.msg->empty() ? *reply.msg : kNetworkError);
        },
        [overtaken, block](const QMNetReply&) {
            if (overtaken()) return;
            if (block) block(2, kNetworkError);
        });
}

void QMWXPayManager::wxPayRequestWithResponseBlock(ResponseBlock block, const std::shared_ptr<QMRechargeOrderModel>& model) {
    ++current_;
    sendPayRequest(std::move(block), model);
}

void QMWXPayManager::sendPayRequest(ResponseBlock block, const std::shared_ptr<QMRechargeOrderModel>& model) {
    if (!WXApi::isWXAppInstalled()) {
        if (block) block(2, kNotInstalled);
        return;
    }
    auto request = std::make_shared<PayReq>();
    if (model) {
        request->partnerId = model->wx_mch_account.value_or("");
        request->prepayId = model->prepay_id.value_or("");
        request->nonceStr = model->nonce_str.value_or("");
        request->timeStamp = timeStampOf(model->timestamp);
        request->sign = model->sign.value_or("");
    }
    request->package = "Sign=WXPay";
    paying_ = std::move(block);
    WXApi::sendReq(request);
}

void QMWXPayManager::onResp(const std::shared_ptr<BaseResp>& resp) {
    auto pay = std::dynamic_pointer_cast<PayResp>(resp);
    if (!pay || !paying_) return;
    const std::string& text = pay->errStr;
    if (pay->errCode == WXSuccess) {
        auto block = std::move(paying_);
        paying_ = nullptr;
        block(1, text.empty() ? "支付成功!" : text);
    } else if (pay->errCode == WXErrCodeUserCancel) {
        paying_(3, text.empty() ? QMLocalization::stringForKey("alipay_cancel") : text);
    } else {
        Log::info("错误，retcode = %d, retstr = %@", pay->errCode, text);
        auto block = std::move(paying_);
        paying_ = nullptr;
        block(3, text.empty() ? "支付失败,请重新尝试!" : text);
    }
}

void QMWXPayManager::clear() {
    ++current_;
    paying_ = nullptr;
}

std::uint32_t QMWXPayManager::timeStampOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::size_t i = 0;
    while (i < text->size() && (*text)[i] == ' ') ++i;
    if (i < text->size() && (*text)[i] == '+') ++i;
    unsigned long long value = 0;
    for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned>((*text)[i] - '0');
        if (value > 0xFFFFFFFFULL) return 0xFFFFFFFFU;
    }
    return static_cast<std::uint32_t>(value);
}
