// The audio clock's thread under a virtual clock that is set back while it runs (as the next
// test's clock is while a recording of the last one still runs): it hands out nothing until
// the clock passes its start again, then the slices of the time since, in order.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioClockThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Waits up to five seconds of real time for `done`.
template <class Done>
bool waitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

TEST(AudioClockThreadTest, AClockSetBackHandsOutNothingUntilItPassesTheStartAgain) {
    Clock::useVirtual(1700000000);
    RunLoop::main().reset();
    Clock::moveVirtual(1.0);
    std::mutex mutex;
    std::vector<std::uint64_t> starts;
    AudioClockThread thread(1000, 100, [&](std::uint64_t start) {
        std::lock_guard lock(mutex);
        starts.push_back(start);
    });
    thread.start();
    // Set back by the second it had moved: the thread looks at a time before its start.
    Clock::useVirtual(1700000000);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(starts.empty()) << starts.size() << " slices handed out before the start";
    }
    ASSERT_TRUE(thread.isRunning());
    // Half a second past the start: five slices of a tenth.
    Clock::moveVirtual(1.5);
    EXPECT_TRUE(waitFor([&] {
        std::lock_guard lock(mutex);
        return starts.size() >= 5;
    }));
    thread.stop();
    std::lock_guard lock(mutex);
    ASSERT_EQ(starts.size(), 5u);
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i], i * 100);
    RunLoop::main().reset();
}
