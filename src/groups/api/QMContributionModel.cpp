#include "src/groups/api/QMContributionModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMContributionModel, QMBaseModel) {
    QM_FIELD(t, uid);
    QM_FIELD(t, rank);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, lasttime);
    QM_FIELD(t, shownum);
    QM_FIELD(t, dailyliveness);
    QM_FIELD(t, weekliveness);
    QM_FIELD(t, persiontop);
    QM_FIELD(t, persionliveness);
    QM_EXCLUDED(t, isShowRanking);
}

QM_MODEL_TABLE(QMContributionPageModel, QMBaseModel) {
    QM_FIELD(t, status);
    QM_MODEL_LIST(t, data);
}
