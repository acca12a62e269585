#include "src/ranks/api/QMLatestFeedService.h"

#include "platform/core/Json.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMRankEndpoints.h"

using namespace QMRankEndpoints;

void QMLatestFeedService::getConcernFeedsWithStartIndex(long start, long rows,
                                                        QMSuccess<QMList<QMConcernFeedModel>> success,
                                                        QMFailure failure) {
    followFeeds.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMLatestFeedService::getNearbyFeedsWithLongitude(double longitude, double latitude, long start, long rows,
                                                      QMSuccess<QMList<QMLatestFeedModel>> success,
                                                      QMFailure failure) {
    nearFeeds.send(NearFeedsParams{longitude, latitude, start, rows}, std::move(success), std::move(failure));
}

void QMLatestFeedService::getCountryFeedsWithStartIndex(long start, long rows,
                                                        QMSuccess<QMList<QMLatestFeedModel>> success,
                                                        QMFailure failure) {
    countryFeeds.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}
