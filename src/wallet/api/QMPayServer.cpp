#include "src/wallet/api/QMPayServer.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/wallet/api/QMWalletEndpoints.h"

QM_MODEL_TABLE(QMUserPayModel, QMBaseModel) {
    QM_FIELD(t, orderId, "order_id");
    QM_FIELD(t, title);
    QM_FIELD(t, desc);
    QM_FIELD(t, amount);
    QM_FIELD(t, returnUrl, "return_url");
    QM_FIELD(t, alipayPid, "alipay_pid");
    QM_FIELD(t, alipayAccount, "alipay_account");
    QM_FIELD(t, alipayPublicKey, "alipay_public_key");
    QM_FIELD(t, alipayPrivateKey, "alipay_private_key");
}

QM_MODEL_TABLE(QMUserPayTopModel, QMBaseRootModel) {
    QM_MODEL_FIELD(t, userPayModel, "data");
}

QM_MODEL_TABLE(QMUserPayActivityTopModel, QMBaseRootModel) {
    QM_FIELD(t, items, "data");
}

void QMPayServer::getUserDepositInfo(const QMWalletEndpoints::DepositParams& params, QMSuccess<QMUserPayTopModel> successBlock,
                                     QMFailure failBlock) {
    QMWalletEndpoints::depositWhole.send(params, std::move(successBlock), std::move(failBlock));
}

void QMPayServer::sendAuthCodeWithParams(const QMWalletEndpoints::SendCodeParams& params, QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMWalletEndpoints::sendCode.whole().send(params, std::move(successBlock), std::move(failBlock));
}

void QMPayServer::bindingAlipayAccountWithParams(const QMWalletEndpoints::AddAccountParams& params, QMSuccess<QMRawData> successBlock,
                                                 QMFailure failBlock) {
    QMWalletEndpoints::addAccount.whole().send(params, std::move(successBlock), std::move(failBlock));
}
