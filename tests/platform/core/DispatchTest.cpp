// Background queues on the shared pool, the main queue, and operation queues.
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "tests/support/Gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr Date kStart = 1704067200.0;

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(kStart);
        RunLoop::main().reset();
    }
    void TearDown() override {
        dispatch_drain_pool_for_tests();
        RunLoop::main().reset();
    }
};

// Lets a test hold tasks on worker threads until it says go (no sleeping, no timing).
class Gate {
public:
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return open_; });
    }
private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

TEST_F(DispatchTest, GlobalQueueWorkCompletesThroughTheMainQueue) {
    std::vector<int> results;
    std::set<std::thread::id> workers;
    std::mutex m;
    for (int i = 0; i < 20; ++i) {
        dispatch_async(dispatch_get_global_queue(), [&, i] {
            {
                std::lock_guard lock(m);
                workers.insert(std::this_thread::get_id());
            }
            EXPECT_FALSE(RunLoop::isMainThread());
            int square = i * i;
            dispatch_async(dispatch_get_main_queue(), [&, square] {
                EXPECT_TRUE(RunLoop::isMainThread());
                results.push_back(square);   // main thread only: no lock needed
            });
        });
    }
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return results.size() == 20; }, 60));
    std::multiset<int> got(results.begin(), results.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(got.count(i * i), 1u);
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
}

TEST_F(DispatchTest, SerialQueueRunsOneTaskAtATimeInOrder) {
    auto queue = DispatchQueue::serial("com.larkwell.test.serial");
    std::vector<int> order;   // touched only by the queue's tasks, one at a time
    std::atomic<int> inside{0};
    std::atomic<int> overlap{0};
    for (int i = 0; i < 200; ++i) {
        queue->async([&, i] {
            if (++inside > 1) ++overlap;
            order.push_back(i);
            --inside;
        });
    }
    int total = 0;
    queue->sync([&] { total = int(order.size()); });   // runs after everything queued before it
    EXPECT_EQ(total, 200);
    EXPECT_EQ(overlap, 0);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(order[i], i);
}

TEST_F(DispatchTest, SyncOntoTheSerialQueueYouAreOnIsAClearError) {
    auto queue = DispatchQueue::serial("com.larkwell.test.self");
    bool threw = false;
    queue->sync([&] {
        try {
            queue->sync([] {});
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    EXPECT_TRUE(threw);
    int after = 0;
    queue->sync([&] { after = 1; });   // the queue is still usable
    EXPECT_EQ(after, 1);
}

TEST_F(DispatchTest, WaitsThatWouldWaitForThemselvesAreClearErrors) {
    std::atomic<int> errors{0};
    auto queue = NSOperationQueue::create();
    queue->addOperation([&] {
        try {
            queue->waitUntilAllOperationsAreFinished();
        } catch (const std::logic_error&) {
            ++errors;
        }
    });
    NSOperationQueue::mainQueue()->addOperation([&] {
        try {
            NSOperationQueue::mainQueue()->waitUntilAllOperationsAreFinished();
        } catch (const std::logic_error&) {
            ++errors;
        }
    });
    dispatch_async(dispatch_get_global_queue(), [&] {
        try {
            dispatch_drain_pool_for_tests();
        } catch (const std::logic_error&) {
            ++errors;
        }
    });
    queue->waitUntilAllOperationsAreFinished();
    NSOperationQueue::mainQueue()->waitUntilAllOperationsAreFinished();
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(errors, 3);
}

TEST_F(DispatchTest, SyncWaitsForItsTurnBehindAsyncWork) {
    auto queue = DispatchQueue::serial("com.larkwell.test.turn");
    Gate gate;
    std::vector<std::string> log;
    queue->async([&] {
        gate.wait();
        log.push_back("async");
    });
    std::thread opener([&] { gate.open(); });
    queue->sync([&] { log.push_back("sync"); });
    opener.join();
    EXPECT_EQ(log, (std::vector<std::string>{"async", "sync"}));
}

TEST_F(DispatchTest, ConcurrentQueueRunsTasksAtTheSameTime) {
    auto queue = DispatchQueue::concurrent("com.larkwell.test.concurrent");
    std::mutex m;
    std::condition_variable cv;
    int arrived = 0;
    std::atomic<int> finished{0};
    // Each task waits until all four have started: only possible if they run at once.
    for (int i = 0; i < 4; ++i) {
        queue->async([&] {
            std::unique_lock lock(m);
            ++arrived;
            cv.notify_all();
            cv.wait(lock, [&] { return arrived == 4; });
            ++finished;
        });
    }
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(finished, 4);
}

TEST_F(DispatchTest, ATaskThatThrowsDoesNotKillThePool) {
    auto queue = DispatchQueue::serial("com.larkwell.test.throw");
    std::atomic<int> ran{0};
    for (int i = 0; i < 8; ++i) dispatch_async(dispatch_get_global_queue(), [] { throw std::runtime_error("bad task"); });
    queue->async([] { throw 42; });
    queue->async([&] { ++ran; });
    for (int i = 0; i < 8; ++i) dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), [&] { ++ran; });
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(ran, 9);
}

TEST_F(DispatchTest, AThrownTaskIsLoggedAsAnErrorWithoutItsSecrets) {
    std::mutex m;
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::setSink([&](LogLevel level, const std::string& text) {
        std::lock_guard lock(m);
        lines.emplace_back(level, text);
    });
    dispatch_async(dispatch_get_global_queue(), [] {
        throw std::runtime_error("upload failed for https://api.example.test/upload?auth_token=s3cr3t&id=7");
    });
    dispatch_drain_pool_for_tests();
    Log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_NE(lines[0].second.find("upload failed"), std::string::npos);
    EXPECT_NE(lines[0].second.find("id=7"), std::string::npos);
    EXPECT_EQ(lines[0].second.find("s3cr3t"), std::string::npos) << lines[0].second;
}

TEST_F(DispatchTest, AfterIsTimedByTheMainRunLoopClock) {
    std::atomic<int> background{0};
    int onMain = 0;
    dispatch_after(2.0, dispatch_get_global_queue(), [&] { ++background; });
    dispatch_after(1.0, dispatch_get_main_queue(), [&] { ++onMain; });
    RunLoop::main().advance(1.5);
    EXPECT_EQ(onMain, 1);
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(background, 0);
    RunLoop::main().advance(0.5);
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(background, 1);
}

TEST_F(DispatchTest, MainQueueSyncFromBackgroundWaitsForTheMainThread) {
    int value = 0;
    std::atomic<bool> back{false};
    dispatch_async(dispatch_get_global_queue(), [&] {
        dispatch_sync(dispatch_get_main_queue(), [&] {
            EXPECT_TRUE(RunLoop::isMainThread());
            value = 5;
        });
        back = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return back.load(); }, 60));
    EXPECT_EQ(value, 5);
    dispatch_sync(dispatch_get_main_queue(), [&] { value = 6; });   // inline on the main thread
    EXPECT_EQ(value, 6);
}

