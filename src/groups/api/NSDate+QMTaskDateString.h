#pragma once
// The publishing time of a group task as the task rows show it: a day part ("今天", "昨天",
// "3-7", "2016-3-7" in another year) followed by the time of day ("HH:mm"), in the device's
// calendar and zone.
#include "platform/graphics/NSAttributedString.h"

#include <string>

namespace NSDate_QMTaskDateString {

// The day part of a moment (seconds since 1970), every piece in the style sheet's H4 font.
NSAttributedString taskDateStringWithTimeIntervalSince1970(double seconds);
// The time of day, "HH:mm" (24-hour).
std::string taskDetailDateStringWithTimeIntervalSince1970(double seconds);
// 1 to 12 give "1-" to "12-"; anything else "".
std::string englishMonthWithArabicMonth(long month);
// 1 to 12 give "一月" to "十二月"; anything else "".
std::string chineseMonthWithArabicMonth(long month);
// The day part, a space and the time of day, as the task rows show a publishing time.
NSAttributedString taskPublishTimeString(double seconds);

}  // namespace NSDate_QMTaskDateString
