#include "src/CommonLib/api/BVAVCloudSignInfoModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(BVAVCloudSignInfoModel, QMBaseModel) {
    QM_FIELD(t, accountType, "account_type");
    QM_FIELD(t, expire, "justalk_expire");
    QM_FIELD(t, identifier, "justalk_identifier");
    QM_FIELD(t, sdkAppid, "sdk_appid");
    QM_FIELD(t, tls, "justalk_tls");
}

QM_MODEL_TABLE(BVAVCloudSignInfoTopModel, QMBaseRootModel) { QM_MODEL_FIELD(t, signInfoModel, "data"); }
