#pragma once
// Location: permission states, one fix or continuous updates on the clock, and reverse
// geocoding to placemarks (ISO country code, locality). Everything reports on the main
// thread. The device's position, permission answers and places are settable state
// (LocationTestHandle).
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum CLAuthorizationStatus {
    kCLAuthorizationStatusNotDetermined = 0,
    kCLAuthorizationStatusRestricted = 1,
    kCLAuthorizationStatusDenied = 2,
    kCLAuthorizationStatusAuthorizedAlways = 3,
    kCLAuthorizationStatusAuthorizedWhenInUse = 4,
};

inline constexpr const char* kCLErrorDomain = "kCLErrorDomain";
enum CLError { kCLErrorLocationUnknown = 0, kCLErrorDenied = 1, kCLErrorNetwork = 2, kCLErrorGeocodeFoundNoResult = 8,
               kCLErrorGeocodeCanceled = 10 };

struct CLLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
};

class CLLocation : public Object {
public:
    CLLocation(double latitude, double longitude) : coordinate{latitude, longitude} {}
    CLLocationCoordinate2D coordinate;
    double altitude = 0;
    double horizontalAccuracy = 10;
    Date timestamp = 0;
    // Metres along the earth's surface.
    double distanceFromLocation(const CLLocation& other) const;
};

class CLLocationManager;
class CLLocationManagerDelegate {
public:
    virtual ~CLLocationManagerDelegate() = default;
    virtual void didUpdateLocations(CLLocationManager& manager, const std::vector<std::shared_ptr<CLLocation>>& locations) {
        (void)manager; (void)locations;
    }
    virtual void didFailWithError(CLLocationManager& manager, const NSError& error) { (void)manager; (void)error; }
    virtual void didChangeAuthorizationStatus(CLLocationManager& manager, CLAuthorizationStatus status) {
        (void)manager; (void)status;
    }
};

class CLLocationManager : public Object {
public:
    static std::shared_ptr<CLLocationManager> create();
    ~CLLocationManager() override;

    static bool locationServicesEnabled();
    static CLAuthorizationStatus authorizationStatus();

    std::weak_ptr<CLLocationManagerDelegate> delegate;
    double desiredAccuracy = 100;
    double distanceFilter = -1;   // none

    // Asks the user once; the answer comes as didChangeAuthorizationStatus.
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();
    // Updates: a fix right away (main queue), then one per update interval of clock time.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    // One fix, then the manager stops by itself.
    void requestLocation();
    std::shared_ptr<CLLocation> location() const;
    bool isUpdating() const { return updating_; }

private:
    CLLocationManager() = default;
    void deliver(bool once);
    void schedule();
    // One delivery of continuous updates, which then schedules the next; it does nothing once
    // updates have stopped or been restarted since it was made.
    std::function<void()> nextUpdate();
    bool updating_ = false;
    std::uint64_t generation_ = 0;
};

class CLPlacemark : public Object {
public:
    std::string ISOcountryCode;   // "CN"
    std::string country;
    std::string administrativeArea;
    std::string locality;         // the city, e.g. "北京市"; may be empty
    std::string subLocality;
    std::string thoroughfare;
    std::string name;
    std::shared_ptr<CLLocation> location;
};

class CLGeocoder : public Object {
public:
    using Completion = std::function<void(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                                          const std::optional<NSError>& error)>;
    // Answers on the main queue after the geocoder's latency of clock time.
    void reverseGeocodeLocation(const std::shared_ptr<CLLocation>& location, Completion completion);
    void cancelGeocode();
    bool isGeocoding() const { return pending_ != 0; }

private:
    std::uint64_t pending_ = 0;
};

namespace LocationTestHandle {
void reset();
void setServicesEnabled(bool enabled);
void setAuthorizationStatus(CLAuthorizationStatus status);
// The user's answer when the application asks (default: when in use).
void setAuthorizationAnswer(CLAuthorizationStatus status);
void setLocation(double latitude, double longitude);
void clearLocation();                      // no fix can be had: kCLErrorLocationUnknown
void setUpdateInterval(double seconds);    // default 1
// Reverse geocoding answers with the place nearest to the location within `radius` metres.
void addPlace(double latitude, double longitude, const CLPlacemark& placemark, double radius = 50000);
void setGeocoderFailure(std::optional<long> code);   // e.g. kCLErrorNetwork
void setGeocoderLatency(double seconds);             // default 0.2
int authorizationRequests();
}  // namespace LocationTestHandle
