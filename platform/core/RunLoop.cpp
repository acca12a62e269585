#include "platform/core/RunLoop.h"
#include "platform/core/RunLoopActivity.h"

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// Fire dates given as wall dates are converted to uptime through doubles near 1.7e9, which
// carry about a quarter of a microsecond of rounding. Anything due within this much of a
// deadline counts as due, so "fire in 5 s" still fires on advance(5).
constexpr double kDueTolerance = 1e-6;
constexpr double kFramesPerSecond = 60.0;
// runUntil() wakes on every post, but a predicate may watch state another thread changes
// without posting (an atomic flag, a file): look again at this pace while waiting.
constexpr auto kPredicateRecheck = std::chrono::milliseconds(5);

enum class Kind : std::uint8_t { Delayed, Timer, Frame };

// An entry of the time-ordered queue. Entries are never edited in place: cancelling or
// rescheduling leaves the old entry behind, and it is recognised as stale when it surfaces.
struct Scheduled {
    double due;           // clock uptime
    std::uint64_t seq;    // insertion order breaks ties
    Kind kind;
    RunLoopMode mode;
    std::uint64_t id;     // delayed task id, timer generation or frame index
    const NSTimer* timer;
};

bool before(double dueA, std::uint64_t seqA, double dueB, std::uint64_t seqB) {
    return dueA < dueB || (dueA == dueB && seqA < seqB);
}

struct Later {
    bool operator()(const Scheduled& a, const Scheduled& b) const {
        return before(b.due, b.seq, a.due, a.seq);
    }
};

struct Posted {
    double due;
    std::uint64_t seq;
    Task task;
};

struct Delayed {
    Task task;
    const void* owner;
    std::string selector;
};

// A scheduled timer. The generation is the run loop's own copy, taken on the timer's thread
// when it is queued, so telling stale entries apart never reads the timer from another thread.
struct TimerSlot {
    std::shared_ptr<NSTimer> timer;
    std::uint64_t generation = 0;
};

struct LinkEntry {
    std::shared_ptr<CADisplayLink> link;
    RunLoopMode mode;
};

bool modeActive(RunLoopMode mode, bool tracking) {
    switch (mode) {
    case RunLoopMode::Common: return true;
    case RunLoopMode::Default: return !tracking;
    case RunLoopMode::Tracking: return tracking;
    }
    return true;
}

// One unit of work taken off the queues under the lock and run outside it, so tasks may
// post, cancel and schedule freely (and user objects are never destroyed under the lock).
struct Work {
    enum class What { None, Task, Timer, Frame } what = What::None;
    double due = 0;
    Task task;
    std::shared_ptr<NSTimer> timer;
    std::uint64_t frame = 0;
};

using SteadyTime = std::chrono::steady_clock::time_point;

SteadyTime realDeadline(double seconds) {
    // Bounded, so that "wait for ever" never overflows the time point arithmetic.
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, 86400.0 * 365);
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(seconds));
}

}  // namespace

namespace {
std::atomic<std::uint64_t> executedWork{0};
}  // namespace

std::uint64_t RunLoopActivity::executedCount() { return executedWork.load(std::memory_order_relaxed); }

struct RunLoop::Impl {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::uint64_t seq = 0;
    std::uint64_t nextId = 1;
    std::uint64_t changes = 0;   // bumps whenever work arrives, so waiters notice it
    bool tracking = false;
    bool stopRequested = false;

    std::deque<Posted> posted;
    std::vector<Scheduled> scheduled;   // a heap ordered by Later: earliest at the front
    std::vector<Scheduled> parked;   // fell due while their mode was not running
    std::unordered_map<TaskId, Delayed> delayed;
    std::unordered_map<const NSTimer*, TimerSlot> timers;
    std::vector<LinkEntry> links;
    bool displaySuspended = false;   // no frames while the application is in the background
    std::uint64_t frameIndex = 0;    // the frame entry in the queue; 0 when none is

