#pragma once
// NSTimer and CADisplayLink on the main run loop. Like the views they drive, they belong to
// the main thread: create, move, fire and invalidate them there.
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Types.h"

#include <functional>

class NSTimer : public Object {
public:
    using Block = std::function<void(NSTimer&)>;

    // Creates a timer and schedules it on the main run loop in the given mode. The run loop
    // keeps the timer alive until it is invalidated (or, for a one-shot timer, has fired).
    static std::shared_ptr<NSTimer> scheduledTimer(double interval, bool repeats, Block block,
                                                   RunLoopMode mode = RunLoopMode::Default);
    // Creates a timer that is not scheduled yet (RunLoop::main().addTimer(...)).
    static std::shared_ptr<NSTimer> timer(double interval, bool repeats, Block block);

    NSTimer(double interval, bool repeats, Block block);

    void fire();          // runs the block now; a one-shot timer is then invalidated
    void invalidate();
    bool isValid() const;

    Date fireDate() const;
    // Moves the next firing. A distant date (NSDate.distantFuture) pauses the timer, a date
    // of now resumes it.
    void setFireDate(Date date);
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }

    // NSDate.distantFuture / distantPast
    static Date distantFuture();
    static Date distantPast();

    // Used by the run loop.
    void setScheduled(RunLoopMode mode, Date fireDate);   // attaches and moves the fire date
    void attach(RunLoopMode mode);                         // attaches, keeping the fire date
    RunLoopMode mode() const { return mode_; }
    std::uint64_t generation() const { return generation_; }
    bool isScheduled() const { return scheduled_; }
    // The next firing as clock uptime; infinity while paused with a distant fire date.
    double dueUptime() const { return due_; }
    // A repeating timer moves on from its scheduled time (no drift); fires missed while the
    // run loop was busy or in another mode collapse into the one that is running now.
    void scheduleNextAfter(double uptimeNow);
    // Runs the block for a firing by the run loop; a one-shot timer is invalidated after it.
    void fireScheduled();

private:
    void runBlock();
    void setDue(double dueUptime, Date fireDate);

    double interval_;
    bool repeats_;
    Block block_;
    bool valid_ = true;
    Date fireDate_ = 0;
    double due_ = 0;                // fireDate_ on the uptime scale, so virtual time stays exact
    RunLoopMode mode_ = RunLoopMode::Default;
    std::uint64_t generation_ = 0;  // bumps on every reschedule, so stale queue entries are skipped
    bool scheduled_ = false;
    bool firing_ = false;           // the block is running: invalidate() must not destroy it
};

// Fires in step with the screen's refresh (60 Hz), every `frameInterval` frames.
class CADisplayLink : public Object {
public:
    using Block = std::function<void(CADisplayLink&)>;
    static std::shared_ptr<CADisplayLink> create(Block block);
    explicit CADisplayLink(Block block);

    void addToRunLoop(RunLoopMode mode = RunLoopMode::Common);   // again: moves it to `mode`
    void removeFromRunLoop();   // stops its frames without invalidating it
    void invalidate();
    bool isValid() const { return valid_; }

    bool paused = false;
    long frameInterval = 1;
    double timestamp() const { return timestamp_; }  // uptime of the last frame
    double duration() const { return 1.0 / 60.0; }

    // Used by the run loop: called each frame.
    void tick(double uptime);

private:
    Block block_;
    bool valid_ = true;
    bool firing_ = false;
    long frameCount_ = 0;
    double timestamp_ = 0;
};