TEST_F(DispatchTest, HighPriorityWorkGoesFirstWhenThePoolIsBusy) {
    // Occupy every worker, queue background, low and high work, then free exactly one worker:
    // it must take the queued work highest priority first.
    const unsigned workers = std::max(4u, std::thread::hardware_concurrency());
    std::mutex m;
    std::condition_variable cv;
    unsigned blocked = 0, permits = 0;
    for (unsigned i = 0; i < workers; ++i) {
        dispatch_async(dispatch_get_global_queue(), [&] {
            std::unique_lock lock(m);
            ++blocked;
            cv.notify_all();
            cv.wait(lock, [&] { return permits > 0; });
            --permits;
        });
    }
    std::vector<std::string> order;
    auto record = [&](const char* what) {
        return [&, what] {
            std::lock_guard lock(m);
            order.push_back(what);
            cv.notify_all();
        };
    };
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return blocked == workers; });
    }
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Background), record("background"));
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), record("low"));
    dispatch_async(dispatch_get_global_queue(DispatchPriority::High), record("high"));
    {
        std::unique_lock lock(m);
        permits = 1;
        cv.notify_all();
        cv.wait(lock, [&] { return order.size() == 3; });
        permits = workers;   // let the rest go
        cv.notify_all();
    }
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(order, (std::vector<std::string>{"high", "low", "background"}));
}

TEST_F(DispatchTest, OperationQueueOfWidthFourNeverRunsAFifthAtOnce) {
    auto queue = NSOperationQueue::create("com.larkwell.test.width");
    queue->setMaxConcurrentOperationCount(4);
    std::mutex m;
    std::condition_variable cv;
    int running = 0, peak = 0, started = 0;
    for (int i = 0; i < 24; ++i) {
        queue->addOperation([&] {
            std::unique_lock lock(m);
            ++running;
            ++started;
            peak = std::max(peak, running);
            cv.notify_all();
            // The first four hold until all four are in, proving the queue does reach its width.
            if (started <= 4) cv.wait(lock, [&] { return started >= 4; });
            --running;
        });
    }
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(peak, 4);
    EXPECT_EQ(started, 24);
    EXPECT_EQ(queue->operationCount(), 0);
}

TEST_F(DispatchTest, SuspendedOperationQueueHoldsAndCancelDropsWhatHasNotStarted) {
    auto queue = NSOperationQueue::create();
    queue->setMaxConcurrentOperationCount(1);
    queue->setSuspended(true);
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) queue->addOperation([&] { ++ran; });
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(queue->operationCount(), 5);
    EXPECT_TRUE(queue->isSuspended());
    queue->cancelAllOperations();
    EXPECT_EQ(queue->operationCount(), 0);
    queue->setSuspended(false);
    queue->addOperation([&] { ++ran; });
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 1);
}

TEST_F(DispatchTest, OperationQueueSurvivesAThrowingOperation) {
    auto queue = NSOperationQueue::create();
    queue->setMaxConcurrentOperationCount(1);
    std::atomic<int> ran{0};
    queue->addOperation([] { throw std::runtime_error("operation failed"); });
    queue->addOperation([&] { ++ran; });
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 1);
}

