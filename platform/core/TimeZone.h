#pragma once
// Time zones and the device's zone and locale. The device zone and locale are process settings
// (they start as the machine's own) so tests can run the app as a phone set anywhere:
//   TimeZone::setDeviceZone("America/New_York"); Locale::setDevice("zh_CN");
// Code that the design ties to China time names its zone explicitly ("Asia/Shanghai", or the
// fixed UTC+8 zone) and is then unaffected by the device setting.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Types.h"

class TimeZone {
public:
    // A zone by IANA name ("Asia/Shanghai"), "GMT", "UTC" or a fixed offset ("GMT+8",
    // "GMT+08:00", "GMT-0530"); nothing for an unknown name.
    static std::optional<TimeZone> named(std::string_view name);
    // A fixed zone east of GMT by the given seconds (28800 is UTC+8).
    static TimeZone forSecondsFromGMT(long seconds);
    static TimeZone gmt();
    // The device's zone (systemTimeZone / localTimeZone / defaultTimeZone).
    static TimeZone device();
    // Sets the device zone; false (and no change) for an unknown name.
    static bool setDeviceZone(std::string_view name);
    static void setDeviceZone(const TimeZone& zone);
    // Back to the machine's own zone.
    static void resetDeviceZone();

    // The zone's identifier: "Asia/Shanghai", "GMT", "GMT+08:00".
    const std::string& name() const { return name_; }
    // Offset from GMT at the instant, daylight saving included.
    long secondsFromGMT(Date at) const;
    bool operator==(const TimeZone& other) const { return name_ == other.name_; }

private:
    explicit TimeZone(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

class Locale {
public:
    // The device locale identifier, e.g. "zh_CN" or "en_US".
    static std::string device();
    // Sets the device locale (the default for formatters, calendars and word breaks).
    static void setDevice(std::string_view identifier);
    static void resetDevice();
    // The first day of the week in the locale: 1 Sunday, 2 Monday.
    static int firstWeekday(std::string_view identifier);
};
