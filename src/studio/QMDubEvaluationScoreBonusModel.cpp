#include "src/studio/QMDubEvaluationScoreBonusModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMDubEvaluationScoreBonusModel, QMBaseModel) {
    t.field("lowScore", &QMDubEvaluationScoreBonusModel::lowScore, "low");
    t.field("highScore", &QMDubEvaluationScoreBonusModel::highScore, "height");
    t.field("bonus", &QMDubEvaluationScoreBonusModel::bonus, "weight");
}
