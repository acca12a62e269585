#include "src/studio/api/QMCourseReplyModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHomeCourseModel.h"

QM_MODEL_TABLE(QMCourseDetailModel, QMBaseModel) {
    QM_FIELD(t, status, "status");
    QM_FIELD(t, message, "msg");
    QM_MODEL_FIELD(t, videoDetailModel, "data");
}

QM_MODEL_TABLE(QMRelationShipCourseModel, QMBaseModel) {
    QM_FIELD(t, status, "status");
    QM_FIELD(t, message, "msg");
    QM_MODEL_LIST(t, courseArray, "data");
}

QM_MODEL_TABLE(QMTopCourseDataModel, QMBaseModel) {
    QM_FIELD(t, showId, "show_id");
    QM_FIELD(t, uid, "uid");
    QM_FIELD(t, nickname, "nickname");
    QM_FIELD(t, avatar, "avatar");
    QM_FIELD(t, school, "school");
    QM_FIELD(t, supports, "supports");
    QM_FIELD(t, isSupport, "isSupport");
    QM_FIELD(t, create_time, "create_time");
    QM_FIELD(t, courseId, "course_id");
    QM_FIELD(t, albumId, "album_id");
    QM_FIELD(t, courseTitle, "courseTitle");
    QM_FIELD(t, pic, "pic");
    QM_FIELD(t, subtitle_en, "subtitle_en");
    QM_FIELD(t, subtitle_zh, "subtitle_zh");
}

QM_MODEL_TABLE(QMCourseTopModel, QMBaseModel) {
    QM_NUMBER(t, status, "status");
    QM_FIELD(t, msg, "msg");
    QM_MODEL_LIST(t, topModelArray, "data");
    QM_FIELD(t, avatar, "avatar");
}
