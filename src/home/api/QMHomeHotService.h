#pragma once
// One page of the hot list ("StudyShow_hot_show"): "start" rows already held, "rows" per page
// and the user's "level", all numbers; the data maps to a list of QMHotDubModel. No cache.
#include "src/net/QMEndpoint.h"

class QMHotDubModel;

class QMHomeHotService {
public:
    static void getHomeHotVideoList(long start, long rows, long level, QMSuccess<QMList<QMHotDubModel>> success,
                                    QMFailure failure);
};
