#pragma once
// The working record of one dubbing of one material by one user, filled by the recording
// screen while the user dubs and composes. It is saved as a row of the drafts table
// (QMMyUnpublishedDubbingModel): a draft while `finished` is NO, an unpublished work once the
// dubbing is composed. It has no JSON form of its own.
#include "platform/core/Json.h"
#include "platform/core/Types.h"
#include "src/foundation/model/QMBaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMMyUnpublishedDubbingModel;

class QMMyUnpublishedBaseModel : public QMBaseModel {
public:
    bool finished = false;                       // composed (unpublished work) when set
    std::string userId;                          // empty: the logged-in user (or the guest)
    std::string courseId;
    std::string title;
    std::string imageUrlString;
    long long totalSentencesCount = 0;
    long long finishedSentencesCount = 0;
    std::string finishedSentencesString;         // indices of the recorded sentences, joined with ","
    std::optional<std::string> finishedFileName; // the composed video's name in the recording folder
    std::optional<std::string> md5Number;        // MD5 of the composed video
    std::optional<std::string> aacAutoFile;      // full path of the composed AAC mix
    Date createTime = 0;
    std::optional<std::string> albumId;
    std::optional<std::string> groupId;
    std::optional<std::string> taskId;
    long long canEvaluate = 0;
    std::int64_t totalScore = 0;
    std::int64_t accuracyScore = 0;
    std::int64_t integrityScore = 0;
    std::int64_t fluencyScore = 0;
    Json sentencesScore = Json::object();        // index text -> {"total", "accuracy", "integrity", "fluency"}
    Json wordsScore = Json::object();            // index text -> list of word dictionaries

    // The sentences with a usable take (their index texts): their count and joined list, the
    // record still a draft.
    void setFinishedSentences(const std::vector<std::string>& indices);
    // The stored form of this record, as toDBModelAndSave writes it.
    std::shared_ptr<QMMyUnpublishedDubbingModel> toDBModel() const;
    // Saves the record as a row of the drafts table and returns the row's identifier, or "-1"
    // when the insert failed. A draft replaces the user's earlier drafts of the course; every
    // composed work is a row of its own.
    std::string toDBModelAndSave() const;
    // MD5 (32 lower-case hex digits) of the course id followed by the time text.
    static std::string makeIdentifierWithCourseId(const std::string& courseId, const std::string& createTime);
    // A date as the platform writes it by default: "2017-05-31 08:00:00 +0000" (UTC, whole
    // seconds).
    static std::string defaultDateText(Date date);
    // Compact UTF-8 JSON of a score dictionary; empty for an empty or unusable one.
    static std::string scoreText(const Json& scores);

    QM_MODEL(QMMyUnpublishedBaseModel)
};
