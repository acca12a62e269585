#include "src/studio/QMMyUnpublishedDubbingModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMMyUnpublishedDubbingModel, QMBaseModel) {
    using M = QMMyUnpublishedDubbingModel;
    t.field("identifier", &M::identifier, "identifier");
    t.field("userId", &M::userId, "user_id");
    t.field("courseId", &M::courseId, "course_id");
    t.field("title", &M::title, "title");
    t.field("imageUrlString", &M::imageUrlString, "image_url");
    t.field("totalSentencesCount", &M::totalSentencesCount, "total_sentences_count");
    t.field("finishedSentencesCount", &M::finishedSentencesCount, "finished_sentences_count");
    t.field("finishedSentencesString", &M::finishedSentencesString, "finished_sentences_string");
    t.field("finished", &M::finished, "finished");
    t.field("createTime", &M::createTime, "create_time");
    t.field("albumId", &M::albumId, "album_id");
    t.field("groupId", &M::groupId, "group_id");
    t.field("taskId", &M::taskId, "task_id");
    t.field("finishedFileName", &M::finishedFileName, "finished_file_name");
    t.field("md5Number", &M::md5Number, "md5Number");
    t.field("aacAudioFile", &M::aacAudioFile, "aacAudioFile");
    t.field("canEvaluate", &M::canEvaluate, "can_evaluate");
    t.field("totalScore", &M::totalScore, "total_score");
    t.field("accuracyScore", &M::accuracyScore, "accuracy_score");
    t.field("integrityScore", &M::integrityScore, "integrity_score");
    t.field("fluencyScore", &M::fluencyScore, "fluency_score");
    t.field("sentencesScore", &M::sentencesScore, "sentences_score");
    t.field("wordsScore", &M::wordsScore, "words_score");
}
