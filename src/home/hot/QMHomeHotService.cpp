#include "src/home/hot/QMHomeHotService.h"

#include "platform/core/Json.h"
#include "src/home/hot/QMHotDubModel.h"
#include "src/net/QMAPIGenerate.h"

void QMHomeHotService::getHomeHotVideoList(long start, long rows, long level, QMNetSuccess success, QMNetFailure failure) {
    const Json parameters{{"start", start}, {"rows", rows}, {"level", level}};
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("StudyShow_hot_show").value_or(""), false,
                                            parameters, &QMHotDubModel::table(), std::move(success), std::move(failure));
}
