#include "platform/core/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<icu::GregorianCalendar> buildCalendar(const Calendar& c) {
    const std::string& name = c.timeZone.name();
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())))));
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(tz.release(), status);
    if (U_FAILURE(status)) return nullptr;
    cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(c.firstWeekday >= 1 && c.firstWeekday <= 7 ? c.firstWeekday : 1));
    cal->setMinimalDaysInFirstWeek(static_cast<uint8_t>(c.minimumDaysInFirstWeek >= 1 && c.minimumDaysInFirstWeek <= 7 ? c.minimumDaysInFirstWeek : 1));
    cal->setLenient(true);
    return cal;
}

// Building an ICU calendar reads the locale's week data and the zone's rules; a list that
// compares every row's date with today would build dozens per frame. Each thread keeps the last
// few as prototypes and hands out copies, which are cheap.
std::unique_ptr<icu::GregorianCalendar> makeCalendar(const Calendar& c) {
    struct Prototype {
        std::string zone;
        int firstWeekday, minimumDays;
        std::unique_ptr<icu::GregorianCalendar> calendar;
    };
    constexpr size_t kKept = 8;
    thread_local std::vector<Prototype> recent;
    const std::string& zone = c.timeZone.name();
    auto it = std::find_if(recent.begin(), recent.end(), [&](const Prototype& p) {
        return p.zone == zone && p.firstWeekday == c.firstWeekday && p.minimumDays == c.minimumDaysInFirstWeek;
    });
    if (it == recent.end()) {
        auto built = buildCalendar(c);
        if (!built) return nullptr;
        if (recent.size() >= kKept) recent.erase(recent.begin());
        recent.push_back({zone, c.firstWeekday, c.minimumDaysInFirstWeek, std::move(built)});
        it = recent.end() - 1;
    }
    return std::unique_ptr<icu::GregorianCalendar>(it->calendar->clone());
}

UCalendarDateFields fieldOf(NSCalendarUnit unit) {
    switch (unit) {
    case NSCalendarUnit::Year: return UCAL_YEAR;
    case NSCalendarUnit::Month: return UCAL_MONTH;
    case NSCalendarUnit::WeekOfYear: return UCAL_WEEK_OF_YEAR;
    case NSCalendarUnit::Day: return UCAL_DATE;
    case NSCalendarUnit::Hour: return UCAL_HOUR_OF_DAY;
    case NSCalendarUnit::Minute: return UCAL_MINUTE;
    case NSCalendarUnit::Second: return UCAL_SECOND;
    case NSCalendarUnit::None: break;
    }
    return UCAL_DATE;
}

constexpr double kMsPerSecond = 1000.0;

int32_t toField(long v, long fallback) {
    const long x = v == NSDateComponentUndefined ? fallback : v;
    // Values beyond what the calendar can represent are refused by the caller.
    return static_cast<int32_t>(x);
}

bool fits(long v) {
    return v == NSDateComponentUndefined ||
           (v >= std::numeric_limits<int32_t>::min() / 2 && v <= std::numeric_limits<int32_t>::max() / 2);
}

}  // namespace

Calendar::Calendar(TimeZone zone, int first, int minimumDays)
    : timeZone(std::move(zone)), firstWeekday(first), minimumDaysInFirstWeek(minimumDays) {}

Calendar Calendar::current() { return Calendar(TimeZone::device(), Locale::firstWeekday(Locale::device())); }

NSDateComponents Calendar::components(Date date) const {
    NSDateComponents c;
    auto cal = makeCalendar(*this);
    if (!cal || !std::isfinite(date)) return c;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(date * kMsPerSecond, status);
    c.year = cal->get(UCAL_EXTENDED_YEAR, status);
    c.month = cal->get(UCAL_MONTH, status) + 1;
    c.day = cal->get(UCAL_DATE, status);
    c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
    c.minute = cal->get(UCAL_MINUTE, status);
    c.second = cal->get(UCAL_SECOND, status);
    c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
    c.weekOfYear = cal->get(UCAL_WEEK_OF_YEAR, status);
    c.weekOfMonth = cal->get(UCAL_WEEK_OF_MONTH, status);
    c.yearForWeekOfYear = cal->get(UCAL_YEAR_WOY, status);
    return c;
}

int Calendar::weekday(Date date) const {
    const long w = components(date).weekday;
    return w == NSDateComponentUndefined ? 1 : static_cast<int>(w);
}

std::optional<Date> Calendar::dateFromComponents(const NSDateComponents& c) const {
    if (!fits(c.year) || !fits(c.month) || !fits(c.day) || !fits(c.hour) || !fits(c.minute) || !fits(c.second))
        return std::nullopt;
    auto cal = makeCalendar(*this);
    if (!cal) return std::nullopt;
    cal->clear();
    cal->set(UCAL_EXTENDED_YEAR, toField(c.year, 1970));
    cal->set(UCAL_MONTH, toField(c.month, 1) - 1);
    cal->set(UCAL_DATE, toField(c.day, 1));
    cal->set(UCAL_HOUR_OF_DAY, toField(c.hour, 0));
    cal->set(UCAL_MINUTE, toField(c.minute, 0));
    cal->set(UCAL_SECOND, toField(c.second, 0));
    UErrorCode status = U_ZERO_ERROR;
    const UDate ms = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return ms / kMsPerSecond;
}

Date Calendar::startOfDay(Date date) const {
    auto cal = makeCalendar(*this);
    if (!cal || !std::isfinite(date)) return date;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(date * kMsPerSecond, status);
    cal->set(UCAL_HOUR_OF_DAY, 0);
    cal->set(UCAL_MINUTE, 0);
    cal->set(UCAL_SECOND, 0);
    cal->set(UCAL_MILLISECOND, 0);
    const UDate ms = cal->getTime(status);
    return U_FAILURE(status) ? date : ms / kMsPerSecond;
}

int Calendar::numberOfDaysInMonth(Date date) const {
    auto cal = makeCalendar(*this);
    if (!cal || !std::isfinite(date)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(date * kMsPerSecond, status);
    return cal->getActualMaximum(UCAL_DATE, status);
}

int Calendar::numberOfDaysInMonth(long year, long month) const {
    NSDateComponents c;
    c.year = year;
    c.month = month;
    c.day = 1;
    c.hour = 12;
    auto d = dateFromComponents(c);
    return d ? numberOfDaysInMonth(*d) : 0;
}

bool Calendar::isDateInSameDay(Date a, Date b) const { return calendarDaysBetween(a, b) == 0; }

long Calendar::daysBetween(Date from, Date to) const {
    auto cal = makeCalendar(*this);
    if (!cal || !std::isfinite(from) || !std::isfinite(to)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(from * kMsPerSecond, status);
    const int32_t days = cal->fieldDifference(to * kMsPerSecond, UCAL_DATE, status);
    return U_FAILURE(status) ? 0 : days;
}

long Calendar::calendarDaysBetween(Date from, Date to) const {
    // The difference of the two local dates' Julian day numbers: no hour of the day, and so no
    // hour that daylight saving skips or repeats, enters into it.
    auto cal = makeCalendar(*this);
    if (!cal || !std::isfinite(from) || !std::isfinite(to)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(from * kMsPerSecond, status);
    const int32_t first = cal->get(UCAL_JULIAN_DAY, status);
    cal->setTime(to * kMsPerSecond, status);
    const int32_t second = cal->get(UCAL_JULIAN_DAY, status);
    return U_FAILURE(status) ? 0 : long(second) - long(first);
}

Date Calendar::dateByAdding(NSCalendarUnit unit, long value, Date date) const {
    auto cal = makeCalendar(*this);
    if (!cal || unit == NSCalendarUnit::None || !fits(value) || !std::isfinite(date)) return date;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(date * kMsPerSecond, status);
    cal->add(fieldOf(unit), static_cast<int32_t>(value), status);
    const UDate ms = cal->getTime(status);
    return U_FAILURE(status) ? date : ms / kMsPerSecond;
}
