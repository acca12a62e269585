#pragma once
// The feeds' requests.
//
// Least form: the following feed's request; the nearby and nationwide lists are added by the
// feature of the latest feeds, which completes the service in place.
#include "src/net/QMNetWorkManager.h"

class QMLatestFeedService {
public:
    // GET "feeds_follow" with "start" and "rows", not cached; data maps to a list of
    // QMConcernFeedModel.
    static void getConcernFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure);
};
