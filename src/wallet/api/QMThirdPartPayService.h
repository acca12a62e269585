#pragma once
// Pays orders through the Alipay client. For a recharge, a pending recharge paid again or a tip
// it asks the server for the order through the wallet service, hands the answer to the caller
// first, and then, when the answer carries an Alipay order, writes the order text, signs it
// with the merchant key that came with the order (RSA over SHA-1) and hands it to Alipay with
// the application's scheme. Alipay's result code reaches the caller unchanged.
//
// The key serves that one signature in memory: it is never logged, written or copied into the
// order text's model. An order that cannot be signed (no usable key, or values that cannot
// stand between double quotes) is not handed to Alipay: a log line names the order and the
// caller's Alipay callback gets the payment-failed code 4000.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"
#include "src/net/QMNetKeys.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace QMWalletEndpoints {
struct RewardParams;
}

class QMPayModel;
class QMRechargeOrderModel;

class QMThirdPartPayService : public Object {
public:
    using OrderBlock = std::function<void(long status, const QMNetMessage& msg, std::shared_ptr<QMRechargeOrderModel> order)>;
    using AlipayBlock = std::function<void(long resultStatus)>;
    using NotInstallBlock = std::function<void()>;
    static constexpr long kAlipayPaymentFailed = 4000;

    // "funds_deposit" {"amount", "act_id" when given}; on status 1 pays at once, "total_fee"
    // being the requested amount with two decimals.
    void rechargeWithAmount(double amount, const std::optional<std::string>& activityId, OrderBlock success,
                            QMFailure failure, AlipayBlock alipayCallback, NotInstallBlock alipayNotInstallBlock);
    // "funds_payDeposit" {"out_order_id"}; pays only an Alipay order (one with a partner id), for
    // the order's own amount.
    void rechargeWithOrderId(const std::string& orderId, OrderBlock success, QMFailure failure,
                             AlipayBlock alipayCallback, NotInstallBlock alipayNotInstallBlock);
    // "funds_reward" with the caller's parameters; pays only an Alipay order.
    void rewardWithCourseId(const std::string& courseId, const QMWalletEndpoints::RewardParams& paramsDic, OrderBlock success, QMFailure failure,
                            AlipayBlock alipayCallback, NotInstallBlock alipayNotInstallBlock);
    // Pays an order the caller holds, for its own amount.
    void alipayWithRechargeOrder(const std::shared_ptr<QMRechargeOrderModel>& order, AlipayBlock alipayCallback);

    // The order text of an order, "total_fee" being `amount` (nothing leaves it out).
    static std::shared_ptr<QMPayModel> payModelForOrder(const QMRechargeOrderModel& order,
                                                        const std::optional<std::string>& amount);
    // The text handed to Alipay: the order text, "&sign=" and the escaped signature in quotes,
    // "&sign_type=\"RSA\"". Nothing when the key is missing or unusable or the order cannot be
    // quoted.
    static std::optional<std::string> signedOrderString(const QMPayModel& payModel, const std::string& privateKey);
    // The text key callers show for an Alipay result: "alipay_processing" (8000), "alipay_fail"
    // (4000), "alipay_cancel" (6001), "alipay_network_error" (6002); nothing for 9000 and codes
    // outside the table.
    static std::optional<std::string> resultTextKey(long resultStatus);
    // Every character but letters, digits and "-._~" as %XX (upper-case hex).
    static std::string escapeAll(const std::string& text);

private:
    static void pay(const QMRechargeOrderModel& order, const std::optional<std::string>& amount, AlipayBlock alipayCallback);
};
