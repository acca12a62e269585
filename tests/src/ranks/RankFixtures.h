#pragma once
// For the rank screens' tests: rank replies with entries numbered from `from`, named
// "<prefix><n>", with a work, a user, likes, a score and clock-in days each; and a device
// placed in a city.
#include "platform/core/Json.h"
#include "platform/device/CLLocationManager.h"

#include <string>

inline Json rankEntries(int from, int count, const std::string& prefix = "用户", int likes = 10) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"show_id", std::to_string(1000 + i)}, {"uid", std::to_string(500 + i)}, {"nickname", prefix + std::to_string(i)},
                        {"course_title", "Frozen " + std::to_string(i)}, {"supports", likes}, {"is_support", 0},
                        {"score", 90 + i % 10}, {"day", 20 + i}, {"is_vip", i % 2}});
    return rows;
}

inline Json rankStanding(const std::string& ranking = "12", long value = 345, const std::string& tips = "你排第12名") {
    return {{"ranking", ranking}, {"ranking_value", value}, {"show_id", 77}, {"tips", tips}};
}

inline Json rankReplyOf(const Json& rows, const Json& standing = rankStanding()) { return {{"top_info", standing}, {"lists", rows}}; }

// Location allowed, the device at one spot whose reverse look-up gives the locality in China.
inline void placeDeviceIn(const std::string& locality) {
    LocationTestHandle::reset();
    LocationTestHandle::setServicesEnabled(true);
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
    LocationTestHandle::setLocation(30.27, 120.15);
    CLPlacemark place;
    place.ISOcountryCode = "CN";
    place.locality = locality;
    LocationTestHandle::addPlace(30.27, 120.15, place);
}
