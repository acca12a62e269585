#include "src/wallet/api/QMRewardUserModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMRewardUserModel, QMBaseModel) {
    QM_FIELD(t, userID, "uid");
    QM_FIELD(t, nickname);
    QM_URL(t, avatarUrl, "avatar");
}
