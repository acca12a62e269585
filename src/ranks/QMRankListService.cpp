#include "src/ranks/QMRankListService.h"

#include "platform/core/Json.h"
#include "src/ranks/QMRankModels.h"

void QMRankListService::queryRankListWithStart(long pageIndex, long rows, long areaID, long timeType, long rankType,
                                               QMSuccess<QMRankMainModel> successBlock, QMFailure failBlock) {
    (void)rows;   // every page holds kPageRows entries, whatever the caller asks
    Json params = {{"start", pageIndex * kPageRows}, {"rows", kPageRows}, {"area_id", areaID}};
    if (rankType == kRankClockIn) {
        QMRequest::send(signRank, params, std::move(successBlock), std::move(failBlock));
        return;
    }
    params["time_type"] = timeType;
    params["ranking_type"] = rankType;
    QMRequest::send(showRank, params, std::move(successBlock), std::move(failBlock));
}

void QMRankListService::queryUserRankWithStart(long start, long rows, long areaID,
                                               QMSuccess<QMRankMainModel> successBlock, QMFailure failBlock) {
    QMRequest::send(signRank, Json{{"start", start}, {"rows", rows}, {"area_id", areaID}}, std::move(successBlock),
                    std::move(failBlock));
}

void QMRankListService::queryDataWithParams(const Json& params, QMSuccess<QMRankMainModel> successBlock,
                                            QMFailure failBlock) {
    QMRequest::send(showRank, params, std::move(successBlock), std::move(failBlock));
}
