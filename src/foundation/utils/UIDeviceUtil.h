#pragma once
// Facts about the device hardware that requests and logs describe.
#include <string>

class UIDeviceUtil {
public:
    // The machine model identifier the system reports ("iPhone6,1").
    static std::string hardwareString();
    // Whether the hardware name begins with "iPad".
    static bool isiPadDevice();
};
