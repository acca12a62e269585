#include "src/wallet/api/QMWalletAccountModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMMyWalletNewModel, QMBaseModel) {
    QM_FIELD(t, balance, "available");
    QM_FIELD(t, withdraw, "withdraws");
    QM_FIELD(t, alipayAccount, "with_account");
}

QM_MODEL_TABLE(QMMyWalletModel, QMBaseModel) {
    QM_FIELD(t, balance, "user_available");
    QM_FIELD(t, price, "tch_price");
    QM_FIELD(t, income, "tch_available");
    QM_FIELD(t, alipayAccount, "with_account");
    QM_FIELD(t, activityHint, "user_activity");
}

QM_MODEL_TABLE(QMUserAccountModel, QMBaseModel) {
    QM_FIELD(t, tchPrice, "tch_price");
    QM_FIELD(t, tchAvailable, "tch_available");
    QM_FIELD(t, userAvailable, "user_available");
    QM_FIELD(t, userActivity, "user_activity");
    QM_FIELD(t, alipayAccount, "with_account");
}

QM_MODEL_TABLE(QMUserAccountTopModel, QMBaseRootModel) {
    QM_MODEL_FIELD(t, userAccountModel, "data");
}
