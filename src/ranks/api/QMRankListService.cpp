#include "src/ranks/api/QMRankListService.h"

#include "platform/core/Json.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/api/QMRankEndpoints.h"

using namespace QMRankEndpoints;

void QMRankListService::queryRankListWithStart(long pageIndex, long rows, long areaID, long timeType, long rankType,
                                               QMSuccess<QMRankMainModel> successBlock, QMFailure failBlock) {
    (void)rows;   // every page holds kPageRows entries, whatever the caller asks
    const SignRankParams page{pageIndex * kPageRows, kPageRows, areaID};
    if (rankType == kRankClockIn) {
        signRank.send(page, std::move(successBlock), std::move(failBlock));
        return;
    }
    showRank.send(ShowRankParams{page, timeType, rankType}, std::move(successBlock), std::move(failBlock));
}

void QMRankListService::queryUserRankWithStart(long start, long rows, long areaID,
                                               QMSuccess<QMRankMainModel> successBlock, QMFailure failBlock) {
    signRank.send(SignRankParams{start, rows, areaID}, std::move(successBlock), std::move(failBlock));
}

void QMRankListService::queryDataWithParams(const ShowRankParams& params, QMSuccess<QMRankMainModel> successBlock,
                                            QMFailure failBlock) {
    showRank.send(params, std::move(successBlock), std::move(failBlock));
}
