#include "src/studio/api/QMDubbingPublicModel.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"

namespace {
// "strate_url" becomes a URL while mapping: a text that does not parse as one leaves nothing.
Json publicModelStrategyURL(const Json& value) {
    if (value.is_string() && NSURL::URLWithString(value.get<std::string>())) return value;
    return nullptr;
}
Json publicModelSame(const Json& value) { return value; }
}  // namespace

QM_MODEL_TABLE(QMEditorsModel, QMBaseModel) {
    QM_FIELD(t, editUid, "uid");
    QM_FIELD(t, editorNickname, "nickname");
    QM_FIELD(t, editTitle, "title");
    QM_NUMBER(t, location, "location");
    QM_NUMBER(t, length, "length");
}

QM_MODEL_TABLE(QMDoubbingCourseModel, QMBaseModel) {
    QM_FIELD(t, courseID, "id");
    QM_FIELD(t, coursePicUrl, "pic");
    QM_FIELD(t, courseTitle, "title");
    QM_FIELD(t, downloadUrl, "url");
    QM_FIELD(t, type, "type");
    QM_FIELD(t, tag, "tag");
    QM_FIELD(t, content, "content");
    QM_FIELD(t, isShare, "is_share");
    QM_FIELD(t, sharepicUrl, "share_pic");
}

QM_MODEL_TABLE(QMDubbingPublicModel, QMBaseModel) {
    QM_FIELD(t, courseID, "id");
    QM_FIELD(t, videoTitle, "title");
    QM_FIELD(t, coursePic, "pic");
    QM_FIELD(t, videoSrtUrl, "video_srt");
    QM_FIELD(t, videoUrl, "video");
    QM_FIELD(t, videoM3u8, "video_hls");
    QM_FIELD(t, cdnUrl, "cdn_url");
    QM_FIELD(t, audioUrl, "audio");
    QM_FIELD(t, subtitleENString, "subtitle_en");
    QM_FIELD(t, subtitleZHString, "subtitle_zh");
    QM_FIELD(t, ifSubtitle, "if_subtitle");
    QM_NUMBER(t, difLevel, "dif_level");
    QM_FIELD(t, courseDescription, "description");
    QM_MODEL_LIST(t, editorsArray, "editors");
    QM_FIELD(t, courseCopyRight, "copy");
    QM_NUMBER(t, copyright);
    QM_NUMBER(t, check);
    QM_FIELD(t, editorName, "editor");
    QM_FIELD(t, editorUid, "editor_uid");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, categoryID, "category_id");
    QM_FIELD(t, feedbackUrl, "feedback_url");
    QM_FIELD(t, coure_url);
    QM_FIELD(t, skipUrl, "skip_url");
    QM_FIELD(t, albumID, "album_id");
    QM_NUMBER(t, isalbum);
    QM_NUMBER(t, pelmo);
    QM_NUMBER(t, isStrate, "is_strate");
    QM_FIELD(t, strategyCoverURL, "strate_pic");
    QM_TRANSFORMED(t, raiderURL, "strate_url", publicModelStrategyURL, publicModelSame);
    QM_NUMBER(t, canEvaluate, "is_score");
    QM_MODEL_LIST(t, scoreBonus, "score_weight");
    QM_NUMBER(t, finishedCount, "show_peoples");
    QM_MODEL_LIST(t, courseAdverArray, "course_adver");
}
