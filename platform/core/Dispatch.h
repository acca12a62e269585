#pragma once
// Background work: global queues by priority on a shared thread pool, serial queues and
// operation queues with a maximum width. Results go back through the main queue
// (RunLoop::main().post or dispatch_get_main_queue()).
#include "platform/core/Object.h"
#include "platform/core/Types.h"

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

// Blocks until every task queued so far on the shared pool has finished (tests).
void dispatch_drain_pool_for_tests();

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
    void cancelAllOperations();             // drops operations not started yet
    void waitUntilAllOperationsAreFinished();
    long operationCount() const;            // queued plus running
    void setSuspended(bool suspended);
    bool isSuspended() const;
    std::string name;

    struct Impl;
private:
    std::shared_ptr<Impl> impl_;
};
