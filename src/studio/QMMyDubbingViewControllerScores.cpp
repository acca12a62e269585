// Scores on the recording screen: a late score put on the sentence that made the take, the
// dubbing's four totals with the per-sentence and per-word dictionaries, and the scores of a
// stored draft read back onto the sentences. Sentences are keyed by their subtitle index text
// both ways, so subtitles numbered from 0 or with gaps restore as well as 1 to n.
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingWordModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/api/QMRecodModel.h"

#include <cstdint>

void QMMyDubbingViewController::findRecordModelAndSetScore(const std::shared_ptr<QMDubEvaluationScoreModel>& score) {
    if (!score) return;
    for (std::size_t i = 0; i < dataSource.size(); ++i) {
        auto& record = dataSource[i];
        if (record->chivoxToken.empty() || record->chivoxToken != score->chivoxToken) continue;
        record->score = score;
        tableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(NSInteger(i), 0)}, UITableViewRowAnimation::None);
    }
}

void QMMyDubbingViewController::calculateScoresToModel() {
    if (session.dubbingModel) QMRecodModel::gatherScores(*session.dubbingModel, dataSource);
}

void QMMyDubbingViewController::getDraftScoreData() {
    if (!session.dubbingModel) return;
    auto drafts = QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(session.dubbingModel->couserDubbingId);
    if (!drafts || drafts->empty()) return;
    const auto& draft = drafts->front();

    const std::string sentencesText = draft->sentencesScore.value_or("");
    if (sentencesText.empty()) {
        draftSentenceScore = nullptr;
    } else if (auto parsed = parseJSON(sentencesText); parsed && parsed->is_object()) {
        draftSentenceScore = *parsed;
    } else {
        Log::info("sentence to dic fail");
    }

    const std::string wordsText = draft->wordsScore.value_or("");
    if (wordsText.empty()) {
        draftWordScore.reset();
    } else if (auto parsed = parseJSON(wordsText); parsed && parsed->is_object()) {
        std::map<std::string, std::vector<std::shared_ptr<QMDubbingWordModel>>> byIndex;
        for (const auto& [key, list] : parsed->items()) {
            auto& models = byIndex[key];
            if (!list.is_array()) continue;
            for (const auto& entry : list) {
                if (auto word = QMDubbingWordModel::fromDictionary(entry)) models.push_back(word);
            }
        }
        draftWordScore = std::move(byIndex);
    } else {
        Log::info("word to dic fail");
    }

    if (!dataSource.empty() && draftSentenceScore.is_object() && dataSource.size() == draftSentenceScore.size()) {
        for (std::size_t i = 0; i < dataSource.size(); ++i) dataSource[i]->score = makeScoreModelsWithDraft(std::int64_t(i));
    }
}

std::shared_ptr<QMDubEvaluationScoreModel> QMMyDubbingViewController::makeScoreModelsWithDraft(std::int64_t position) {
    // The sentence's own index text, as the scores were stored under it.
    std::string key = format("%ld", long(position + 1));
    if (position >= 0 && std::size_t(position) < dataSource.size()) {
        key = dataSource[std::size_t(position)]->index;
    } else if (subtileArray && position >= 0 && std::size_t(position) < subtileArray->size()) {
        auto it = (*subtileArray)[std::size_t(position)].find("index");
        if (it != (*subtileArray)[std::size_t(position)].end()) key = it->second;
    }
    const Json& entry = jsonAt(draftSentenceScore, key);
    if (!entry.is_object() || entry.empty()) return nullptr;
    auto score = std::make_shared<QMDubEvaluationScoreModel>();
    auto number = [&](const char* name) -> std::optional<double> {
        const Json& value = jsonAt(entry, name);
        if (isNull(value)) return std::nullopt;
        return double(longLongValue(value));
    };
    score->totalScore = number("total");
    score->accuracyScore = number("accuracy");
    score->integrityScore = number("integrity");
    score->fluencyScore = number("fluency");
    std::vector<std::shared_ptr<QMDubEvaluationWordScoreModel>> wordScores;
    if (draftWordScore) {
        auto it = draftWordScore->find(key);
        if (it != draftWordScore->end()) {
            for (const auto& word : it->second) {
                auto item = std::make_shared<QMDubEvaluationWordScoreModel>();
                item->word = word->word;
                item->score = double(word->score);
                wordScores.push_back(item);
            }
        }
    }
    score->wordScoreArray = wordScores;
    return score;
}
