#include "src/teachers/foreign/QMForeignerTeacherModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMForeignerTeacherModel, QMBaseModel) {
    QM_NUMBER(t, commonId, "uc_id");
    QM_NUMBER(t, teacherId, "tch_id");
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
    QM_FIELD(t, countryEnstr, "country_en");
    QM_FIELD(t, countryChstr, "country_cn");
    QM_NUMBER(t, collect, "is_collect");
    QM_FIELD(t, levelName, "level_name");
    QM_NUMBER(t, is_top);
}
