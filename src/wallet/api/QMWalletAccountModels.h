#pragma once
// The account replies of the wallet: the wallet of "funds_myAccount" (balance, withdrawable
// amount, bound account) and the account of "funds_mywallet" (balance, a teacher's price and
// income, bound account, the activity hint). Amounts are the server's decimal texts in yuan;
// screens read them with QMMoney.
#include "src/foundation/model/QMBaseModel.h"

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
