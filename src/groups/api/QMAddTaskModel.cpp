#include "src/groups/api/QMAddTaskModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMAddTaskDetailDataModel, QMBaseModel) {
    QM_FIELD(t, class_id, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, type);
    QM_FIELD(t, pic_url, "pic");
}

QM_MODEL_TABLE(QMAddTaskModel, QMBaseModel) {
    QM_FIELD(t, status);
    QM_FIELD(t, msg);
    QM_MODEL_LIST(t, detailData, "data");
}
