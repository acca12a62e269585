#include "src/foundation/categories/NSDate+DateToDisplayString.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/TimeZone.h"

#include <cmath>
#include <cstdint>

namespace NSDate_DateToDisplayString {
namespace {

const TimeZone& shanghai() {
    static const TimeZone zone = *TimeZone::named("Asia/Shanghai");
    return zone;
}

long long nowSeconds() { return static_cast<long long>(std::floor(Clock::now())); }

// The age of a time in whole seconds, in the 32-bit signed arithmetic the texts were made with.
std::int32_t ageOf(long long time) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(nowSeconds() - time));
}

bool sameDay(const Calendar& calendar, Date a, Date b) {
    const auto ca = calendar.components(a);
    const auto cb = calendar.components(b);
    return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}

std::string deviceFormat(Date date, const char* pattern) { return NSDateFormatter::format(date, pattern); }

}  // namespace

std::string dateToDisplayStringForTimeInterval(long long time) {
    const Calendar calendar = Calendar::current();
    const Date date = static_cast<Date>(time);
    const Date now = Clock::now();
    if (sameDay(calendar, date, now)) return deviceFormat(date, "HH:mm");
    if (calendar.components(date).year == calendar.components(now).year) return deviceFormat(date, "MM-dd HH:mm");
    return deviceFormat(date, "yyyy-MM-dd HH:mm");
}

std::string dateToDetailDisplayStringForTimeInterval(long long time) {
    const std::int32_t age = ageOf(time);
    if (age < 0) return "";
    if (age <= 60) return "刚刚";
    if (age <= 3600) return format("%d分钟前", age / 60);

    const Calendar calendar = Calendar::current();
    const Date date = static_cast<Date>(time);
    const Date now = static_cast<Date>(nowSeconds());
    const std::string hhmm = deviceFormat(date, "HH:mm");
    if (sameDay(calendar, date, now)) return hhmm;
    if (sameDay(calendar, date, now - 86400)) return format("昨天 %@", hhmm);
    if (sameDay(calendar, date, now - 172800)) return format("前天 %@", hhmm);
    const std::string weekday = weekDayStringInthisWeekWithSelfSince1970(time);
    if (!weekday.empty()) return format("%@ %@", weekday, hhmm);
    if (calendar.components(date).year == calendar.components(now).year) return deviceFormat(date, "MM-dd HH:mm");
    return deviceFormat(date, "yy-MM-dd HH:mm");
}

std::string dateToFeedDisplayStringForTimeInterval(long long time) {
    const std::int32_t age = ageOf(time);
    if (age < 0) return "";
    if (age <= 60) return format("%d秒前", age);
    if (age <= 3600) return format("%d分钟前", age / 60);
    if (age <= 86400) return format("%d小时前", age / 3600);
    if (age <= 604800) return format("%d天前", age / 86400);
    return deviceFormat(static_cast<Date>(time), "MM-dd HH:mm:ss");
}

std::string dateToDisplayStringForDateString(const std::string& text) {
    const auto parsed = NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", shanghai(), std::string("Asia/Shanghai"));
    const long long time = parsed ? static_cast<long long>(*parsed) : 0;
    return dateToDisplayStringForTimeInterval(time);
}

std::optional<Date> parseISODateFormat(const std::string& text) {
    return NSDateFormatter::parse(text, "EEE, dd MMM yyyy HH:mm:ss ZZZ", TimeZone::gmt(), std::string("en_US"));
}

std::string dateDetailStringForTimeIntervalSince1970(double time) {
    return NSDateFormatter::format(time, "yyyy-MM-dd HH:mm:ss", shanghai(), std::string("Asia/Shanghai"));
}

std::string dateStringForTimeIntervalSince1970(double time) {
    return NSDateFormatter::format(time, "yyyy.MM.dd", shanghai(), std::string("Asia/Shanghai"));
}

std::string weekDayStringInthisWeekWithSelfSince1970(long long time) {
    static const char* const names[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    const Calendar calendar = Calendar::current();
    const Date now = Clock::now();
    const Date sixDaysAgo = calendar.startOfDay(now - 518400);
    const Date day = calendar.startOfDay(static_cast<Date>(time));
    if (day < sixDaysAgo) return "";

    const int today = calendar.weekday(now);                       // 1 Sunday ... 7 Saturday
    const int weekday = calendar.weekday(static_cast<Date>(time));
    const bool inThisWeek = today == 1 || (weekday != 1 && weekday <= today);
    return inThisWeek ? names[weekday - 1] : "";
}

std::string dateHHMMSSStringForTimeInterval(long long seconds) {
    return format("%02ld:%02ld:%02ld", static_cast<long>(seconds / 3600), static_cast<long>((seconds % 3600) / 60),
                  static_cast<long>(seconds % 60));
}

std::string dateHHMMSSzhCNStringForTimeInterval(long long seconds) {
    const std::string hours = seconds >= 3600 ? format("%ld小时", static_cast<long>(seconds / 3600)) : "";
    const std::string minutes = seconds % 3600 >= 60 ? format("%ld分", static_cast<long>((seconds % 3600) / 60)) : "";
    if (hours.empty() && minutes.empty()) return "0分";
    return format("%@%@", hours, minutes);
}

}  // namespace NSDate_DateToDisplayString
