#pragma once
// The rank lists' request: GET "top_shownews_top" with exactly the parameters given, without
// the response cache; data maps to QMRankMainModel.
//
// Least form: the one operation the rank list page needs; completed by the rank containers
// that own the service.
#include "src/net/QMNetWorkManager.h"

class QMRankListService {
public:
    static void queryDataWithParams(const Json& params, QMNetSuccess successBlock, QMNetFailure failBlock);
};
