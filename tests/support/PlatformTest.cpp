#include "tests/support/PlatformTest.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "tests/support/TestResets.h"

void PlatformTest::SetUp() {
    // The first call makes this thread the main thread.
    RunLoop::main().reset();
    Clock::useVirtual(kStartDate);
    // The hooks of TestResets have run just before (see TestResets.cpp).
}

void PlatformTest::TearDown() {
    RunLoop::main().reset();
    // Shared instances go at the end of the test that made them (while its files still
    // exist), not at the start of the next one.
    TestResets::runAll();
    RunLoop::main().reset();
}

bool PlatformTest::runUntil(const std::function<bool()>& predicate, double realTimeout) {
    return RunLoop::main().runUntil(predicate, realTimeout);
}

void PlatformTest::advance(double seconds) { RunLoop::main().advance(seconds); }

void PlatformTest::runUntilIdle() { RunLoop::main().runUntilIdle(); }

bool PlatformTest::workInFlight() const { return !dispatch_pool_is_idle_for_tests(); }
