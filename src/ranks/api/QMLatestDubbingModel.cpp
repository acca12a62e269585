#include "src/ranks/api/QMLatestDubbingModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

// The server sends numbers and texts loosely, so numbers take JSON null as 0.
QM_MODEL_TABLE(QMLatestDubbingModel, QMBaseModel) {
    QM_NUMBER(t, DubbingId, "id");
    QM_FIELD(t, uid);
    QM_NUMBER(t, course_id);
    QM_FIELD(t, video);
    QM_NUMBER(t, album_id);
    QM_FIELD(t, create_time);
    QM_NUMBER(t, comments);
    QM_FIELD(t, supports);
    QM_FIELD(t, views);
    QM_FIELD(t, info);
    QM_NUMBER(t, sort);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, school);
    QM_FIELD(t, area);
    QM_FIELD(t, course_title);
    QM_FIELD(t, subtitle_en);
    QM_FIELD(t, subtitle_zh);
    QM_FIELD(t, audio);
    QM_FIELD(t, school_str);
    QM_NUMBER(t, is_following);
    QM_NUMBER(t, is_follow);
    QM_NUMBER(t, pelmo);
    QM_FIELD(t, pic);
    QM_NUMBER(t, is_support);
    QM_FIELD(t, vedioLon, "lon");
    QM_FIELD(t, vedioLat, "lat");
    QM_FIELD(t, meters);
    QM_NUMBER(t, talentStatus, "is_talent");
}
