#include "src/search/api/QMNewSearchModels.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMHotSearchModel, QMBaseModel) { QM_EXCLUDED(t, title); }

QM_MODEL_TABLE(QMNewSearchResultCourseModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, subTitle, "sub_title");
    QM_URL(t, imageUrl, "pic");
    QM_FIELD(t, viewCount, "views");
    QM_FIELD(t, createTimeString, "create_time");
    QM_FIELD(t, isCollected, "is_collect");
    QM_FIELD(t, desc, "description");
    QM_FIELD(t, isVIP, "is_vip");
    QM_FIELD(t, isNeedBuy, "is_needbuy");
}

QM_MODEL_TABLE(QMNewSearchResultAlbumModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title, "album_title");
    QM_FIELD(t, subTitle, "sub_title");
    QM_FIELD(t, difficultLevel, "dif_level");
    QM_URL(t, imageUrl, "pic");
    QM_FIELD(t, courseCount, "course_num");
    QM_FIELD(t, viewCount, "views");
    QM_FIELD(t, desc, "description");
    QM_FIELD(t, isVIP, "is_vip");
    QM_FIELD(t, isNeedBuy, "is_needbuy");
    QM_FIELD(t, isStrate, "is_strate");
}

QM_MODEL_TABLE(QMNewSearchVideoResultModel, QMBaseModel) {
    QM_MODEL_LIST(t, albumArray, "album_list");
    QM_MODEL_LIST(t, courseArray, "course_list");
}

QM_MODEL_TABLE(QMSearchCategoryModel, QMBaseModel) {
    QM_FIELD(t, type);
    QM_FIELD(t, courseModel, "course");
    QM_FIELD(t, albumModel, "album");
}
