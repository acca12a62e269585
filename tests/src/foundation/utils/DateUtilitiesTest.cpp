#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/utils/BVDateString.h"
#include "src/foundation/utils/NSDate+Graph.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"

#include <gtest/gtest.h>

namespace {

Date shanghaiDate(const char* text) {
    return *NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm:ss", *TimeZone::named("Asia/Shanghai"));
}

class DateUtilities : public ::testing::Test {
protected:
    void SetUp() override {
        TimeZone::setDeviceZone("Asia/Shanghai");
        Clock::useVirtual(shanghaiDate("2026-03-04 15:00:00"));
    }
    void TearDown() override {
        Clock::useSystem();
        TimeZone::resetDeviceZone();
    }
};

}  // namespace

TEST(DurationClockTexts, Table) {
    struct { std::uint64_t s; const char* clock; } clocks[] = {
        {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
    for (const auto& c : clocks) EXPECT_EQ(BVDateString::hmsDateForSeconds(c.s), c.clock);

    EXPECT_EQ(BVDateString::hmsTimeLengthFromSeconds(59), "0分");
    EXPECT_EQ(BVDateString::hmsTimeLengthFromSeconds(3600), "1小时");
    EXPECT_EQ(BVDateString::hmsTimeLengthFromSeconds(3661), "1小时01分");

    struct { long s; const char* text; } spoken[] = {
        {0, "0秒"}, {65, "01分05秒"}, {60, "01分"}, {5, "05秒"}, {3605, "1小时05秒"},
        {3665, "1小时01分05秒"}, {3660, "1小时01分"}, {7200, "2小时"}};
    for (const auto& c : spoken) EXPECT_EQ(BVDateString::hmsTimeLengthWithHMSfromSecond(c.s), c.text) << c.s;
    EXPECT_EQ(BVDateString::hmsDigitTimeLengthfromSecond(0), std::nullopt);
}

TEST_F(DateUtilities, RowTexts) {
    EXPECT_EQ(BVDateString::dateToDetailDisplayStringForTimeInterval(static_cast<long long>(shanghaiDate("2026-03-04 16:00:00"))), "");
    EXPECT_EQ(BVDateString::dateToDetailDisplayStringForTimeInterval(static_cast<long long>(shanghaiDate("2026-03-04 00:00:00"))), "00:00");
    EXPECT_EQ(BVDateString::dateToDetailDisplayStringForTimeInterval(static_cast<long long>(shanghaiDate("2026-02-01 08:30:00"))), "2026-02-01 08:30");
    EXPECT_EQ(BVDateString::dateToDetailDisplayStringForTimeInterval(static_cast<long long>(shanghaiDate("2025-12-01 08:30:00"))), "2025-12-01");
    EXPECT_EQ(BVDateString::dateToDetailDisplayStringForTime(static_cast<long long>(shanghaiDate("2025-12-01 08:30:00"))), "");
    EXPECT_EQ(BVDateString::dateToDetailDisplayStringForTime(static_cast<long long>(shanghaiDate("2026-02-01 08:30:00"))), "2026-02-01");
    EXPECT_EQ(BVDateString::dateToDigitDetailDisplayStringFromTimeInterval(static_cast<long long>(shanghaiDate("2025-12-01 08:30:00"))), "25-12-01 08:30");
    EXPECT_EQ(BVDateString::getYeas(0), "0");
    EXPECT_EQ(BVDateString::getYeas(static_cast<long long>(shanghaiDate("2016-06-01 00:00:00"))), "10");
    EXPECT_EQ(BVDateString::currentDate(), "20260304 15:00:00");
    EXPECT_EQ(BVDateString::dateFromInteger(static_cast<long long>(shanghaiDate("2026-01-02 10:00:00")) * 1000 + 999), "2026-01-02");
    EXPECT_FALSE(BVDateString::dateFromString(20260304));   // no hyphens
    EXPECT_FALSE(BVDateString::dateFromDateString("2026/03/04"));
}

TEST_F(DateUtilities, OnceADayTest) {
    EXPECT_TRUE(BVDateString::isDateDiffer24HourSinceNowWithLateDate(shanghaiDate("2026-03-03 23:59:00")));
    EXPECT_FALSE(BVDateString::isDateDiffer24HourSinceNowWithLateDate(shanghaiDate("2026-03-04 00:01:00")));
}

TEST_F(DateUtilities, ConversationTexts) {
    EXPECT_EQ(DateToString::getDateDetailStringFrom(shanghaiDate("2026-03-03 14:00:00")), "昨天");
    EXPECT_EQ(DateToString::getDateDetailStringFrom(shanghaiDate("2026-03-01 09:00:00")), "03月01日");
    EXPECT_EQ(DateToString::getDateDetailStringFrom(shanghaiDate("2026-02-25 09:00:00")), "2026年02月25日");
    EXPECT_EQ(DateToString::getDateDetailStringFrom(shanghaiDate("2025-12-25 09:00:00")), "2025年12月25日");
}

TEST_F(DateUtilities, GraphArithmeticAndComparisons) {
    using namespace NSDate_Graph;
    const Date d = shanghaiDate("2026-03-04 00:10:00");
    EXPECT_EQ(previousHalfHour(d), shanghaiDate("2026-03-03 23:40:00"));
    EXPECT_EQ(nextHour(shanghaiDate("2026-03-04 23:10:00")), shanghaiDate("2026-03-05 00:10:00"));
    EXPECT_EQ(nextWeek(d), shanghaiDate("2026-03-11 00:10:00"));
    EXPECT_EQ(nextMonth(d), shanghaiDate("2026-04-04 00:10:00"));
    EXPECT_EQ(previousDay(d), shanghaiDate("2026-03-03 00:10:00"));
    EXPECT_EQ(compareHHmmTo(shanghaiDate("2026-03-01 09:00:00"), shanghaiDate("2026-05-09 10:00:00")), -1);
    EXPECT_EQ(compareTo(d + 0.4, d), 0);
    EXPECT_EQ(daysBetweenDate(shanghaiDate("2026-03-01 12:00:00"), shanghaiDate("2026-03-04 11:00:00")), 2);
    EXPECT_EQ(daysBetweenDate(shanghaiDate("2026-03-04 12:00:00"), shanghaiDate("2026-03-01 12:00:00")), -3);
    EXPECT_EQ(hoursBetweenDate(d, d + 7199), 1);
    EXPECT_TRUE(isSameDay(shanghaiDate("2026-03-04 00:00:00"), shanghaiDate("2026-03-04 23:59:59")));
    EXPECT_EQ(getYMDByDate(d), "2026-03-04");
}

TEST_F(DateUtilities, RelativeServerDates) {
    using NSString_plus::stringFromData;
    EXPECT_EQ(stringFromData("2026-03-04 14:59"), "60秒前");
    EXPECT_EQ(stringFromData("2026-03-04 15:00"), "0秒前");
    EXPECT_EQ(stringFromData("2026-03-04 14:00"), "60分钟前");
    EXPECT_EQ(stringFromData("2026-03-04 10:00"), "5小时前");
    EXPECT_EQ(stringFromData("2026-02-04 10:00"), "02-04 10:00");
    EXPECT_EQ(stringFromData("garbage"), std::nullopt);
    Clock::useVirtual(shanghaiDate("2026-03-04 14:59:30"));
    EXPECT_EQ(stringFromData("2026-03-04 15:00"), "30秒前");   // the future counts like the past
}
