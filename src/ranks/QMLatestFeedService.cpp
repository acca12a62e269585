#include "src/ranks/QMLatestFeedService.h"

#include "platform/core/Json.h"
#include "src/ranks/QMConcernFeedModel.h"
#include "src/ranks/QMLatestFeedModel.h"

void QMLatestFeedService::getConcernFeedsWithStartIndex(long start, long rows,
                                                        QMSuccess<QMList<QMConcernFeedModel>> success,
                                                        QMFailure failure) {
    QMRequest::send(followFeeds, Json{{"start", start}, {"rows", rows}}, std::move(success), std::move(failure));
}

void QMLatestFeedService::getNearbyFeedsWithLongitude(double longitude, double latitude, long start, long rows,
                                                      QMSuccess<QMList<QMLatestFeedModel>> success,
                                                      QMFailure failure) {
    QMRequest::send(nearFeeds, Json{{"lon", longitude}, {"lat", latitude}, {"start", start}, {"rows", rows}},
                    std::move(success), std::move(failure));
}

void QMLatestFeedService::getCountryFeedsWithStartIndex(long start, long rows,
                                                        QMSuccess<QMList<QMLatestFeedModel>> success,
                                                        QMFailure failure) {
    QMRequest::send(countryFeeds, Json{{"start", start}, {"rows", rows}}, std::move(success), std::move(failure));
}
