#include "platform/net/Reachability.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"

#include "tests/support/PlatformTest.h"

namespace {

struct Observed {
    std::vector<NetworkReachabilityStatus> blockStatuses;
    std::vector<long> notifiedStatuses;
    bool onMain = true;
};

// Each test starts with a new shared manager that nothing has fixed or started.
class ReachabilityTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Reachability::resetForTests();
        reachability = Reachability::sharedManager();
        reachability->setReachabilityStatusChangeBlock([o = observed](NetworkReachabilityStatus s) {
            o->blockStatuses.push_back(s);
            o->onMain = o->onMain && RunLoop::isMainThread();
        });
        token = NSNotificationCenter::defaultCenter().addObserver(kReachabilityChangedNotification,
                                                                  [o = observed](const NSNotification& n) {
            o->notifiedStatuses.push_back(n.userInfo()["status"].get<long>());
        });
    }
    std::shared_ptr<Reachability> reachability;
    std::shared_ptr<Observed> observed = std::make_shared<Observed>();
    NSNotificationToken token;
};

}  // namespace

TEST_F(ReachabilityTest, UnknownUntilMonitoringAnswers) {
    EXPECT_EQ(reachability->networkReachabilityStatus(), NetworkReachabilityStatus::Unknown);
    EXPECT_FALSE(reachability->isReachable());

    reachability->startMonitoring();
    RunLoop::main().runUntilIdle();
    const auto expected = Reachability::currentSystemStatus();
    EXPECT_EQ(reachability->networkReachabilityStatus(), expected);
    EXPECT_EQ(observed->blockStatuses, std::vector<NetworkReachabilityStatus>{expected});
    EXPECT_EQ(observed->notifiedStatuses, std::vector<long>{static_cast<long>(expected)});
    EXPECT_TRUE(observed->onMain);

    // Later checks of an unchanged network report nothing new.
    RunLoop::main().advance(Reachability::kCheckInterval * 3);
    EXPECT_EQ(observed->blockStatuses.size(), 1u);
}

TEST_F(ReachabilityTest, TestStatusChangesAreReportedOnceEach) {
    reachability->startNotifier();
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    RunLoop::main().advance(Reachability::kCheckInterval * 2);   // the system's own answer no longer counts

    EXPECT_EQ(observed->notifiedStatuses, (std::vector<long>{2, 1, 0}));
    EXPECT_EQ(observed->blockStatuses.back(), NetworkReachabilityStatus::NotReachable);
    EXPECT_FALSE(reachability->isReachable());
    EXPECT_FALSE(reachability->isReachableViaWiFi());
}

TEST_F(ReachabilityTest, FixedStatusIsReadableWithoutMonitoringAndReportedWhenItStarts) {
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
    EXPECT_TRUE(reachability->isReachable());
    EXPECT_TRUE(reachability->isReachableViaWWAN());
    EXPECT_TRUE(observed->notifiedStatuses.empty());

    reachability->startMonitoring();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(observed->notifiedStatuses, std::vector<long>{1});

    reachability->stopMonitoring();
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    EXPECT_EQ(observed->notifiedStatuses.size(), 1u);
    EXPECT_STREQ(NetworkReachabilityStatusString(reachability->networkReachabilityStatus()), "Not Reachable");
}
