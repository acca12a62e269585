#pragma once
// NSDateFormatter over ICU date patterns, which are the same patterns the app writes
// ("yyyy-MM-dd HH:mm", "YYYY" week-based year, "hh:mm a", "MM月dd日", "EEEE", "aa").
//
// Parsing is strict, as the platform's was: the whole text must match the pattern and every
// field must be in range; anything else gives an empty result. Fields the pattern lacks take
// their value from 2000-01-01 00:00:00 in the formatter's zone.
//
// The zone and locale are optional: when unset, the device zone and locale are used at the
// moment of formatting, so a formatter follows later changes of the device settings.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TimeZone.h"
#include "platform/core/Types.h"

class NSDateFormatter {
public:
    NSDateFormatter();
    explicit NSDateFormatter(std::string dateFormat, std::optional<TimeZone> timeZone = std::nullopt,
                             std::optional<std::string> locale = std::nullopt);
    ~NSDateFormatter();
    NSDateFormatter(const NSDateFormatter& other);
    NSDateFormatter& operator=(const NSDateFormatter& other);

    std::string dateFormat;
    std::optional<TimeZone> timeZone;
    std::optional<std::string> locale;  // e.g. "en_US", "zh_CN", "en_US_POSIX"

    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

    // One-off forms.
    static std::string format(Date date, const std::string& pattern, std::optional<TimeZone> zone = std::nullopt,
                              std::optional<std::string> locale = std::nullopt);
    static std::optional<Date> parse(std::string_view text, const std::string& pattern,
                                     std::optional<TimeZone> zone = std::nullopt,
                                     std::optional<std::string> locale = std::nullopt);

    struct Cache;

private:
    mutable std::mutex mutex_;
    mutable std::unique_ptr<Cache> cache_;
};
