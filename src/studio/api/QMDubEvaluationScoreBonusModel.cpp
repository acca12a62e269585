#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMDubEvaluationScoreBonusModel, QMBaseModel) {
    QM_FIELD(t, lowScore, "low");
    QM_FIELD(t, highScore, "height");
    QM_FIELD(t, bonus, "weight");
}
