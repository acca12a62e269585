#include "platform/core/NSTimer.h"

#include "platform/core/Clock.h"

#include <cmath>
#include <utility>

namespace {

// The platform never lets a timer's interval reach zero; a repeating zero-interval timer
// would otherwise keep the run loop from ever becoming idle.
constexpr double kMinimumInterval = 0.0001;

double dueForDate(Date date) {
    if (std::isnan(date) || date >= NSTimer::distantFuture()) return INFINITY;
    return Clock::uptime() + (date - Clock::now());
}

}  // namespace

std::shared_ptr<NSTimer> NSTimer::scheduledTimer(double interval, bool repeats, Block block,
                                                 RunLoopMode mode) {
    auto timer = std::make_shared<NSTimer>(interval, repeats, std::move(block));
    RunLoop::main().addTimer(timer, mode);
    return timer;
}

std::shared_ptr<NSTimer> NSTimer::timer(double interval, bool repeats, Block block) {
    return std::make_shared<NSTimer>(interval, repeats, std::move(block));
}

NSTimer::NSTimer(double interval, bool repeats, Block block)
    : interval_(interval > kMinimumInterval ? interval : kMinimumInterval),
      repeats_(repeats),
      block_(std::move(block)) {
    setDue(Clock::uptime() + interval_, Clock::now() + interval_);
}

Date NSTimer::distantFuture() { return 64092211200.0; }     // 4001-01-01 00:00:00 UTC
Date NSTimer::distantPast() { return -62135769600.0; }      // 0001-01-01 00:00:00 UTC

void NSTimer::setDue(double dueUptime, Date fireDate) {
    due_ = dueUptime;
    fireDate_ = fireDate;
    ++generation_;
}

Date NSTimer::fireDate() const { return fireDate_; }

void NSTimer::setFireDate(Date date) {
    if (!valid_) return;
    setDue(dueForDate(date), date);
    if (!scheduled_) return;
    if (auto self = std::static_pointer_cast<NSTimer>(weak_from_this().lock()))
        RunLoop::main().addTimer(self, mode_);
}

void NSTimer::setScheduled(RunLoopMode mode, Date fireDate) {
    mode_ = mode;
    scheduled_ = true;
    setDue(dueForDate(fireDate), fireDate);
}

void NSTimer::attach(RunLoopMode mode) {
    mode_ = mode;
    scheduled_ = true;
    ++generation_;
}

void NSTimer::scheduleNextAfter(double uptimeNow) {
    if (!std::isfinite(due_)) return;
    double next = due_ + interval_;
    if (next <= uptimeNow) next = due_ + interval_ * (std::floor((uptimeNow - due_) / interval_) + 1);
    setDue(next, fireDate_ + (next - due_));
}

bool NSTimer::isValid() const { return valid_; }

void NSTimer::runBlock() {
    if (!valid_ || !block_) return;
    // The block may drop the last outside reference to this timer.
    auto self = weak_from_this().lock();
    struct Firing {
        bool& flag;
        explicit Firing(bool& f) : flag(f) { flag = true; }
        ~Firing() { flag = false; }
    };
    {
        Firing firing(firing_);
        block_(*this);
    }
    if (!valid_) Block dead = std::exchange(block_, nullptr);
}

void NSTimer::fireScheduled() { fire(); }

void NSTimer::fire() {
    // A one-shot timer is spent once its block has run, even when the block threw.
    struct Spent {
        NSTimer& timer;
        ~Spent() {
            if (!timer.repeats_) timer.invalidate();
        }
    } spent{*this};
    runBlock();
}

void NSTimer::invalidate() {
    if (!valid_) return;
    auto self = weak_from_this().lock();
    valid_ = false;
    if (scheduled_) {
        scheduled_ = false;
        RunLoop::main().removeTimer(this);
    }
    // Invalidating releases what the block captured (so owner <-> timer cycles break), but
    // not while the block itself is running.
    if (!firing_) Block dead = std::exchange(block_, nullptr);
}

// CADisplayLink

std::shared_ptr<CADisplayLink> CADisplayLink::create(Block block) {
    return std::make_shared<CADisplayLink>(std::move(block));
}

CADisplayLink::CADisplayLink(Block block) : block_(std::move(block)) {}

void CADisplayLink::addToRunLoop(RunLoopMode mode) {
    if (auto self = std::static_pointer_cast<CADisplayLink>(weak_from_this().lock()))
        RunLoop::main().addDisplayLink(self, mode);
}

void CADisplayLink::removeFromRunLoop() { RunLoop::main().removeDisplayLink(this); }

void CADisplayLink::invalidate() {
    if (!valid_) return;
    auto self = weak_from_this().lock();
    valid_ = false;
    RunLoop::main().removeDisplayLink(this);
    if (!firing_) Block dead = std::exchange(block_, nullptr);
}

void CADisplayLink::tick(double uptime) {
    if (!valid_ || paused || !block_) return;
    ++frameCount_;
    long every = frameInterval > 1 ? frameInterval : 1;
    if (frameCount_ % every != 0) return;
    timestamp_ = uptime;
    auto self = weak_from_this().lock();
    firing_ = true;
    try {
        block_(*this);
    } catch (...) {
        firing_ = false;
        throw;
    }
    firing_ = false;
    if (!valid_) Block dead = std::exchange(block_, nullptr);
}
