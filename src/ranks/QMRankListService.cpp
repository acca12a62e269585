#include "src/ranks/QMRankListService.h"

#include "src/net/QMAPIGenerate.h"
#include "src/ranks/QMRankModels.h"

void QMRankListService::queryDataWithParams(const Json& params, QMNetSuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("top_shownews_top").value_or(""), false,
                                            params, &QMRankMainModel::table(), std::move(successBlock),
                                            std::move(failBlock));
}
