#include "src/model/QMHomeCourseModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMHomeCourseModel, QMHomeBaseVideoModel) {
    QM_FIELD(t, editor, "editor");
    QM_FIELD(t, editorUID, "editor_uid");
    QM_NUMBER(t, status, "status");
    QM_FIELD(t, albumID, "album_id");
    QM_NUMBER(t, isAlbum, "isalbum");
    QM_NUMBER(t, isPelmo, "pelmo");
    QM_NUMBER(t, copyright, "copyright");
    QM_NUMBER(t, isCollected, "is_collect");
    QM_NUMBER(t, isUnlock, "is_unlock");
    QM_FIELD(t, albumTitle, "album_title");
    QM_FIELD(t, cateID, "cate_id");
    QM_NUMBER(t, courseNum, "course_num");
    QM_NUMBER(t, isSelected);
    QM_NUMBER(t, isLearn, "is_learn");
    QM_NUMBER(t, isVIP, "is_vip");
    QM_FIELD(t, isNeedBuy, "is_needbuy");
    QM_FIELD(t, isStrate, "is_strate");
}

QM_MODEL_TABLE(QMHomeAlbumModel, QMHomeBaseVideoModel) {
    QM_FIELD(t, albumTitle, "album_title");
    QM_FIELD(t, cateID, "cate_id");
    QM_NUMBER(t, status, "status");
    QM_NUMBER(t, courseNum, "course_num");
    QM_NUMBER(t, isSelected);
}
