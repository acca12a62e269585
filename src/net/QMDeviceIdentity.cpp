#include "src/net/QMDeviceIdentity.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/categories/UIDevice+Enhanced.h"
#include "src/foundation/utils/QMUtils.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, const char*>, 47> kModelNames{{
    {"iPhone1,1", "iPhone 2G"},
    {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3,1", "iPhone 4 (GSM)"},
    {"iPhone3,2", "iPhone 4 (GSM Rev. A)"},
    {"iPhone3,3", "iPhone 4 (CDMA)"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5 (GSM)"},
    {"iPhone5,2", "iPhone 5 (Global)"},
    {"iPhone5,3", "iPhone 5C (GSM)"},
    {"iPhone5,4", "iPhone 5C (Global)"},
    {"iPhone6,1", "iPhone 5S (GSM)"},
    {"iPhone6,2", "iPhone 5S (Global)"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone7,2", "iPhone 6"},
    {"iPod1,1", "iPod Touch (1 Gen)"},
    {"iPod2,1", "iPod Touch (2 Gen)"},
    {"iPod3,1", "iPod Touch (3 Gen)"},
    {"iPod4,1", "iPod Touch (4 Gen)"},
    {"iPod5,1", "iPod Touch (5 Gen)"},
    {"iPad1,1", "iPad (WiFi)"},
    {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2 (WiFi)"},
    {"iPad2,2", "iPad 2 (GSM)"},
    {"iPad2,3", "iPad 2 (CDMA)"},
    {"iPad2,4", "iPad 2 (WiFi Rev. A)"},
    {"iPad2,5", "iPad Mini (WiFi)"},
    {"iPad2,6", "iPad Mini (GSM)"},
    {"iPad2,7", "iPad Mini (CDMA)"},
    {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (CDMA)"},
    {"iPad3,3", "iPad 3 (Global)"},
    {"iPad3,4", "iPad 4 (WiFi)"},
    {"iPad3,5", "iPad 4 (CDMA)"},
    {"iPad3,6", "iPad 4 (Global)"},
    {"iPad4,1", "iPad Air (WiFi)"},
    {"iPad4,2", "iPad Air (WiFi+GSM)"},
    {"iPad4,3", "iPad Air (WiFi+CDMA)"},
    {"iPad4,4", "iPad Mini Retina (WiFi)"},
    {"iPad4,5", "iPad Mini Retina (WiFi+CDMA)"},
    {"iPad4,6", "iPad Mini Retina (Wi-Fi + Cellular CN)"},
    {"iPad4,7", "iPad Mini 3 (Wi-Fi)"},
    {"iPad4,8", "iPad Mini 3 (Wi-Fi + Cellular)"},
    {"iPad5,3", "iPad Air 2 (Wi-Fi)"},
    {"iPad5,4", "iPad Air 2 (Wi-Fi + Cellular)"},
    {"i386", "Simulator"},
    {"x86_64", "Simulator"},
}};

// Kept under this key so the identifier survives restarts, as the platform's did.
constexpr const char* kVendorIdentifierKey = "QMDeviceIdentifierForVendor";

std::mutex gMutex;
std::optional<std::string> gAdvertisingIdentifier;

std::string newUUID() {
    auto bytes = Crypto::randomBytes(16).value_or(Bytes(16, 0));
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string hex = Crypto::hex(bytes, true);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace

namespace QMDeviceIdentity {

std::optional<std::string> displayNameForMachine(const std::string& machine) {
    for (const auto& [identifier, name] : kModelNames) {
        if (machine == identifier) return std::string(name);
    }
    for (const char* family : {"iPhone", "iPod", "iPad"}) {
        if (machine.rfind(family, 0) == 0) return std::string(family);
    }
    return std::nullopt;
}

std::optional<std::string> deviceModelName() { return displayNameForMachine(UIDevice_Enhanced::machineName()); }

std::string systemName() { return "iOS"; }

std::string systemVersion() { return QMUtils::systemVersion(); }

std::optional<std::string> advertisingIdentifier() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gAdvertisingIdentifier;
}

void setAdvertisingIdentifier(const std::optional<std::string>& identifier) {
    std::lock_guard<std::mutex> lock(gMutex);
    gAdvertisingIdentifier = identifier;
}

std::string identifierForVendor() {
    std::lock_guard<std::mutex> lock(gMutex);
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (auto stored = defaults->stringForKey(kVendorIdentifierKey); stored && !stored->empty()) return *stored;
    std::string identifier = newUUID();
    defaults->setString(identifier, kVendorIdentifierKey);
    defaults->synchronize();
    return identifier;
}

}  // namespace QMDeviceIdentity
