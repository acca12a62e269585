#pragma once
// Holds work on other threads until the test lets it go: no sleeping, no timing.
//
//   Gate gate;
//   worker: gate.wait();      // passes once the gate has opened once
//           gate.wait(3);     // passes once it has opened three times (piece by piece)
//   test:   gate.open();      // one more opening
//           gate.openAll();   // everything waiting or still to come passes
//
// Waits are bounded (by default 20 real seconds) so that a failed test cannot hang a
// server or worker thread; wait() says whether the gate opened in time. A gate that goes
// while a thread still waits on it opens fully and lets that thread out first.
//
// A fake server's handler thread that waits on a gate counts as a request held by the test
// (Gate::requestsHeld), so that AppTest::waitUntilQuiet can tell it from a request whose answer
// is still being written.
#include "platform/core/RunLoop.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

class Gate {
public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() {
        std::unique_lock<std::mutex> lock(mutex_);
        opened_ = std::numeric_limits<int>::max();
        changed_.notify_all();
        left_.wait(lock, [&] { return waiters_ == 0; });
    }
    void open(int times = 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        opened_ = opened_ > std::numeric_limits<int>::max() - times ? std::numeric_limits<int>::max() : opened_ + times;
        changed_.notify_all();
    }
    void openAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        opened_ = std::numeric_limits<int>::max();
        changed_.notify_all();
    }
    bool wait(int opening = 1, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiters_;
        const bool held = servingRequest() && opened_ < opening;
        if (held) {
            ++heldCount();
            // A test waiting for quiet counts held requests: it looks again at once.
            RunLoop::main().wakeUp();
        }
        const bool passed = changed_.wait_for(lock, limit, [&] { return opened_ >= opening; });
        if (held) --heldCount();
        --waiters_;
        left_.notify_all();
        return passed;
    }
    int openings() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return opened_;
    }

    // Set by a fake server around its handlers, on the thread that serves the request.
    static bool& servingRequest() {
        static thread_local bool serving = false;
        return serving;
    }
    // Handler threads waiting on a gate right now.
    static std::size_t requestsHeld() { return heldCount().load(); }

private:
    static std::atomic<std::size_t>& heldCount() {
        static std::atomic<std::size_t> count{0};
        return count;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable left_;
    int opened_ = 0;
    int waiters_ = 0;
};
