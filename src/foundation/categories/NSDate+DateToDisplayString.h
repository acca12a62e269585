#pragma once
// Date and duration texts for comments, feeds and message lists. Relative texts are computed
// against the clock; calendar days and "HH:mm" forms are in the device zone, texts exchanged
// with the server are in "Asia/Shanghai".
#include "platform/core/Types.h"

#include <optional>
#include <string>

namespace NSDate_DateToDisplayString {

// "HH:mm" today, "MM-dd HH:mm" this year, else "yyyy-MM-dd HH:mm".
std::string dateToDisplayStringForTimeInterval(long long time);
// "刚刚", "%d分钟前", "HH:mm", "昨天 HH:mm", "前天 HH:mm", weekday of this week, or a date.
std::string dateToDetailDisplayStringForTimeInterval(long long time);
// "%d秒前", "%d分钟前", "%d小时前", "%d天前", or "MM-dd HH:mm:ss".
std::string dateToFeedDisplayStringForTimeInterval(long long time);
// A server text "yyyy-MM-dd HH:mm" (Asia/Shanghai) shown as dateToDisplayStringForTimeInterval;
// a text that does not parse counts as time 0.
std::string dateToDisplayStringForDateString(const std::string& text);
// RFC 1123 dates ("EEE, dd MMM yyyy HH:mm:ss ZZZ", GMT, en_US).
std::optional<Date> parseISODateFormat(const std::string& text);
// "yyyy-MM-dd HH:mm:ss" and "yyyy.MM.dd" in Asia/Shanghai.
std::string dateDetailStringForTimeIntervalSince1970(double time);
std::string dateStringForTimeIntervalSince1970(double time);
// "周一" ... "周日" when the time's day lies in the current week (Monday to Sunday), else "".
std::string weekDayStringInthisWeekWithSelfSince1970(long long time);
// "%02ld:%02ld:%02ld"; hours are not limited to two digits.
std::string dateHHMMSSStringForTimeInterval(long long seconds);
// "%ld小时%ld分" with empty parts left out; seconds are dropped; "0分" when both are empty.
std::string dateHHMMSSzhCNStringForTimeInterval(long long seconds);

}  // namespace NSDate_DateToDisplayString