    void notifyLocked() {
        ++changes;
        wake.notify_all();
    }

    bool isStale(const Scheduled& s) const {
        switch (s.kind) {
        case Kind::Delayed: return delayed.find(s.id) == delayed.end();
        case Kind::Timer: {
            auto it = timers.find(s.timer);
            return it == timers.end() || it->second.generation != s.id;
        }
        case Kind::Frame: return links.empty() || s.id != frameIndex;
        }
        return true;
    }

    void pushLocked(const Scheduled& entry) {
        scheduled.push_back(entry);
        std::push_heap(scheduled.begin(), scheduled.end(), Later());
        compactIfBloatedLocked();
    }

    void popLocked() {
        std::pop_heap(scheduled.begin(), scheduled.end(), Later());
        scheduled.pop_back();
    }

    // Cancelled and rescheduled entries stay in the heap until they surface. Code that keeps
    // moving a long delay (a keep-alive pushed back on every event) would pile them up, so
    // the heap is rebuilt from its live entries once they are a small part of it.
    void compactIfBloatedLocked() {
        const std::size_t live = delayed.size() + timers.size() + 1;
        if (scheduled.size() < 1024 || scheduled.size() < 4 * live) return;
        std::erase_if(scheduled, [&](const Scheduled& s) {
            if (!isStale(s)) return false;
            if (s.kind == Kind::Frame && s.id == frameIndex) frameIndex = 0;
            return true;
        });
        std::make_heap(scheduled.begin(), scheduled.end(), Later());
    }

    // Queues the timer's next firing; earlier entries for it become stale.
    void pushTimerLocked(const std::shared_ptr<NSTimer>& timer) {
        auto it = timers.find(timer.get());
        if (it == timers.end()) return;   // invalidated meanwhile
        it->second.generation = timer->generation();
        double due = timer->dueUptime();
        if (!std::isfinite(due)) return;   // paused with a distant fire date
        pushLocked({due, seq++, Kind::Timer, timer->mode(), timer->generation(), timer.get()});
        notifyLocked();
    }

    void pushFrameLocked(std::uint64_t index) {
        frameIndex = index;
        pushLocked({double(index) / kFramesPerSecond, seq++, Kind::Frame, RunLoopMode::Common, index,
                    nullptr});
        notifyLocked();
    }

    static std::uint64_t frameAfter(double uptime) {
        return std::uint64_t(std::floor(uptime * kFramesPerSecond)) + 1;
    }

    // Takes the earliest piece of work due at or before `limit`, in (due, insertion) order.
    bool takeNextLocked(double limit, Work& out) {
        while (!scheduled.empty()) {
            const Scheduled& top = scheduled.front();
            if (isStale(top)) {
                if (top.kind == Kind::Frame && top.id == frameIndex) frameIndex = 0;
                popLocked();
                continue;
            }
            if (top.due > limit) break;
            if (!modeActive(top.mode, tracking)) {
                parked.push_back(top);
                popLocked();
                continue;
            }
            break;
        }
        bool haveTimed = !scheduled.empty() && scheduled.front().due <= limit;
        bool havePosted = !posted.empty() && posted.front().due <= limit;
        if (!haveTimed && !havePosted) return false;

        if (havePosted &&
            (!haveTimed || before(posted.front().due, posted.front().seq, scheduled.front().due,
                                  scheduled.front().seq))) {
            out.what = Work::What::Task;
            out.due = posted.front().due;
            out.task = std::move(posted.front().task);
            posted.pop_front();
            return true;
        }
        Scheduled s = scheduled.front();
        popLocked();
        out.due = s.due;
        switch (s.kind) {
        case Kind::Delayed: {
            auto it = delayed.find(s.id);
            out.what = Work::What::Task;
            out.task = std::move(it->second.task);
            delayed.erase(it);
            return true;
        }
        case Kind::Timer:
            out.what = Work::What::Timer;
            out.timer = timers.at(s.timer).timer;
            return true;
        case Kind::Frame:
            out.what = Work::What::Frame;
            out.frame = s.id;
            return true;
        }
        return false;
    }

