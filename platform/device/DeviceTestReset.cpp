#include "platform/device/DeviceTestReset.h"

#include "platform/device/ABAddressBook.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/CLLocationManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/OtherApps.h"
#include "platform/device/UILocalNotification.h"
#include "platform/device/UIDeviceProximity.h"
#include "platform/device/UIPasteboard.h"

void resetDeviceServicesForTests() {
    LocationTestHandle::reset();
    AddressBookTestHandle::reset();
    PhotoLibraryTestHandle::reset();
    LocalNotificationTestHandle::reset();
    DeviceInfoTestHandle::reset();
    OtherApps::reset();
    ProximityTestHandle::reset();
    UIPasteboard::generalPasteboard()->clear();
}
