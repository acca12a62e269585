#include "src/wallet/api/QMWalletEndpoints.h"

#include "src/wallet/QMBillRecordModel.h"
#include "src/wallet/QMPayServer.h"
#include "src/wallet/QMRechargeOrderModel.h"
#include "src/wallet/QMRewardUserModel.h"
#include "src/wallet/QMWalletAccountModels.h"

std::vector<QMEndpointRow> QMWalletEndpoints::all() {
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
