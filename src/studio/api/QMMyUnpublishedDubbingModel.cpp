#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMMyUnpublishedDubbingModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, userId, "user_id");
    QM_FIELD(t, courseId, "course_id");
    QM_FIELD(t, title);
    QM_FIELD(t, imageUrlString, "image_url");
    QM_FIELD(t, totalSentencesCount, "total_sentences_count");
    QM_FIELD(t, finishedSentencesCount, "finished_sentences_count");
    QM_FIELD(t, finishedSentencesString, "finished_sentences_string");
    QM_FIELD(t, finished);
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, albumId, "album_id");
    QM_FIELD(t, groupId, "group_id");
    QM_FIELD(t, taskId, "task_id");
    QM_FIELD(t, finishedFileName, "finished_file_name");
    QM_FIELD(t, md5Number);
    QM_FIELD(t, aacAudioFile);
    QM_FIELD(t, canEvaluate, "can_evaluate");
    QM_FIELD(t, totalScore, "total_score");
    QM_FIELD(t, accuracyScore, "accuracy_score");
    QM_FIELD(t, integrityScore, "integrity_score");
    QM_FIELD(t, fluencyScore, "fluency_score");
    QM_FIELD(t, sentencesScore, "sentences_score");
    QM_FIELD(t, wordsScore, "words_score");
}
