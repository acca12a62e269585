#include "src/home/api/QMHomeHotService.h"

#include "platform/core/Json.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHotDubModel.h"

void QMHomeHotService::getHomeHotVideoList(long start, long rows, long level, QMSuccess<QMList<QMHotDubModel>> success,
                                           QMFailure failure) {
    QMHomeEndpoints::hotShows.send(QMHomeEndpoints::HotShowsParams{start, rows, level}, std::move(success), std::move(failure));
}
