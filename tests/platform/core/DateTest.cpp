#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Calendar.h"
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"

namespace {

// 2024-03-05 14:30:00 in Shanghai (06:30 UTC).
constexpr Date kInstant = 1709620200;
const char* const kDeviceZones[] = {"Asia/Shanghai", "America/New_York", "Europe/London", "Pacific/Auckland",
                                    "Pacific/Kiritimati", "Pacific/Pago_Pago", "GMT", "Asia/Kolkata"};

TimeZone zone(const char* name) {
    auto z = TimeZone::named(name);
    EXPECT_TRUE(z) << name;
    return z.value_or(TimeZone::gmt());
}

TEST(DateTest, ShanghaiTimesReadAndWriteTheSameInstantInEveryDeviceZone) {
    for (const char* device : kDeviceZones) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(TimeZone::setDeviceZone(device));
        EXPECT_EQ(TimeZone::device().name(), device);
        NSDateFormatter shanghai("yyyy-MM-dd HH:mm", zone("Asia/Shanghai"));
        EXPECT_EQ(shanghai.stringFromDate(kInstant), "2024-03-05 14:30");
        EXPECT_EQ(shanghai.dateFromString("2024-03-05 14:30"), kInstant);
        // The fixed UTC+8 zone gives the same text.
        EXPECT_EQ(NSDateFormatter::format(kInstant, "yyyy-MM-dd HH:mm", TimeZone::forSecondsFromGMT(8 * 3600)),
                  "2024-03-05 14:30");
        EXPECT_EQ(NSDateFormatter::parse("2024-03-05 14:30", "yyyy-MM-dd HH:mm", zone("GMT+8")), kInstant);
        // A formatter without a zone follows the device.
        NSDateFormatter local("yyyy-MM-dd HH:mm");
        const auto back = local.dateFromString(local.stringFromDate(kInstant));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, kInstant);
    }
}

TEST(DateTest, FormatterWithoutZoneFollowsLaterDeviceChanges) {
    NSDateFormatter f("HH:mm");
    TimeZone::setDeviceZone("Asia/Shanghai");
    EXPECT_EQ(f.stringFromDate(kInstant), "14:30");
    TimeZone::setDeviceZone("GMT");
    EXPECT_EQ(f.stringFromDate(kInstant), "06:30");
    TimeZone::resetDeviceZone();
    EXPECT_FALSE(TimeZone::setDeviceZone("Mars/Olympus"));
}

// The one-off forms reuse formatters: each answer must still follow the zone, locale and pattern
// asked for, also after more patterns than are kept have come and gone.
TEST(DateTest, OneOffFormsFollowZoneLocaleAndPatternWhileReusingFormatters) {
    for (int round = 0; round < 2; ++round) {
        TimeZone::setDeviceZone("Asia/Shanghai");
        EXPECT_EQ(NSDateFormatter::format(kInstant, "HH:mm"), "14:30");
        TimeZone::setDeviceZone("GMT");
        EXPECT_EQ(NSDateFormatter::format(kInstant, "HH:mm"), "06:30");
        EXPECT_EQ(NSDateFormatter::format(kInstant, "HH:mm", TimeZone::named("Asia/Tokyo")), "15:30");
        for (int minutes = 0; minutes < 25; ++minutes) {
            const std::string pattern = "HH:mm '" + std::to_string(minutes) + "'";
            EXPECT_EQ(NSDateFormatter::format(kInstant + minutes * 60, pattern),
                      "06:" + std::to_string(30 + minutes) + " " + std::to_string(minutes))
                << pattern;
        }
        EXPECT_EQ(NSDateFormatter::parse("06:30", "HH:mm").value_or(-1),
                  NSDateFormatter::parse("2000-01-01 06:30", "yyyy-MM-dd HH:mm").value_or(-2));
        EXPECT_FALSE(NSDateFormatter::parse("25:99", "HH:mm"));
    }
    TimeZone::resetDeviceZone();
}

