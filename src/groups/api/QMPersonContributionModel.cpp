#include "src/groups/api/QMPersonContributionModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMPersonContributionModel, QMBaseModel) {
    QM_FIELD(t, rank);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avater);
    QM_FIELD(t, persiontop);
    QM_FIELD(t, persionliveness);
    QM_EXCLUDED(t, isShowRanking);
}
