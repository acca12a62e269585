#include "src/ranks/api/QMLatestDubbingService.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/people/api/QMFollowChange.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"

namespace {
// The user a follow request of the older feeds names.
std::string followedId(const Json& p) {
    return p.is_object() && p.contains("fans_uid") ? stringValue(p["fans_uid"]) : std::string();
}
}  // namespace

void QMLatestDubbingService::queryLocationDatawithDictionary(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMRankEndpoints::followShows, p, std::move(s), std::move(f));
}

void QMLatestDubbingService::queryNearByShowDatawithDictionary(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMRankEndpoints::nearShows, p, std::move(s), std::move(f));
}

void QMLatestDubbingService::queryCountryDatawithDictionary(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMRankEndpoints::countryShows, p, std::move(s), std::move(f));
}

void QMLatestDubbingService::queryTeamShowWithParams(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMRankEndpoints::groupShows, p, std::move(s), std::move(f));
}

void QMLatestDubbingService::queryLocationAddFollowDataWithData(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMPeopleEndpoints::fansAdd.whole(), p, QMFollowChange::announcing({followedId(p)}, true, std::move(s)), std::move(f));
}

void QMLatestDubbingService::queryLocationDeleteFollowWithData(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMPeopleEndpoints::fansDelete.whole(), p, QMFollowChange::announcing({followedId(p)}, false, std::move(s)),
                    std::move(f));
}

void QMLatestDubbingService::queryLocationShowWithData(Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    if (!p.is_object()) p = Json::object();
    p["devicetoken"] = QMDeviceIdentity::identifierForVendor();
    QMRequest::send(QMNetEndpoints::showSupport.whole(), p, std::move(s), std::move(f));
}

void QMLatestDubbingService::queryDataWithshowDict(const Json& p, QMSuccess<QMRawData> s, QMFailure f) {
    QMRequest::send(QMWorksEndpoints::showDetail.whole(), p, std::move(s), std::move(f));
}

void QMLatestDubbingService::concernUserWithUserID(const std::string& userID, bool concern,
                                                   QMSuccess<QMRawData> success, QMFailure failure) {
    (concern ? QMPeopleEndpoints::fansAdd : QMPeopleEndpoints::fansDelete).send(QMPeopleEndpoints::FansParams{userID},
                    QMFollowChange::announcing({userID}, concern, std::move(success)), std::move(failure));
}
