// The main run loop on the virtual clock: ordering, delayed tasks, timers, modes, display links.
#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr Date kRunLoopStart = 1704067200.0;   // 2024-01-01 00:00:00 UTC

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(kRunLoopStart);
        loop().reset();
    }
    void TearDown() override { loop().reset(); }
    static RunLoop& loop() { return RunLoop::main(); }
    double elapsed() const { return Clock::now() - kRunLoopStart; }

    std::vector<std::string> log;
};

TEST_F(RunLoopTest, VirtualClockStandsStillUntilAdvanced) {
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Clock::now(), kRunLoopStart);
    double up = Clock::uptime();
    loop().runUntilIdle();
    EXPECT_EQ(Clock::now(), kRunLoopStart);
    loop().advance(2.5);
    EXPECT_DOUBLE_EQ(Clock::now(), kRunLoopStart + 2.5);
    EXPECT_DOUBLE_EQ(Clock::uptime(), up + 2.5);
}

TEST_F(RunLoopTest, OtherThreadsReadAVirtualClockThatOnlyMovesForward) {
    // A network thread stamps events while the main thread advances: every reading lies
    // within the span advanced, and neither wall time nor uptime ever goes backwards.
    std::atomic<bool> stop{false};
    std::atomic<int> readings{0};
    std::atomic<bool> consistent{true};
    std::thread reader([&] {
        Date lastNow = 0;
        double lastUp = 0;
        while (!stop) {
            Date now = Clock::now();
            double up = Clock::uptime();
            if (now < lastNow || up < lastUp || now < kRunLoopStart || now > kRunLoopStart + 10) consistent = false;
            lastNow = now;
            lastUp = up;
            ++readings;
        }
    });
    for (int i = 0; i < 10000; ++i) loop().advance(0.001);
    RunLoop::main().runUntil([&] { return readings > 100; }, 60);
    stop = true;
    reader.join();
    EXPECT_TRUE(consistent);
    EXPECT_NEAR(elapsed(), 10.0, 1e-6);
}

TEST_F(RunLoopTest, TasksAndTimersRunInVirtualTimeOrderAtTheirDueTimes) {
    auto note = [&](const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(int(elapsed() * 1000))); };
    };
    loop().postAfter(3, note("c"));
    loop().postAfter(1, note("a"));
    auto timer = NSTimer::scheduledTimer(2, false, [&](NSTimer&) { log.push_back("timer@" + std::to_string(int(elapsed() * 1000))); });
    loop().postAfter(2, note("b-after-timer"));   // same due time as the timer, added later
    loop().post(note("now"));
    loop().advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"now@0", "a@1000", "timer@2000", "b-after-timer@2000", "c@3000"}));
    EXPECT_DOUBLE_EQ(elapsed(), 5);
    EXPECT_FALSE(timer->isValid());   // a one-shot timer is done once it has fired
}

TEST_F(RunLoopTest, TasksPostedDuringAdvanceRunWhenDueWithinTheSpan) {
    loop().postAfter(1, [&] {
        log.push_back("first");
        loop().post([&] { log.push_back("posted"); });
        loop().postAfter(0.5, [&] { log.push_back("nested@" + std::to_string(elapsed())); });
        loop().postAfter(10, [&] { log.push_back("too-late"); });
    });
    loop().advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "posted", "nested@" + std::to_string(1.5)}));
    loop().advance(9);
    EXPECT_EQ(log.back(), "too-late");
}

TEST_F(RunLoopTest, DueExactlyAtTheEndOfTheSpanRuns) {
    int runs = 0;
    loop().postAfter(0.1, [&] { ++runs; });
    auto timer = NSTimer::scheduledTimer(0.3, false, [&](NSTimer&) { ++runs; });
    timer->setFireDate(Clock::now() + 0.7);   // a wall date: rounding must not push it out of the span
    loop().advance(0.1);
    EXPECT_EQ(runs, 1);
    loop().advance(0.6);
    EXPECT_EQ(runs, 2);
}

TEST_F(RunLoopTest, CancelledDelayedPerformsNeverRun) {
    int owner1 = 0, owner2 = 0;
    std::vector<std::string> ran;
    auto a = loop().postAfter(1, [&] { ran.push_back("a"); }, &owner1);
    loop().postAfter(2, [&] { ran.push_back("b"); }, &owner1);
    loop().postAfter(2, [&] { ran.push_back("other owner"); }, &owner2);
    loop().postAfter(2, [&] { ran.push_back("no owner"); });
    auto d = loop().postAfter(3, [&] { ran.push_back("d"); });
    loop().cancel(a);
    loop().cancelAll(&owner1);
    loop().cancelAll(nullptr);   // must not touch unowned tasks
    loop().postAfter(1.5, [&] { loop().cancel(d); });
    loop().advance(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"other owner", "no owner"}));
    EXPECT_EQ(loop().pendingCount(), 0u);
}

