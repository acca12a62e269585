#pragma once
// The requests of the three feeds: following, nearby (around a place) and nationwide. Each
// call sends a fresh GET without the response cache and hands the request manager's reply to
// the caller unchanged; the service keeps no paging state and checks no values.
#include "src/net/QMNetWorkManager.h"

class QMLatestFeedService {
public:
    // GET "feeds_follow" with "start" and "rows", not cached; data maps to a list of
    // QMConcernFeedModel.
    static void getConcernFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure);
    // GET "feeds_near" with "lon", "lat", "start" and "rows", not cached; data maps to a list of
    // QMLatestFeedModel. Longitude comes first.
    static void getNearbyFeedsWithLongitude(double longitude, double latitude, long start, long rows, QMNetSuccess success,
                                            QMNetFailure failure);
    // GET "feeds_lists" with "start" and "rows", not cached; data as above.
    static void getCountryFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure);
};
