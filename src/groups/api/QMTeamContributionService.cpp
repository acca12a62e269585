#include "src/groups/api/QMTeamContributionService.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMProductionModel.h"

void QMTeamContributionService::queryTeamContributionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                                                QMSuccess<QMContributionPageModel> success,
                                                                QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::dayTop, params.json(), std::move(success), std::move(failure));
}

void QMTeamContributionService::queryTeamWeekContributionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                                                    QMSuccess<QMContributionPageModel> success,
                                                                    QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::weekTop, params.json(), std::move(success), std::move(failure));
}

void QMTeamContributionService::queryPersonageContributionWithParams(const QMGroupEndpoints::PersonTopParams& params, QMSuccess<QMRawData> success,
                                                                     QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::personTop, params.json(), std::move(success), std::move(failure));
}

void QMTeamContributionService::queryProductionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                                          QMSuccess<QMProductionPageModel> success,
                                                          QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::personDayShows, params.json(), std::move(success), std::move(failure));
}
