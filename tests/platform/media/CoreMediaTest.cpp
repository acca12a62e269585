#include "platform/media/CoreMedia.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CMTime, ArithmeticAcrossTimescalesStaysExact) {
    struct Case {
        CMTime a, b;
        double sum, difference;
        int order;
    } cases[] = {
        {CMTimeMake(1, 3), CMTimeMake(1, 6), 0.5, 1.0 / 6, 1},
        {CMTimeMake(600, 600), CMTimeMake(44100, 44100), 2.0, 0.0, 0},
        {CMTimeMake(1, 1000000000), CMTimeMake(2, 1000000000), 3e-9, -1e-9, -1},
        {CMTimeMake(-5, 10), CMTimeMake(1, 2), 0.0, -1.0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CMTimeGetSeconds(CMTimeAdd(c.a, c.b)), c.sum, 1e-12);
        EXPECT_NEAR(CMTimeGetSeconds(CMTimeSubtract(c.a, c.b)), c.difference, 1e-12);
        EXPECT_EQ(CMTimeCompare(c.a, c.b), c.order);
    }
    // Large values at different scales compare without overflow.
    EXPECT_EQ(CMTimeCompare(CMTimeMake(9000000000000000000LL, 1000000000), CMTimeMake(9000000000LL, 1)), 0);
    EXPECT_EQ(CMTimeConvertScale(CMTimeMake(1, 3), 600).value, 200);
    EXPECT_EQ(CMTimeMakeWithSeconds(1.5, 1).value, 2);  // rounds to the nearest unit
}

TEST(CMTime, InvalidIndefiniteAndInfiniteTimes) {
    EXPECT_TRUE(std::isnan(CMTimeGetSeconds(kCMTimeInvalid)));
    EXPECT_TRUE(std::isnan(CMTimeGetSeconds(kCMTimeIndefinite)));
    EXPECT_TRUE(std::isinf(CMTimeGetSeconds(kCMTimePositiveInfinity)));
    EXPECT_FALSE(CMTIME_IS_VALID(CMTimeMake(1, 0)));
    EXPECT_FALSE(CMTIME_IS_VALID(CMTimeMakeWithSeconds(NAN, 600)));
    EXPECT_FALSE(CMTIME_IS_VALID(CMTimeAdd(kCMTimeInvalid, kCMTimeZero)));
    EXPECT_TRUE(CMTIME_IS_INDEFINITE(CMTimeAdd(kCMTimeIndefinite, CMTimeMake(1, 1))));
    EXPECT_FALSE(CMTIME_IS_VALID(CMTimeAdd(kCMTimePositiveInfinity, kCMTimeNegativeInfinity)));
    EXPECT_EQ(CMTimeCompare(kCMTimeInvalid, kCMTimeZero), -1);
    EXPECT_EQ(CMTimeCompare(CMTimeMake(1, 1), kCMTimePositiveInfinity), -1);
    EXPECT_EQ(CMTimeCompare(kCMTimeNegativeInfinity, CMTimeMake(-99, 1)), -1);
}

TEST(CMTimeRange, ContainmentAndIntersection) {
    CMTimeRange r = CMTimeRangeMake(CMTimeMake(1, 1), CMTimeMake(2, 1));
    EXPECT_TRUE(CMTimeRangeContainsTime(r, CMTimeMake(1, 1)));
    EXPECT_TRUE(CMTimeRangeContainsTime(r, CMTimeMake(2999, 1000)));
    EXPECT_FALSE(CMTimeRangeContainsTime(r, CMTimeMake(3, 1)));  // the end is outside
    CMTimeRange i = CMTimeRangeGetIntersection(r, CMTimeRangeMake(CMTimeMake(2, 1), CMTimeMake(5, 1)));
    EXPECT_EQ(CMTimeGetSeconds(i.start), 2.0);
    EXPECT_EQ(CMTimeGetSeconds(i.duration), 1.0);
    CMTimeRange none = CMTimeRangeGetIntersection(r, CMTimeRangeMake(CMTimeMake(7, 1), CMTimeMake(1, 1)));
    EXPECT_EQ(CMTimeGetSeconds(none.duration), 0.0);
    EXPECT_FALSE(CMTIMERANGE_IS_VALID(CMTimeRangeMake(kCMTimeInvalid, kCMTimeZero)));
}
