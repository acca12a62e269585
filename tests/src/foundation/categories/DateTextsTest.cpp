#include "src/foundation/categories/NSDate+DateToDisplayString.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"

#include <gtest/gtest.h>

using namespace NSDate_DateToDisplayString;

namespace {

long long at(const char* text) {
    return static_cast<long long>(*NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm:ss", *TimeZone::named("Asia/Shanghai")));
}

class DateTexts : public ::testing::Test {
protected:
    void SetUp() override { TimeZone::setDeviceZone("Asia/Shanghai"); }
    void TearDown() override {
        Clock::useSystem();
        TimeZone::resetDeviceZone();
    }
    void now(const char* text) { Clock::useVirtual(static_cast<Date>(at(text))); }
};

}  // namespace

TEST_F(DateTexts, DetailTextByAge) {
    now("2026-03-04 15:00:00");   // a Wednesday
    const long long t = at("2026-03-04 15:00:00");
    struct { long long age; const char* text; } cases[] = {
        {-1, ""}, {0, "刚刚"}, {60, "刚刚"}, {61, "1分钟前"}, {3600, "60分钟前"}, {3601, "13:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(t - c.age), c.text) << c.age;
}

TEST_F(DateTexts, DetailTextAroundMidnight) {
    const long long lateYesterday = at("2026-03-03 23:30:00");
    now("2026-03-04 00:30:00");
    EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(lateYesterday), "60分钟前");
    now("2026-03-04 01:00:00");
    EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(lateYesterday), "昨天 23:30");
    EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(at("2026-03-02 08:05:00")), "前天 08:05");
    now("2026-03-07 12:00:00");   // Saturday: Wednesday of this week
    EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(at("2026-03-04 09:10:00")), "周三 09:10");
    EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(at("2026-02-20 09:10:00")), "02-20 09:10");
    EXPECT_EQ(dateToDetailDisplayStringForTimeInterval(at("2025-12-20 09:10:00")), "25-12-20 09:10");
}

TEST_F(DateTexts, FeedTextByAge) {
    now("2026-03-04 15:00:00");
    const long long t = at("2026-03-04 15:00:00");
    struct { long long age; const char* text; } cases[] = {
        {-5, ""}, {60, "60秒前"}, {61, "1分钟前"}, {86400, "24小时前"}, {86401, "1天前"},
        {604800, "7天前"}, {604801, "02-25 14:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(dateToFeedDisplayStringForTimeInterval(t - c.age), c.text) << c.age;
}

TEST_F(DateTexts, WeekdayOfThisWeek) {
    now("2026-03-04 15:00:00");   // Wednesday
    EXPECT_EQ(weekDayStringInthisWeekWithSelfSince1970(at("2026-03-02 10:00:00")), "周一");
    EXPECT_EQ(weekDayStringInthisWeekWithSelfSince1970(at("2026-03-01 10:00:00")), "");   // last Sunday
    now("2026-03-08 15:00:00");   // Sunday
    EXPECT_EQ(weekDayStringInthisWeekWithSelfSince1970(at("2026-03-02 10:00:00")), "周一");
    EXPECT_EQ(weekDayStringInthisWeekWithSelfSince1970(at("2026-03-01 10:00:00")), "");   // seven days ago
}

TEST_F(DateTexts, DisplayStringsFollowTheDeviceZoneButServerTextsAreShanghai) {
    now("2026-03-04 15:00:00");
    EXPECT_EQ(dateToDisplayStringForDateString("2026-03-04 09:30"), "09:30");
    EXPECT_EQ(dateToDisplayStringForDateString("2026-01-02 09:30"), "01-02 09:30");
    EXPECT_EQ(dateToDisplayStringForDateString("2024-01-02 09:30"), "2024-01-02 09:30");
    TimeZone::setDeviceZone("UTC");
    EXPECT_EQ(dateToDisplayStringForDateString("2026-03-04 09:30"), "01:30");
    EXPECT_EQ(dateToDisplayStringForDateString("not a date"), "1970-01-01 00:00");
    EXPECT_EQ(dateDetailStringForTimeIntervalSince1970(0), "1970-01-01 08:00:00");
    EXPECT_EQ(dateStringForTimeIntervalSince1970(0), "1970.01.01");
    EXPECT_EQ(parseISODateFormat("Thu, 01 Jan 1970 00:01:00 GMT"), 60.0);
    EXPECT_FALSE(parseISODateFormat("yesterday"));
}

TEST(DurationTexts, HoursMinutesSeconds) {
    EXPECT_EQ(dateHHMMSSStringForTimeInterval(360000), "100:00:00");
    EXPECT_EQ(dateHHMMSSStringForTimeInterval(3725), "01:02:05");
    EXPECT_EQ(dateHHMMSSzhCNStringForTimeInterval(59), "0分");
    EXPECT_EQ(dateHHMMSSzhCNStringForTimeInterval(3600), "1小时");
    EXPECT_EQ(dateHHMMSSzhCNStringForTimeInterval(3660), "1小时1分");
    EXPECT_EQ(dateHHMMSSzhCNStringForTimeInterval(125), "2分");
}
