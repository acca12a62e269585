#pragma once
// The wallet API: the balance, recharges and payments, rewards, bills, withdrawals and the
// withdrawal account, declared once. A caller that reads a reply otherwise than the wallet
// service (the whole reply, or the whole reply as another model) takes a view of the same
// declaration (QMEndpoint::whole(), wholeAs<M>()). Each request's parameters are a struct
// beside it, whose json() is what the request sends, keys in the order they go.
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
    double amount = 0;                         // "amount"
    std::optional<long> payType{};             // "type"
    std::optional<std::string> activityId{};   // "act_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRechargeOrderModel> deposit{"funds_deposit", QMHTTPMethod::POST};
// A code for the withdrawal account, by text message or ("c_type" "1") by phone call.
struct SendCodeParams {
    std::string account;                       // "with_account"
    std::optional<std::string> codeType{};     // "c_type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> sendCode{"voiceTeacher_sendCode", QMHTTPMethod::POST};
// Binding the withdrawal account; a change of account carries the old one and its code.
struct AddAccountParams {
    std::string account;                       // "with_account"
    std::string code{};                        // "code"
    std::optional<std::string> oldAccount{};   // "old_with_account"
    std::optional<std::string> oldCode{};      // "old_code"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> addAccount{"voiceTeacher_addAccount", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMMyWalletNewModel> myAccount{"funds_myAccount", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMMyWalletModel> myWallet{"funds_mywallet", QMHTTPMethod::POST};
// The tippers of a work, page by page.
struct RewardListParams {
    std::string showId;   // "show_id"
    long start = 0;       // "start"
    long rows = 0;        // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRewardUserModel>> rewardList{"funds_rewardList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMRechargePriceModel>> rechargePrices{"funds_price", QMHTTPMethod::POST};
// A withdrawal of the amount as typed.
struct WithdrawParams {
    std::string amount;   // "amount"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> withdraw{"funds_withdraw_cash", QMHTTPMethod::POST};
struct CheckOldAccountParams {
    std::string oldAccount;   // "old_with_account"
    std::string oldCode;      // "old_code"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> checkOldAccount{"voiceTeacher_checkOldAccount", QMHTTPMethod::POST};
// The bills, page by page (QMPageParams).
inline constexpr QMEndpoint<QMJsonParams, QMList<QMBillRecordModel>> myBill{"funds_myBill", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMBillRecordModel>> billRecord{"funds_billRecord", QMHTTPMethod::POST};
struct CodeDepositParams {
    std::string couponCode;   // "coupon_code"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> codeDeposit{"funds_codeDeposit", QMHTTPMethod::POST};
// Paying a pending recharge again.
struct PayDepositParams {
    std::string outOrderId;   // "out_order_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRechargeOrderModel> payDeposit{"funds_payDeposit", QMHTTPMethod::POST};
// A tip for a work: the amount as shown (none when no amount was picked), the work, the pay
// client ("0" the balance) and the tipper.
struct RewardParams {
    std::optional<std::string> amount;   // "amount"
    std::string showId{};                  // "show_id"
    std::string type;                    // "type"
    std::string uid{};                     // "uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRechargeOrderModel> reward{"funds_reward", QMHTTPMethod::POST};
// Buying a strategy: a course's (below) or an album's (QMAlbumEndpoints::PurchaseParams); the
// reply's data is the order.
struct CourseStrategyParams {
    double amount = 0;       // "amount"
    std::string courseId;    // "course_id"
    long type = 0;           // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRechargeOrderModel> buyStrategy{"funds_strate", QMHTTPMethod::POST};

// The pay screens read a recharge's order, and the account screens the wallet, from the whole reply.
inline constexpr QMEndpoint<QMJsonParams, QMUserPayTopModel> depositWhole = deposit.wholeAs<QMUserPayTopModel>();
inline constexpr QMEndpoint<QMJsonParams, QMUserAccountTopModel> myWalletWhole = myWallet.wholeAs<QMUserAccountTopModel>();
// The older wallet request names the user and the teacher where they are known.
struct AccountParams {
    std::optional<std::string> authToken;   // "auth_token"
    std::optional<std::string> teacherId;   // "tch_id"
    Json json() const;
};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMWalletEndpoints
