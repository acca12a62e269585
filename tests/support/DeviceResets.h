#pragma once
// Reset hooks for the device services of platform/device (photo library, address book,
// location, local notifications, device facts). Include this header in a test program that
// uses them; TestResets runs the hooks before and after every test.
#include "platform/device/ABAddressBook.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/CLLocationManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UILocalNotification.h"
#include "tests/support/TestResets.h"

inline const bool deviceResetsRegistered = TestResets::add("device", [] {
    AddressBookTestHandle::reset();
    PhotoLibraryTestHandle::reset();
    LocationTestHandle::reset();
    LocalNotificationTestHandle::reset();
    DeviceInfoTestHandle::reset();
});
