#pragma once
// The base of every fixture that runs the main run loop: each test starts with
//   - the virtual clock standing at kStartDate (2026-03-02 10:00:00 in China, a Monday);
//   - an empty main run loop (this thread is the main thread);
//   - every reset hook of TestResets run (before the test, and again at its end while its
//     files still exist), so shared instances start fresh even when the whole program runs
//     in one process.
// Time moves only through advance(); work on real threads is awaited with runUntil().
//
// AppTest adds the sandbox and the fake API server; ScreenTest and PlatformScreenTest add a
// key window with a navigation stack (tests/support/ui/ScreenTest.h).
#include "platform/core/Types.h"

#include <gtest/gtest.h>

#include <functional>

class PlatformTest : public ::testing::Test {
public:
    // 2026-03-02 10:00:00 +08:00.
    static constexpr Date kStartDate = 1772416800.0;

protected:
    void SetUp() override;
    void TearDown() override;

    // Serves the main queue until `predicate` holds (or `realTimeout` real seconds pass);
    // returns the predicate's last answer. Virtual time does not move.
    bool runUntil(const std::function<bool()>& predicate, double realTimeout = 10.0);
    // Moves the virtual clock by `seconds`, running everything due on the way.
    void advance(double seconds);
    // Runs whatever is due now.
    void runUntilIdle();

public:
    // Whether work on other threads may still post to the main queue: here the shared pool
    // having a task queued or running; AppTest adds requests whose answers are not read yet.
    virtual bool workInFlight() const;
};
