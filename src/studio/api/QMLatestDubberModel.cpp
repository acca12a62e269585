#include "src/studio/api/QMLatestDubberModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMLatestDubberModel, QMBaseModel) {
    QM_FIELD(t, nickname, "nickname");
    QM_FIELD(t, avatarUrlString, "avatar");
    QM_FIELD(t, dubbingID, "id");
    QM_FIELD(t, userID, "uid");
    QM_FIELD(t, createTime, "create_time");
}