TEST_F(RunLoopTest, CancellingBySelectorDropsOnlyThatKindOfPerform) {
    // The debounce pattern: each keystroke cancels the pending search and schedules a new one.
    int owner = 0;
    std::vector<std::string> ran;
    for (int key = 0; key < 3; ++key) {
        loop().cancelAll(&owner, "search");
        loop().performAfter(0.5, &owner, "search", [&ran, key] { ran.push_back("search" + std::to_string(key)); });
        loop().advance(0.2);
    }
    loop().performAfter(0.1, &owner, "hideHint", [&] { ran.push_back("hideHint"); });
    loop().cancelAll(&owner, "search");
    loop().performAfter(0.5, &owner, "search", [&] { ran.push_back("search-final"); });
    loop().advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"hideHint", "search-final"}));
}

TEST_F(RunLoopTest, ThousandsOfReschedulesKeepOnlyTheLatest) {
    // A keep-alive pushed back on every event, and a timer moved as often, while a display link
    // comes and goes: only the latest schedule of each may fire, at its time.
    int owner = 0;
    std::vector<std::string> ran;
    auto timer = NSTimer::scheduledTimer(600, false, [&](NSTimer&) { ran.push_back("timer@" + std::to_string(int(elapsed()))); });
    for (int event = 0; event < 5000; ++event) {
        loop().cancelAll(&owner);
        loop().postAfter(600, [&] { ran.push_back("keepalive@" + std::to_string(int(elapsed()))); }, &owner);
        timer->setFireDate(Clock::now() + 300);
        loop().advance(0.01);
    }
    loop().advance(600);
    EXPECT_EQ(ran, (std::vector<std::string>{"timer@349", "keepalive@649"}));
}

TEST_F(RunLoopTest, DisplayLinkStillTicksAfterTheQueueWasTidiedWhileNoLinkWasThere) {
    auto gone = CADisplayLink::create([](CADisplayLink&) {});
    gone->addToRunLoop();
    gone->invalidate();   // its next frame is still queued, now stale
    int owner = 0;
    for (int i = 0; i < 5000; ++i) {   // enough dead entries that the queue tidies itself
        loop().postAfter(60, [] {}, &owner);
        loop().cancelAll(&owner);
    }
    int frames = 0;
    auto link = CADisplayLink::create([&](CADisplayLink&) { ++frames; });
    link->addToRunLoop();
    loop().advance(1);
    EXPECT_EQ(frames, 60);
    link->invalidate();
}

TEST_F(RunLoopTest, DelayedPerformsInDefaultModeWaitWhileTracking) {
    int owner = 0;
    std::vector<std::string> ran;
    loop().performAfter(1, &owner, "hide", [&] { ran.push_back("perform"); });   // Default mode
    loop().postAfter(1, [&] { ran.push_back("dispatch_after"); });               // every mode
    loop().setTracking(true);
    loop().advance(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"dispatch_after"}));
    loop().setTracking(false);
    loop().runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"dispatch_after", "perform"}));
}

TEST_F(RunLoopTest, CancellingReleasesWhatTheTaskCaptured) {
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    int owner = 0;
    loop().postAfter(600, [captured] {}, &owner);
    captured.reset();
    EXPECT_FALSE(watch.expired());
    loop().cancelAll(&owner);
    EXPECT_TRUE(watch.expired());   // not kept for ten minutes until its due time
}

TEST_F(RunLoopTest, RepeatingTimerRepeatsWithoutDriftUntilInvalidated) {
    std::vector<double> fires;
    auto timer = NSTimer::scheduledTimer(1.0, true, [&](NSTimer& t) {
        fires.push_back(elapsed());
        if (fires.size() == 4) t.invalidate();
    });
    loop().advance(2.5);
    EXPECT_EQ(fires, (std::vector<double>{1, 2}));
    EXPECT_DOUBLE_EQ(timer->fireDate(), kRunLoopStart + 3);
    loop().advance(10);
    EXPECT_EQ(fires, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().pendingCount(), 0u);
}

