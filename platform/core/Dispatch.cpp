#include "platform/core/Dispatch.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A task that throws on a background queue is a bug in that task, not in the queue: it is
// reported and the worker carries on with the next task. The message goes through the log's
// redaction, since exception texts often quote URLs and parameters.
void runGuarded(const Task& task, const char* where) {
    try {
        task();
    } catch (const std::exception& e) {
        Log::error("[dispatch] task on %@ threw: %@", std::string(where), std::string(e.what()));
    } catch (...) {
        Log::error("[dispatch] task on %@ threw a non-standard exception", std::string(where));
    }
}

// The queues this thread is running a task for (innermost last); sync() onto one of them
// would wait for itself.
thread_local std::vector<const DispatchQueue*> tlsCurrentQueues;

struct CurrentQueueScope {
    explicit CurrentQueueScope(const DispatchQueue* q) { tlsCurrentQueues.push_back(q); }
    ~CurrentQueueScope() { tlsCurrentQueues.pop_back(); }
    CurrentQueueScope(const CurrentQueueScope&) = delete;
    CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;
};

bool isCurrent(const DispatchQueue* q) {
    return std::find(tlsCurrentQueues.begin(), tlsCurrentQueues.end(), q) != tlsCurrentQueues.end();
}

// Whether this thread is one of the shared pool's workers.
thread_local bool tlsPoolWorker = false;

// The shared pool: a core of workers sized from the hardware that always take the
// highest-priority task first. A worker that waits inside a task (DispatchBlockingScope)
// does not count towards the core, so the pool lends another worker meanwhile, as the
// platform's pool does; the extra workers leave again once there is nothing left to do.
class ThreadPool {
public:
    static ThreadPool& shared() {
        // Never destroyed: workers are still parked on the condition variable at exit.
        static ThreadPool* pool = new ThreadPool();
        return *pool;
    }

    void submit(Task task, DispatchPriority priority) {
        std::lock_guard lock(mutex_);
        queues_[std::size_t(priority)].push_back(std::move(task));
        ++queued_;
        ++outstanding_;
        growIfStarvedLocked();
        work_.notify_one();
    }

    void drain() {
        if (tlsPoolWorker)
            throw std::logic_error("dispatch_drain_pool_for_tests called from a pool task would wait for itself");
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return outstanding_ == 0; });
    }

    bool idle() {
        std::lock_guard lock(mutex_);
        return outstanding_ == 0;
    }

    void enterBlocking() {
        std::lock_guard lock(mutex_);
        ++blocked_;
        growIfStarvedLocked();
    }

    void leaveBlocking() {
        std::lock_guard lock(mutex_);
        --blocked_;
    }

private:
    // Far above any sensible number of simultaneous waits; it only stops a runaway.
    static constexpr std::size_t kMaxWorkers = 256;

    ThreadPool() : core_(std::max<std::size_t>(4, std::thread::hardware_concurrency())) {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < core_; ++i) spawnLocked(false);
    }

    void spawnLocked(bool lent) {
        ++workers_;
        if (lent) ++starting_;
        std::thread([this, lent] { workerLoop(lent); }).detach();
    }

    // More queued tasks than sleeping workers to take them, and fewer working workers than the
    // core because some are waiting: lend one more.
    void growIfStarvedLocked() {
        if (queued_ > sleeping_ + starting_ && workers_ - blocked_ < core_ && workers_ < kMaxWorkers) {
            spawnLocked(true);
        }
    }

    void workerLoop(bool lent) {
        tlsPoolWorker = true;
        std::unique_lock lock(mutex_);
        if (lent) --starting_;
        for (;;) {
            while (queued_ == 0) {
                if (workers_ - blocked_ > core_) {   // a lent worker that is no longer needed
                    --workers_;
                    return;
                }
                ++sleeping_;
                work_.wait(lock);
                --sleeping_;
            }
            Task task;
            for (auto& q : queues_) {
                if (q.empty()) continue;
                task = std::move(q.front());
                q.pop_front();
                break;
            }
            --queued_;
            lock.unlock();
            runGuarded(task, "the shared pool");
            task = nullptr;   // captures die before the task counts as finished
            lock.lock();
            if (--outstanding_ == 0) {
                idle_.notify_all();
                // The main thread may be waiting for the pool to be idle (a test's quiet).
                lock.unlock();
                RunLoop::main().wakeUp();
                lock.lock();
            }
        }
    }

    const std::size_t core_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::array<std::deque<Task>, 4> queues_;   // indexed by DispatchPriority, High first
    std::size_t queued_ = 0;
    std::size_t outstanding_ = 0;              // queued plus running
    std::size_t workers_ = 0;
    std::size_t blocked_ = 0;                  // workers waiting inside a blocking scope
    std::size_t sleeping_ = 0;                 // workers waiting for a task
    std::size_t starting_ = 0;                 // lent workers not yet looking for tasks
};

}  // namespace

