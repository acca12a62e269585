#include "src/activities/api/QMMatchDubBModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMMatchDubBModel, QMBaseModel) {
    QM_FIELD(t, dubbingId, "id");
    QM_FIELD(t, dubbingUid, "uid");
    QM_FIELD(t, matchId, "contest_id");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, coursePic, "pic");
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, avatar);
    QM_FIELD(t, courseTitle, "course_title");
    QM_FIELD(t, dubbingScore, "score");
    QM_EXCLUDED(t, rankType);
}
