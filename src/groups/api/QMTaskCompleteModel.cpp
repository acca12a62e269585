#include "src/groups/api/QMTaskCompleteModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTaskCompleteModel, QMBaseModel) {
    QM_FIELD(t, userId, "id");
    QM_FIELD(t, avatar);
    QM_FIELD(t, nickname);
    QM_FIELD(t, image);
    QM_FIELD(t, showId, "show_id");
    QM_FIELD(t, dubbingRank, "rank");
    QM_FIELD(t, talentStatus, "is_talent");
    QM_FIELD(t, dav);
}

QM_MODEL_TABLE(QMTaskCompletionModel, QMBaseModel) {
    QM_MODEL_LIST(t, unfinished, "data.unfinish");
    QM_MODEL_LIST(t, finished, "data.finish");
}
