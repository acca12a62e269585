#include "src/groups/tasks/QMTeamContributionService.h"

#include "platform/core/Json.h"

void QMTeamContributionService::queryTeamContributionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                QMFailure failure) {
    QMRequest::send(dayTop, params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryTeamWeekContributionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                    QMFailure failure) {
    QMRequest::send(weekTop, params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryPersonageContributionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                     QMFailure failure) {
    QMRequest::send(personTop, params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryProductionWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                          QMFailure failure) {
    QMRequest::send(personDayShows, params, std::move(success), std::move(failure));
}
