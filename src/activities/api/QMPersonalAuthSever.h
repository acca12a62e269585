#pragma once
// The talent certification APIs and their data: the user's talent state with the counts it asks
// for ("talent_check"), and the application under review ("talent_apply_review"). All fields
// are texts as the server writes them; counts are read as whole numbers.
#include "src/foundation/model/QMBaseModel.h"
#include "src/activities/api/QMActivityEndpoints.h"

#include <string>

class QMPersonalAuthModel : public QMBaseRootModel {
public:
    std::string talentStauts;          // "talent_status": 0 not certified, 1 in review, 2 certified, 3 medal not lit
    std::string talentLightSign;       // "talent_light_sign"
    std::string talentLightDay;        // "talent_light_day"
    std::string talentUserFans;        // "user_fans"
    std::string talentLowerFans;       // "lower_fans"
    std::string talentFollows;         // "follows"
    std::string talentLowerFollows;    // "lower_follows"
    std::string talentShows;           // "shows"
    std::string talentLowerShows;      // "lower_shows"
    std::string talentShareUrl;        // "talent_share_url"
    QM_MODEL(QMPersonalAuthModel)
};

class QMTalentInfoModel : public QMBaseRootModel {
public:
    std::string checkStatus;   // "check_status"
    std::string realName;      // "realname"
    std::string moblie;        // "mobile"
    std::string photos;        // "photos": addresses joined by ","
    QM_MODEL(QMTalentInfoModel)
};

class QMPersonalAuthSever {
public:
    QMPersonalAuthSever() = delete;

    // GET "talent_check", no cache. A refused reply's data stays unmapped in the reply's JSON.
    static void checkPersonalAuth(const QMActivityEndpoints::TalentUserParams& params, QMSuccess<QMPersonalAuthModel> success, QMFailure fail);
    // GET "talent_apply_review", no cache.
    static void getTalentAuthInfo(const QMActivityEndpoints::TalentUserParams& params, QMSuccess<QMTalentInfoModel> success, QMFailure fail);
};
