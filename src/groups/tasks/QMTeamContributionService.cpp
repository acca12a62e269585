#include "src/groups/tasks/QMTeamContributionService.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"

void QMTeamContributionService::queryTeamContributionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::dayTop, params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryTeamWeekContributionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                    QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::weekTop, params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryPersonageContributionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                     QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::personTop, params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryProductionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                          QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::personDayShows, params, std::move(success), std::move(failure));
}
