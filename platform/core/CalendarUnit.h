#pragma once
// Calendar units, one bit each as the platform numbered them: the calendar adds them to dates and
// local notifications repeat by them. Both spellings are offered: NSCalendarUnit::Day and
// NSCalendarUnitDay.
enum class NSCalendarUnit : unsigned long {
    None = 0,
    Year = 1UL << 2,
    Month = 1UL << 3,
    Day = 1UL << 4,
    Hour = 1UL << 5,
    Minute = 1UL << 6,
    Second = 1UL << 7,
    WeekOfYear = 1UL << 13,
};

inline constexpr NSCalendarUnit NSCalendarUnitNone = NSCalendarUnit::None;
inline constexpr NSCalendarUnit NSCalendarUnitYear = NSCalendarUnit::Year;
inline constexpr NSCalendarUnit NSCalendarUnitMonth = NSCalendarUnit::Month;
inline constexpr NSCalendarUnit NSCalendarUnitDay = NSCalendarUnit::Day;
inline constexpr NSCalendarUnit NSCalendarUnitHour = NSCalendarUnit::Hour;
inline constexpr NSCalendarUnit NSCalendarUnitMinute = NSCalendarUnit::Minute;
inline constexpr NSCalendarUnit NSCalendarUnitSecond = NSCalendarUnit::Second;
inline constexpr NSCalendarUnit NSCalendarUnitWeekOfYear = NSCalendarUnit::WeekOfYear;
