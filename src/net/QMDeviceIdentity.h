#pragma once
// What the request headers and logins tell the server about the device: the display name of
// the hardware model, the system name and version, the advertising identifier and the
// vendor identifier. Tests set the identifiers; the machine name comes from UIDevice_Enhanced.
#include <optional>
#include <string>

namespace QMDeviceIdentity {

// The display name of a machine identifier ("iPhone7,2" -> "iPhone 6"); unknown identifiers
// give the family ("iPhone", "iPod", "iPad") when they start with it, else nothing.
std::optional<std::string> displayNameForMachine(const std::string& machine);
// The display name of this device's model.
std::optional<std::string> deviceModelName();

std::string systemName();
std::string systemVersion();

// The advertising identifier as UUID text; nothing when no advertising facility is present.
std::optional<std::string> advertisingIdentifier();
void setAdvertisingIdentifier(const std::optional<std::string>& identifier);

// The vendor identifier as UUID text: made once per installation and kept in the user
// defaults, so it stays the same across launches.
std::string identifierForVendor();

}  // namespace QMDeviceIdentity
