// The proximity sensor: seen only while monitoring is on, posting each change once.
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/UIDeviceProximity.h"

#include <gtest/gtest.h>

namespace {
class ProximityTest : public ::testing::Test {
protected:
    void SetUp() override { ProximityTestHandle::reset(); }
    void TearDown() override { ProximityTestHandle::reset(); }
};

TEST_F(ProximityTest, ChangesArePostedOnlyWhileMonitoring) {
    int posts = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(UIDeviceProximityStateDidChangeNotification,
                                                                   [&](const NSNotification&) { ++posts; });
    ProximityTestHandle::setNear(true);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(UIDeviceProximity::proximityState());

    UIDeviceProximity::setProximityMonitoringEnabled(true);
    EXPECT_TRUE(UIDeviceProximity::proximityState());   // already at the ear
    ProximityTestHandle::setNear(true);                  // no change, no post
    ProximityTestHandle::setNear(false);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(UIDeviceProximity::proximityState());
    ProximityTestHandle::setNear(true);
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(UIDeviceProximity::proximityState());

    UIDeviceProximity::setProximityMonitoringEnabled(true);   // already on: no switch counted
    UIDeviceProximity::setProximityMonitoringEnabled(false);
    EXPECT_FALSE(UIDeviceProximity::proximityState());
    EXPECT_EQ(ProximityTestHandle::switchCount(), 2);
}
}  // namespace
