#include "src/teachers/calls/BVTeachInfoModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMLanguage, QMBaseModel) {
    QM_FIELD(t, langStr, "lang_str");
    QM_FIELD(t, levelStr, "level_str");
}

QM_MODEL_TABLE(QMTeachModel, QMBaseModel) {
    QM_NUMBER(t, userId, "tch_id");
    QM_FIELD(t, email);
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, mobile);
    QM_NUMBER(t, sex);
    QM_FIELD(t, country);
    QM_FIELD(t, province);
    QM_FIELD(t, city);
    QM_FIELD(t, sign);
    QM_FIELD(t, avatar);
    QM_FIELD(t, price);
    QM_NUMBER(t, isOnline, "is_online");
    QM_FIELD(t, star);
    QM_NUMBER(t, totalOnline, "total_online");
    QM_NUMBER(t, status);
    QM_NUMBER(t, birthday);
    QM_FIELD(t, language);
    QM_NUMBER(t, createTime, "create_time");
    QM_NUMBER(t, updateTime, "update_time");
    QM_NUMBER(t, isexamine, "is_examine");
    QM_NUMBER(t, orderOnline, "order_online");
    QM_NUMBER(t, tchId);
    QM_FIELD(t, countryEnstr, "country_en");
    QM_FIELD(t, countryChstr, "country_cn");
    QM_NUMBER(t, collect, "is_collect");
    QM_FIELD(t, levelName, "level_name");
}

QM_MODEL_TABLE(BVTeachInfoModel, QMTeachModel) {
    QM_NUMBER(t, isExamine, "is_examine");
    QM_NUMBER(t, isComplete, "is_complete");
    QM_NUMBER(t, tchsId, "tch_id");
    QM_NUMBER(t, isNotice, "is_notice");
    QM_FIELD(t, videoURl, "video");
    QM_FIELD(t, videoPic, "video_pic");
    QM_FIELD(t, audio);
    QM_FIELD(t, education);
    QM_FIELD(t, teachExperience, "teach_experience");
    QM_FIELD(t, interest);
    QM_FIELD(t, picArray, "pics");
    QM_FIELD(t, profile);
    QM_MODEL_LIST(t, languageArray, "language");
    QM_FIELD(t, isCollect);
}
