#pragma once
// The requests of the three feeds: following, nearby (around a place) and nationwide. Each
// call sends a fresh GET without the response cache and hands the reply to the caller
// unchanged; the service keeps no paging state and checks no values.
#include "src/net/QMEndpoint.h"

class QMConcernFeedModel;
class QMLatestFeedModel;

class QMLatestFeedService {
public:
    // "start" and "rows".
    static void getConcernFeedsWithStartIndex(long start, long rows, QMSuccess<QMList<QMConcernFeedModel>> success,
                                              QMFailure failure);
    // "lon", "lat", "start" and "rows". Longitude comes first.
    static void getNearbyFeedsWithLongitude(double longitude, double latitude, long start, long rows,
                                            QMSuccess<QMList<QMLatestFeedModel>> success, QMFailure failure);
    // "start" and "rows".
    static void getCountryFeedsWithStartIndex(long start, long rows, QMSuccess<QMList<QMLatestFeedModel>> success,
                                              QMFailure failure);
};
