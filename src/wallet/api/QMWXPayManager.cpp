#include "src/wallet/api/QMWXPayManager.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMEndpoint.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"

#include <algorithm>
#include <vector>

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
    QMWalletEndpoints::deposit.send(
        params,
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

DataMD5::DataMD5(std::string appid_, std::string mch_id_, std::string nonce_str_, std::string partner_id,
                 std::string body_, std::string out_trade_no_, std::string total_fee_, std::string spbill_create_ip_,
                 std::string notify_url_, std::string trade_type_)
    : appid(std::move(appid_)), mch_id(std::move(mch_id_)), nonce_str(std::move(nonce_str_)),
      partnerkey(std::move(partner_id)), body(std::move(body_)), out_trade_no(std::move(out_trade_no_)),
      total_fee(std::move(total_fee_)), spbill_create_ip(std::move(spbill_create_ip_)), notify_url(std::move(notify_url_)),
      trade_type(std::move(trade_type_)) {}

std::string DataMD5::getSignForMD5() const {
    return createMd5Sign({{"appid", appid},
                          {"mch_id", mch_id},
                          {"nonce_str", nonce_str},
                          {"body", body},
                          {"out_trade_no", out_trade_no},
                          {"total_fee", total_fee},
                          {"spbill_create_ip", spbill_create_ip},
                          {"notify_url", notify_url},
                          {"trade_type", trade_type}});
}

std::string DataMD5::createMd5Sign(const std::map<std::string, std::string>& dict) const {
    return md5(signingText(dict, partnerkey));
}

std::string DataMD5::createMD5SingForPay(const std::string& appid_key, const std::string& partnerid_key,
                                         const std::string& prepayid_key, const std::string& package_key,
                                         const std::string& noncestr_key, std::uint32_t timestamp_key) {
    std::map<std::string, std::string> dict{{"appid", appid_key},       {"noncestr", noncestr_key},
                                            {"package", package_key},   {"partnerid", partnerid_key},
                                            {"prepayid", prepayid_key}, {"timestamp", std::to_string(timestamp_key)}};
    return md5(signingText(dict, QMAppSettings::text("wechatPayMerchantKey")));
}

std::string DataMD5::md5(const std::string& text) { return Crypto::md5Hex(text, true); }

namespace {

// Names compared as the platform's numeric search does: runs of digits by their value.
bool numericLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9') ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9') ++ej;
            std::string ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
            ra.erase(0, std::min(ra.find_first_not_of('0'), ra.size()));
            rb.erase(0, std::min(rb.find_first_not_of('0'), rb.size()));
            if (ra.size() != rb.size()) return ra.size() < rb.size();
            if (ra != rb) return ra < rb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

}  // namespace

std::string DataMD5::signingText(const std::map<std::string, std::string>& dict, const std::string& key) {
    std::vector<std::string> names;
    for (const auto& [name, value] : dict) {
        if (!value.empty() && name != "sign" && name != "key") names.push_back(name);
    }
    std::sort(names.begin(), names.end(), numericLess);
    std::string text;
    for (const auto& name : names) text += name + "=" + dict.at(name) + "&";
    return text + "key=" + key;
}
