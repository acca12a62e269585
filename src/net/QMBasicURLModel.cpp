#include "src/net/QMBasicURLModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMBasicURLModel, QMBaseModel) {
    QM_FIELD(t, help_url);
    QM_FIELD(t, bestshow_url);
    QM_FIELD(t, joinus_url);
    QM_FIELD(t, talent_help_url);
    QM_FIELD(t, about_url);
    QM_FIELD(t, install_url);
    QM_FIELD(t, group_use_url);
    QM_FIELD(t, match_apply);
    QM_FIELD(t, match_agreement);
    QM_FIELD(t, match_introduce);
    QM_FIELD(t, ranking_url);
    QM_FIELD(t, clockInRuleUrl, "sign_url");
}
