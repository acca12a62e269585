#include "src/wallet/api/QMWalletEndpoints.h"

#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMPayServer.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"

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
