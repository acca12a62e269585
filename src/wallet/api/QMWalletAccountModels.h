#pragma once
// The account replies of the wallet: the wallet of "funds_myAccount" (balance, withdrawable
// amount, bound account) and the account of "funds_mywallet" (balance, a teacher's price and
// income, bound account, the activity hint) in its two readings. Amounts are the server's
// decimal texts in yuan; screens read them with QMMoney.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class QMMyWalletNewModel : public QMBaseModel {
public:
    std::string balance;         // "available"
    std::string withdraw;        // "withdraws"
    std::string alipayAccount;   // "with_account", empty when none is bound
    QM_MODEL(QMMyWalletNewModel)
};

class QMMyWalletModel : public QMBaseModel {
public:
    std::string balance;         // "user_available"
    std::string price;           // "tch_price": a teacher's call price
    std::string income;          // "tch_available": a teacher's withdrawable income
    std::string alipayAccount;   // "with_account"
    std::string activityHint;    // "user_activity"
    QM_MODEL(QMMyWalletModel)
};

class QMUserAccountModel : public QMBaseModel {
public:
    std::string tchPrice;        // "tch_price"
    std::string tchAvailable;    // "tch_available"
    std::string userAvailable;   // "user_available"
    std::string userActivity;    // "user_activity"
    std::string alipayAccount;   // "with_account"
    QM_MODEL(QMUserAccountModel)
};

// A whole "funds_mywallet" reply: status, message and the account from "data".
class QMUserAccountTopModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMUserAccountModel> userAccountModel;   // "data"
    QM_MODEL(QMUserAccountTopModel)
};
