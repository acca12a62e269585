#pragma once
// Scores of one sentence take, as the scoring manager reads them from the engine's result.
#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One word of a scored sentence, in the engine's word order.
class QMDubEvaluationWordScoreModel : public Object {
public:
    std::string word;
    std::optional<double> score;   // nothing when the engine gave no number
};

class QMDubEvaluationScoreModel : public Object {
public:
    // Numbers as the engine gave them (nothing when absent); `totalScore` is the bonus rule's
    // result: a whole number when a bonus row applied, the engine's value otherwise.
    std::optional<double> originScore;
    std::optional<double> totalScore;
    std::optional<double> accuracyScore;
    std::optional<double> integrityScore;
    std::optional<double> fluencyScore;
    bool isReject = false;
    // Nothing when the result had no word details.
    std::optional<std::vector<std::shared_ptr<QMDubEvaluationWordScoreModel>>> wordScoreArray;
    std::string chivoxToken;
};
