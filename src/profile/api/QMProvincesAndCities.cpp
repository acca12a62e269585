#include "src/profile/api/QMProvincesAndCities.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Plist.h"

#include <functional>

namespace {
std::optional<QMProvinceCity> firstCity(const std::function<bool(const Json& city)>& matches) {
    const auto path = NSBundle::mainBundle()->pathForResource("ProvincesAndCities", "plist");
    const auto provinces = path ? Plist::readFile(*path) : std::nullopt;
    if (!provinces || !provinces->is_array()) return std::nullopt;
    for (const auto& province : *provinces) {
        const Json& cities = jsonAt(province, "Cities");
        if (!cities.is_array()) continue;
        for (const auto& city : cities) {
            if (matches(city))
                return QMProvinceCity{stringValue(jsonAt(province, "State")), stringValue(jsonAt(city, "city")),
                                      stringValue(jsonAt(city, "cityId"))};
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<QMProvinceCity> QMProvincesAndCities::cityWithId(const std::string& cityId) {
    return firstCity([&cityId](const Json& city) { return stringValue(jsonAt(city, "cityId")) == cityId; });
}

std::optional<QMProvinceCity> QMProvincesAndCities::cityWithName(const std::string& name) {
    return firstCity([&name](const Json& city) { return stringValue(jsonAt(city, "city")) == name; });
}
