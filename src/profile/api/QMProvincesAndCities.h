#pragma once
// The bundled province list ("ProvincesAndCities.plist": provinces with "State" and "Cities",
// each city with "city" and "cityId"), looked up by city id or by city name; the first match
// in file order wins.
#include <optional>
#include <string>

struct QMProvinceCity {
    std::string state;    // the province, "State"
    std::string city;     // "city"
    std::string cityId;   // "cityId"
    // "%@省 %@市", as the profile screens show a city of the list.
    std::string displayName() const { return state + "省 " + city + "市"; }
};

namespace QMProvincesAndCities {
std::optional<QMProvinceCity> cityWithId(const std::string& cityId);
std::optional<QMProvinceCity> cityWithName(const std::string& name);
}  // namespace QMProvincesAndCities
