#include "src/studio/api/QMRecodModel.h"

#include "platform/core/Value.h"
#include "src/studio/api/QMDubEvaluationChivoxTextConverter.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingWordModel.h"

namespace {
std::int64_t scoresWhole(const std::optional<double>& value) { return value ? std::int64_t(*value) : 0; }
}  // namespace

float QMRecodModel::beginSeconds() const { return floatValue(beginTime); }
float QMRecodModel::endSeconds() const { return floatValue(endTime); }

std::shared_ptr<QMRecodModel> QMRecodModel::recordFromBlock(const std::map<std::string, std::string>& block,
                                                            const QMDubbingModel& model, std::uint64_t allCount) {
    auto record = std::make_shared<QMRecodModel>();
    auto get = [&](const char* key) -> std::optional<std::string> {
        auto it = block.find(key);
        if (it == block.end()) return std::nullopt;
        return it->second;
    };
    record->index = get("index").value_or("");
    record->beginTime = get("beginTime").value_or("");
    record->endTime = get("endTime").value_or("");
    record->enText = get("contentLine1").value_or("");
    record->chText = get("contentLine2");
    record->allCount = allCount;
    const long mode = model.canEvaluate;
    if (mode >= 0 && mode <= 4) {
        record->evaluateType = static_cast<std::uint64_t>(mode);
        record->scoreBonusArray = model.scoreBonusArray;
    }
    if (mode >= 1 && mode <= 4 && !record->enText.empty()) {
        record->chivoxText = QMDubEvaluationChivoxTextConverter().convertString(record->enText);
    }
    return record;
}

void QMRecodModel::gatherScores(QMDubbingModel& dubbingModel, const std::vector<std::shared_ptr<QMRecodModel>>& records) {
    std::int64_t total = 0, accuracy = 0, integrity = 0, fluency = 0;
    Json sentences = Json::object();
    Json words = Json::object();
    for (const auto& record : records) {
        Json entry = Json::object();
        if (const auto& s = record->score) {
            total += scoresWhole(s->totalScore);
            accuracy += scoresWhole(s->accuracyScore);
            integrity += scoresWhole(s->integrityScore);
            fluency += scoresWhole(s->fluencyScore);
            if (s->totalScore) entry["total"] = std::int64_t(*s->totalScore);
            if (s->accuracyScore) entry["accuracy"] = std::int64_t(*s->accuracyScore);
            if (s->integrityScore) entry["integrity"] = std::int64_t(*s->integrityScore);
            if (s->fluencyScore) entry["fluency"] = std::int64_t(*s->fluencyScore);
        }
        sentences[record->index] = entry;
        Json list = Json::array();
        for (const auto& word : record->rangedWordScoreArray) list.push_back(word->toDictionary());
        words[record->index] = list;
    }
    if (dubbingModel.canEvaluate > 0) {
        const std::uint64_t count = records.size();
        auto average = [count](std::int64_t sum) -> std::int64_t {
            if (sum < 0) return -1;
            return count == 0 ? 0 : std::int64_t(std::uint64_t(sum) / count);
        };
        dubbingModel.totalScore = average(total);
        dubbingModel.accuracyScore = average(accuracy);
        dubbingModel.integrityScore = average(integrity);
        dubbingModel.fluencyScore = average(fluency);
    } else {
        dubbingModel.totalScore = dubbingModel.accuracyScore = dubbingModel.integrityScore = dubbingModel.fluencyScore = -1;
    }
    dubbingModel.sentenceScores = sentences;
    dubbingModel.wordsScores = words;
}
