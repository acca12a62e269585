#pragma once
// One subtitle sentence on the recording screen: number, times, lines, scoring mode, latest
// score and the styled texts of its row.
#include "platform/core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSAttributedString;
class QMDubEvaluationScoreBonusModel;
class QMDubEvaluationScoreModel;
class QMDubbingModel;
class QMDubbingWordModel;

class QMRecodModel : public Object {
public:
    std::string index;       // the block's number line as it stood in the file
    std::string beginTime;   // seconds, "%f"
    std::string endTime;
    std::optional<std::string> chText;
    std::string enText;
    std::uint64_t allCount = 0;
    std::shared_ptr<QMDubEvaluationScoreModel> score;
    std::vector<std::shared_ptr<QMDubbingWordModel>> rangedWordScoreArray;
    std::uint64_t evaluateType = 0;   // 0 none; 1, 2 sentence scoring; 3, 4 exam scoring
    std::optional<std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>> scoreBonusArray;
    std::string chivoxText;
    std::shared_ptr<NSAttributedString> attributedEnString;
    std::shared_ptr<NSAttributedString> attributedCnString;
    double enHeight = 0;
    double cnHeight = 0;
    double fullHeight = 0;
    std::string chivoxToken;
    bool needScrollText = false;
    std::string soureVideoPath;   // the course's exported clip
    std::string destVideoPath;    // the composed work

    float beginSeconds() const;
    float endSeconds() const;

    // A record of a parsed subtitle block with the model's scoring mode: `evaluateType` and the
    // bonus rows when the mode is 0 to 4, the normalised scoring text when it is 1 to 4. The
    // styled texts and heights are the screen's to fill.
    static std::shared_ptr<QMRecodModel> recordFromBlock(const std::map<std::string, std::string>& block,
                                                         const QMDubbingModel& model, std::uint64_t allCount);
    // Sets the dubbing's four totals (the sentences' averages when it is scored, -1 each when it
    // is not) and its per-sentence and per-word score dictionaries, keyed by index text.
    static void gatherScores(QMDubbingModel& dubbingModel, const std::vector<std::shared_ptr<QMRecodModel>>& records);
};
