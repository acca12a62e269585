#include "src/wallet/api/QMWalletEndpoints.h"

#include "platform/core/Json.h"

#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMPayServer.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"

namespace QMWalletEndpoints {

Json DepositParams::json() const {
    Json parameters{{"amount", amount}};
    if (payType) parameters["type"] = *payType;
    if (activityId) parameters["act_id"] = *activityId;
    return parameters;
}

Json SendCodeParams::json() const {
    Json parameters{{"with_account", account}};
    if (codeType) parameters["c_type"] = *codeType;
    return parameters;
}

Json AddAccountParams::json() const {
    Json parameters{{"with_account", account}, {"code", code}};
    if (oldAccount) parameters["old_with_account"] = *oldAccount;
    if (oldCode) parameters["old_code"] = *oldCode;
    return parameters;
}

Json RewardListParams::json() const { return Json{{"show_id", showId}, {"start", start}, {"rows", rows}}; }
Json WithdrawParams::json() const { return Json{{"amount", amount}}; }
Json CheckOldAccountParams::json() const { return Json{{"old_with_account", oldAccount}, {"old_code", oldCode}}; }
Json CodeDepositParams::json() const { return Json{{"coupon_code", couponCode}}; }
Json PayDepositParams::json() const { return Json{{"out_order_id", outOrderId}}; }

Json RewardParams::json() const {
    Json parameters = Json::object();
    if (amount) parameters["amount"] = *amount;
    parameters["show_id"] = showId;
    parameters["type"] = type;
    parameters["uid"] = uid;
    return parameters;
}

Json CourseStrategyParams::json() const { return Json{{"amount", amount}, {"course_id", courseId}, {"type", type}}; }

Json AccountParams::json() const {
    Json parameters = Json::object();
    if (authToken) parameters["auth_token"] = *authToken;
    if (teacherId) parameters["tch_id"] = *teacherId;
    return parameters;
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(deposit),
        QMRequest::row(sendCode),
        QMRequest::row(addAccount),
        QMRequest::row(myAccount),
        QMRequest::row(myWallet),
        QMRequest::row(rewardList),
        QMRequest::row(rechargePrices),
        QMRequest::row(withdraw),
        QMRequest::row(checkOldAccount),
        QMRequest::row(myBill),
        QMRequest::row(billRecord),
        QMRequest::row(codeDeposit),
        QMRequest::row(payDeposit),
        QMRequest::row(reward),
        QMRequest::row(buyStrategy),
        QMRequest::row(depositWhole),
        QMRequest::row(myWalletWhole),
    };
}

}  // namespace QMWalletEndpoints
