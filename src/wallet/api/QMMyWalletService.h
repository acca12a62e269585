#pragma once
// The one road to the wallet APIs: balance and account, recharge orders and the paying of a
// pending recharge, the recharge price list, withdrawals, the bound withdrawal account and its
// codes, bills, rewards and their tippers, redeem codes, a teacher's call price and a strategy
// purchase. It keeps nothing between calls: each operation sends one request, never from or
// into the response cache (no endpoint keeps its reply): a balance or an order is never shown from
// yesterday. Success gets the accepted and refused replies, failure the failed requests.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

namespace QMTeacherEndpoints {
struct UpPriceParams;
}
namespace QMWalletEndpoints {
struct AddAccountParams;
struct CheckOldAccountParams;
struct CodeDepositParams;
struct DepositParams;
struct PayDepositParams;
struct RewardParams;
struct SendCodeParams;
struct WithdrawParams;
}  // namespace QMWalletEndpoints

class QMBillRecordModel;
class QMMyWalletNewModel;
class QMMyWalletModel;
class QMRechargeOrderModel;
class QMRechargePriceModel;
class QMRewardUserModel;
class QMUserAccountTopModel;

class QMMyWalletService : public Object {
public:

    // POST "funds_myAccount": one QMMyWalletNewModel.
    void getMyWalletWithSuccess(QMSuccess<QMMyWalletNewModel> success, QMFailure failure);
    // POST "funds_mywallet": one QMMyWalletModel.
    void getMyWalletDataWithSuccess(QMSuccess<QMMyWalletModel> success, QMFailure failure);
    // POST "funds_deposit" {"amount", "act_id"?}: one QMRechargeOrderModel.
    void getRechargeOrderWithParams(const QMWalletEndpoints::DepositParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure);
    // POST "funds_price": a list of QMRechargePriceModel.
    void getRechargeListWithSuccess(QMSuccess<QMList<QMRechargePriceModel>> success, QMFailure failure);
    // GET "voiceTeacher_priceList": raw {"price", "price_list"}.
    void getPriceListWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_up_price" {"amount"}: raw.
    void changePriceWithParams(const QMTeacherEndpoints::UpPriceParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "funds_withdraw_cash" {"amount"}: raw.
    void withdrawWithParams(const QMWalletEndpoints::WithdrawParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_addAccount" {"with_account", "code", "old_with_account"?, "old_code"?}: raw.
    void bindAlipayWithParams(const QMWalletEndpoints::AddAccountParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_sendCode" {"with_account", "c_type"? "1" for a voice call}: raw.
    void sendAuthCodeWithParams(const QMWalletEndpoints::SendCodeParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_checkOldAccount" {"old_with_account", "old_code"}: raw.
    void checkOldAlipayWithParams(const QMWalletEndpoints::CheckOldAccountParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // GET "funds_myBill" {"start", "rows"}: a list of QMBillRecordModel.
    void getBillListWithParams(const QMPageParams& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure);
    // POST "funds_billRecord" {"start", "rows"}: a list of QMBillRecordModel.
    void getBillsWithParams(const QMPageParams& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure);
    // POST "funds_payDeposit" {"out_order_id"}: one QMRechargeOrderModel.
    void finishOrderWithParams(const QMWalletEndpoints::PayDepositParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure);
    // POST "funds_reward" {"show_id", "uid", "amount", "type"}: one QMRechargeOrderModel.
    void rewardOrderWithParams(const QMWalletEndpoints::RewardParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure);
    // GET "funds_rewardList" {"show_id" as given, "start", "rows" as numbers}: QMRewardUserModel list.
    void rewardListWithShowID(const std::string& showId, long startIndex, long rows,
                              QMSuccess<QMList<QMRewardUserModel>> success, QMFailure failure);
    // POST "funds_codeDeposit" {"coupon_code"}: raw.
    void codeExchangeWithParams(const QMWalletEndpoints::CodeDepositParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "funds_strate" {"amount" number, "course_id" as given, "type" number}: one QMRechargeOrderModel.
    void buyCourseWithAmount(double amount, const std::string& courseID, long type,
                             QMSuccess<QMRechargeOrderModel> success, QMFailure failure);
};

// A second withdrawal client nothing calls: POST "funds_withdraw_cash" through the whole-reply
// form, success getting the whole reply.
class QMPayWithdrawServer : public Object {
public:
    void getPayWithdraw(const QMWalletEndpoints::WithdrawParams& params, QMSuccess<QMRawData> success, QMFailure failure);
};

// An older client of "funds_mywallet" nothing calls: {"auth_token", "tch_id" when stored}, the
// whole reply mapped into QMUserAccountTopModel.
class QMUserAccountServer : public Object {
public:
    void postToGetAccountwithSuccess(QMSuccess<QMUserAccountTopModel> success, QMFailure failBlock);
};
