// Throughput of the main run loop (main-queue tasks and timers on the virtual clock) and of
// background work coming back through it.
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

constexpr Date kStart = 1704067200.0;

void prepare() {
    Clock::useVirtual(kStart);
    RunLoop::main().reset();
}

// One million tasks posted on the main thread, then served.
void BM_MainQueueTasks(benchmark::State& state) {
    prepare();
    const long count = state.range(0);
    for (auto _ : state) {
        long ran = 0;
        for (long i = 0; i < count; ++i) RunLoop::main().post([&ran] { ++ran; });
        RunLoop::main().runUntilIdle();
        if (ran != count) state.SkipWithError("not every task ran");
        benchmark::DoNotOptimize(ran);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MainQueueTasks)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One million tasks posted from a background thread while the main thread serves them.
void BM_MainQueueTasksFromAnotherThread(benchmark::State& state) {
    prepare();
    const long count = state.range(0);
    for (auto _ : state) {
        long ran = 0;
        std::thread producer([&] {
            for (long i = 0; i < count; ++i) RunLoop::main().post([&ran] { ++ran; });
        });
        RunLoop::main().runUntil([&] { return ran == count; }, 600);
        producer.join();
        if (ran != count) state.SkipWithError("not every task ran");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MainQueueTasksFromAnotherThread)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 one-shot timers spread over a minute, fired by advancing the clock.
void BM_OneShotTimers(benchmark::State& state) {
    prepare();
    const long count = state.range(0);
    for (auto _ : state) {
        long fired = 0;
        std::vector<std::shared_ptr<NSTimer>> timers;
        timers.reserve(count);
        for (long i = 0; i < count; ++i) {
            double interval = 0.001 + double((i * 7919) % 60000) / 1000.0;
            timers.push_back(NSTimer::scheduledTimer(interval, false, [&fired](NSTimer&) { ++fired; }));
        }
        RunLoop::main().advance(61);
        if (fired != count) state.SkipWithError("not every timer fired");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OneShotTimers)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 1,000 repeating timers firing 100 times each (100,000 firings with rescheduling).
void BM_RepeatingTimerFirings(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        long fired = 0;
        std::vector<std::shared_ptr<NSTimer>> timers;
        for (int i = 0; i < 1000; ++i) {
            double interval = 0.1 + i * 0.0001;
            timers.push_back(NSTimer::scheduledTimer(interval, true, [&fired](NSTimer&) { ++fired; }));
        }
        // The slowest timer (0.1999 s) fires 100 times in 19.99 s; the faster ones more.
        RunLoop::main().advance(19.99);
        for (auto& t : timers) t->invalidate();
        benchmark::DoNotOptimize(fired);
        state.counters["firings"] = double(fired);
    }
}
BENCHMARK(BM_RepeatingTimerFirings)->Unit(benchmark::kMillisecond);

// 100,000 tasks on a global queue, each handing its result back through the main queue.
void BM_GlobalQueueRoundTrips(benchmark::State& state) {
    prepare();
    const long count = state.range(0);
    for (auto _ : state) {
        long back = 0;
        for (long i = 0; i < count; ++i) {
            dispatch_async(dispatch_get_global_queue(), [&back] {
                dispatch_async(dispatch_get_main_queue(), [&back] { ++back; });
            });
        }
        RunLoop::main().runUntil([&] { return back == count; }, 600);
        if (back != count) state.SkipWithError("not every result came back");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GlobalQueueRoundTrips)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 tasks through one serial queue, then a sync call behind them.
void BM_SerialQueueTasks(benchmark::State& state) {
    auto queue = DispatchQueue::serial("bench.serial");
    const long count = state.range(0);
    for (auto _ : state) {
        long ran = 0;
        for (long i = 0; i < count; ++i) queue->async([&ran] { ++ran; });
        queue->sync([] {});
        if (ran != count) state.SkipWithError("not every task ran");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SerialQueueTasks)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