DispatchBlockingScope::DispatchBlockingScope() : counted_(tlsPoolWorker) {
    if (counted_) ThreadPool::shared().enterBlocking();
}

DispatchBlockingScope::~DispatchBlockingScope() {
    if (counted_) ThreadPool::shared().leaveBlocking();
}

namespace {

class MainQueue final : public DispatchQueue {
public:
    void async(Task task) override { RunLoop::main().post(std::move(task)); }

    void sync(Task task) override {
        if (!task) return;
        if (RunLoop::isMainThread()) {
            task();
            return;
        }
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::exception_ptr error;
        RunLoop::main().post([&] {
            try {
                task();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(m);
            done = true;
            cv.notify_all();
        });
        DispatchBlockingScope waiting;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done; });
        if (error) std::rethrow_exception(error);
    }

    bool isMain() const override { return true; }
    const std::string& label() const override { return label_; }

private:
    std::string label_ = "com.apple.main-thread";
};

// Global and concurrent queues: every task goes straight to the pool.
class ConcurrentQueue final : public DispatchQueue {
public:
    ConcurrentQueue(std::string label, DispatchPriority priority)
        : label_(std::move(label)), priority_(priority) {}

    void async(Task task) override {
        if (!task) return;
        ThreadPool::shared().submit(
            [this, self = shared_from_this(), task = std::move(task)] {
                CurrentQueueScope scope(this);
                runGuarded(task, label_.c_str());
            },
            priority_);
    }

    // As on the platform, a sync task on a concurrent queue runs on the calling thread.
    void sync(Task task) override {
        if (!task) return;
        CurrentQueueScope scope(this);
        task();
    }

    const std::string& label() const override { return label_; }

private:
    std::string label_;
    DispatchPriority priority_;
};

// One task at a time, in order. A pool job runs one task and hands the queue on to the next
// job, so a long serial queue never holds a worker from other queues for long.
class SerialQueue final : public DispatchQueue {
public:
    SerialQueue(std::string label, DispatchPriority priority)
        : label_(std::move(label)), priority_(priority) {}

    void async(Task task) override {
        if (!task) return;
        std::lock_guard lock(mutex_);
        items_.push_back({std::move(task), nullptr});
        if (!busy_) {
            busy_ = true;
            scheduleLocked();
        }
    }

    // Waits for its turn, then runs the task on the calling thread (as the platform does), so
    // a sync call never needs a free worker.
    void sync(Task task) override {
        if (!task) return;
        if (isCurrent(this))
            throw std::logic_error("dispatch_sync onto serial queue '" + label_ +
                                   "' from a task on that queue would wait for itself");
        Waiter waiter;
        {
            std::lock_guard lock(mutex_);
            if (!busy_) {
                busy_ = true;
                waiter.ready = true;
            } else {
                items_.push_back({nullptr, &waiter});   // busy: the owner hands over to us
            }
        }
        {
            DispatchBlockingScope waiting;
            std::unique_lock lock(waiter.m);
            waiter.cv.wait(lock, [&] { return waiter.ready; });
        }
        struct Release {
            SerialQueue& q;
            ~Release() { q.finishedOne(); }
        } release{*this};
        CurrentQueueScope scope(this);
        task();
    }

    const std::string& label() const override { return label_; }

private:
    struct Waiter {
        std::mutex m;
        std::condition_variable cv;
        bool ready = false;
    };
    struct Item {
        Task task;
        Waiter* waiter;   // a sync() caller waiting for its turn
    };

    void scheduleLocked() {
        ThreadPool::shared().submit(
            [self = std::static_pointer_cast<SerialQueue>(shared_from_this())] { self->runOne(); },
            priority_);
    }

    // A pool job: runs the task at the head of the queue (a sync() caller is never at the
    // head when a job runs: the queue is handed to it directly).
    void runOne() {
        Task task;
        {
            std::lock_guard lock(mutex_);
            task = std::move(items_.front().task);
            items_.pop_front();
        }
        {
            CurrentQueueScope scope(this);
            runGuarded(task, label_.c_str());
        }
        task = nullptr;
        finishedOne();
    }

    // Passes the queue on: to a waiting sync() caller directly (it runs its task on its own
    // thread), or to a pool job for the next async task.
    void finishedOne() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) {
            busy_ = false;
        } else if (Waiter* waiter = items_.front().waiter) {
            items_.pop_front();
            std::lock_guard wl(waiter->m);
            waiter->ready = true;
            waiter->cv.notify_all();
        } else {
            scheduleLocked();
        }
    }

    std::string label_;
    DispatchPriority priority_;
    std::mutex mutex_;
    std::deque<Item> items_;
    bool busy_ = false;   // a task (or a sync caller) owns the queue
};

}  // namespace

