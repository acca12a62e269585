#include "src/teachers/api/QMTeacherCommentsModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTeacherCommentsDataModel, QMBaseModel) {
    QM_NUMBER(t, comments_id, "id");
    QM_NUMBER(t, teacher_id, "tch_id");
    QM_FIELD(t, nickname);
    QM_NUMBER(t, user_id, "uid");
    QM_FIELD(t, avatar);
    QM_FIELD(t, content);
    QM_FIELD(t, teach_star);
    QM_NUMBER(t, create_time);
    QM_NUMBER(t, u_from);
}

QM_MODEL_TABLE(QMTeacherCommentsModel, QMBaseModel) {
    QM_MODEL_LIST(t, dataModel, "data");
    QM_TRANSFORMED(
        t, hasData, "data", [](const Json& data) { return Json(data.is_array()); }, [](const Json&) { return Json(); });
}
