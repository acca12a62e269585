#include "src/foundation/utils/UIDeviceUtil.h"

#include "platform/device/DeviceInfo.h"

std::string UIDeviceUtil::hardwareString() { return DeviceIdentifiers::machineName(); }
