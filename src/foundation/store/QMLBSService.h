#pragma once
// Where the device is, once per request: coordinates, then the country code and city by
// reverse geocoding. A screen keeps its own instance while it needs it. Main thread only.
//
// The blocks stay set until replaced, so a later request reuses the blocks it does not set:
// latitudeAndLongtitude followed by appleCountryCity on the same instance serves both from
// one fix. There is no time-out: a request that gets neither a fix nor a failure calls nothing.
#include "platform/device/CLLocationManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMLBSService : public Object, public CLLocationManagerDelegate {
public:
    using Coordinates = std::function<void(double latitude, double longitude)>;
    using Country = std::function<void(const std::string& countryCode)>;
    using City = std::function<void(const std::string& countryCode, const std::optional<std::string>& city)>;
    using Plain = std::function<void()>;

    static bool canGetLocation();
    static std::string localeCountryCode();

    void latitudeAndLongtitude(Coordinates coordinates, Plain failure);
    void appleCountry(Country country, Plain failure);
    void appleCountryCity(City city, Plain failure);
    void initLocationManager();

    void didUpdateLocations(CLLocationManager& manager, const std::vector<std::shared_ptr<CLLocation>>& locations) override;
    void didFailWithError(CLLocationManager& manager, const NSError& error) override;

    Coordinates latitudeLongtitudeBlock;
    Country countryBlock;
    City cityBlock;
    Plain llfailure;
    Plain locationFailure;
    Plain permissionDenyBlock;
    Plain disableBlock;
    std::shared_ptr<CLLocationManager> locationManager;
    bool hasAlreadyReceivedCoordinates = false;

private:
    void geocoded(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>& error);
};
