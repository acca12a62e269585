#include "src/home/hot/QMHomeHotService.h"

#include "platform/core/Json.h"
#include "src/home/hot/QMHotDubModel.h"

void QMHomeHotService::getHomeHotVideoList(long start, long rows, long level, QMSuccess<QMList<QMHotDubModel>> success,
                                           QMFailure failure) {
    const Json parameters{{"start", start}, {"rows", rows}, {"level", level}};
    QMRequest::send(hotShows, parameters, std::move(success), std::move(failure));
}