TEST(DateTest, PatternsAsTheAppWritesThem) {
    const TimeZone sh = zone("Asia/Shanghai");
    const struct {
        Date date;
        const char* pattern;
        const char* locale;
        const char* expected;
    } cases[] = {
        {kInstant, "hh:mm a", "en_US", "02:30 PM"},
        {kInstant, "MM月dd日", "zh_CN", "03月05日"},
        {kInstant, "yyyy年MM月dd日 EEEE aahh:mm", "zh_CN", "2024年03月05日 星期二 下午02:30"},
        {kInstant, "yy/MM/ddEEE", "zh_CN", "24/03/05周二"},
        {kInstant, "M-d", "zh_CN", "3-5"},
        // 2024-12-30 belongs to week 1 of 2025: "YYYY" is the week year, "yyyy" the calendar year.
        {1735534800, "YYYY-ww yyyy-MM-dd", "en_US", "2025-01 2024-12-30"},
        {1735534800, "YYYY", "zh_CN", "2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(NSDateFormatter::format(c.date, c.pattern, sh, std::string(c.locale)), c.expected);
    }
    Locale::setDevice("zh_CN");
    EXPECT_EQ(NSDateFormatter::format(kInstant, "EEEE", sh), "星期二");
    Locale::setDevice("en_US");
    EXPECT_EQ(NSDateFormatter::format(kInstant, "EEEE", sh), "Tuesday");
    Locale::resetDevice();
}

TEST(DateTest, ParsingIsStrictAndFailsWithoutAValue) {
    const TimeZone sh = zone("Asia/Shanghai");
    const char* bad[] = {"", "2024-03-05", "2024-03-05 14:30:00", "2024-13-05 14:30", "2024-02-30 10:00",
                         "2024-03-05 25:00", "yesterday", "2024-03-05 14:30 extra", "\xff\xfe"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", sh).has_value());
    }
    // A pattern without a date takes it from 2000-01-01 in the formatter's zone.
    // 2000-01-01 14:30 in Shanghai is 06:30 UTC.
    EXPECT_EQ(NSDateFormatter::parse("02:30 PM", "hh:mm a", sh, std::string("en_US")), 946708200);
    EXPECT_EQ(NSDateFormatter::parse("2024-02-29", "yyyy-MM-dd", TimeZone::gmt()), 1709164800);
    EXPECT_EQ(NSDateFormatter("yyyy").stringFromDate(std::nan("")), "");
}

TEST(DateTest, ZonesByNameAndOffset) {
    EXPECT_EQ(zone("Asia/Shanghai").secondsFromGMT(kInstant), 28800);
    EXPECT_EQ(zone("GMT+8").name(), "GMT+08:00");
    EXPECT_EQ(zone("UTC+8").secondsFromGMT(kInstant), 28800);
    EXPECT_EQ(TimeZone::forSecondsFromGMT(28800).secondsFromGMT(0), 28800);
    EXPECT_EQ(TimeZone::forSecondsFromGMT(-19800).secondsFromGMT(0), -19800);
    EXPECT_EQ(TimeZone::gmt().secondsFromGMT(kInstant), 0);
    EXPECT_EQ(zone("America/New_York").secondsFromGMT(1720000000), -4 * 3600);  // summer time
    EXPECT_EQ(zone("America/New_York").secondsFromGMT(kInstant), -5 * 3600);
    for (const char* bad : {"", "Nowhere/City", "GMT+99", "Asia/Shanghai; rm"}) EXPECT_FALSE(TimeZone::named(bad)) << bad;
}

TEST(DateTest, CalendarArithmeticInAGivenZone) {
    const Calendar utc8(TimeZone::forSecondsFromGMT(8 * 3600), 2);
    const NSDateComponents c = utc8.components(kInstant);
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 5);
    EXPECT_EQ(c.hour, 14);
    EXPECT_EQ(c.minute, 30);
    EXPECT_EQ(c.weekday, 3);  // Tuesday
    EXPECT_EQ(utc8.weekday(kInstant), 3);
    // The same instant is still Monday evening in New York.
    EXPECT_EQ(Calendar(zone("America/New_York")).weekday(kInstant), 3);
    EXPECT_EQ(Calendar(zone("America/Los_Angeles")).weekday(kInstant - 12 * 3600), 2);

    EXPECT_EQ(utc8.startOfDay(kInstant), kInstant - (14 * 3600 + 30 * 60));
    EXPECT_EQ(utc8.numberOfDaysInMonth(2024, 2), 29);
    EXPECT_EQ(utc8.numberOfDaysInMonth(2023, 2), 28);
    EXPECT_EQ(utc8.numberOfDaysInMonth(2024, 4), 30);
    EXPECT_EQ(utc8.numberOfDaysInMonth(kInstant), 31);

    NSDateComponents first;
    first.year = 2024;
    first.month = 3;
    first.day = 1;
    EXPECT_EQ(utc8.dateFromComponents(first), kInstant - 4 * 86400 - (14 * 3600 + 30 * 60));
    first.day = 0;  // rolls back to the last day of February
    EXPECT_EQ(utc8.components(*utc8.dateFromComponents(first)).day, 29);
    // Changing one field out of range moves the others, as stepping back half an hour does.
    NSDateComponents early{2024, 3, 1, 0, 10, 0};
    early.minute -= 30;
    const NSDateComponents stepped = utc8.components(*utc8.dateFromComponents(early));
    EXPECT_EQ(stepped.month, 2);
    EXPECT_EQ(stepped.day, 29);
    EXPECT_EQ(stepped.hour, 23);
    EXPECT_EQ(stepped.minute, 40);
    first.year = 1L << 40;
    EXPECT_FALSE(utc8.dateFromComponents(first).has_value());

    const Date lateEvening = kInstant + 8 * 3600 + 30 * 60;  // 23:00
    const Date nextMorning = lateEvening + 2 * 3600;         // 01:00 the next day
    EXPECT_EQ(utc8.daysBetween(lateEvening, nextMorning), 0);
    EXPECT_EQ(utc8.calendarDaysBetween(lateEvening, nextMorning), 1);
    EXPECT_EQ(utc8.calendarDaysBetween(nextMorning, lateEvening), -1);
    EXPECT_EQ(utc8.daysBetween(kInstant, kInstant + 10 * 86400 + 1), 10);
    EXPECT_TRUE(utc8.isDateInSameDay(kInstant, kInstant + 9 * 3600));
    EXPECT_FALSE(utc8.isDateInSameDay(kInstant, kInstant + 10 * 3600));

    const Date jan31 = *utc8.dateFromComponents({2024, 1, 31, 12, 0, 0});
    EXPECT_EQ(utc8.components(utc8.dateByAdding(NSCalendarUnit::Month, 1, jan31)).day, 29);
    EXPECT_EQ(utc8.components(utc8.dateByAdding(NSCalendarUnit::Day, -31, jan31)).month, 12);
    EXPECT_EQ(utc8.dateByAdding(NSCalendarUnit::Hour, 3, jan31), jan31 + 3 * 3600);
}

TEST(DateTest, WholeDaysAcrossDaylightSavingChanges) {
    const Calendar ny(zone("America/New_York"));
    // 2024-03-10 is 23 hours long in New York.
    const Date before = *ny.dateFromComponents({2024, 3, 9, 12, 0, 0});
    const Date after = *ny.dateFromComponents({2024, 3, 11, 12, 0, 0});
    EXPECT_EQ(after - before, 47 * 3600);
    EXPECT_EQ(ny.daysBetween(before, after), 2);
    EXPECT_EQ(ny.calendarDaysBetween(before, after), 2);
    const Date dstDay = *ny.dateFromComponents({2024, 3, 10, 12, 0, 0});
    EXPECT_EQ(dstDay - ny.startOfDay(dstDay), 11 * 3600);
}

TEST(DateTest, CurrentCalendarFollowsDeviceSettings) {
    TimeZone::setDeviceZone("Asia/Tokyo");
    Locale::setDevice("en_US");
    EXPECT_EQ(Calendar::current().timeZone.name(), "Asia/Tokyo");
    EXPECT_EQ(Calendar::current().firstWeekday, 1);
    Locale::setDevice("de_DE");
    EXPECT_EQ(Calendar::current().firstWeekday, 2);
    EXPECT_EQ(Locale::device(), "de_DE");
}

}  // namespace

#include <atomic>
#include <thread>

#include "platform/core/Regex.h"
#include "platform/core/Transliterate.h"

namespace {

// Formatters, expressions and transforms are shared between the main thread and background
// queues; each thread must get its own correct answers.
TEST(DateTest, SharedFormatterAndExpressionWorkFromManyThreads) {
    const NSDateFormatter shared("yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"));
    const auto digits = NSRegularExpression::regularExpressionWithPattern("\\d+");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const Date d = kInstant + 60.0 * (t * 1000 + i);
                const auto back = shared.dateFromString(shared.stringFromDate(d));
                if (!back || *back != d) ++wrong;
                if (digits->numberOfMatchesInString("a1b22c333") != 3) ++wrong;
                if (Transliterate::pinyinInitials("中国") != "ZG") ++wrong;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
