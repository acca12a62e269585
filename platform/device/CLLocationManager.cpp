#include "platform/device/CLLocationManager.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

#include <cmath>
#include <mutex>

namespace {

struct Place {
    double lat, lon, radius;
    CLPlacemark placemark;
};

struct LocationState {
    bool enabled = true;
    CLAuthorizationStatus status = kCLAuthorizationStatusNotDetermined;
    CLAuthorizationStatus answer = kCLAuthorizationStatusAuthorizedWhenInUse;
    std::optional<std::pair<double, double>> position = std::make_pair(39.9042, 116.4074);
    double interval = 1;
    std::vector<Place> places;
    std::optional<long> geocoderFailure;
    double geocoderLatency = 0.2;
    int requests = 0;
    bool asking = false;   // the permission question is on screen
    std::vector<std::weak_ptr<CLLocationManager>> managers;
};

LocationState& locationState() {
    static LocationState s;
    return s;
}

bool authorised() {
    return locationState().status == kCLAuthorizationStatusAuthorizedAlways ||
           locationState().status == kCLAuthorizationStatusAuthorizedWhenInUse;
}

}  // namespace

double CLLocation::distanceFromLocation(const CLLocation& other) const {
    constexpr double R = 6371000.0, rad = M_PI / 180.0;
    double dlat = (other.coordinate.latitude - coordinate.latitude) * rad;
    double dlon = (other.coordinate.longitude - coordinate.longitude) * rad;
    double a = std::sin(dlat / 2) * std::sin(dlat / 2) + std::cos(coordinate.latitude * rad) *
                                                             std::cos(other.coordinate.latitude * rad) *
                                                             std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * R * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

std::shared_ptr<CLLocationManager> CLLocationManager::create() {
    std::shared_ptr<CLLocationManager> m(new CLLocationManager);
    locationState().managers.push_back(m);
    return m;
}

CLLocationManager::~CLLocationManager() = default;

bool CLLocationManager::locationServicesEnabled() { return locationState().enabled; }
CLAuthorizationStatus CLLocationManager::authorizationStatus() { return locationState().status; }

void CLLocationManager::requestWhenInUseAuthorization() {
    // The system asks only while the user has not decided; the answer goes to every manager.
    if (locationState().status != kCLAuthorizationStatusNotDetermined || !locationState().enabled || locationState().asking) return;
    ++locationState().requests;
    locationState().asking = true;
    RunLoop::main().post([] {
        locationState().asking = false;
        if (locationState().status != kCLAuthorizationStatusNotDetermined) return;
        LocationTestHandle::setAuthorizationStatus(locationState().answer);
    });
}

void CLLocationManager::requestAlwaysAuthorization() { requestWhenInUseAuthorization(); }

void CLLocationManager::deliver(bool once) {
    auto d = delegate.lock();
    if (!locationState().enabled || locationState().status == kCLAuthorizationStatusDenied ||
        locationState().status == kCLAuthorizationStatusRestricted) {
        updating_ = false;
        if (d) d->didFailWithError(*this, NSError(kCLErrorDomain, kCLErrorDenied, "location denied"));
        return;
    }
    if (!authorised()) return;   // waits for the user's answer
    auto loc = location();
    if (!loc) {
        if (d) d->didFailWithError(*this, NSError(kCLErrorDomain, kCLErrorLocationUnknown, "location unknown"));
    } else if (d) {
        d->didUpdateLocations(*this, {loc});
    }
    if (once) updating_ = false;
}

std::function<void()> CLLocationManager::nextUpdate() {
    std::weak_ptr<CLLocationManager> weak = std::static_pointer_cast<CLLocationManager>(shared_from_this());
    const auto gen = generation_;
    return [weak, gen] {
        auto self = weak.lock();
        if (!self || !self->updating_ || self->generation_ != gen) return;
        self->deliver(false);
        if (self->updating_) self->schedule();
    };
}

void CLLocationManager::schedule() { RunLoop::main().postAfter(locationState().interval, nextUpdate()); }

void CLLocationManager::startUpdatingLocation() {
    updating_ = true;
    ++generation_;
    RunLoop::main().post(nextUpdate());
}

void CLLocationManager::stopUpdatingLocation() {
    updating_ = false;
    ++generation_;
}

void CLLocationManager::requestLocation() {
    updating_ = true;
    ++generation_;
    std::weak_ptr<CLLocationManager> weak = std::static_pointer_cast<CLLocationManager>(shared_from_this());
    const auto gen = generation_;
    RunLoop::main().post([weak, gen] {
        auto self = weak.lock();
        if (self && self->updating_ && self->generation_ == gen) self->deliver(true);
    });
}

std::shared_ptr<CLLocation> CLLocationManager::location() const {
    if (!locationState().position || !authorised() || !locationState().enabled) return nullptr;
    auto loc = std::make_shared<CLLocation>(locationState().position->first, locationState().position->second);
    loc->timestamp = Clock::now();
    return loc;
}

void CLGeocoder::reverseGeocodeLocation(const std::shared_ptr<CLLocation>& location, Completion completion) {
    const auto ticket = ++pending_;
    std::weak_ptr<CLGeocoder> weak = std::static_pointer_cast<CLGeocoder>(shared_from_this());
    auto failure = locationState().geocoderFailure;
    RunLoop::main().postAfter(locationState().geocoderLatency, [weak, ticket, location, completion, failure] {
        auto self = weak.lock();
        if (!self || self->pending_ != ticket) return;   // cancelled or replaced
        self->pending_ = 0;
        if (!completion) return;
        if (!location) return completion({}, NSError(kCLErrorDomain, kCLErrorGeocodeFoundNoResult, "no location"));
        if (failure) return completion({}, NSError(kCLErrorDomain, *failure, "geocoding failed"));
        const Place* best = nullptr;
        double bestDistance = 0;
        for (const auto& p : locationState().places) {
            double d = location->distanceFromLocation(CLLocation(p.lat, p.lon));
            if (d <= p.radius && (!best || d < bestDistance)) {
                best = &p;
                bestDistance = d;
            }
        }
        if (!best) return completion({}, NSError(kCLErrorDomain, kCLErrorGeocodeFoundNoResult, "no result"));
        auto placemark = std::make_shared<CLPlacemark>(best->placemark);
        placemark->location = location;
        completion({placemark}, std::nullopt);
    });
}

void CLGeocoder::cancelGeocode() {
    if (!pending_) return;
    pending_ = 0;
}

namespace LocationTestHandle {

void reset() { locationState() = LocationState{}; }
void setServicesEnabled(bool enabled) { locationState().enabled = enabled; }

void setAuthorizationStatus(CLAuthorizationStatus status) {
    if (locationState().status == status) return;
    locationState().status = status;
    auto managers = locationState().managers;
    for (auto& weak : managers)
        if (auto m = weak.lock()) {
            if (auto d = m->delegate.lock()) d->didChangeAuthorizationStatus(*m, status);
        }
}

void setAuthorizationAnswer(CLAuthorizationStatus status) { locationState().answer = status; }
void setLocation(double latitude, double longitude) { locationState().position = std::make_pair(latitude, longitude); }
void clearLocation() { locationState().position.reset(); }
void setUpdateInterval(double seconds) { locationState().interval = seconds > 0 ? seconds : 1; }
void addPlace(double latitude, double longitude, const CLPlacemark& placemark, double radius) {
    locationState().places.push_back({latitude, longitude, radius, placemark});
}
void setGeocoderFailure(std::optional<long> code) { locationState().geocoderFailure = code; }
void setGeocoderLatency(double seconds) { locationState().geocoderLatency = seconds; }
int authorizationRequests() { return locationState().requests; }

}  // namespace LocationTestHandle
