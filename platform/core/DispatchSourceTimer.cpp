#include "platform/core/DispatchSourceTimer.h"

#include "platform/core/Dispatch.h"
#include "platform/core/NSTimer.h"

std::shared_ptr<DispatchSourceTimer> DispatchSourceTimer::create(std::shared_ptr<DispatchQueue> queue) {
    return std::make_shared<DispatchSourceTimer>(std::move(queue));
}

DispatchSourceTimer::DispatchSourceTimer(std::shared_ptr<DispatchQueue> queue) : queue_(std::move(queue)) {}

DispatchSourceTimer::~DispatchSourceTimer() {
    if (first_) first_->invalidate();
    if (repeating_) repeating_->invalidate();
}

void DispatchSourceTimer::setTimer(double start, double interval, double leeway) {
    start_ = start < 0 ? 0 : start;
    interval_ = interval > 0 ? interval : 1e-3;
    leeway_ = leeway;
}

void DispatchSourceTimer::fire() {
    if (cancelled_ || !event_) return;
    if (queue_ && !queue_->isMain()) {
        queue_->async(guarded(this, [](DispatchSourceTimer& s) {
            if (!s.cancelled_ && s.event_) s.event_();
        }));
        return;
    }
    auto keep = event_;   // the handler may cancel the source and drop itself
    keep();
}

void DispatchSourceTimer::resume() {
    if (resumed_ || cancelled_) return;
    resumed_ = true;
    auto startRepeating = guarded(this, [](DispatchSourceTimer& s) {
        if (s.cancelled_) return;
        s.repeating_ = NSTimer::scheduledTimer(s.interval_, true, guarded(&s, [](DispatchSourceTimer& t, NSTimer&) { t.fire(); }));
    });
    if (start_ == 0) {
        fire();
        startRepeating();
        return;
    }
    first_ = NSTimer::scheduledTimer(start_, false, guarded(this, [startRepeating](DispatchSourceTimer& s, NSTimer&) {
        s.fire();
        startRepeating();
    }));
}

void DispatchSourceTimer::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    if (first_) first_->invalidate();
    if (repeating_) repeating_->invalidate();
    if (!cancel_) return;
    auto handler = std::move(cancel_);
    cancel_ = nullptr;
    auto queue = queue_ ? queue_ : dispatch_get_main_queue();
    queue->async(std::move(handler));
}
