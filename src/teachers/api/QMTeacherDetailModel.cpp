#include "src/teachers/api/QMTeacherDetailModel.h"

#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMLanguageModel, QMBaseModel) {
    QM_NUMBER(t, tch_lang_id);
    QM_NUMBER(t, tch_id);
    QM_NUMBER(t, lang);
    QM_NUMBER(t, level);
    QM_FIELD(t, lang_str);
    QM_FIELD(t, level_str);
}

QM_MODEL_TABLE(QMTeacherDetailDataModel, QMBaseModel) {
    QM_NUMBER(t, tch_id);
    QM_NUMBER(t, uc_id);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, country);
    QM_FIELD(t, province);
    QM_FIELD(t, city);
    QM_NUMBER(t, sex);
    QM_FIELD(t, star);
    QM_FIELD(t, total_online);
    QM_NUMBER(t, birthday);
    QM_NUMBER(t, is_online);
    QM_FIELD(t, price);
    QM_FIELD(t, video);
    QM_FIELD(t, video_pic);
    QM_FIELD(t, pics);
    QM_FIELD(t, profile);
    QM_FIELD(t, teach_experience);
    QM_FIELD(t, education);
    QM_FIELD(t, interest);
    QM_NUMBER(t, comments);
    QM_FIELD(t, country_en);
    QM_FIELD(t, country_cn);
    QM_MODEL_LIST(t, language);
    QM_FIELD(t, lang_str);
    QM_FIELD(t, level_str);
    QM_NUMBER(t, level_id);
    QM_FIELD(t, level_name);
    QM_FIELD(t, tvm_id);
}

QM_MODEL_TABLE(QMTeacherDetailModel, QMBaseModel) {
    QM_MODEL_FIELD(t, dataModel, "data");
    QM_NUMBER(t, code);
    QM_FIELD(t, msg);
}

std::string QMTeacherDetailDataModel::languageLines() const {
    std::string lines;
    for (const auto& lang : language) {
        if (!lang || lang->lang_str.empty() || lang->level_str.empty()) continue;
        lines += lang->lang_str + "：" + lang->level_str + "\n";
    }
    return lines;
}

bool QMTeacherDetailDataModel::hasPersonPage() const { return integerValue(tvm_id) > 0; }
