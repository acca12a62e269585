#pragma once
// The rank lists' requests, all GET without the response cache, data mapped to QMRankMainModel:
// the popularity and high-score ranks of works ("top_shownews_top") and the clock-in rank of
// learners ("top_sign_top"). The callbacks get the replies as they come; the service keeps no
// state and shows nothing.
#include "src/net/QMEndpoint.h"

class QMRankMainModel;

namespace QMRankEndpoints {
struct ShowRankParams;
}

class QMRankListService {
public:
    // Rank types: 0 popularity, 1 high score, 2 clock-in.
    enum : long { kRankPopular = 0, kRankScore = 1, kRankClockIn = 2 };
    static constexpr long kPageRows = 10;
    // By page index: "start" = page × 10 and "rows" always 10 (the rows argument has no effect).
    // The clock-in rank goes to "top_sign_top" without a period or rank type; the others to
    // "top_shownews_top" with "time_type" and "ranking_type".
    static void queryRankListWithStart(long pageIndex, long rows, long areaID, long timeType, long rankType,
                                       QMSuccess<QMRankMainModel> successBlock, QMFailure failBlock);
    // The clock-in rank by row offset: "start", "rows" and "area_id" sent as given.
    static void queryUserRankWithStart(long start, long rows, long areaID, QMSuccess<QMRankMainModel> successBlock,
                                       QMFailure failBlock);
    // "top_shownews_top" with a page's start and size as given.
    static void queryDataWithParams(const QMRankEndpoints::ShowRankParams& params, QMSuccess<QMRankMainModel> successBlock, QMFailure failBlock);
};
