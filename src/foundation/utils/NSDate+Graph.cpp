#include "src/foundation/utils/NSDate+Graph.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"

#include <cmath>

namespace NSDate_Graph {
namespace {

// Changes one field of the date's components; out-of-range values carry into larger units.
Date withField(Date date, long NSDateComponents::*field, long delta) {
    const Calendar calendar = Calendar::current();
    NSDateComponents c = calendar.components(date);
    c.weekday = NSDateComponentUndefined;
    c.weekOfYear = c.weekOfMonth = c.yearForWeekOfYear = NSDateComponentUndefined;
    c.*field += delta;
    return calendar.dateFromComponents(c).value_or(date) + (date - std::floor(date));
}

long long wholeSeconds(Date date) { return static_cast<long long>(date); }

}  // namespace

Date dateWithDaysAhead(Date date, long days) {
    return Calendar::current().dateByAdding(NSCalendarUnit::Day, days, date);
}
Date nextDay(Date date) { return dateWithDaysAhead(date, 1); }
Date previousDay(Date date) { return dateWithDaysAhead(date, -1); }
Date previousHalfHour(Date date) { return withField(date, &NSDateComponents::minute, -30); }
Date nextHour(Date date) { return withField(date, &NSDateComponents::hour, 1); }
Date previousHour(Date date) { return withField(date, &NSDateComponents::hour, -1); }
Date nextWeek(Date date) { return withField(date, &NSDateComponents::day, 7); }
Date nextMonth(Date date) { return withField(date, &NSDateComponents::month, 1); }
Date nextYear(Date date) { return withField(date, &NSDateComponents::year, 1); }

std::string dateFormatYYYYMMDDEEEEAAHHMM(Date date) {
    return NSDateFormatter::format(date, "yyyy年MM月dd日 EEEE aahh:mm");
}
std::string dateFormatYYMMDDEEEAAHHMM(Date date) { return NSDateFormatter::format(date, "yy/MM/ddEEE aahh:mm"); }

bool isSameDay(Date date, Date other) {
    return NSDateFormatter::format(date, "yyyyMMdd") == NSDateFormatter::format(other, "yyyyMMdd");
}

int compareTo(Date date, Date other) {
    const long long a = wholeSeconds(date), b = wholeSeconds(other);
    return a == b ? 0 : a < b ? -1 : 1;
}

int compareHHmmTo(Date date, Date other) {
    const Calendar calendar = Calendar::current();
    const auto day = calendar.components(date);
    auto moved = calendar.components(other);
    moved.year = day.year;
    moved.month = day.month;
    moved.day = day.day;
    moved.weekday = moved.weekOfYear = moved.weekOfMonth = moved.yearForWeekOfYear = NSDateComponentUndefined;
    return compareTo(date, calendar.dateFromComponents(moved).value_or(other));
}

long daysBetweenDate(Date start, Date end) { return Calendar(TimeZone::device()).daysBetween(start, end); }
long hoursBetweenDate(Date start, Date end) { return static_cast<long>(secondsBetweenDate(start, end) / 3600); }
long long secondsBetweenDate(Date start, Date end) { return static_cast<long long>(end - start); }

long long getTimeIntervalSince1970(std::optional<Date> date) { return wholeSeconds(date.value_or(Clock::now())); }

std::string getYMDByDate(Date date) { return NSDateFormatter::format(date, "yyyy-MM-dd"); }

std::string getFormatDate(Date date) {
    // The bundle has no localized entry for this key, so the key itself is the format.
    return NSDateFormatter::format(date, "yyyy年MM月dd日 HH:mm");
}

}  // namespace NSDate_Graph
