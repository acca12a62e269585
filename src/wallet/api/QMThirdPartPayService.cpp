#include "src/wallet/api/QMThirdPartPayService.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMPayModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"

namespace {

constexpr const char* kAppScheme = "Larkwell";

QMSuccess<QMRechargeOrderModel> orderReply(QMThirdPartPayService::OrderBlock success,
                                           std::function<void(const std::shared_ptr<QMRechargeOrderModel>&)> thenPay) {
    return [success = std::move(success), thenPay = std::move(thenPay)](const QMReply<QMRechargeOrderModel>& reply) {
        if (success) success(reply.status, reply.msg, reply.model);
        if (reply.ok() && reply.model) thenPay(reply.model);
    };
}

}  // namespace

void QMThirdPartPayService::rechargeWithAmount(double amount, const std::optional<std::string>& activityId,
                                               OrderBlock success, QMFailure failure, AlipayBlock alipayCallback,
                                               NotInstallBlock) {
    const long long cents = QMMoney::centsFromYuan(amount);
    auto service = std::make_shared<QMMyWalletService>();
    service->getRechargeOrderWithParams(
        {.amount = QMMoney::yuanFromCents(cents), .activityId = activityId},
        orderReply(std::move(success),
                   [cents, alipayCallback](const auto& order) { pay(*order, QMMoney::textFromCents(cents), alipayCallback); }),
        std::move(failure));
}

void QMThirdPartPayService::rechargeWithOrderId(const std::string& orderId, OrderBlock success, QMFailure failure,
                                                AlipayBlock alipayCallback, NotInstallBlock) {
    auto service = std::make_shared<QMMyWalletService>();
    service->finishOrderWithParams({orderId},
                                   orderReply(std::move(success),
                                              [alipayCallback](const auto& order) {
                                                  if (order->alipayPid) pay(*order, order->amount, alipayCallback);
                                              }),
                                   std::move(failure));
}

void QMThirdPartPayService::rewardWithCourseId(const std::string&, const QMWalletEndpoints::RewardParams& paramsDic, OrderBlock success,
                                               QMFailure failure, AlipayBlock alipayCallback, NotInstallBlock) {
    auto service = std::make_shared<QMMyWalletService>();
    service->rewardOrderWithParams(paramsDic,
                                   orderReply(std::move(success),
                                              [alipayCallback](const auto& order) {
                                                  if (order->alipayPid) pay(*order, order->amount, alipayCallback);
                                              }),
                                   std::move(failure));
}

void QMThirdPartPayService::alipayWithRechargeOrder(const std::shared_ptr<QMRechargeOrderModel>& order,
                                                    AlipayBlock alipayCallback) {
    if (order) pay(*order, order->amount, std::move(alipayCallback));
}

std::shared_ptr<QMPayModel> QMThirdPartPayService::payModelForOrder(const QMRechargeOrderModel& order,
                                                                    const std::optional<std::string>& amount) {
    auto model = std::make_shared<QMPayModel>();
    model->partner = order.alipayPid;
    model->seller = order.alipayAccount;
    model->tradeNO = order.orderId;
    model->productName = order.title;
    model->productDescription = order.desc;
    model->amount = amount;
    model->notifyURL = order.callbackUrl;
    model->service = "mobile.securitypay.pay";
    model->paymentType = "1";
    model->inputCharset = "utf-8";
    model->itBPay = "30m";
    model->showUrl = QMAppSettings::text("alipayShowUrl");
    return model;
}

std::optional<std::string> QMThirdPartPayService::resultTextKey(long resultStatus) {
    switch (resultStatus) {
        case 8000: return "alipay_processing";
        case 4000: return "alipay_fail";
        case 6001: return "alipay_cancel";
        case 6002: return "alipay_network_error";
        default: return std::nullopt;
    }
}

std::string QMThirdPartPayService::escapeAll(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> QMThirdPartPayService::signedOrderString(const QMPayModel& payModel,
                                                                    const std::string& privateKey) {
    if (!payModel.valuesAreQuotable()) return std::nullopt;
    auto key = Crypto::RSAPrivateKey::fromPKCS8Base64(privateKey);
    if (!key) return std::nullopt;
    const std::string orderText = payModel.description();
    auto signature = key->signSHA1(Bytes(orderText.begin(), orderText.end()));
    if (!signature) return std::nullopt;
    return orderText + "&sign=\"" + escapeAll(Base64::encode(*signature)) + "\"&sign_type=\"RSA\"";
}

void QMThirdPartPayService::pay(const QMRechargeOrderModel& order, const std::optional<std::string>& amount,
                                AlipayBlock alipayCallback) {
    auto payModel = payModelForOrder(order, amount);
    auto signedText = signedOrderString(*payModel, order.alipayPrivateKey.value_or(""));
    if (!signedText) {
        Log::warn("Alipay order %@ is not paid: it cannot be signed", order.orderId.value_or(""));
        // The caller is waiting for Alipay's answer (a purchase screen holds its payment as
        // pending): it hears the failure Alipay would have given, on the main queue as Alipay's
        // answers come.
        if (alipayCallback) dispatch_async(dispatch_get_main_queue(), [alipayCallback] { alipayCallback(kAlipayPaymentFailed); });
        return;
    }
    AlipaySDK::defaultService().payOrder(*signedText, kAppScheme, [alipayCallback](const Json& resultDic) {
        if (alipayCallback) alipayCallback(integerValue(jsonAt(resultDic, "resultStatus")));
    });
}
