#pragma once
// One row of the drafts table: a draft (finished 0) or a composed dubbing not yet published
// (finished 1). Its key table pairs each property with its column.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMMyUnpublishedDubbingModel : public QMBaseModel {
public:
    std::string identifier;                        // identifier
    std::string userId;                            // user_id
    std::string courseId;                          // course_id
    std::string title;                             // title
    std::string imageUrlString;                    // image_url
    std::optional<long long> totalSentencesCount;  // total_sentences_count
    std::optional<long long> finishedSentencesCount;  // finished_sentences_count
    std::string finishedSentencesString;           // finished_sentences_string
    std::optional<long long> finished;             // finished: 0 draft, 1 composed
    std::string finishedFileName;                  // finished_file_name
    std::string md5Number;                         // md5Number
    std::string aacAudioFile;                      // aacAudioFile
    std::optional<long long> createTime;           // create_time: seconds since 1970
    std::string albumId;                           // album_id
    std::string groupId;                           // group_id
    std::string taskId;                            // task_id
    std::optional<long long> canEvaluate;          // can_evaluate
    std::optional<long long> totalScore;           // total_score
    std::optional<long long> accuracyScore;        // accuracy_score
    std::optional<long long> integrityScore;       // integrity_score
    std::optional<long long> fluencyScore;         // fluency_score
    std::string sentencesScore;                    // sentences_score: JSON text
    std::string wordsScore;                        // words_score: JSON text
    QM_MODEL(QMMyUnpublishedDubbingModel)
};
