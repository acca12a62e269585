#pragma once
// The wallet API: the balance, recharges and payments, rewards, bills, withdrawals and the
// withdrawal account, declared once. A caller that reads a reply otherwise than the wallet
// service (the whole reply, or the whole reply as another model) takes a view of the same
// declaration (QMEndpoint::whole(), wholeAs<M>()). Each request's parameters are a struct
// beside it, whose field table is what the request sends, keys in the order they go.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMBillRecordModel;
class QMMyWalletModel;
class QMMyWalletNewModel;
class QMRechargeOrderModel;
class QMRechargePriceModel;
class QMRewardUserModel;
class QMUserAccountTopModel;
class QMUserPayTopModel;

namespace QMWalletEndpoints {

// A recharge order: the amount in yuan, the pay client ("type" 3 for WeChat Pay, none for
// Alipay) and the pay activity it takes part in.
struct DepositParams {
    double amount = 0;
    std::optional<long> payType{};
    std::optional<std::string> activityId{};
    QM_PARAMS(QMParam("amount", &DepositParams::amount), QMParam("type", &DepositParams::payType),
              QMParam("act_id", &DepositParams::activityId))
};
QM_ENDPOINT(deposit, QMEndpoint<DepositParams, QMRechargeOrderModel>{"funds_deposit", QMHTTPMethod::POST});
// A code for the withdrawal account, by text message or ("c_type" "1") by phone call.
struct SendCodeParams {
    std::string account;
    std::optional<std::string> codeType{};
    QM_PARAMS(QMParam("with_account", &SendCodeParams::account), QMParam("c_type", &SendCodeParams::codeType))
};
QM_ENDPOINT(sendCode, QMEndpoint<SendCodeParams, QMRawData>{"voiceTeacher_sendCode", QMHTTPMethod::POST});
// Binding the withdrawal account; a change of account carries the old one and its code.
struct AddAccountParams {
    std::string account;
    std::string code{};
    std::optional<std::string> oldAccount{};
    std::optional<std::string> oldCode{};
    QM_PARAMS(QMParam("with_account", &AddAccountParams::account), QMParam("code", &AddAccountParams::code),
              QMParam("old_with_account", &AddAccountParams::oldAccount), QMParam("old_code", &AddAccountParams::oldCode))
};
QM_ENDPOINT(addAccount, QMEndpoint<AddAccountParams, QMRawData>{"voiceTeacher_addAccount", QMHTTPMethod::POST});
QM_ENDPOINT(myAccount, QMEndpoint<QMNoParams, QMMyWalletNewModel>{"funds_myAccount", QMHTTPMethod::POST});
QM_ENDPOINT(myWallet, QMEndpoint<QMNoParams, QMMyWalletModel>{"funds_mywallet", QMHTTPMethod::POST});
// The tippers of a work, page by page.
struct RewardListParams {
    std::string showId;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("show_id", &RewardListParams::showId), QMParam("start", &RewardListParams::start),
              QMParam("rows", &RewardListParams::rows))
};
QM_ENDPOINT(rewardList, QMEndpoint<RewardListParams, QMList<QMRewardUserModel>>{"funds_rewardList", QMHTTPMethod::GET});
QM_ENDPOINT(rechargePrices, QMEndpoint<QMNoParams, QMList<QMRechargePriceModel>>{"funds_price", QMHTTPMethod::POST});
// A withdrawal of the amount as typed.
struct WithdrawParams {
    std::string amount;
    QM_PARAMS(QMParam("amount", &WithdrawParams::amount))
};
QM_ENDPOINT(withdraw, QMEndpoint<WithdrawParams, QMRawData>{"funds_withdraw_cash", QMHTTPMethod::POST});
struct CheckOldAccountParams {
    std::string oldAccount;
    std::string oldCode;
    QM_PARAMS(QMParam("old_with_account", &CheckOldAccountParams::oldAccount), QMParam("old_code", &CheckOldAccountParams::oldCode))
};
QM_ENDPOINT(checkOldAccount, QMEndpoint<CheckOldAccountParams, QMRawData>{"voiceTeacher_checkOldAccount", QMHTTPMethod::POST});
// The bills, page by page.
QM_ENDPOINT(myBill, QMEndpoint<QMPageParams, QMList<QMBillRecordModel>>{"funds_myBill", QMHTTPMethod::GET});
QM_ENDPOINT(billRecord, QMEndpoint<QMPageParams, QMList<QMBillRecordModel>>{"funds_billRecord", QMHTTPMethod::POST});
struct CodeDepositParams {
    std::string couponCode;
    QM_PARAMS(QMParam("coupon_code", &CodeDepositParams::couponCode))
};
QM_ENDPOINT(codeDeposit, QMEndpoint<CodeDepositParams, QMRawData>{"funds_codeDeposit", QMHTTPMethod::POST});
// Paying a pending recharge again.
struct PayDepositParams {
    std::string outOrderId;
    QM_PARAMS(QMParam("out_order_id", &PayDepositParams::outOrderId))
};
QM_ENDPOINT(payDeposit, QMEndpoint<PayDepositParams, QMRechargeOrderModel>{"funds_payDeposit", QMHTTPMethod::POST});
// A tip for a work: the amount as shown (none when no amount was picked), the work, the pay
// client ("0" the balance) and the tipper.
struct RewardParams {
    std::optional<std::string> amount;
    std::string showId{};
    std::string type;
    std::string uid{};
    QM_PARAMS(QMParam("amount", &RewardParams::amount), QMParam("show_id", &RewardParams::showId),
              QMParam("type", &RewardParams::type), QMParam("uid", &RewardParams::uid))
};
QM_ENDPOINT(reward, QMEndpoint<RewardParams, QMRechargeOrderModel>{"funds_reward", QMHTTPMethod::POST});
// Buying a strategy: a course's (below) or an album's (QMAlbumEndpoints::PurchaseParams); the
// reply's data is the order.
struct CourseStrategyParams {
    double amount = 0;
    std::string courseId;
    long type = 0;
    QM_PARAMS(QMParam("amount", &CourseStrategyParams::amount), QMParam("course_id", &CourseStrategyParams::courseId),
              QMParam("type", &CourseStrategyParams::type))
};
QM_ENDPOINT(buyStrategy, QMEndpoint<CourseStrategyParams, QMRechargeOrderModel>{"funds_strate", QMHTTPMethod::POST});

// The older wallet request names the user and the teacher where they are known.
struct AccountParams {
    std::optional<std::string> authToken;
    std::optional<std::string> teacherId;
    QM_PARAMS(QMParam("auth_token", &AccountParams::authToken), QMParam("tch_id", &AccountParams::teacherId))
};
// The pay screens read a recharge's order, and the account screens the wallet, from the whole reply.
QM_ENDPOINT(depositWhole, deposit.wholeAs<QMUserPayTopModel>());
QM_ENDPOINT(myWalletWhole, myWallet.wholeAs<QMUserAccountTopModel>().sending<AccountParams>());

}  // namespace QMWalletEndpoints
