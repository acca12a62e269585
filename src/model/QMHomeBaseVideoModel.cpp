#include "src/model/QMHomeBaseVideoModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMHomeBaseVideoModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, subtitle, "sub_title");
    QM_FIELD(t, desc, "description");
    QM_FIELD(t, courseID, "course_id");
    QM_FIELD(t, showID, "show_id");
    QM_FIELD(t, videoURL, "video");
    QM_FIELD(t, videoSrtURL, "video_srt");
    QM_FIELD(t, audioURL, "audio");
    QM_FIELD(t, pic, "pic");
    QM_NUMBER(t, showPicture, "show_pic");
    QM_NUMBER(t, isSubtitle, "if_subtitle");
    QM_NUMBER(t, difLevel, "dif_level");
    QM_FIELD(t, subTitleEN, "subtitle_en");
    QM_FIELD(t, subTitleZH, "subtitle_zh");
    QM_NUMBER(t, subTitleNum, "subtitle_num");
    QM_FIELD(t, categoryID, "category_id");
    QM_NUMBER(t, shows, "shows");
    QM_NUMBER(t, views, "views");
    QM_NUMBER(t, isTop, "top");
    QM_FIELD(t, tag, "tag");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, updateTime, "update_time");
    QM_FIELD(t, info, "info");
    QM_NUMBER(t, sort, "sort");
}
