#include "src/activities/talent/QMPersonalAuthSever.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"

QM_MODEL_TABLE(QMPersonalAuthModel, QMBaseRootModel) {
    QM_FIELD(t, talentStauts, "talent_status");
    QM_FIELD(t, talentLightSign, "talent_light_sign");
    QM_FIELD(t, talentLightDay, "talent_light_day");
    QM_FIELD(t, talentUserFans, "user_fans");
    QM_FIELD(t, talentLowerFans, "lower_fans");
    QM_FIELD(t, talentFollows, "follows");
    QM_FIELD(t, talentLowerFollows, "lower_follows");
    QM_FIELD(t, talentShows, "shows");
    QM_FIELD(t, talentLowerShows, "lower_shows");
    QM_FIELD(t, talentShareUrl, "talent_share_url");
}

QM_MODEL_TABLE(QMTalentInfoModel, QMBaseRootModel) {
    QM_FIELD(t, checkStatus, "check_status");
    QM_FIELD(t, realName, "realname");
    QM_FIELD(t, moblie, "mobile");
    QM_FIELD(t, photos);
}

void QMPersonalAuthSever::checkPersonalAuth(const Json& params, QMNetSuccess success, QMNetFailure fail) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("talent_check").value_or(""), false, params,
                                            &QMPersonalAuthModel::table(), std::move(success), std::move(fail));
}

void QMPersonalAuthSever::getTalentAuthInfo(const Json& params, QMNetSuccess success, QMNetFailure fail) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("talent_apply_review").value_or(""), false,
                                            params, &QMTalentInfoModel::table(), std::move(success), std::move(fail));
}
