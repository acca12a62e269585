#include "src/groups/api/QMTeamContributionService.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMProductionModel.h"

void QMTeamContributionService::queryTeamContributionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                                                QMSuccess<QMContributionPageModel> success,
                                                                QMFailure failure) {
    QMGroupEndpoints::dayTop.send(params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryTeamWeekContributionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                                                    QMSuccess<QMContributionPageModel> success,
                                                                    QMFailure failure) {
    QMGroupEndpoints::weekTop.send(params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryPersonageContributionWithParams(const QMGroupEndpoints::PersonTopParams& params, QMSuccess<QMRawData> success,
                                                                     QMFailure failure) {
    QMGroupEndpoints::personTop.send(params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryProductionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                                          QMSuccess<QMProductionPageModel> success,
                                                          QMFailure failure) {
    QMGroupEndpoints::personDayShows.send(params, std::move(success), std::move(failure));
}
