#include "src/albums/api/QMAlbumStrategyModels.h"

#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMAlbumStrategyDescItemModel, QMBaseModel) {
    QM_FIELD(t, title, "title");
    QM_FIELD(t, subtitle, "sub_title");
    QM_FIELD(t, desc, "desc");
    QM_FIELD(t, pic, "pic");
    QM_NUMBER(t, imageOriginalWidth, "width");
    QM_NUMBER(t, imageOriginalHeight, "height");
    QM_EXCLUDED(t, imageHeight);
    QM_EXCLUDED(t, rowHeight);
}

QM_MODEL_TABLE(QMAlbumStrategyDetailModel, QMBaseModel) {
    QM_NUMBER(t, identifier, "album_id");
    QM_FIELD(t, stratePrice, "strate_price");
    QM_FIELD(t, albumTitle, "album_title");
    QM_FIELD(t, teacherName, "teacher_name");
    QM_FIELD(t, teacherInfo, "teacher_info");
    QM_FIELD(t, strateInfo, "strate_info");
    QM_NUMBER(t, strateView, "strate_view");
    QM_FIELD(t, stratePic, "strate_pic");
    QM_NUMBER(t, strateIsbuy, "strate_isbuy");
    QM_NUMBER(t, courseNum, "course_num");
    QM_FIELD(t, shareTitle, "share_title");
    QM_FIELD(t, shareUrl, "share_url");
    QM_FIELD(t, shareDesc, "share_description");
    QM_FIELD(t, sharePic, "share_pic");
    QM_FIELD(t, strateNickname, "strate_nickname");
    QM_FIELD(t, strateUserNumber, "strate_user_number");
    QM_FIELD(t, strateAvatar, "strate_avatar");
    QM_FIELD(t, strateTeacherID, "strate_uid");
    QM_MODEL_LIST(t, descArray, "desc");
}

QM_MODEL_TABLE(QMAlbumStrategyItemModel, QMBaseModel) {
    QM_NUMBER(t, identifier, "id");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, strateTitle, "strate_title");
    QM_FIELD(t, strategyAudio, "strate_audio");
    QM_FIELD(t, strategyURL, "strate_url");
    QM_NUMBER(t, isAudition, "is_audition");
    QM_NUMBER(t, views, "views");
    QM_NUMBER(t, level, "level");
    QM_NUMBER(t, albumID, "album_id");
}

bool QMAlbumStrategyDetailModel::hasTeacher() const { return integerValue(strateUserNumber) > 0; }
