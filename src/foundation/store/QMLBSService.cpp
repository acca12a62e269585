#include "src/foundation/store/QMLBSService.h"

#include <unicode/locid.h>

bool QMLBSService::canGetLocation() {
    if (!CLLocationManager::locationServicesEnabled()) return false;
    const auto status = CLLocationManager::authorizationStatus();
    return status == kCLAuthorizationStatusAuthorizedAlways || status == kCLAuthorizationStatusAuthorizedWhenInUse;
}

std::string QMLBSService::localeCountryCode() { return icu::Locale::getDefault().getCountry(); }

void QMLBSService::latitudeAndLongtitude(Coordinates coordinates, Plain failure) {
    latitudeLongtitudeBlock = std::move(coordinates);
    llfailure = std::move(failure);
    initLocationManager();
}

void QMLBSService::appleCountry(Country country, Plain failure) {
    countryBlock = std::move(country);
    llfailure = failure;
    locationFailure = std::move(failure);
    initLocationManager();
}

void QMLBSService::appleCountryCity(City city, Plain failure) {
    cityBlock = std::move(city);
    llfailure = failure;
    locationFailure = std::move(failure);
    initLocationManager();
}

void QMLBSService::initLocationManager() {
    if (locationManager) locationManager->stopUpdatingLocation();   // a new request replaces the old one
    locationManager = CLLocationManager::create();
    locationManager->requestWhenInUseAuthorization();
    locationManager->delegate = std::dynamic_pointer_cast<CLLocationManagerDelegate>(sharedAs<QMLBSService>());
    locationManager->distanceFilter = -1;
    locationManager->desiredAccuracy = -1;   // best available
    if (CLLocationManager::locationServicesEnabled()) {
        locationManager->startUpdatingLocation();
        hasAlreadyReceivedCoordinates = false;
        if (CLLocationManager::authorizationStatus() == kCLAuthorizationStatusDenied && permissionDenyBlock)
            permissionDenyBlock();
    } else {
        if (disableBlock) disableBlock();
        if (llfailure) llfailure();
    }
}

void QMLBSService::didUpdateLocations(CLLocationManager& manager, const std::vector<std::shared_ptr<CLLocation>>& locations) {
    manager.stopUpdatingLocation();
    if (hasAlreadyReceivedCoordinates || locations.empty()) return;
    auto location = locations.back();
    if (latitudeLongtitudeBlock) latitudeLongtitudeBlock(location->coordinate.latitude, location->coordinate.longitude);
    auto geocoder = std::make_shared<CLGeocoder>();
    // The completion keeps the service (and the geocoder) alive until it has run.
    auto self = sharedAs<QMLBSService>();
    geocoder->reverseGeocodeLocation(location, [self, geocoder](const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                                                                const std::optional<NSError>& error) {
        self->geocoded(placemarks, error);
    });
    hasAlreadyReceivedCoordinates = true;
}

void QMLBSService::geocoded(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                            const std::optional<NSError>& error) {
    if (error && locationFailure) {
        locationFailure();
        return;
    }
    std::shared_ptr<CLPlacemark> placemark = (!error && !placemarks.empty()) ? placemarks.back() : nullptr;
    if (placemark) {
        if (countryBlock) countryBlock(placemark->ISOcountryCode);
        if (cityBlock)
            cityBlock(placemark->ISOcountryCode,
                      placemark->locality.empty() ? std::nullopt : std::optional<std::string>(placemark->locality));
    } else {
        if (countryBlock) countryBlock("");
        if (cityBlock) cityBlock("", std::string());
    }
}

void QMLBSService::didFailWithError(CLLocationManager& manager, const NSError&) {
    manager.stopUpdatingLocation();
    if (hasAlreadyReceivedCoordinates) return;
    if (llfailure) llfailure();
    hasAlreadyReceivedCoordinates = true;
}
