#include "src/studio/QMRecodModel.h"

#include "platform/core/Value.h"
#include "src/studio/QMDubEvaluationChivoxTextConverter.h"
#include "src/studio/QMDubbingModel.h"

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
