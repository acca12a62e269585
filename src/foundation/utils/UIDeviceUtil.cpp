#include "src/foundation/utils/UIDeviceUtil.h"

#include "platform/device/DeviceInfo.h"

std::string UIDeviceUtil::hardwareString() { return DeviceIdentifiers::machineName(); }

bool UIDeviceUtil::isiPadDevice() { return hardwareString().rfind("iPad", 0) == 0; }
