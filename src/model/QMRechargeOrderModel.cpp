#include "src/model/QMRechargeOrderModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMRechargeOrderModel, QMBaseModel) {
    QM_FIELD(t, orderId, "order_id");
    QM_FIELD(t, title);
    QM_FIELD(t, desc);
    QM_FIELD(t, amount);
    QM_FIELD(t, callbackUrl, "return_url");
    QM_FIELD(t, alipayPid, "alipay_pid");
    QM_FIELD(t, alipayAccount, "alipay_account");
    QM_FIELD(t, alipayPublicKey, "alipay_public_key");
    QM_FIELD(t, alipayPrivateKey, "alipay_private_key");
    QM_FIELD(t, wx_app_id);
    QM_FIELD(t, wx_mch_account);
    QM_FIELD(t, nonce_str);
    QM_FIELD(t, prepay_id);
    QM_FIELD(t, sign);
    QM_FIELD(t, timestamp);
}

QM_MODEL_TABLE(QMRechargePriceModel, QMBaseModel) {
    QM_FIELD(t, price);
    QM_NUMBER(t, isDefault, "isdefault");
}
