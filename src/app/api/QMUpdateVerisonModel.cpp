#include "src/app/api/QMUpdateVerisonModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMUpdateVerisonModel, QMBaseModel) {
    QM_FIELD(t, version);
    QM_FIELD(t, versionCode, "versioncode");
    QM_FIELD(t, dubbingExpire, "upload_expire");
    QM_FIELD(t, downloadUrl, "download");
    QM_FIELD(t, isKeyupdate, "keyupdate");
    QM_FIELD(t, info);
    QM_FIELD(t, timeStamp, "timestamp");
    QM_FIELD(t, notReviewStatus, "needshow");
}

QM_MODEL_TABLE(QMUpdateHomeVersionModel, QMBaseRootModel) {
    QM_MODEL_FIELD(t, versonModel, "data");
}
