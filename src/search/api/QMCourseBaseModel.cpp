#include "src/search/api/QMCourseBaseModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMCourseBaseModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, updateTime, "update_time");
    QM_EXCLUDED(t, matchLocation);
}

QM_MODEL_TABLE(QMCourseDataModel, QMBaseModel) {
    QM_MODEL_LIST(t, courses, "course");
    QM_MODEL_LIST(t, albums, "album");
    QM_FIELD(t, jsonfileDownUrl, "url");
    QM_FIELD(t, lastTime, "last_time");
}

QM_MODEL_TABLE(QMSearchMatchModel, QMBaseModel) { QM_MODEL_FIELD(t, data); }
