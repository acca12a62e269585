#include "src/teachers/api/QMCallingModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMForeignTeacherCheckModel, QMBaseRootModel) {
    QM_NUMBER(t, seconds);
    QM_NUMBER(t, callStatus, "call_status");
    QM_NUMBER(t, limit);
    QM_NUMBER(t, isFree, "is_free");
    QM_NUMBER(t, isOnline, "is_online");
    QM_NUMBER(t, isAttend, "is_attend");
    QM_FIELD(t, price);
    QM_FIELD(t, star);
    QM_FIELD(t, is_collect);
    QM_FIELD(t, level_name);
}
