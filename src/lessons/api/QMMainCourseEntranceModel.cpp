#include "src/lessons/api/QMMainCourseEntranceModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMMainCourseEntranceModel, QMBaseModel) {
    QM_FIELD(t, pic);
    QM_FIELD(t, title);
    QM_NUMBER(t, type);
}
