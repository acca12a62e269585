#include "src/net/QMBasicURLModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMBasicURLModel, QMBaseModel) {
    t.field("help_url", &QMBasicURLModel::help_url);
    t.field("bestshow_url", &QMBasicURLModel::bestshow_url);
    t.field("joinus_url", &QMBasicURLModel::joinus_url);
    t.field("talent_help_url", &QMBasicURLModel::talent_help_url);
    t.field("about_url", &QMBasicURLModel::about_url);
    t.field("install_url", &QMBasicURLModel::install_url);
    t.field("group_use_url", &QMBasicURLModel::group_use_url);
    t.field("match_apply", &QMBasicURLModel::match_apply);
    t.field("match_agreement", &QMBasicURLModel::match_agreement);
    t.field("match_introduce", &QMBasicURLModel::match_introduce);
    t.field("ranking_url", &QMBasicURLModel::ranking_url);
    t.field("clockInRuleUrl", &QMBasicURLModel::clockInRuleUrl, "sign_url");
}
