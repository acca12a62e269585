#include "src/albums/api/QMSpecialDetailDataModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMSpecialDetailDataModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, album_title, "album_title");
    QM_FIELD(t, sub_title, "sub_title");
    QM_NUMBER(t, course_num, "course_num");
    QM_FIELD(t, pic_url, "pic");
    QM_FIELD(t, special_description, "description");
    QM_FIELD(t, dif_level, "dif_level");
    QM_NUMBER(t, isMyAlbum, "is_myalbum");
    QM_NUMBER(t, isStrategy, "is_strate");
    QM_NUMBER(t, ifClassic, "if_classic");
    QM_NUMBER(t, views, "views");
    QM_NUMBER(t, strateViews, "strate_view");
    QM_NUMBER(t, strateIsBuy, "strate_isbuy");
    QM_NUMBER(t, isSupportStrateBuy, "if_strate_buy");
    QM_NUMBER(t, isShare, "is_share");
    QM_FIELD(t, stratePrice, "strate_price");
    QM_NUMBER(t, isNeedBuy, "is_needbuy");
    QM_NUMBER(t, albumIsBuy, "album_isbuy");
    QM_NUMBER(t, albumPrice, "album_price");
    QM_FIELD(t, strateNickname, "strate_nickname");
    QM_NUMBER(t, strateUserNumb, "strate_user_numb");
}
