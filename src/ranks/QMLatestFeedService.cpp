#include "src/ranks/QMLatestFeedService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/ranks/QMConcernFeedModel.h"
#include "src/ranks/QMLatestFeedModel.h"

void QMLatestFeedService::getConcernFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("feeds_follow").value_or(""), false,
                                            Json{{"start", start}, {"rows", rows}}, &QMConcernFeedModel::table(),
                                            std::move(success), std::move(failure));
}

void QMLatestFeedService::getNearbyFeedsWithLongitude(double longitude, double latitude, long start, long rows,
                                                      QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("feeds_near").value_or(""), false,
                                            Json{{"lon", longitude}, {"lat", latitude}, {"start", start}, {"rows", rows}},
                                            &QMLatestFeedModel::table(), std::move(success), std::move(failure));
}

void QMLatestFeedService::getCountryFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("feeds_lists").value_or(""), false,
                                            Json{{"start", start}, {"rows", rows}}, &QMLatestFeedModel::table(),
                                            std::move(success), std::move(failure));
}
