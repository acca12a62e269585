#pragma once
// One row of the drafts table: a draft (finished 0) or a composed dubbing not yet published
// (finished 1). Its key table pairs each property with its column. A text that was never
// given is missing (NULL in the table), which readers tell apart from an empty text.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMMyUnpublishedDubbingModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;              // identifier
    std::optional<std::string> userId;                  // user_id
    std::optional<std::string> courseId;                // course_id
    std::optional<std::string> title;                   // title
    std::optional<std::string> imageUrlString;          // image_url
    std::optional<long long> totalSentencesCount;       // total_sentences_count
    std::optional<long long> finishedSentencesCount;    // finished_sentences_count
    std::optional<std::string> finishedSentencesString; // finished_sentences_string
    std::optional<long long> finished;                  // finished: 0 draft, 1 composed
    std::optional<std::string> finishedFileName;        // finished_file_name
    std::optional<std::string> md5Number;               // md5Number
    std::optional<std::string> aacAudioFile;            // aacAudioFile
    std::optional<long long> createTime;                // create_time: seconds since 1970
    std::optional<std::string> albumId;                 // album_id
    std::optional<std::string> groupId;                 // group_id
    std::optional<std::string> taskId;                  // task_id
    std::optional<long long> canEvaluate;               // can_evaluate
    std::optional<long long> totalScore;                // total_score
    std::optional<long long> accuracyScore;             // accuracy_score
    std::optional<long long> integrityScore;            // integrity_score
    std::optional<long long> fluencyScore;              // fluency_score
    std::optional<std::string> sentencesScore;          // sentences_score: JSON text
    std::optional<std::string> wordsScore;              // words_score: JSON text
    QM_MODEL(QMMyUnpublishedDubbingModel)
};
