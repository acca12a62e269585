#pragma once
// The advert list request and the network codes of outside-network adverts.
//
// Least form: the operations the home pages and the hot list call; completed by the
// advertising feature that owns it.
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMAdvertisementService : public Object {
public:
    // Network code of an outside network's name, compared in lower case: 1 "baidu",
    // 2 "tencent", 3 "harmight", 4 "iflytek", 5 "inmobi", 0 anything else or nothing.
    static long getThirdPartyType(const std::optional<std::string>& name);

    // The adverts of a position (10 = the hot list, "hot_show"; 11 = the following feed,
    // "follow_list"): GET "advert_lists" without the
    // response cache, 2 s time-out; with status 1 the data is a list of QMAdvertisementModel.
    void getAdsWithType(long type, QMNetSuccess success, QMNetFailure failure);
    // The position word the API knows for a position number ("" for an unknown one).
    static std::string positionName(long type);
};
