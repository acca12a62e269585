#include "src/model/QMDubCompetitionListModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMDubCompetitionListModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, coverUrlString, "pic");
    QM_FIELD(t, beginTime, "begin_time");
    QM_FIELD(t, endTime, "end_time");
    QM_FIELD(t, joinCount, "join_nums");
    QM_FIELD(t, showCount, "show_nums");
}

QM_MODEL_TABLE(QMOfficialDubCopetitionListModel, QMDubCompetitionListModel) {
    QM_FIELD(t, urlString, "url");
    QM_FIELD(t, isJoin, "is_join");
}

QM_MODEL_TABLE(QMOriginalDubCompetitionListModel, QMDubCompetitionListModel) {
    QM_FIELD(t, creatorId, "uid");
}
