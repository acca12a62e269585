#include "src/app/window/LarkwellPhonePlace.h"

#include "platform/core/TimeZone.h"
#include "platform/device/CLLocationManager.h"

namespace LarkwellPhonePlace {

void install() {
    constexpr double latitude = 39.9042, longitude = 116.4074;
    CLPlacemark beijing;
    beijing.ISOcountryCode = "CN";
    beijing.country = "中国";
    beijing.administrativeArea = "北京市";
    beijing.locality = "北京市";
    beijing.subLocality = "东城区";
    beijing.name = "天安门";
    LocationTestHandle::setLocation(latitude, longitude);
    LocationTestHandle::addPlace(latitude, longitude, beijing);
    // A phone in Beijing keeps China time: the times the screens format in the device's zone
    // agree with those read from the server's texts in Asia/Shanghai, whatever zone the
    // machine running the program is set to.
    TimeZone::setDeviceZone("Asia/Shanghai");
}

}  // namespace LarkwellPhonePlace
