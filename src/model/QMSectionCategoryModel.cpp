#include "src/model/QMSectionCategoryModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMCategoryStyleModel.h"

QM_MODEL_TABLE(QMSectionCategoryModel, QMBaseModel) {
    QM_FIELD(t, categoryName, "name");
    QM_FIELD(t, categoryKey, "key");
    QM_MODEL_LIST(t, listArray, "list");
    QM_FIELD(t, categoryValue, "checked");
    QM_FIELD(t, selectedName, "selectedName");
    QM_NUMBER(t, isAlbumModel, "isAlbumModel");
}

QM_MODEL_TABLE(QMCategoryListModel, QMBaseModel) {
    QM_FIELD(t, courseID, "id");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, subTitle, "sub_title");
    QM_FIELD(t, pic, "pic");
    QM_FIELD(t, viewsPersonCount, "views");
    QM_FIELD(t, createTime, "create_time");
    QM_NUMBER(t, isAlbumModel, "isAlbumModel");
    QM_FIELD(t, album_title, "album_title");
    QM_NUMBER(t, isChecked, "isChecked");
    QM_NUMBER(t, viewCountWidth, "viewCountWidth");
}
