#pragma once
// Clock texts of durations, spoken-style duration texts, row date texts and simple day parsing.
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <string>

class BVDateString {
public:
    // "yyyyMMdd HH:mm:ss" of now.
    static std::string currentDate();
    // "mm:ss" below an hour, else "h:mm:ss" (hours not limited to two digits).
    static std::string hmsDateForSeconds(std::uint64_t seconds);
    // "%ld分", "%ld小时%02ld分" or "%ld小时"; seconds are dropped.
    static std::string hmsTimeLengthFromSeconds(unsigned long seconds);
    // Hours, minutes and seconds in Chinese units, zero parts left out ("0秒" for nothing).
    static std::string hmsTimeLengthWithHMSfromSecond(long seconds);
    // The same with the unit words of the text tables; nothing for a zero duration.
    static std::optional<std::string> hmsDigitTimeLengthfromSecond(long seconds);
    // The number's decimal text read as "yyyy-MM-dd" (zh_CN).
    static std::optional<Date> dateFromString(long long number);
    // "yyyy-MM-dd" of a time in milliseconds.
    static std::string dateFromInteger(long long milliseconds);
    static std::optional<Date> dateFromDateString(const std::string& text);
    static long long timeFromDate(Date date);
    static std::string returnStringFromInteger(long long time);
    // Whole years from the time's week-based year to now's; "0" for time 0.
    static std::string getYeas(long long time);
    // Row texts: "HH:mm" today, then a date form by year; "" for a future time.
    static std::string dateToDetailDisplayStringForTimeInterval(long long time);
    static std::string dateToDetailDisplayStringForTime(long long time);
    static std::string dateToDigitDetailDisplayStringFromTimeInterval(long long time);
    // Whether the date's day starts at least one whole day before today's.
    static bool isDateDiffer24HourSinceNowWithLateDate(Date date);
};

class DateToString {
public:
    // "上午 HH:mm " / "下午 HH:mm " today, "昨天", "MM月dd日" this month, else "YYYY年MM月dd日".
    static std::string getDateDetailStringFrom(Date date);
};
