#pragma once
// Gregorian calendar arithmetic in a given zone: components of a date, dates from components,
// start of day, month lengths, whole-day differences and adding units. Weekdays are numbered as
// the platform numbered them: 1 Sunday, 2 Monday ... 7 Saturday.
#include <optional>

#include "platform/core/CalendarUnit.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Types.h"

inline constexpr long NSDateComponentUndefined = 0x7fffffffffffffffL;

struct NSDateComponents {
    long year = NSDateComponentUndefined;
    long month = NSDateComponentUndefined;     // 1-12
    long day = NSDateComponentUndefined;       // 1-31
    long hour = NSDateComponentUndefined;
    long minute = NSDateComponentUndefined;
    long second = NSDateComponentUndefined;
    long weekday = NSDateComponentUndefined;   // 1 Sunday ... 7 Saturday
    long weekOfYear = NSDateComponentUndefined;
    long weekOfMonth = NSDateComponentUndefined;
    long yearForWeekOfYear = NSDateComponentUndefined;
};

class Calendar {
public:
    // A Gregorian calendar in the zone. firstWeekday: 1 Sunday, 2 Monday.
    explicit Calendar(TimeZone zone, int firstWeekday = 1, int minimumDaysInFirstWeek = 1);
    // The device's calendar: device zone, the device locale's first weekday.
    static Calendar current();

    TimeZone timeZone;
    int firstWeekday = 1;
    int minimumDaysInFirstWeek = 1;

    NSDateComponents components(Date date) const;
    int weekday(Date date) const;
    // A date from the defined components (undefined ones: year 1970, month 1, day 1, time 0).
    // Out-of-range values roll over as the platform's calendar did (day 0 is the last day of
    // the month before); nothing for components too large to represent.
    std::optional<Date> dateFromComponents(const NSDateComponents& c) const;
    Date startOfDay(Date date) const;
    // Days in the month holding the date / in the given month (1-12) of the year.
    int numberOfDaysInMonth(Date date) const;
    int numberOfDaysInMonth(long year, long month) const;
    bool isDateInSameDay(Date a, Date b) const;
    // Whole days elapsed from `from` to `to` (negative when `to` is earlier), counting a day
    // only once the same time of day is reached: 23:00 to 01:00 next day is 0.
    long daysBetween(Date from, Date to) const;
    // Difference of calendar dates: 23:00 to 01:00 next day is 1.
    long calendarDaysBetween(Date from, Date to) const;
    // The date moved by `value` units (unchanged for NSCalendarUnit::None); months clamp the day to the month's length (Jan 31 + 1
    // month is Feb 28 or 29).
    Date dateByAdding(NSCalendarUnit unit, long value, Date date) const;
};