TEST_F(RunLoopTest, TimerKeepsItsScheduleWhenTheRunLoopWasBusy) {
    // A task that holds the loop for 2.5 s makes the 1 s timer miss fires: it fires once when
    // the loop is free, then goes back on its own beat (3, 4, ...), never catching up in a burst.
    std::vector<double> fires;
    auto timer = NSTimer::scheduledTimer(1.0, true, [&](NSTimer&) { fires.push_back(elapsed()); });
    loop().postAfter(0.5, [] { Clock::moveVirtual(2.5); });
    loop().advance(4.5);
    EXPECT_EQ(fires, (std::vector<double>{3.0, 4.0}));
    timer->invalidate();
}

TEST_F(RunLoopTest, DistantFireDatePausesAndFireDateOfNowResumes) {
    int fires = 0;
    auto timer = NSTimer::scheduledTimer(1.0, true, [&](NSTimer&) { ++fires; });
    loop().advance(2);
    EXPECT_EQ(fires, 2);
    timer->setFireDate(NSTimer::distantFuture());
    loop().advance(100);
    EXPECT_EQ(fires, 2);
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(timer->fireDate(), NSTimer::distantFuture());
    timer->setFireDate(Clock::now());
    loop().runUntilIdle();
    EXPECT_EQ(fires, 3);   // fires at once on resume
    loop().advance(1);
    EXPECT_EQ(fires, 4);   // then keeps its interval from there
    timer->invalidate();
}

TEST_F(RunLoopTest, FireRunsTheBlockNowAndEndsOnlyAOneShotTimer) {
    int repeatsFired = 0, onceFired = 0;
    auto repeating = NSTimer::scheduledTimer(5, true, [&](NSTimer&) { ++repeatsFired; });
    auto once = NSTimer::scheduledTimer(5, false, [&](NSTimer&) { ++onceFired; });
    repeating->fire();
    once->fire();
    EXPECT_EQ(repeatsFired, 1);
    EXPECT_EQ(onceFired, 1);
    EXPECT_TRUE(repeating->isValid());
    EXPECT_FALSE(once->isValid());
    loop().advance(5);
    EXPECT_EQ(repeatsFired, 2);   // the schedule was untouched by fire()
    EXPECT_EQ(onceFired, 1);
    repeating->invalidate();
}

TEST_F(RunLoopTest, DefaultModeTimerWaitsWhileTrackingAndCommonModeDoesNot) {
    std::vector<std::string> fires;
    auto plain = NSTimer::scheduledTimer(1, true, [&](NSTimer&) { fires.push_back("default@" + std::to_string(int(elapsed()))); });
    auto common = NSTimer::scheduledTimer(1, true, [&](NSTimer&) { fires.push_back("common@" + std::to_string(int(elapsed()))); },
                                          RunLoopMode::Common);
    loop().setTracking(true);
    EXPECT_EQ(loop().currentMode(), RunLoopMode::Tracking);
    loop().advance(3.5);
    EXPECT_EQ(fires, (std::vector<std::string>{"common@1", "common@2", "common@3"}));
    fires.clear();
    loop().setTracking(false);   // the scroll ends at 3.5 s: the overdue timer fires once now
    loop().runUntilIdle();
    EXPECT_EQ(fires, (std::vector<std::string>{"default@3"}));
    fires.clear();
    loop().advance(1);   // and is back on its beat at 4 s (queued after the common timer now)
    EXPECT_EQ(fires, (std::vector<std::string>{"common@4", "default@4"}));
    plain->invalidate();
    common->invalidate();
}

TEST_F(RunLoopTest, TimerAddedLaterAndTrackingModeTimer) {
    int fires = 0, trackingFires = 0;
    auto timer = NSTimer::timer(2, false, [&](NSTimer&) { ++fires; });
    loop().advance(5);
    EXPECT_EQ(fires, 0);   // not scheduled yet; its fire date is already past
    loop().addTimer(timer);
    loop().runUntilIdle();
    EXPECT_EQ(fires, 1);
    auto tracking = NSTimer::scheduledTimer(1, true, [&](NSTimer&) { ++trackingFires; }, RunLoopMode::Tracking);
    loop().advance(2);
    EXPECT_EQ(trackingFires, 0);
    loop().setTracking(true);
    loop().advance(2);
    EXPECT_GE(trackingFires, 2);
    tracking->invalidate();
}

TEST_F(RunLoopTest, InvalidatingFromInsideTheBlockReleasesCapturesAfterwards) {
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    int fires = 0;
    std::weak_ptr<NSTimer> weakTimer;
    {
        auto timer = NSTimer::scheduledTimer(1, true, [captured, &fires](NSTimer& t) {
            ++fires;
            t.invalidate();
            EXPECT_EQ(*captured, 1);   // still alive while the block runs
        });
        weakTimer = timer;
    }
    captured.reset();
    loop().advance(3);
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(weakTimer.expired());   // the run loop let go of it
}

