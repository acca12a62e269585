#pragma once
// The feeds' requests.
//
// Least form: the following, nearby and nationwide lists the feed pages read; completed by the
// feature of the latest feeds.
#include "src/net/QMNetWorkManager.h"

class QMLatestFeedService {
public:
    // GET "feeds_follow" with "start" and "rows", not cached; data maps to a list of
    // QMConcernFeedModel.
    static void getConcernFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure);
    // GET "feeds_near" with "start", "rows", "lon" and "lat", not cached; data maps to a list of
    // QMLatestFeedModel.
    static void getNearFeedsWithStartIndex(long start, long rows, double longitude, double latitude, QMNetSuccess success,
                                           QMNetFailure failure);
    // GET "feeds_lists" with "start" and "rows", not cached; data as above.
    static void getCountryFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure);
};
