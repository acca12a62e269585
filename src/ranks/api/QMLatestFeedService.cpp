#include "src/ranks/api/QMLatestFeedService.h"

#include "platform/core/Json.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMRankEndpoints.h"

using namespace QMRankEndpoints;

void QMLatestFeedService::getConcernFeedsWithStartIndex(long start, long rows,
                                                        QMSuccess<QMList<QMConcernFeedModel>> success,
                                                        QMFailure failure) {
    QMRequest::send(followFeeds, QMPageParams{start, rows}.json(), std::move(success), std::move(failure));
}

void QMLatestFeedService::getNearbyFeedsWithLongitude(double longitude, double latitude, long start, long rows,
                                                      QMSuccess<QMList<QMLatestFeedModel>> success,
                                                      QMFailure failure) {
    QMRequest::send(nearFeeds, NearFeedsParams{longitude, latitude, start, rows}.json(),
                    std::move(success), std::move(failure));
}

void QMLatestFeedService::getCountryFeedsWithStartIndex(long start, long rows,
                                                        QMSuccess<QMList<QMLatestFeedModel>> success,
                                                        QMFailure failure) {
    QMRequest::send(countryFeeds, QMPageParams{start, rows}.json(), std::move(success), std::move(failure));
}