    // The earliest time anything in the queues falls due (stale entries included: waking
    // early for one is harmless).
    double earliestDueLocked() const {
        double due = INFINITY;
        if (!posted.empty()) due = posted.front().due;
        if (!scheduled.empty()) due = std::min(due, scheduled.front().due);
        return due;
    }

    // Waits until work arrives, stop() is called or `deadline` passes; on the system clock
    // also until the earliest entry falls due. Virtual time moves only through advance().
    void waitLocked(std::unique_lock<std::mutex>& lock, SteadyTime deadline) {
        std::uint64_t seen = changes;
        SteadyTime until = deadline;
        if (!Clock::isVirtual()) {
            double next = earliestDueLocked();
            if (std::isfinite(next)) until = std::min(until, realDeadline(next - Clock::uptime()));
        }
        wake.wait_until(lock, until, [&] { return changes != seen || stopRequested; });
    }

    void execute(Work& w) {
        if (w.what != Work::What::None) executedWork.fetch_add(1, std::memory_order_relaxed);
        switch (w.what) {
        case Work::What::None: return;
        case Work::What::Task:
            if (w.task) w.task();
            return;
        case Work::What::Timer: {
            const auto& timer = w.timer;
            if (!timer->isValid()) return;
            if (timer->repeats()) {
                // Rescheduled before the block runs, so a block that moves its own fire date
                // or invalidates itself has the last word.
                timer->scheduleNextAfter(Clock::uptime());
                std::lock_guard lock(mutex);
                pushTimerLocked(timer);
            } else {
                std::lock_guard lock(mutex);
                timers.erase(timer.get());   // `w.timer` keeps it alive through the firing
            }
            timer->fireScheduled();
            return;
        }
        case Work::What::Frame: runFrame(w); return;
        }
    }

    void runFrame(const Work& w) {
        std::vector<LinkEntry> snapshot;
        bool trackingNow;
        {
            std::lock_guard lock(mutex);
            if (displaySuspended) {
                if (frameIndex == w.frame) frameIndex = 0;
                return;
            }
            snapshot = links;
            trackingNow = tracking;
        }
        for (auto& entry : snapshot) {
            if (entry.link->isValid() && modeActive(entry.mode, trackingNow)) entry.link->tick(w.due);
        }
        std::vector<LinkEntry> dead;
        {
            std::lock_guard lock(mutex);
            auto keep = std::stable_partition(links.begin(), links.end(),
                                              [](const LinkEntry& e) { return e.link->isValid(); });
            std::move(keep, links.end(), std::back_inserter(dead));
            links.erase(keep, links.end());
            if (frameIndex == w.frame) {   // not rescheduled by a reset() inside a tick
                if (links.empty()) frameIndex = 0;
                else pushFrameLocked(std::max(w.frame + 1, frameAfter(Clock::uptime())));
            }
        }
    }

