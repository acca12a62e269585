#include "src/activities/api/QMPersonalAuthSever.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"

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

void QMPersonalAuthSever::checkPersonalAuth(const QMActivityEndpoints::TalentUserParams& params, QMSuccess<QMPersonalAuthModel> success, QMFailure fail) {
    QMActivityEndpoints::talentCheck.send(params, std::move(success), std::move(fail));
}

void QMPersonalAuthSever::getTalentAuthInfo(const QMActivityEndpoints::TalentUserParams& params, QMSuccess<QMTalentInfoModel> success, QMFailure fail) {
    QMActivityEndpoints::applyReview.send(params, std::move(success), std::move(fail));
}
