#include "src/teachers/api/BVTeachInfoModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/teachers/api/QMTeacherFieldsTable.h"

QM_MODEL_TABLE(QMLanguage, QMBaseModel) {
    QM_FIELD(t, langStr, "lang_str");
    QM_FIELD(t, levelStr, "level_str");
}

QM_MODEL_TABLE(QMTeachModel, QMBaseModel) {
    QM_NUMBER(t, userId, "tch_id");
    describeTeacherFields(t);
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
