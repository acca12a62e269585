#pragma once
// A repeating timer source on a dispatch queue (dispatch_source_create with the timer type):
// set its start, interval (fractions of a second allowed) and leeway, its event and cancel
// handlers, resume it, and cancel it. It is timed by the main run loop's timers on the clock;
// the handlers run on its queue. A start of 0 fires the first event at once.
#include "platform/core/Object.h"

#include <functional>
#include <memory>

class DispatchQueue;
class NSTimer;

class DispatchSourceTimer : public Object {
public:
    using Handler = std::function<void()>;
    static std::shared_ptr<DispatchSourceTimer> create(std::shared_ptr<DispatchQueue> queue);
    explicit DispatchSourceTimer(std::shared_ptr<DispatchQueue> queue);
    ~DispatchSourceTimer() override;

    // dispatch_source_set_timer: seconds from resume to the first event, then every interval.
    void setTimer(double start, double interval, double leeway);
    void setEventHandler(Handler handler) { event_ = std::move(handler); }
    void setCancelHandler(Handler handler) { cancel_ = std::move(handler); }
    void resume();
    // No event runs after this; the cancel handler is sent to the queue once.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    double interval() const { return interval_; }
    double leeway() const { return leeway_; }

private:
    void fire();
    std::shared_ptr<DispatchQueue> queue_;
    std::shared_ptr<NSTimer> first_, repeating_;
    Handler event_, cancel_;
    double start_ = 0, interval_ = 1, leeway_ = 0;
    bool resumed_ = false, cancelled_ = false;
};
