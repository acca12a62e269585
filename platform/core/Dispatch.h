#pragma once
// Background work: global queues by priority on a shared thread pool, serial queues and
// operation queues with a maximum width. Results go back through the main queue
// (RunLoop::main().post or dispatch_get_main_queue()).
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

enum class DispatchPriority { High, Default, Low, Background };

class DispatchQueue : public Object {
public:
    virtual ~DispatchQueue() = default;
    virtual void async(Task task) = 0;
    // Runs `task` on the queue and waits for it. Calling sync on the queue you are on
    // deadlocks on the platform; here it runs the task inline for the main queue only.
    virtual void sync(Task task) = 0;
    // Runs `task` on the queue after `seconds` of clock time (timed by the main run loop).
    void after(double seconds, Task task);
    virtual bool isMain() const { return false; }
    virtual const std::string& label() const = 0;

    // A queue that runs one task at a time, in order, on the shared pool.
    static std::shared_ptr<DispatchQueue> serial(const std::string& label);
    // A queue that runs tasks concurrently on the shared pool.
    static std::shared_ptr<DispatchQueue> concurrent(const std::string& label);
};

std::shared_ptr<DispatchQueue> dispatch_get_main_queue();
std::shared_ptr<DispatchQueue> dispatch_get_global_queue(DispatchPriority priority = DispatchPriority::Default);
inline void dispatch_async(const std::shared_ptr<DispatchQueue>& q, Task task) { q->async(std::move(task)); }
inline void dispatch_sync(const std::shared_ptr<DispatchQueue>& q, Task task) { q->sync(std::move(task)); }
inline void dispatch_after(double seconds, const std::shared_ptr<DispatchQueue>& q, Task task) {
    q->after(seconds, std::move(task));
}
// dispatch_once: a static std::once_flag per call site.
using dispatch_once_t = std::once_flag;
template <class F> void dispatch_once(dispatch_once_t& flag, F&& f) { std::call_once(flag, std::forward<F>(f)); }

// Blocks until every task queued so far on the shared pool has finished (tests). It does not
// serve the main queue: while pool tasks wait for the main thread (dispatch_sync onto the
// main queue), use RunLoop::main().runUntil instead. From a pool task: std::logic_error.
void dispatch_drain_pool_for_tests();
// Whether the shared pool has no task queued or running right now (tests).
bool dispatch_pool_is_idle_for_tests();

// Put around a wait, inside a background task, for work that other threads do (a reply, a
// sync call into another queue). While it lasts, the shared pool lends another worker, so
// tasks queued behind the waiting one still run and cannot be starved into a deadlock.
// sync() and waitUntilAllOperationsAreFinished() already do this; elsewhere it is free.
class DispatchBlockingScope {
public:
    DispatchBlockingScope();
    ~DispatchBlockingScope();
    DispatchBlockingScope(const DispatchBlockingScope&) = delete;
    DispatchBlockingScope& operator=(const DispatchBlockingScope&) = delete;
private:
    bool counted_;
};

// dispatch_semaphore: a counting semaphore whose waits, inside pool tasks, let the pool lend
// another worker (see DispatchBlockingScope). Time-outs are real seconds, as on the platform.
inline constexpr double DISPATCH_TIME_FOREVER = -1;
class DispatchSemaphore {
public:
    explicit DispatchSemaphore(long value) : value_(value) {}
    // Returns whether a waiting thread was woken.
    bool signal();
    // Returns false when `timeoutSeconds` (>= 0) passed first; DISPATCH_TIME_FOREVER waits on.
    bool wait(double timeoutSeconds = DISPATCH_TIME_FOREVER);
private:
    std::mutex mutex_;
    std::condition_variable cv_;
    long value_;
    long waiters_ = 0;
};
using dispatch_semaphore_t = std::shared_ptr<DispatchSemaphore>;
// Null for a negative starting value, as on the platform.
dispatch_semaphore_t dispatch_semaphore_create(long value);
// Non-zero when a waiting thread was woken.
long dispatch_semaphore_signal(const dispatch_semaphore_t& semaphore);
// Zero on success, non-zero when the time-out passed first.
long dispatch_semaphore_wait(const dispatch_semaphore_t& semaphore, double timeoutSeconds = DISPATCH_TIME_FOREVER);

// An operation for NSOperationQueue: subclasses override main(). Cancelling only sets a
// flag that main() may check, except that an operation cancelled before it starts never
// runs main(); either way its completionBlock runs once it is finished.
class NSOperation : public Object {
public:
    virtual void main() {}
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }
    std::function<void()> completionBlock;

    // Used by the queue: runs main() unless cancelled, then the completion block.
    void start();

private:
    std::atomic<bool> started_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> executing_{false};
    std::atomic<bool> finished_{false};
};

// NSOperationQueue with a maximum number of operations running at once.
class NSOperationQueue : public Object {
public:
    static std::shared_ptr<NSOperationQueue> create(const std::string& name = {});
    static std::shared_ptr<NSOperationQueue> mainQueue();   // runs on the main run loop
    NSOperationQueue();
    ~NSOperationQueue() override;

    void setMaxConcurrentOperationCount(long count);   // -1: as many as the pool allows
    long maxConcurrentOperationCount() const;
    void addOperation(Task task);
    void addOperation(const std::shared_ptr<NSOperation>& operation);
    // Cancels every operation: those not started yet never run (NSOperation objects still
    // finish and call their completion blocks); running ones see isCancelled().
    void cancelAllOperations();
    // Blocks until nothing is queued or running. Called from one of this queue's own
    // operations it would wait for itself: std::logic_error instead.
    void waitUntilAllOperationsAreFinished();
    long operationCount() const;            // queued plus running
    void setSuspended(bool suspended);
    bool isSuspended() const;
    // Whether the calling thread is running one of this queue's operations (for the main
    // queue: whether it is the main thread).
    bool isCurrent() const;
    std::string name;

    struct Impl;
private:
    std::shared_ptr<Impl> impl_;
};