TEST_F(RunLoopTest, RunLoopKeepsAScheduledTimerAliveUntilItIsDone) {
    int fires = 0;
    NSTimer::scheduledTimer(1, false, [&](NSTimer&) { ++fires; });   // result dropped on purpose
    loop().advance(1);
    EXPECT_EQ(fires, 1);
}

TEST_F(RunLoopTest, ZeroIntervalRepeatingTimerDoesNotHangTheLoop) {
    int fires = 0;
    auto timer = NSTimer::scheduledTimer(0, true, [&](NSTimer&) { ++fires; });
    loop().runUntilIdle();
    EXPECT_EQ(fires, 0);
    loop().advance(0.001);
    EXPECT_GE(fires, 9);
    EXPECT_LE(fires, 11);
    timer->invalidate();
}

TEST_F(RunLoopTest, DisplayLinkTicksAtSixtyHertzHonouringFrameIntervalAndPause) {
    int everyFrame = 0, everyThird = 0;
    double lastStamp = 0;
    auto fast = CADisplayLink::create([&](CADisplayLink& l) { ++everyFrame; lastStamp = l.timestamp(); });
    auto slow = CADisplayLink::create([&](CADisplayLink&) { ++everyThird; });
    slow->frameInterval = 3;
    fast->addToRunLoop();
    slow->addToRunLoop();
    loop().advance(1.0);
    EXPECT_EQ(everyFrame, 60);
    EXPECT_EQ(everyThird, 20);
    EXPECT_DOUBLE_EQ(lastStamp, Clock::uptime());
    fast->paused = true;
    loop().advance(0.5);
    EXPECT_EQ(everyFrame, 60);
    fast->paused = false;
    fast->invalidate();
    slow->invalidate();
    loop().advance(1.0);
    EXPECT_EQ(everyFrame, 60);
    EXPECT_EQ(everyThird, 30);
    EXPECT_EQ(loop().pendingCount(), 0u);
}

TEST_F(RunLoopTest, DefaultModeDisplayLinkSkipsFramesWhileTracking) {
    int frames = 0;
    auto link = CADisplayLink::create([&](CADisplayLink&) { ++frames; });
    link->addToRunLoop(RunLoopMode::Default);
    loop().setTracking(true);
    loop().advance(0.5);
    EXPECT_EQ(frames, 0);
    loop().setTracking(false);
    loop().advance(0.5);
    EXPECT_EQ(frames, 30);
    link->invalidate();
}

TEST_F(RunLoopTest, DisplayLinksGetNoFramesWhileTheAppIsInTheBackgroundAndGoOnAfter) {
    int frames = 0, joinedMeanwhile = 0;
    auto link = CADisplayLink::create([&](CADisplayLink&) { ++frames; });
    link->addToRunLoop();
    loop().advance(0.5);
    EXPECT_EQ(frames, 30);
    loop().setDisplaySuspended(true);
    // A day in the background costs no frames, and a link added meanwhile waits too.
    auto late = CADisplayLink::create([&](CADisplayLink&) { ++joinedMeanwhile; });
    late->addToRunLoop();
    loop().advance(86400);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(joinedMeanwhile, 0);
    loop().setDisplaySuspended(false);
    loop().advance(0.5);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(joinedMeanwhile, 30);
    link->invalidate();
    late->invalidate();
}

TEST_F(RunLoopTest, DisplayLinkMovesBetweenModesWithoutBeingInvalidated) {
    int frames = 0;
    auto link = CADisplayLink::create([&](CADisplayLink&) { ++frames; });
    link->addToRunLoop(RunLoopMode::Default);
    loop().setTracking(true);
    loop().advance(0.25);
    EXPECT_EQ(frames, 0);
    link->removeFromRunLoop();
    EXPECT_TRUE(link->isValid());
    loop().advance(0.25);
    EXPECT_EQ(frames, 0);
    link->addToRunLoop(RunLoopMode::Common);   // keeps moving while the list scrolls
    loop().advance(0.5);
    EXPECT_EQ(frames, 30);
    link->invalidate();
}

