#pragma once
// The main thread's run loop: main-queue tasks, delayed tasks, timers and display links,
// all ordered by the clock. With the virtual clock, time moves only through advance().
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NSTimer;
class CADisplayLink;

enum class RunLoopMode {
    Default,   // NSDefaultRunLoopMode: paused while a scroll view tracks a finger
    Common,    // NSRunLoopCommonModes: fires in every mode
    Tracking,  // UITrackingRunLoopMode: the mode while a finger drags a scroll view
};

class RunLoop {
public:
    using TaskId = std::uint64_t;

    // The main run loop. It belongs to the process's initial thread (the one that runs
    // main() and every test body), whichever thread happens to touch it first.
    static RunLoop& main();
    static bool isMainThread();

    // Main queue: runs `task` on the main thread, in posting order. Safe from any thread.
    void post(Task task);
    // Runs `task` after `delay` seconds on the main thread. Safe from any thread.
    // `owner` groups delayed performs so cancelAll(owner) can drop them
    // (cancelPreviousPerformRequestsWithTarget). A task in Default mode waits while a scroll
    // view tracks, as a timer does; the default, Common, runs in every mode (dispatch_after).
    TaskId postAfter(double delay, Task task, const void* owner = nullptr,
                     RunLoopMode mode = RunLoopMode::Common);
    // performSelector:withObject:afterDelay: — a delayed perform named by its selector, in
    // Default mode, so cancelAll(owner, selector) can drop just that kind of perform.
    TaskId performAfter(double delay, const void* owner, const std::string& selector, Task task,
                        RunLoopMode mode = RunLoopMode::Default);
    void cancel(TaskId id);
    void cancelAll(const void* owner);
    void cancelAll(const void* owner, const std::string& selector);

    // Timers and display links (normally through NSTimer / CADisplayLink).
    void addTimer(const std::shared_ptr<NSTimer>& timer, RunLoopMode mode = RunLoopMode::Default);
    void addDisplayLink(const std::shared_ptr<CADisplayLink>& link, RunLoopMode mode = RunLoopMode::Common);
    // Drop the run loop's reference (called by invalidate()).
    void removeTimer(const NSTimer* timer);
    void removeDisplayLink(const CADisplayLink* link);
    // While the application is in the background the screen is not refreshed: display links
    // get no frames, and they go on from the next refresh after it returns (UIApplication
    // sets this as its state moves).
    void setDisplaySuspended(bool suspended);

    // The current mode: Tracking while a scroll view tracks a finger, else Default.
    RunLoopMode currentMode() const;
    void setTracking(bool tracking);

    // Running (the app): run() blocks and serves tasks until stop().
    void run();
    void stop();
    // Runs whatever is due now, waiting at most `maxWait` real seconds for work. Returns
    // whether anything ran.
    bool runOnce(double maxWait = 0);

    // Tests (virtual clock).
    // Runs every task and timer due within the next `seconds`, in time order, moving the
    // clock to each one's due time, then leaves the clock at now + seconds. Tasks posted on
    // the way run too when they fall due within the span. Needs the virtual clock
    // (std::logic_error otherwise) and a finite span of zero or more seconds
    // (std::invalid_argument otherwise).
    void advance(double seconds);
    // Runs every task that is due now (not later ones), until none is left.
    void runUntilIdle();
    // Serves the main queue (tasks posted by other threads) until `predicate` holds or
    // `realTimeout` real seconds pass. Virtual time does not move. Returns the predicate.
    // The predicate is checked after every task, whenever a thread calls wakeUp(), and a few
    // hundred times a second while waiting, so it may also watch state that other threads
    // change without posting.
    bool runUntil(const std::function<bool()>& predicate, double realTimeout = 10.0);
    // Makes a waiting run(), runOnce() or runUntil() look again. Safe from any thread.
    void wakeUp();

    // Number of pending tasks and timers (diagnostics and tests).
    std::size_t pendingCount() const;

    // Drops every task, timer and display link (tests reset between cases).
    void reset();

    struct Impl;
    ~RunLoop();

private:
    RunLoop();
    std::unique_ptr<Impl> impl_;
};

// Conveniences in the style of GCD on the main queue.
inline void dispatch_main_async(Task task) { RunLoop::main().post(std::move(task)); }
inline void dispatch_main_after(double seconds, Task task) {
    RunLoop::main().postAfter(seconds, std::move(task));
}
