#pragma once
// One score bonus row of a material ("score_weight" of its detail): a raw sentence score in
// [lowScore, highScore] is raised by the factor `bonus`.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>

class QMDubEvaluationScoreBonusModel : public QMBaseModel {
public:
    std::optional<double> lowScore;    // "low"
    std::optional<double> highScore;   // "height"
    std::optional<double> bonus;       // "weight"
    QM_MODEL(QMDubEvaluationScoreBonusModel)
};
