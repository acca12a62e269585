#include "platform/core/DateFormat.h"

#include "platform/core/IcuString.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct NSDateFormatter::Cache {
    std::string pattern, zone, locale;
    std::unique_ptr<icu::SimpleDateFormat> formatter;
};

namespace {

// Returns the ICU formatter for the current settings, rebuilding it only when they changed.
icu::SimpleDateFormat* formatterFor(std::unique_ptr<NSDateFormatter::Cache>& cache, const std::string& pattern,
                                    const std::optional<TimeZone>& zone, const std::optional<std::string>& locale) {
    const std::string zoneName = (zone ? *zone : TimeZone::device()).name();
    const std::string localeName = locale ? *locale : Locale::device();
    if (cache && cache->formatter && cache->pattern == pattern && cache->zone == zoneName && cache->locale == localeName)
        return cache->formatter.get();
    UErrorCode status = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale(localeName.c_str()), status);
    if (U_FAILURE(status)) return nullptr;
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(toIcu(zoneName)));
    f->adoptTimeZone(tz.release());
    f->setLenient(false);
    if (!cache) cache = std::make_unique<NSDateFormatter::Cache>();
    cache->pattern = pattern;
    cache->zone = zoneName;
    cache->locale = localeName;
    cache->formatter = std::move(f);
    return cache->formatter.get();
}

// The one-off forms keep the last few formatters of each thread, so a list that formats every
// row's time builds the ICU formatter (calendar, pattern, zone rules) once per pattern, not
// once per row. ICU formatters are not shared between threads.
icu::SimpleDateFormat* recentFormatter(const std::string& pattern, const std::optional<TimeZone>& zone,
                                       const std::optional<std::string>& locale) {
    constexpr size_t kKept = 16;
    thread_local std::vector<std::unique_ptr<NSDateFormatter::Cache>> recent;
    const std::string zoneName = (zone ? *zone : TimeZone::device()).name();
    const std::string localeName = locale ? *locale : Locale::device();
    for (size_t i = 0; i < recent.size(); ++i) {
        auto& c = *recent[i];
        if (c.pattern == pattern && c.zone == zoneName && c.locale == localeName) {
            if (i > 0) std::rotate(recent.begin(), recent.begin() + long(i), recent.begin() + long(i) + 1);
            return recent.front()->formatter.get();
        }
    }
    std::unique_ptr<NSDateFormatter::Cache> slot;
    icu::SimpleDateFormat* f = formatterFor(slot, pattern, zone, locale);
    if (!f) return nullptr;
    recent.insert(recent.begin(), std::move(slot));
    if (recent.size() > kKept) recent.pop_back();
    return f;
}

std::string formatWith(icu::SimpleDateFormat* f, Date date) {
    if (!f) return {};
    icu::UnicodeString out;
    f->format(static_cast<UDate>(date * 1000.0), out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

std::optional<Date> parseWith(icu::SimpleDateFormat* f, std::string_view text) {
    if (!f) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(f->getCalendar()->clone());
    cal->clear();
    cal->set(2000, UCAL_JANUARY, 1, 0, 0, 0);
    const icu::UnicodeString input = toIcu(text);
    icu::ParsePosition pos(0);
    f->parse(input, *cal, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
    const UDate ms = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return ms / 1000.0;
}

}  // namespace

NSDateFormatter::NSDateFormatter() = default;

NSDateFormatter::NSDateFormatter(std::string format, std::optional<TimeZone> zone, std::optional<std::string> loc)
    : dateFormat(std::move(format)), timeZone(std::move(zone)), locale(std::move(loc)) {}

NSDateFormatter::~NSDateFormatter() = default;

NSDateFormatter::NSDateFormatter(const NSDateFormatter& other)
    : dateFormat(other.dateFormat), timeZone(other.timeZone), locale(other.locale) {}

NSDateFormatter& NSDateFormatter::operator=(const NSDateFormatter& other) {
    if (this != &other) {
        std::lock_guard<std::mutex> lock(mutex_);
        dateFormat = other.dateFormat;
        timeZone = other.timeZone;
        locale = other.locale;
        cache_.reset();
    }
    return *this;
}

std::string NSDateFormatter::stringFromDate(Date date) const {
    if (!std::isfinite(date)) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return formatWith(formatterFor(cache_, dateFormat, timeZone, locale), date);
}

std::optional<Date> NSDateFormatter::dateFromString(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    return parseWith(formatterFor(cache_, dateFormat, timeZone, locale), text);
}

std::string NSDateFormatter::format(Date date, const std::string& pattern, std::optional<TimeZone> zone,
                                    std::optional<std::string> loc) {
    if (!std::isfinite(date)) return {};
    return formatWith(recentFormatter(pattern, zone, loc), date);
}

std::optional<Date> NSDateFormatter::parse(std::string_view text, const std::string& pattern,
                                           std::optional<TimeZone> zone, std::optional<std::string> loc) {
    if (text.empty()) return std::nullopt;
    return parseWith(recentFormatter(pattern, zone, loc), text);
}
