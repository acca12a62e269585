#pragma once
// The wallet API: the balance, recharges and payments, rewards, bills, withdrawals and the
// withdrawal account, declared once. A caller that reads a reply otherwise than the wallet
// service (the whole reply, or the whole reply as another model) takes a view of the same
// declaration (QMEndpoint::whole(), wholeAs<M>()).
#include "src/net/QMEndpoint.h"

class QMBillRecordModel;
class QMMyWalletModel;
class QMMyWalletNewModel;
class QMRechargeOrderModel;
class QMRechargePriceModel;
class QMRewardUserModel;
class QMUserAccountTopModel;
class QMUserPayTopModel;

namespace QMWalletEndpoints {

inline constexpr QMEndpoint<QMRechargeOrderModel> deposit{"funds_deposit", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> sendCode{"voiceTeacher_sendCode", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> addAccount{"voiceTeacher_addAccount", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMMyWalletNewModel> myAccount{"funds_myAccount", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMMyWalletModel> myWallet{"funds_mywallet", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMList<QMRewardUserModel>> rewardList{"funds_rewardList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMRechargePriceModel>> rechargePrices{"funds_price", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> withdraw{"funds_withdraw_cash", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> checkOldAccount{"voiceTeacher_checkOldAccount", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMList<QMBillRecordModel>> myBill{"funds_myBill", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMBillRecordModel>> billRecord{"funds_billRecord", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> codeDeposit{"funds_codeDeposit", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRechargeOrderModel> payDeposit{"funds_payDeposit", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRechargeOrderModel> reward{"funds_reward", QMHTTPMethod::POST};
// Buying a strategy: a course's ("amount", "course_id", "type") or an album's ("album_id", "amount",
// "type"); the reply's data is the order.
inline constexpr QMEndpoint<QMRechargeOrderModel> buyStrategy{"funds_strate", QMHTTPMethod::POST};

// The pay screens read a recharge's order, and the account screens the wallet, from the whole reply.
inline constexpr QMEndpoint<QMUserPayTopModel> depositWhole = deposit.wholeAs<QMUserPayTopModel>();
inline constexpr QMEndpoint<QMUserAccountTopModel> myWalletWhole = myWallet.wholeAs<QMUserAccountTopModel>();

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMWalletEndpoints
