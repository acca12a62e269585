#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/utils/QMUtils.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

TEST(QMCommonTool, UserIdPrefixes) {
    EXPECT_EQ(QMCommonTool::getNoPrefixUserID(std::string("t12")), "12");
    EXPECT_EQ(QMCommonTool::getNoPrefixUserID(std::string("tu123")), "u123");
    EXPECT_EQ(QMCommonTool::getNoPrefixUserID(std::string("123")), "123");
    EXPECT_EQ(QMCommonTool::getNoPrefixUserID(std::string("u9")), std::nullopt);
    EXPECT_EQ(QMCommonTool::getNoPrefixUserID(std::nullopt), std::nullopt);
    EXPECT_EQ(QMCommonTool::addPrefixForUserID(std::string("123"), std::string("t")), "t123");
    EXPECT_EQ(QMCommonTool::addPrefixForUserID(std::string("t123"), std::string("t")), "t123");
    EXPECT_EQ(QMCommonTool::addPrefixForUserID(std::string("12"), std::string("t")), std::nullopt);
    EXPECT_EQ(QMCommonTool::addPrefixForUserID(std::string("123"), std::nullopt), std::nullopt);
}

TEST(QMCommonTool, RelativeListTime) {
    TimeZone::setDeviceZone("Asia/Shanghai");
    const Date now = *NSDateFormatter::parse("2026-03-04 15:00:00", "yyyy-MM-dd HH:mm:ss");
    Clock::useVirtual(now);
    const auto t = static_cast<long long>(now);
    struct { long long time; const char* text; } cases[] = {
        {0, ""}, {t + 5, ""}, {t - 60, "刚刚"}, {t - 61, "1分钟前"}, {t - 3600, "60分钟前"},
        {t - 3601, "1小时前"}, {t - 16 * 3600 - 1800, "昨天 22:30"}, {t - 20 * 86400, "02-12 15:00"},
        {t - 400 * 86400, "25-01-28 15:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(QMCommonTool::dateToDetailDisplayStringForTimeInterval(c.time), c.text);
    Clock::useSystem();
    TimeZone::resetDeviceZone();
}

TEST(QMCommonTool, DistanceAndDiskFacts) {
    EXPECT_NEAR(QMCommonTool::LantitudeLongitudeDist(0, 0, 0, 0), 0, 1);
    // One degree of longitude on the equator.
    EXPECT_NEAR(QMCommonTool::LantitudeLongitudeDist(1, 0, 0, 0), 111319.5, 5);
    EXPECT_GT(QMCommonTool::freeSpace(), 0);
    EXPECT_GT(QMCommonTool::getRectwithString("测试一段文字", 14, 30).size.height,
              QMCommonTool::getRectwithString("测试", 14, 300).size.height);
}

TEST(QMUtils, ColoursDevicesAndFrames) {
    EXPECT_EQ(QMUtils::colorWithHexString("#FFF"), UIColor::clearColor());
    EXPECT_EQ(QMUtils::colorWithHexString("#12345"), UIColor::clearColor());
    const UIColor orange = QMUtils::colorWithHexString(" 0xff8800 ");
    EXPECT_DOUBLE_EQ(orange.red(), 1.0);
    EXPECT_DOUBLE_EQ(orange.green(), 136 / 255.0);
    EXPECT_DOUBLE_EQ(orange.blue(), 0);
    EXPECT_EQ(QMUtils::devicePlatform("iPhone6,1"), "iPhone 5s (GSM)");
    EXPECT_EQ(QMUtils::devicePlatform("iPad2,4"), "iPad 2 (WiFi)");
    EXPECT_EQ(QMUtils::devicePlatform("iPhone99,9"), "iPhone99,9");
    UIScreen::setMainScreenSize(CGSizeMake(375, 667), 2);
    EXPECT_EQ(QMUtils::GetScreeWidth(), 375);
    EXPECT_EQ(QMUtils::GetScreeHeight(), 647);
    EXPECT_EQ(QMUtils::getContentViewHeight(), 603);
    UIScreen::resetForTests();
}
