#include "platform/core/TimeZone.h"

#include "platform/core/IcuString.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace {

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& deviceZoneName() {
    static std::optional<std::string> name;
    return name;
}

std::optional<std::string>& machineLocale() {
    static std::optional<std::string> name;
    return name;
}

std::string machineZoneName() {
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host) host->getID(id);
    std::string name = toUtf8(id);
    if (name.empty() || name == "Etc/Unknown") name = "GMT";
    return name;
}

std::unique_ptr<icu::TimeZone> icuZone(const std::string& name) {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())))));
}

// Accepts "GMT+8" and "UTC+8" style offsets besides what ICU knows by name.
std::optional<std::string> canonicalName(std::string_view name) {
    std::string n(name);
    if (n == "UTC" || n == "GMT" || n == "Etc/UTC" || n == "Etc/GMT") return std::string(n == "UTC" || n == "Etc/UTC" ? "UTC" : "GMT");
    if (n.rfind("UTC+", 0) == 0 || n.rfind("UTC-", 0) == 0) n = "GMT" + n.substr(3);
    auto zone = icuZone(n);
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    icu::UnicodeString id;
    zone->getID(id);
    std::string out = toUtf8(id);
    if (out == "Etc/Unknown") return std::nullopt;
    return out;
}

void applyDeviceZoneToIcu(const std::string& name) {
    if (auto zone = icuZone(name)) icu::TimeZone::adoptDefault(zone.release());
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view name) {
    if (auto canonical = canonicalName(name)) return TimeZone(*canonical);
    return std::nullopt;
}

TimeZone TimeZone::forSecondsFromGMT(long seconds) {
    const long total = seconds < 0 ? -seconds : seconds;
    char buf[32];
    std::snprintf(buf, sizeof buf, "GMT%c%02ld:%02ld", seconds < 0 ? '-' : '+', (total / 3600) % 100, (total / 60) % 60);
    if (seconds == 0) return gmt();
    return TimeZone(buf);
}

TimeZone TimeZone::gmt() { return TimeZone("GMT"); }

TimeZone TimeZone::device() {
    std::lock_guard<std::mutex> lock(settingsMutex());
    auto& name = deviceZoneName();
    if (!name) name = machineZoneName();
    return TimeZone(*name);
}

bool TimeZone::setDeviceZone(std::string_view name) {
    auto zone = named(name);
    if (!zone) return false;
    setDeviceZone(*zone);
    return true;
}

void TimeZone::setDeviceZone(const TimeZone& zone) {
    std::lock_guard<std::mutex> lock(settingsMutex());
    deviceZoneName() = zone.name();
    applyDeviceZoneToIcu(zone.name());
}

void TimeZone::resetDeviceZone() {
    std::lock_guard<std::mutex> lock(settingsMutex());
    deviceZoneName() = machineZoneName();
    applyDeviceZoneToIcu(*deviceZoneName());
}

long TimeZone::secondsFromGMT(Date at) const {
    auto zone = icuZone(name_);
    if (!zone) return 0;
    std::int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(at * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return (static_cast<long>(raw) + dst) / 1000;
}

std::string Locale::device() {
    std::lock_guard<std::mutex> lock(settingsMutex());
    return icu::Locale::getDefault().getName();
}

void Locale::setDevice(std::string_view identifier) {
    std::lock_guard<std::mutex> lock(settingsMutex());
    if (!machineLocale()) machineLocale() = icu::Locale::getDefault().getName();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(std::string(identifier).c_str()), status);
}

void Locale::resetDevice() {
    std::lock_guard<std::mutex> lock(settingsMutex());
    if (!machineLocale()) return;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(machineLocale()->c_str()), status);
}

int Locale::firstWeekday(std::string_view identifier) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale(std::string(identifier).c_str()), status));
    if (U_FAILURE(status) || !cal) return 1;
    return static_cast<int>(cal->getFirstDayOfWeek(status));
}
