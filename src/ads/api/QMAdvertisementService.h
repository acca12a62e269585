#pragma once
// The advert list of a position ("advert_lists") and the network codes of outside-network
// adverts. One instance per owner.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMAdvertisementModel;

class QMAdvertisementService : public Object {
public:
    // Network code of an outside network's name, compared in lower case: 1 "baidu",
    // 2 "tencent", 3 "harmight", 4 "iflytek", 5 "inmobi", 0 anything else or nothing.
    static long getThirdPartyType(const std::optional<std::string>& name);

    // The adverts of a position (5 the launch splash, "home"; 9 "tools"; 10 the hot list,
    // "hot_show"; 11 the following feed, "follow_list"): GET "advert_lists" with {"type":
    // position name}, without the response cache, 2 s time-out. With status 1 the reply's list
    // is the adverts in server order; the caller chooses what to show.
    void getAdsWithType(unsigned long type, QMSuccess<QMList<QMAdvertisementModel>> success, QMFailure failure);
    // The position name of a position index ("" for an unknown one).
    std::string getTypeStringWithType(unsigned long type) const;
};
