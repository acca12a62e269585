#include "src/teachers/api/QMForeignerTeacherModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/teachers/api/QMTeacherFieldsTable.h"

QM_MODEL_TABLE(QMForeignerTeacherModel, QMBaseModel) {
    QM_NUMBER(t, commonId, "uc_id");
    QM_NUMBER(t, teacherId, "tch_id");
    describeTeacherFields(t);
    QM_FIELD(t, countryEnstr, "country_en");
    QM_FIELD(t, countryChstr, "country_cn");
    QM_NUMBER(t, collect, "is_collect");
    QM_FIELD(t, levelName, "level_name");
    QM_NUMBER(t, is_top);
}
