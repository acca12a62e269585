#include "src/works/api/QMDubbingDetailModel.h"

#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHomeShowRecommendModel.h"

QM_MODEL_TABLE(QMDubbingDetailModel, QMBaseModel) {
    QM_NUMBER(t, dubbingId, "id");
    QM_FIELD(t, uid, "uid");
    QM_NUMBER(t, course_id, "course_id");
    QM_FIELD(t, video, "video");
    QM_FIELD(t, audio, "audio");
    QM_FIELD(t, courseVideo, "course_video");
    QM_FIELD(t, videoM3U8, "video_hls");
    QM_NUMBER(t, album_id, "album_id");
    QM_FIELD(t, create_time, "create_time");
    QM_NUMBER(t, comments, "comments");
    QM_FIELD(t, supports, "supports");
    QM_FIELD(t, views, "views");
    QM_FIELD(t, info, "info");
    QM_FIELD(t, share_talk, "share_talk");
    QM_FIELD(t, nickname, "nickname");
    QM_FIELD(t, avatar, "avatar");
    QM_FIELD(t, school, "school");
    QM_NUMBER(t, area, "area");
    QM_FIELD(t, course_title, "course_title");
    QM_FIELD(t, subtitle_en, "subtitle_en");
    QM_FIELD(t, subtitle_zh, "subtitle_zh");
    QM_FIELD(t, school_str, "school_str");
    QM_NUMBER(t, pelmo, "pelmo");
    QM_FIELD(t, pic, "pic");
    QM_FIELD(t, video_srt, "video_srt");
    QM_FIELD(t, share_url, "share_url");
    QM_FIELD(t, feedback_url, "feedback_url");
    QM_FIELD(t, report_url, "report_url");
    QM_FIELD(t, show_report_url, "show_report_url");
    QM_NUMBER(t, is_share, "is_share");
    QM_FIELD(t, tag, "tag");
    QM_FIELD(t, dubbingRank, "rank");
    QM_FIELD(t, needReward, "is_reward");
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, score, "score");
    QM_NUMBER(t, isVIP, "is_vip");
    QM_FIELD(t, showVIP, "show_vip");
    QM_FIELD(t, accuracyScore, "accuracy");
    QM_FIELD(t, fluencyScore, "fluency");
    QM_FIELD(t, integrateScore, "integrate");
    QM_FIELD(t, needShowScore, "score_show");
    QM_FIELD(t, rewards);
    QM_FIELD(t, dav);
    QM_EXCLUDED(t, modelDictionary);
}

QM_MODEL_TABLE(QMOtherDubbingModel, QMBaseModel) {
    QM_FIELD(t, status, "status");
    QM_FIELD(t, message, "msg");
    QM_MODEL_FIELD(t, videoShowModel, "data");
}

bool QMDubbingDetailModel::showsRewardStrip() const { return boolValue(needReward); }

std::shared_ptr<QMDubbingDetailModel> QMDubbingDetailModel::initWithJSONDictionary(const Json& dictionary) {
    auto model = QMModelAdapter::modelOfClass<QMDubbingDetailModel>(dictionary);
    if (!model) {
        Log::warn("QMDubbingDetailModel_initWithJSONDictionary_error: %@", "the object does not fit the detail model");
        return nullptr;
    }
    model->modelDictionary = dictionary;
    return model;
}
