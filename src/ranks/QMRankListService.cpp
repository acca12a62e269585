#include "src/ranks/QMRankListService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/ranks/QMRankModels.h"

namespace {
void rankServiceGET(const char* api, const Json& params, QMNetSuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API(api).value_or(""), false, params,
                                            &QMRankMainModel::table(), std::move(successBlock), std::move(failBlock));
}
}  // namespace

void QMRankListService::queryRankListWithStart(long pageIndex, long rows, long areaID, long timeType, long rankType,
                                               QMNetSuccess successBlock, QMNetFailure failBlock) {
    (void)rows;   // every page holds kPageRows entries, whatever the caller asks
    Json params = {{"start", pageIndex * kPageRows}, {"rows", kPageRows}, {"area_id", areaID}};
    if (rankType == kRankClockIn) {
        rankServiceGET("top_sign_top", params, std::move(successBlock), std::move(failBlock));
        return;
    }
    params["time_type"] = timeType;
    params["ranking_type"] = rankType;
    rankServiceGET("top_shownews_top", params, std::move(successBlock), std::move(failBlock));
}

void QMRankListService::queryUserRankWithStart(long start, long rows, long areaID, QMNetSuccess successBlock,
                                               QMNetFailure failBlock) {
    rankServiceGET("top_sign_top", Json{{"start", start}, {"rows", rows}, {"area_id", areaID}}, std::move(successBlock),
                   std::move(failBlock));
}

void QMRankListService::queryDataWithParams(const Json& params, QMNetSuccess successBlock, QMNetFailure failBlock) {
    rankServiceGET("top_shownews_top", params, std::move(successBlock), std::move(failBlock));
}
