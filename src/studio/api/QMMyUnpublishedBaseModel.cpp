#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "platform/core/JsonText.h"

#include "platform/core/Log.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

#include <cmath>
#include <cstdio>
#include <ctime>

QM_MODEL_TABLE(QMMyUnpublishedBaseModel, QMBaseModel) {
    (void)t;
}

void QMMyUnpublishedBaseModel::setFinishedSentences(const std::vector<std::string>& indices) {
    finishedSentencesCount = (long long)indices.size();
    finished = false;
    std::string joined;
    for (std::size_t i = 0; i < indices.size(); ++i) joined += (i ? "," : "") + indices[i];
    finishedSentencesString = joined;
}

std::string QMMyUnpublishedBaseModel::makeIdentifierWithCourseId(const std::string& courseId, const std::string& createTime) {
    return NSString_Enhanced::MD5Hash(courseId + createTime);
}

std::string QMMyUnpublishedBaseModel::defaultDateText(Date date) {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(date));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];   // room for any year the integers can hold
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d +0000", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string QMMyUnpublishedBaseModel::scoreText(const Json& scores) {
    if (!scores.is_object() || scores.empty()) return "";
    if (auto text = jsonTextIfValid(scores)) return *text;
    Log::error("scores not stored: a text is not UTF-8");
    return "";
}

std::shared_ptr<QMMyUnpublishedDubbingModel> QMMyUnpublishedBaseModel::toDBModel() const {
    auto row = std::make_shared<QMMyUnpublishedDubbingModel>();
    row->courseId = courseId;
    row->title = title;
    row->imageUrlString = imageUrlString;
    // More recorded sentences than the material has (a take of an older subtitle) are capped.
    row->finishedSentencesCount = totalSentencesCount < finishedSentencesCount ? totalSentencesCount : finishedSentencesCount;
    row->md5Number = md5Number;
    row->aacAudioFile = aacAutoFile;
    row->totalSentencesCount = totalSentencesCount;
    row->finishedSentencesString = finishedSentencesString;
    row->finished = finished ? 1 : 0;
    row->createTime = static_cast<long long>(std::trunc(createTime));
    row->finishedFileName = finishedFileName.value_or("");
    row->albumId = albumId.value_or("");
    row->groupId = groupId.value_or("");
    row->taskId = taskId.value_or("");
    row->canEvaluate = canEvaluate;
    row->totalScore = totalScore;
    row->accuracyScore = accuracyScore;
    row->integrityScore = integrityScore;
    row->fluencyScore = fluencyScore;
    row->sentencesScore = scoreText(sentencesScore);
    row->wordsScore = scoreText(wordsScore);
    row->userId = !userId.empty() ? userId : QMLoginUser::userID().value_or(QMLoginUser::kGuestUserID);
    row->identifier = makeIdentifierWithCourseId(courseId, defaultDateText(createTime));
    return row;
}

std::string QMMyUnpublishedBaseModel::toDBModelAndSave() const {
    auto row = toDBModel();
    if (!finished && !QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId(courseId)) Log::info("delete fail");
    // Two saves of a course within one second would share an identifier, and deleting or
    // uploading one would then act on both: a later one gets the hash of the same text with a
    // counter behind it.
    const std::string base = courseId + defaultDateText(createTime);
    for (int n = 2; QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId(*row->identifier); ++n)
        row->identifier = NSString_Enhanced::MD5Hash(base + "#" + std::to_string(n));
    if (!QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(*row)) return "-1";
    return *row->identifier;
}
