#include "src/groups/api/QMProductionModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMProductionModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, uid);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, course_title);
    QM_FIELD(t, school_str);
    QM_FIELD(t, course_id);
    QM_FIELD(t, create_time);
    QM_FIELD(t, album_id);
    QM_FIELD(t, commentsNumber, "comments");
    QM_FIELD(t, supports);
    QM_FIELD(t, visitNumber, "views");
    QM_FIELD(t, pic);
    QM_FIELD(t, sort);
    QM_FIELD(t, videoUrl, "video");
}

QM_MODEL_TABLE(QMProductionPageModel, QMBaseModel) {
    QM_FIELD(t, status);
    QM_MODEL_LIST(t, data);
}