void DispatchQueue::after(double seconds, Task task) {
    if (!task) return;
    if (isMain()) {
        RunLoop::main().postAfter(seconds, std::move(task));
        return;
    }
    RunLoop::main().postAfter(seconds, [self = shared_from_this(), task = std::move(task)]() mutable {
        std::static_pointer_cast<DispatchQueue>(self)->async(std::move(task));
    });
}

std::shared_ptr<DispatchQueue> DispatchQueue::serial(const std::string& label) {
    return std::make_shared<SerialQueue>(label, DispatchPriority::Default);
}

std::shared_ptr<DispatchQueue> DispatchQueue::concurrent(const std::string& label) {
    return std::make_shared<ConcurrentQueue>(label, DispatchPriority::Default);
}

std::shared_ptr<DispatchQueue> dispatch_get_main_queue() {
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
    return *queue;
}

std::shared_ptr<DispatchQueue> dispatch_get_global_queue(DispatchPriority priority) {
    static auto* queues = new std::array<std::shared_ptr<DispatchQueue>, 4>{
        std::make_shared<ConcurrentQueue>("com.apple.root.user-initiated-qos", DispatchPriority::High),
        std::make_shared<ConcurrentQueue>("com.apple.root.default-qos", DispatchPriority::Default),
        std::make_shared<ConcurrentQueue>("com.apple.root.utility-qos", DispatchPriority::Low),
        std::make_shared<ConcurrentQueue>("com.apple.root.background-qos", DispatchPriority::Background),
    };
    return (*queues)[std::size_t(priority)];
}

void dispatch_drain_pool_for_tests() { ThreadPool::shared().drain(); }

bool dispatch_pool_is_idle_for_tests() { return ThreadPool::shared().idle(); }

// dispatch_semaphore

bool DispatchSemaphore::signal() {
    std::lock_guard lock(mutex_);
    ++value_;
    if (waiters_ == 0) return false;
    cv_.notify_one();
    return true;
}

bool DispatchSemaphore::wait(double timeoutSeconds) {
    DispatchBlockingScope waiting;
    std::unique_lock lock(mutex_);
    ++waiters_;
    auto available = [&] { return value_ > 0; };
    bool got;
    if (timeoutSeconds < 0 || !std::isfinite(timeoutSeconds)) {
        cv_.wait(lock, available);
        got = true;
    } else {
        got = cv_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), available);
    }
    --waiters_;
    if (got) --value_;
    return got;
}

dispatch_semaphore_t dispatch_semaphore_create(long value) {
    if (value < 0) return nullptr;
    return std::make_shared<DispatchSemaphore>(value);
}

long dispatch_semaphore_signal(const dispatch_semaphore_t& semaphore) {
    if (!semaphore) throw std::invalid_argument("dispatch_semaphore_signal: no semaphore");
    return semaphore->signal() ? 1 : 0;
}

long dispatch_semaphore_wait(const dispatch_semaphore_t& semaphore, double timeoutSeconds) {
    if (!semaphore) throw std::invalid_argument("dispatch_semaphore_wait: no semaphore");
    return semaphore->wait(timeoutSeconds) ? 0 : 1;
}

// NSOperation

namespace {
// The operation queues this thread is running an operation for (innermost last).
thread_local std::vector<const NSOperationQueue::Impl*> tlsOperationQueues;
struct CurrentOperationQueue {
    explicit CurrentOperationQueue(const NSOperationQueue::Impl* q) { tlsOperationQueues.push_back(q); }
    ~CurrentOperationQueue() { tlsOperationQueues.pop_back(); }
    CurrentOperationQueue(const CurrentOperationQueue&) = delete;
    CurrentOperationQueue& operator=(const CurrentOperationQueue&) = delete;
};
}  // namespace

void NSOperation::start() {
    if (started_.exchange(true)) return;   // an operation runs once
    if (!cancelled_) {
        executing_ = true;
        runGuarded([this] { main(); }, "an operation");
        executing_ = false;
    }
    finished_ = true;
    if (completionBlock) runGuarded(completionBlock, "an operation's completion block");
}

// NSOperationQueue

struct NSOperationQueue::Impl : std::enable_shared_from_this<NSOperationQueue::Impl> {
    struct Entry {
        Task task;                                // addOperation(Task)
        std::shared_ptr<NSOperation> operation;   // addOperation(NSOperation)
    };

    std::mutex mutex;
    std::condition_variable finished;
    std::deque<Entry> pending;
    std::vector<std::shared_ptr<NSOperation>> runningOperations;
    long running = 0;
    long maxCount = -1;
    bool suspended = false;
    bool onMain = false;