    template <class Pred> void cancelWhere(Pred pred) {
        std::vector<Task> dead;   // released after the lock
        std::lock_guard lock(mutex);
        for (auto it = delayed.begin(); it != delayed.end();) {
            if (pred(it->second)) {
                dead.push_back(std::move(it->second.task));
                it = delayed.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool runOneDue() {
        Work w;
        {
            std::lock_guard lock(mutex);
            if (!takeNextLocked(Clock::uptime() + kDueTolerance, w)) return false;
        }
        execute(w);
        return true;
    }
};

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    // Never destroyed: worker threads may still post while the process exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

bool RunLoop::isMainThread() {
    return ::gettid() == ::getpid();
}

void RunLoop::post(Task task) {
    if (!task) return;
    std::lock_guard lock(impl_->mutex);
    impl_->posted.push_back({Clock::uptime(), impl_->seq++, std::move(task)});
    impl_->notifyLocked();
}

RunLoop::TaskId RunLoop::postAfter(double delay, Task task, const void* owner, RunLoopMode mode) {
    return performAfter(delay, owner, std::string(), std::move(task), mode);
}

RunLoop::TaskId RunLoop::performAfter(double delay, const void* owner, const std::string& selector,
                                      Task task, RunLoopMode mode) {
    if (!task) return 0;
    if (!(delay > 0)) delay = 0;   // negative and NaN delays mean "as soon as possible"
    std::lock_guard lock(impl_->mutex);
    TaskId id = impl_->nextId++;
    impl_->delayed.emplace(id, Delayed{std::move(task), owner, selector});
    impl_->pushLocked({Clock::uptime() + delay, impl_->seq++, Kind::Delayed, mode, id, nullptr});
    impl_->notifyLocked();
    return id;
}

void RunLoop::cancel(TaskId id) {
    Task dead;
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->delayed.find(id);
    if (it == impl_->delayed.end()) return;
    dead = std::move(it->second.task);
    impl_->delayed.erase(it);
    // `dead` is released after the lock (declared before the guard).
}

void RunLoop::cancelAll(const void* owner) {
    if (!owner) return;   // unowned tasks (dispatch_after) are not anyone's to cancel
    impl_->cancelWhere([owner](const Delayed& d) { return d.owner == owner; });
}

void RunLoop::cancelAll(const void* owner, const std::string& selector) {
    if (!owner) return;
    impl_->cancelWhere([owner, &selector](const Delayed& d) { return d.owner == owner && d.selector == selector; });
}

void RunLoop::addTimer(const std::shared_ptr<NSTimer>& timer, RunLoopMode mode) {
    if (!timer || !timer->isValid()) return;
    timer->attach(mode);
    std::lock_guard lock(impl_->mutex);
    impl_->timers[timer.get()].timer = timer;
    impl_->pushTimerLocked(timer);
}

void RunLoop::removeTimer(const NSTimer* timer) {
    std::shared_ptr<NSTimer> dead;
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->timers.find(timer);
    if (it == impl_->timers.end()) return;
    dead = std::move(it->second.timer);
    impl_->timers.erase(it);
}

void RunLoop::addDisplayLink(const std::shared_ptr<CADisplayLink>& link, RunLoopMode mode) {
    if (!link || !link->isValid()) return;
    std::lock_guard lock(impl_->mutex);
    auto& links = impl_->links;
    auto it = std::find_if(links.begin(), links.end(), [&](const LinkEntry& e) { return e.link == link; });
    if (it != links.end()) it->mode = mode;
    else links.push_back({link, mode});
    if (impl_->frameIndex == 0 && !impl_->displaySuspended) impl_->pushFrameLocked(Impl::frameAfter(Clock::uptime()));
}

void RunLoop::setDisplaySuspended(bool suspended) {
    std::lock_guard lock(impl_->mutex);
    impl_->displaySuspended = suspended;
    if (!suspended && impl_->frameIndex == 0 && !impl_->links.empty())
        impl_->pushFrameLocked(Impl::frameAfter(Clock::uptime()));
}

void RunLoop::removeDisplayLink(const CADisplayLink* link) {
    std::shared_ptr<CADisplayLink> dead;
    std::lock_guard lock(impl_->mutex);
    auto& links = impl_->links;
    auto it = std::find_if(links.begin(), links.end(), [&](const LinkEntry& e) { return e.link.get() == link; });
    if (it == links.end()) return;
    dead = std::move(it->link);
    links.erase(it);
}

RunLoopMode RunLoop::currentMode() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->tracking ? RunLoopMode::Tracking : RunLoopMode::Default;
}

void RunLoop::setTracking(bool tracking) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->tracking == tracking) return;
    impl_->tracking = tracking;
    // Entries that fell due in the other mode go back in line; the overdue ones run on the
    // next pass, once, as the platform does when a scroll ends.
    for (const auto& s : impl_->parked) impl_->pushLocked(s);
    impl_->parked.clear();
    impl_->notifyLocked();
}

