#include "src/app/window/LarkwellPhonePlace.h"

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
}

}  // namespace LarkwellPhonePlace
