#include "src/groups/api/NSDate+QMTaskDateString.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <array>

namespace NSDate_QMTaskDateString {
namespace {
constexpr double kSecondsPerDay = 86400;

bool sameDate(const NSDateComponents& a, const NSDateComponents& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

NSAttributedString inTaskFont(const std::string& text) {
    NSStringAttributes attributes;
    attributes.font = QMStyleSheet::currentStyleSheet()->fontOfH4;
    return NSAttributedString(text, attributes);
}
}  // namespace

NSAttributedString taskDateStringWithTimeIntervalSince1970(double seconds) {
    const Calendar calendar = Calendar::current();
    const Date now = Clock::now();
    const NSDateComponents day = calendar.components(seconds);
    const NSDateComponents today = calendar.components(now);
    if (sameDate(day, today)) return inTaskFont("今天");
    if (sameDate(day, calendar.components(now - kSecondsPerDay))) return inTaskFont("昨天");
    NSAttributedString text;
    if (day.year != today.year) text.appendAttributedString(inTaskFont(format("%ld-", day.year)));
    text.appendAttributedString(inTaskFont(englishMonthWithArabicMonth(day.month)));
    text.appendAttributedString(inTaskFont(format("%ld", day.day)));
    return text;
}

std::string taskDetailDateStringWithTimeIntervalSince1970(double seconds) {
    return NSDateFormatter::format(seconds, "HH:mm");
}

std::string englishMonthWithArabicMonth(long month) {
    if (month < 1 || month > 12) return "";
    return format("%ld-", month);
}

std::string chineseMonthWithArabicMonth(long month) {
    static const std::array<const char*, 12> names = {"一月", "二月", "三月", "四月", "五月", "六月",
                                                      "七月", "八月", "九月", "十月", "十一月", "十二月"};
    if (month < 1 || month > 12) return "";
    return names[std::size_t(month - 1)];
}

NSAttributedString taskPublishTimeString(double seconds) {
    NSAttributedString text = taskDateStringWithTimeIntervalSince1970(seconds);
    text.appendAttributedString(inTaskFont(format(" %@", taskDetailDateStringWithTimeIntervalSince1970(seconds))));
    return text;
}

}  // namespace NSDate_QMTaskDateString