TEST_F(RunLoopTest, WorkFromOtherThreadsIsServedByRunUntil) {
    std::atomic<int> done{0};
    int seenOnMain = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 250; ++k) {
                RunLoop::main().post([&] {
                    EXPECT_TRUE(RunLoop::isMainThread());
                    ++seenOnMain;
                });
            }
            ++done;
        });
    }
    EXPECT_TRUE(loop().runUntil([&] { return done == 4 && seenOnMain == 1000; }, 60));
    for (auto& t : threads) t.join();
    EXPECT_EQ(Clock::now(), kRunLoopStart);   // real waiting does not move virtual time
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsRealTimeoutWithoutMovingVirtualTime) {
    bool late = false;
    loop().postAfter(1, [&] { late = true; });
    EXPECT_FALSE(loop().runUntil([&] { return late; }, 0.05));
    EXPECT_FALSE(late);
    EXPECT_EQ(Clock::now(), kRunLoopStart);
}

TEST_F(RunLoopTest, TasksPostedFromOneThreadKeepTheirOrder) {
    std::vector<int> order;
    std::thread producer([] {
        for (int i = 0; i < 500; ++i) RunLoop::main().post([i] { (void)i; });
    });
    producer.join();
    for (int i = 0; i < 100; ++i) loop().post([&order, i] { order.push_back(i); });
    loop().runUntilIdle();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(RunLoopTest, RunServesTasksUntilStop) {
    Clock::useSystem();
    std::vector<int> ran;
    std::thread other([&] {
        RunLoop::main().post([&] { ran.push_back(1); });
        RunLoop::main().postAfter(0.01, [&] {
            ran.push_back(2);
            RunLoop::main().stop();
        });
    });
    loop().run();
    other.join();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(RunLoopTest, AdvanceNeedsTheVirtualClock) {
    Clock::useSystem();
    EXPECT_THROW(loop().advance(1), std::logic_error);
}

TEST_F(RunLoopTest, AdvanceRejectsSpansThatAreNotFiniteOrAreNegative) {
    int fires = 0;
    auto timer = NSTimer::scheduledTimer(1, true, [&](NSTimer&) { ++fires; });
    for (double bad : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(loop().advance(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(Clock::now(), kRunLoopStart);   // nothing moved, nothing ran
    EXPECT_EQ(fires, 0);
    loop().advance(0);
    loop().advance(1);
    EXPECT_EQ(fires, 1);
    timer->invalidate();
}

TEST_F(RunLoopTest, RepeatingTimerMayPauseItselfAndBeResumedLater) {
    // A countdown that stops at zero by moving its own fire date, and is started again.
    int remaining = 3;
    auto timer = NSTimer::scheduledTimer(1, true, [&](NSTimer& t) {
        if (--remaining == 0) t.setFireDate(NSTimer::distantFuture());
    });
    loop().advance(10);
    EXPECT_EQ(remaining, 0);
    EXPECT_TRUE(timer->isValid());
    remaining = 2;
    timer->setFireDate(Clock::now() + 1);
    loop().advance(10);
    EXPECT_EQ(remaining, 0);
    EXPECT_DOUBLE_EQ(elapsed(), 20);
    timer->invalidate();
}

TEST_F(RunLoopTest, ATaskThatThrowsLeavesTheLoopUsable) {
    // The exception reaches whoever runs the loop (a test sees it); the loop itself is intact.
    loop().post([] { throw std::runtime_error("boom"); });
    int after = 0;
    loop().post([&] { ++after; });
    auto once = NSTimer::scheduledTimer(1, false, [](NSTimer&) { throw std::runtime_error("timer"); });
    EXPECT_THROW(loop().runUntilIdle(), std::runtime_error);
    loop().runUntilIdle();
    EXPECT_EQ(after, 1);
    EXPECT_THROW(loop().advance(1), std::runtime_error);
    EXPECT_FALSE(once->isValid());   // a one-shot timer is spent even when its block threw
    EXPECT_EQ(loop().pendingCount(), 0u);
}

TEST_F(RunLoopTest, ResetDropsEverythingAndInvalidatesTimers) {
    int ran = 0;
    auto timer = NSTimer::scheduledTimer(1, true, [&](NSTimer&) { ++ran; });
    auto link = CADisplayLink::create([&](CADisplayLink&) { ++ran; });
    link->addToRunLoop();
    loop().post([&] { ++ran; });
    loop().postAfter(1, [&] { ++ran; });
    loop().setTracking(true);
    loop().reset();
    EXPECT_EQ(loop().pendingCount(), 0u);
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(link->isValid());
    EXPECT_EQ(loop().currentMode(), RunLoopMode::Default);
    loop().advance(5);
    EXPECT_EQ(ran, 0);
}

}  // namespace