TEST_F(DispatchTest, MainOperationQueueRunsOnTheMainThreadInOrder) {
    auto queue = NSOperationQueue::mainQueue();
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        queue->addOperation([&, i] {
            EXPECT_TRUE(RunLoop::isMainThread());
            order.push_back(i);
        });
    }
    EXPECT_TRUE(order.empty());   // nothing runs until the run loop does
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(DispatchTest, WorkersWaitingInSyncDoNotStarveTheQueueTheyWaitFor) {
    // More background tasks than the pool has workers all sync into a serial queue whose head
    // task is held: with a fixed set of workers, none would be left to run the queue.
    auto lockQueue = DispatchQueue::serial("com.larkwell.test.isolation");
    Gate gate;
    lockQueue->async([&] { gate.wait(); });
    lockQueue->async([] {});   // an async task queued behind it needs a worker of its own
    const int callers = int(std::max(4u, std::thread::hardware_concurrency())) + 4;
    std::atomic<int> done{0};
    int inside = 0;   // guarded by the serial queue
    for (int i = 0; i < callers; ++i) {
        dispatch_async(dispatch_get_global_queue(), [&] {
            lockQueue->sync([&] { ++inside; });
            ++done;
        });
    }
    gate.open();
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(done, callers);
    lockQueue->sync([&] { EXPECT_EQ(inside, callers); });
}

class FetchOperation : public NSOperation {
public:
    explicit FetchOperation(std::atomic<int>& runs) : runs_(runs) {}
    void main() override {
        EXPECT_FALSE(RunLoop::isMainThread());
        EXPECT_TRUE(isExecuting());
        EXPECT_FALSE(isFinished());
        ++runs_;
    }
private:
    std::atomic<int>& runs_;
};

TEST_F(DispatchTest, OperationObjectsRunMainThenTheirCompletionUnlessCancelledFirst) {
    auto queue = NSOperationQueue::create("fetch");
    queue->setMaxConcurrentOperationCount(4);
    std::atomic<int> runs{0}, completions{0};
    auto ran = std::make_shared<FetchOperation>(runs);
    ran->completionBlock = [&] { ++completions; };
    queue->addOperation(ran);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ran->isFinished());
    EXPECT_FALSE(ran->isExecuting());

    queue->setSuspended(true);
    auto skipped = std::make_shared<FetchOperation>(runs);
    skipped->completionBlock = [&] { ++completions; };
    queue->addOperation(skipped);
    queue->cancelAllOperations();
    queue->setSuspended(false);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs, 1);          // main() never ran
    EXPECT_EQ(completions, 2);   // but it finished
    EXPECT_TRUE(skipped->isCancelled());
    EXPECT_TRUE(skipped->isFinished());

    queue->addOperation(ran);    // a finished operation does not run again
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs, 1);
}

TEST_F(DispatchTest, LoopOnABackgroundQueueWaitsOnASemaphoreForEachHandOff) {
    // More loops than workers, each handing every item to one serial queue and waiting for it:
    // the waits must not starve the serial queue of a worker.
    auto handOff = DispatchQueue::serial("sendPictureQueue");
    const int loops = int(std::max(4u, std::thread::hardware_concurrency())) + 2;
    std::vector<int> handled;   // touched on the serial queue only
    std::atomic<int> loopsDone{0};
    for (int l = 0; l < loops; ++l) {
        dispatch_async(dispatch_get_global_queue(), [&, l] {
            for (int item = 0; item < 5; ++item) {
                auto done = dispatch_semaphore_create(0);
                handOff->async([&handled, done, l, item] {
                    handled.push_back(l * 100 + item);
                    dispatch_semaphore_signal(done);
                });
                EXPECT_EQ(dispatch_semaphore_wait(done), 0);
            }
            ++loopsDone;
        });
    }
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(loopsDone, loops);
    handOff->sync([&] { EXPECT_EQ(handled.size(), size_t(loops) * 5); });
}

TEST_F(DispatchTest, SemaphoreCountsAndTimesOut) {
    EXPECT_EQ(dispatch_semaphore_create(-1), nullptr);
    auto sem = dispatch_semaphore_create(2);
    EXPECT_EQ(dispatch_semaphore_wait(sem, 0), 0);
    EXPECT_EQ(dispatch_semaphore_wait(sem, 0), 0);
    EXPECT_NE(dispatch_semaphore_wait(sem, 0), 0);   // used up: the time-out passes
    EXPECT_EQ(dispatch_semaphore_signal(sem), 0);    // nobody was waiting
    EXPECT_EQ(dispatch_semaphore_wait(sem, 0), 0);
    EXPECT_THROW(dispatch_semaphore_wait(nullptr), std::invalid_argument);
}

TEST_F(DispatchTest, DispatchOnceRunsOnceAcrossThreads) {
    static dispatch_once_t once;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { dispatch_once(once, [&] { ++calls; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls, 1);
}

}  // namespace