void RunLoop::run() {
    for (;;) {
        Work w;
        {
            std::unique_lock lock(impl_->mutex);
            if (impl_->stopRequested) {
                impl_->stopRequested = false;
                return;
            }
            if (!impl_->takeNextLocked(Clock::uptime() + kDueTolerance, w)) {
                impl_->waitLocked(lock, realDeadline(86400));
                continue;
            }
        }
        impl_->execute(w);
    }
}

void RunLoop::wakeUp() {
    std::lock_guard lock(impl_->mutex);
    impl_->notifyLocked();
}

void RunLoop::stop() {
    std::lock_guard lock(impl_->mutex);
    impl_->stopRequested = true;
    impl_->wake.notify_all();
}

bool RunLoop::runOnce(double maxWait) {
    bool ran = false;
    while (impl_->runOneDue()) ran = true;
    if (ran || !(maxWait > 0)) return ran;
    {
        std::unique_lock lock(impl_->mutex);
        impl_->waitLocked(lock, realDeadline(maxWait));
    }
    while (impl_->runOneDue()) ran = true;
    return ran;
}

void RunLoop::advance(double seconds) {
    if (!Clock::isVirtual())
        throw std::logic_error("RunLoop::advance needs the virtual clock (Clock::useVirtual)");
    // An endless span would run repeating timers for ever; a negative one means a wrong sum.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("RunLoop::advance: seconds must be finite and not negative, got " +
                                    std::to_string(seconds));
    const double target = Clock::uptime() + seconds;
    for (;;) {
        Work w;
        {
            std::lock_guard lock(impl_->mutex);
            if (!impl_->takeNextLocked(target + kDueTolerance, w)) break;
        }
        Clock::moveVirtualTo(w.due);
        impl_->execute(w);
    }
    Clock::moveVirtualTo(target);
}

void RunLoop::runUntilIdle() {
    while (impl_->runOneDue()) {
    }
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double realTimeout) {
    auto check = [&] { return predicate && predicate(); };
    const SteadyTime deadline = realDeadline(realTimeout);
    for (;;) {
        if (check()) return true;
        Work w;
        {
            std::unique_lock lock(impl_->mutex);
            if (!impl_->takeNextLocked(Clock::uptime() + kDueTolerance, w)) {
                auto now = std::chrono::steady_clock::now();
                if (now >= deadline) break;
                impl_->waitLocked(lock, std::min(deadline, now + kPredicateRecheck));
                continue;
            }
        }
        impl_->execute(w);
    }
    return check();
}

std::size_t RunLoop::pendingCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->posted.size() + impl_->delayed.size() + impl_->timers.size() + impl_->links.size();
}

void RunLoop::reset() {
    std::deque<Posted> posted;
    std::unordered_map<TaskId, Delayed> delayed;
    std::unordered_map<const NSTimer*, TimerSlot> timers;
    std::vector<LinkEntry> links;
    {
        std::lock_guard lock(impl_->mutex);
        posted.swap(impl_->posted);
        delayed.swap(impl_->delayed);
        timers.swap(impl_->timers);
        links.swap(impl_->links);
        impl_->scheduled.clear();
        impl_->parked.clear();
        impl_->frameIndex = 0;
        impl_->displaySuspended = false;
        impl_->tracking = false;
        impl_->stopRequested = false;
        impl_->notifyLocked();
    }
    // Outside the lock: invalidating releases blocks whose captures may call back in.
    for (auto& [ptr, slot] : timers) slot.timer->invalidate();
    for (auto& entry : links) entry.link->invalidate();
}
