#include "src/foundation/utils/BVDateString.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMLocalization.h"

#include <cmath>

namespace {

// The row texts work on the low 32 bits of a time, and on the clock as a 32-bit count.
std::int32_t low32(long long value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }
std::int32_t now32() { return low32(static_cast<long long>(std::floor(Clock::now()))); }

std::string rowText(long long rawTime, const char* sameYear, const char* otherYear) {
    const std::int32_t time = low32(rawTime);
    const std::int32_t now = now32();
    if (now < time) return "";
    const Calendar calendar = Calendar::current();
    const Date date = time, today = now;
    if (calendar.isDateInSameDay(date, today)) return NSDateFormatter::format(date, "HH:mm");
    if (calendar.components(date).year == calendar.components(today).year) {
        return NSDateFormatter::format(date, sameYear);
    }
    return otherYear ? NSDateFormatter::format(date, otherYear) : "";
}

}  // namespace

std::string BVDateString::currentDate() {
    const auto c = Calendar::current().components(Clock::now());
    return format("%02d%02d%02d %02d:%02d:%02d", static_cast<int>(c.year), static_cast<int>(c.month),
                  static_cast<int>(c.day), static_cast<int>(c.hour), static_cast<int>(c.minute),
                  static_cast<int>(c.second));
}

std::string BVDateString::hmsDateForSeconds(std::uint64_t seconds) {
    const long h = static_cast<long>(seconds / 3600), m = static_cast<long>((seconds % 3600) / 60),
               s = static_cast<long>(seconds % 60);
    if (seconds < 3600) return format("%02ld:%02ld", m, s);
    return format("%02ld:%02ld:%02ld", h, m, s);
}

std::string BVDateString::hmsTimeLengthFromSeconds(unsigned long seconds) {
    const long h = static_cast<long>(seconds / 3600), m = static_cast<long>((seconds % 3600) / 60);
    if (seconds < 3600) return m == 0 ? "0分" : format("%ld分", m);
    return m != 0 ? format("%ld小时%02ld分", h, m) : format("%ld小时", h);
}

std::string BVDateString::hmsTimeLengthWithHMSfromSecond(long seconds) {
    const long h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (h != 0) {
        if (m && s) return format("%ld小时%02ld分%02ld秒", h, m, s);
        if (m) return format("%ld小时%02ld分", h, m);
        if (s) return format("%ld小时%02ld秒", h, s);
        return format("%ld小时", h);
    }
    if (m && s) return format("%02ld分%02ld秒", m, s);
    if (m) return format("%02ld分", m);
    if (s) return format("%02ld秒", s);
    return "0秒";
}

std::optional<std::string> BVDateString::hmsDigitTimeLengthfromSecond(long seconds) {
    const long h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    const std::string hour = QMLocalization::stringForKey("ChatRecord_hour");
    const std::string minute = QMLocalization::stringForKey("ChatRecord_minute");
    const std::string second = QMLocalization::stringForKey("ChatRecord_second");
    if (h != 0) return format("%ld%@%02ld%@%02ld%@", h, hour, m, minute, s, second);
    if (m && s) return format("%ld%@%02ld%@", m, minute, s, second);
    if (m) return format("%ld%@", m, minute);
    if (s) return format("%ld%@", s, second);
    return std::nullopt;
}

std::optional<Date> BVDateString::dateFromString(long long number) {
    return NSDateFormatter::parse(std::to_string(number), "yyyy-MM-dd", std::nullopt, std::string("zh_CN"));
}

std::string BVDateString::dateFromInteger(long long milliseconds) {
    return NSDateFormatter::format(static_cast<Date>(milliseconds / 1000), "yyyy-MM-dd");
}

std::optional<Date> BVDateString::dateFromDateString(const std::string& text) {
    return NSDateFormatter::parse(text, "yyyy-MM-dd");
}

long long BVDateString::timeFromDate(Date date) { return static_cast<long long>(date); }

std::string BVDateString::returnStringFromInteger(long long time) {
    return NSDateFormatter::format(static_cast<Date>(time), "yyyy-MM-dd");
}

std::string BVDateString::getYeas(long long time) {
    if (time == 0) return "0";
    const long now = integerValue(NSDateFormatter::format(Clock::now(), "YYYY"));
    const long then = integerValue(NSDateFormatter::format(static_cast<Date>(time), "YYYY"));
    return format("%ld", now - then);
}

std::string BVDateString::dateToDetailDisplayStringForTimeInterval(long long time) {
    return rowText(time, "yyyy-MM-dd HH:mm", "yyyy-MM-dd");
}

std::string BVDateString::dateToDetailDisplayStringForTime(long long time) {
    return rowText(time, "yyyy-MM-dd", nullptr);
}

std::string BVDateString::dateToDigitDetailDisplayStringFromTimeInterval(long long time) {
    return rowText(time, "MM-dd HH:mm", "yy-MM-dd HH:mm");
}

bool BVDateString::isDateDiffer24HourSinceNowWithLateDate(Date date) {
    const Calendar gregorian(TimeZone::device());
    const double seconds = gregorian.startOfDay(Clock::now()) - gregorian.startOfDay(date);
    Log::debug("-----days:%ld", static_cast<long>(seconds / 86400));
    return static_cast<long long>(seconds) > 86399;
}

std::string DateToString::getDateDetailStringFrom(Date date) {
    const Calendar calendar = Calendar::current();
    const Date now = Clock::now();
    // Whole months from the date to now, then the whole days left over.
    long months = 0;
    if (date <= now) {
        while (calendar.dateByAdding(NSCalendarUnit::Month, months + 1, date) <= now) ++months;
    }
    const long days = months > 0 ? 0 : calendar.daysBetween(date, now);
    if (months <= 0) {
        if (days <= 0) {
            std::string text = NSDateFormatter::format(date, "HH:mm a");
            if (auto at = text.find("PM"); at != std::string::npos) {
                text.erase(at, 2);
                text = format("下午 %@", text);
            }
            if (auto at = text.find("AM"); at != std::string::npos) {
                text.erase(at, 2);
                text = format("上午 %@", text);
            }
            return text;
        }
        if (days == 1) return "昨天";
        const std::string day = NSDateFormatter::format(date, "YYYY年MM月dd日");
        const std::string month = NSDateFormatter::format(now, "YYYY年MM月");
        Log::debug("getDateDetailStringFrom:  %@", day);
        Log::debug("getDateDetailStringFrom:  %@", month);
        if (day.find(month) != std::string::npos) return NSDateFormatter::format(date, "MM月dd日");
        return day;
    }
    return NSDateFormatter::format(date, "YYYY年MM月dd日");
}