    // Starts queued operations while the width allows.
    void pumpLocked() {
        while (!suspended && !pending.empty() && (maxCount < 0 || running < maxCount)) {
            Entry entry = std::move(pending.front());
            pending.pop_front();
            ++running;
            if (entry.operation) runningOperations.push_back(entry.operation);
            auto job = [self = shared_from_this(), entry = std::move(entry)]() mutable {
                self->runOperation(std::move(entry));
            };
            if (onMain) RunLoop::main().post(std::move(job));
            else ThreadPool::shared().submit(std::move(job), DispatchPriority::Default);
        }
    }

    void runOperation(Entry entry) {
        {
            CurrentOperationQueue scope(this);
            if (entry.operation) entry.operation->start();
            else runGuarded(entry.task, "an operation queue");
        }
        entry.task = nullptr;
        std::lock_guard lock(mutex);
        if (entry.operation) {
            auto it = std::find(runningOperations.begin(), runningOperations.end(), entry.operation);
            if (it != runningOperations.end()) runningOperations.erase(it);
        }
        --running;
        pumpLocked();
        finished.notify_all();
    }

    bool idleLocked() const { return pending.empty() && running == 0; }
};

std::shared_ptr<NSOperationQueue> NSOperationQueue::create(const std::string& name) {
    auto q = std::make_shared<NSOperationQueue>();
    q->name = name;
    return q;
}

std::shared_ptr<NSOperationQueue> NSOperationQueue::mainQueue() {
    static auto* queue = new std::shared_ptr<NSOperationQueue>([] {
        auto q = std::make_shared<NSOperationQueue>();
        q->name = "NSOperationQueue Main Queue";
        q->impl_->onMain = true;
        q->impl_->maxCount = 1;
        return q;
    }());
    return *queue;
}

NSOperationQueue::NSOperationQueue() : impl_(std::make_shared<Impl>()) {}

// Operations already queued still run after the queue object is gone: each job keeps the
// queue's state alive.
NSOperationQueue::~NSOperationQueue() = default;

void NSOperationQueue::setMaxConcurrentOperationCount(long count) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->onMain) return;   // the main queue runs one operation at a time
    impl_->maxCount = count < 0 ? -1 : count;
    impl_->pumpLocked();
}

long NSOperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->maxCount;
}

void NSOperationQueue::addOperation(Task task) {
    if (!task) return;
    std::lock_guard lock(impl_->mutex);
    impl_->pending.push_back({std::move(task), nullptr});
    impl_->pumpLocked();
}

void NSOperationQueue::addOperation(const std::shared_ptr<NSOperation>& operation) {
    if (!operation || operation->isFinished()) return;
    std::lock_guard lock(impl_->mutex);
    impl_->pending.push_back({nullptr, operation});
    impl_->pumpLocked();
}

void NSOperationQueue::cancelAllOperations() {
    std::deque<Impl::Entry> dropped;
    std::lock_guard lock(impl_->mutex);
    for (auto& op : impl_->runningOperations) op->cancel();
    // Plain tasks that have not started are dropped; operation objects stay queued, cancelled,
    // so they still finish (without main()) and call their completion blocks.
    std::deque<Impl::Entry> kept;
    for (auto& entry : impl_->pending) {
        if (entry.operation) {
            entry.operation->cancel();
            kept.push_back(std::move(entry));
        } else {
            dropped.push_back(std::move(entry));
        }
    }
    impl_->pending.swap(kept);
    impl_->finished.notify_all();
}

void NSOperationQueue::waitUntilAllOperationsAreFinished() {
    if (std::find(tlsOperationQueues.begin(), tlsOperationQueues.end(), impl_.get()) != tlsOperationQueues.end())
        throw std::logic_error("waitUntilAllOperationsAreFinished called from one of the queue's own "
                               "operations would wait for itself");
    if (impl_->onMain && RunLoop::isMainThread()) {
        // The operations run on this very thread: serve the run loop until they are done.
        RunLoop::main().runUntil(
            [impl = impl_] {
                std::lock_guard lock(impl->mutex);
                return impl->idleLocked();
            },
            86400.0 * 365);
        return;
    }
    DispatchBlockingScope waiting;
    std::unique_lock lock(impl_->mutex);
    impl_->finished.wait(lock, [&] { return impl_->idleLocked(); });
}

long NSOperationQueue::operationCount() const {
    std::lock_guard lock(impl_->mutex);
    return long(impl_->pending.size()) + impl_->running;
}

void NSOperationQueue::setSuspended(bool suspended) {
    std::lock_guard lock(impl_->mutex);
    impl_->suspended = suspended;
    impl_->pumpLocked();
}

bool NSOperationQueue::isCurrent() const {
    if (impl_->onMain) return RunLoop::isMainThread();
    return std::find(tlsOperationQueues.begin(), tlsOperationQueues.end(), impl_.get()) !=
           tlsOperationQueues.end();
}

bool NSOperationQueue::isSuspended() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->suspended;
}
