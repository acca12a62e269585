#pragma once
// The one-second clocks of the call screen's panel: a count-up of the talk time, a countdown
// of a lesson's time left, the seconds left to answer after a prefix text, a count-up that
// continues another view's clock, and two silent modes. A clock shows its text on a label or
// a button; it calls its threshold callback and tells its owner about its ends.
//
// A running clock keeps itself alive until it is stopped; an owner must stop the clocks it
// starts. Main thread only.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "src/CommonLib/api/SecondsCounter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIView;
class NSTimer;
class MtcSessTimer;

class MtcSessTimerDelegate {
public:
    virtual ~MtcSessTimerDelegate() = default;
    virtual void callEnded() = 0;
    // A countdown that has reached its end, on every tick until stopped.
    virtual void mtcSessTimeCourseEnd(MtcSessTimer&) {}
    virtual bool respondsToCourseEnd() const { return false; }
    // A waiting countdown that has run out, on every tick until stopped.
    virtual void callTimeOutEnd() {}
    virtual bool respondsToCallTimeOutEnd() const { return false; }
};

class MtcSessTimer : public Object {
public:
    using WarnBlock = std::function<void(std::int64_t seconds)>;

    static std::shared_ptr<MtcSessTimer> start(const std::shared_ptr<UIView>& view);
    static std::shared_ptr<MtcSessTimer> start(const std::shared_ptr<UIView>& view, std::uint64_t restTime);
    static std::shared_ptr<MtcSessTimer> startWithTime(const std::shared_ptr<UIView>& view, int mintues, int seconds,
                                                       std::optional<Date> date);
    static std::shared_ptr<MtcSessTimer> startWithTitle(const std::shared_ptr<UIView>& view, int waitingTime,
                                                        std::uint64_t type);
    static std::shared_ptr<MtcSessTimer> startwithWaitingTime(int waitingTime, std::int64_t type);
    static std::shared_ptr<MtcSessTimer> startwithTimer();
    static void stop(const std::shared_ptr<MtcSessTimer>& timer);

    void startCountUp(const std::shared_ptr<UIView>& view);
    void startCountDown(const std::shared_ptr<UIView>& view, std::uint64_t restTime);
    void startContinuing(const std::shared_ptr<UIView>& view, int mintues, int seconds, std::optional<Date> date);
    void startWaiting(const std::shared_ptr<UIView>& view, int waitingTime, std::uint64_t type);
    void startWithWaitingTime(int waitingTime, std::int64_t type);
    void startTimer();
    void stop();
    void pauseTimer() { pause = true; }
    void resume();
    void setWarnSec(std::uint64_t seconds, WarnBlock block);
    void resetAllTalkTimeSec(std::uint64_t seconds) { limitSeconds = seconds; }
    std::int64_t allSessTimeSec() const { return std::int64_t(mintues) * 60 + seconds; }
    void setText(const std::string& text);
    // The view's current text: a button's normal title, a label's text, else "".
    std::string title() const;
    bool isRunning() const;

    int mintues = 0;
    int seconds = 0;
    bool pause = false;
    std::string titleText;
    std::uint64_t limitSeconds = 0;
    WarnBlock warnBackBlock;
    std::optional<Date> date;
    std::int64_t type = 0;
    std::weak_ptr<MtcSessTimerDelegate> delegate;

private:
    enum class Mode { CountUp, CountDown, Waiting, SilentWaiting, SilentCountUp };
    void schedule(Mode mode);
    void tick();
    // One tick of each mode.
    void fired();
    void countDown();
    void firedSelf();
    void hideMessage();
    void doWork();
    void showClock(const char* format);
    std::string waitingPrefix() const;
    std::weak_ptr<UIView> textView_;
    std::shared_ptr<NSTimer> timer_;
    Mode mode_ = Mode::CountUp;
    // A countdown's seconds at its start and the start instant, for a resume.
    int countDownFrom_ = 0;
    std::optional<Date> countDownSince_;
    SecondsCounter ticks_;
};
