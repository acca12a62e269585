#include "src/CommonLib/QMUserVideoTalkSDK/MtcSessTimer.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/utils/QMStringsTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string twoNumbers(const char* format, int a, int b) {
    char out[32];
    std::snprintf(out, sizeof out, format, a, b);
    return out;
}

}  // namespace

std::shared_ptr<MtcSessTimer> MtcSessTimer::start(const std::shared_ptr<UIView>& view) {
    auto t = std::make_shared<MtcSessTimer>();
    t->startCountUp(view);
    return t;
}

std::shared_ptr<MtcSessTimer> MtcSessTimer::start(const std::shared_ptr<UIView>& view, std::uint64_t restTime) {
    auto t = std::make_shared<MtcSessTimer>();
    t->startCountDown(view, restTime);
    return t;
}

std::shared_ptr<MtcSessTimer> MtcSessTimer::startWithTime(const std::shared_ptr<UIView>& view, int m, int s,
                                                          std::optional<Date> d) {
    auto t = std::make_shared<MtcSessTimer>();
    t->startContinuing(view, m, s, d);
    return t;
}

std::shared_ptr<MtcSessTimer> MtcSessTimer::startWithTitle(const std::shared_ptr<UIView>& view, int waitingTime,
                                                           std::uint64_t callType) {
    auto t = std::make_shared<MtcSessTimer>();
    t->startWaiting(view, waitingTime, callType);
    return t;
}

std::shared_ptr<MtcSessTimer> MtcSessTimer::startwithWaitingTime(int waitingTime, std::int64_t callType) {
    auto t = std::make_shared<MtcSessTimer>();
    t->startWithWaitingTime(waitingTime, callType);
    return t;
}

std::shared_ptr<MtcSessTimer> MtcSessTimer::startwithTimer() {
    auto t = std::make_shared<MtcSessTimer>();
    t->startTimer();
    return t;
}

void MtcSessTimer::stop(const std::shared_ptr<MtcSessTimer>& timer) {
    if (timer) timer->stop();
}

void MtcSessTimer::schedule(Mode mode) {
    mode_ = mode;
    // The clock holds itself through its platform timer until it is stopped, and ticks in
    // every run-loop mode so scrolling and dragging do not hold it up.
    auto me = self<MtcSessTimer>();
    timer_ = NSTimer::scheduledTimer(1.0, true, [me](NSTimer&) { me->tick(); }, RunLoopMode::Common);
}

void MtcSessTimer::startCountUp(const std::shared_ptr<UIView>& view) {
    textView_ = view;
    date = Clock::now();
    mintues = seconds = 0;
    ticks_.start(Clock::uptime());
    setText("00:00");
    schedule(Mode::CountUp);
}

void MtcSessTimer::startCountDown(const std::shared_ptr<UIView>& view, std::uint64_t restTime) {
    textView_ = view;
    const auto rest = static_cast<std::int32_t>(restTime);
    mintues = rest / 60;
    seconds = rest % 60;
    countDownFrom_ = rest;
    countDownSince_ = Clock::now();
    ticks_.start(Clock::uptime());
    showClock("%.2d:%.2d");
    schedule(Mode::CountDown);
}

void MtcSessTimer::startContinuing(const std::shared_ptr<UIView>& view, int m, int s, std::optional<Date> d) {
    textView_ = view;
    date = d;
    mintues = m;
    seconds = s;
    ticks_.start(Clock::uptime(), allSessTimeSec());
    titleText = title();
    showClock("%02d:%02d");
    schedule(Mode::CountUp);
}

void MtcSessTimer::startWaiting(const std::shared_ptr<UIView>& view, int waitingTime, std::uint64_t callType) {
    textView_ = view;
    type = static_cast<std::int64_t>(callType);
    date = Clock::now();
    mintues = 0;
    seconds = waitingTime;
    setText(waitingPrefix() + std::to_string(seconds) + "s");
    schedule(Mode::Waiting);
}

void MtcSessTimer::startWithWaitingTime(int waitingTime, std::int64_t callType) {
    type = callType;
    date = Clock::now();
    mintues = 0;
    seconds = waitingTime;
    schedule(Mode::SilentWaiting);
}

void MtcSessTimer::startTimer() {
    date = Clock::now();
    mintues = seconds = 0;
    ticks_.start(Clock::uptime());
    schedule(Mode::SilentCountUp);
}

void MtcSessTimer::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    date.reset();
}

bool MtcSessTimer::isRunning() const { return timer_ && timer_->isValid(); }

std::string MtcSessTimer::waitingPrefix() const {
    return QMLocalizedStringFromTable(type == 1 ? "等待对方接听..." : "Incoming Call...", "Justalk");
}

void MtcSessTimer::showClock(const char* format) { setText(twoNumbers(format, mintues, seconds)); }

void MtcSessTimer::setWarnSec(std::uint64_t secs, WarnBlock block) {
    limitSeconds = secs;
    warnBackBlock = std::move(block);
}

void MtcSessTimer::tick() {
    switch (mode_) {
    case Mode::CountUp: return fired();
    case Mode::CountDown: return countDown();
    case Mode::Waiting: return firedSelf();
    case Mode::SilentWaiting: return hideMessage();
    case Mode::SilentCountUp: return doWork();
    }
}

// Count-up: one second more, shown as "mm:ss"; past the threshold the callback hears the total.
void MtcSessTimer::fired() {
    if (pause) return;
    // One second more, or the seconds of the firings the run loop skipped too.
    const std::int64_t counted = allSessTimeSec() + ticks_.secondsAt(Clock::uptime());
    mintues = static_cast<int>(counted / 60);
    seconds = static_cast<int>(counted % 60);
    if (mode_ == Mode::CountUp) showClock("%02d:%02d");
    const std::int64_t total = allSessTimeSec();
    if (total > static_cast<std::int64_t>(limitSeconds) && warnBackBlock) warnBackBlock(total);
}

// The silent count-up ticks as the shown one, without a text.
void MtcSessTimer::doWork() { fired(); }

// Countdown of the time left: ends paused at "00:00", then tells the owner on every tick.
void MtcSessTimer::countDown() {
    if (pause) {
        if (auto d = delegate.lock(); d && d->respondsToCourseEnd()) d->mtcSessTimeCourseEnd(*this);
        return;
    }
    if (mintues == 0 && seconds == 0) {
        pause = true;
        return;
    }
    // One second less, or the seconds of the firings the run loop skipped too.
    const std::int64_t left = std::max<std::int64_t>(0, allSessTimeSec() - ticks_.secondsAt(Clock::uptime()));
    mintues = static_cast<int>(left / 60);
    seconds = static_cast<int>(left % 60);
    showClock("%.2d:%.2d");
    const std::int64_t remaining = allSessTimeSec();
    if (remaining <= static_cast<std::int64_t>(limitSeconds) && warnBackBlock) warnBackBlock(remaining);
}

// Waiting for an answer: the seconds left after the prefix; once out, the owner hears it on
// every tick.
void MtcSessTimer::firedSelf() {
    if (pause) {
        if (auto d = delegate.lock(); d && d->respondsToCallTimeOutEnd()) d->callTimeOutEnd();
        return;
    }
    if (seconds > 0) {
        --seconds;
        setText(waitingPrefix() + std::to_string(seconds) + "s");
    } else {
        pause = true;
    }
}

// The silent countdown: at 0 the callback hears 0 on every tick.
void MtcSessTimer::hideMessage() {
    if (pause) return;
    if (seconds > 0) --seconds;
    else if (warnBackBlock) warnBackBlock(0);
}

void MtcSessTimer::resume() {
    if (!pause) return;
    pause = false;
    // A count-up jumps to the time since it started. A countdown goes on from its start less the
    // time since: the paid time runs on while a state text holds the clock.
    if (mode_ == Mode::CountDown && countDownSince_) {
        const double elapsed = Clock::now() - *countDownSince_;
        const int left = std::max(0, countDownFrom_ - static_cast<int>(std::floor(elapsed)));
        mintues = left / 60;
        seconds = left % 60;
        ticks_.start(Clock::uptime() - (elapsed - std::floor(elapsed)), countDownFrom_ - left);
        showClock("%.2d:%.2d");
        return;
    }
    if (mode_ != Mode::CountUp || !date) return;
    const double elapsed = Clock::now() - *date;
    mintues = static_cast<int>(std::floor(elapsed / 60));
    seconds = static_cast<int>(std::floor(elapsed - mintues * 60.0));
    ticks_.start(Clock::uptime() - (elapsed - std::floor(elapsed)), allSessTimeSec());
    showClock("%02d:%02d");
}

std::string MtcSessTimer::title() const {
    auto view = textView_.lock();
    if (auto button = std::dynamic_pointer_cast<UIButton>(view)) return button->titleForState(UIControlStateNormal).value_or("");
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) return label->text();
    return "";
}

void MtcSessTimer::setText(const std::string& text) {
    auto view = textView_.lock();
    const std::string shown = titleText.empty() ? text : titleText + " " + text;
    if (auto button = std::dynamic_pointer_cast<UIButton>(view)) {
        std::weak_ptr<UIButton> weak = button;
        dispatch_async(dispatch_get_main_queue(), [weak, shown] {
            if (auto b = weak.lock()) b->setTitle(shown, UIControlStateNormal);
        });
    } else if (auto label = std::dynamic_pointer_cast<UILabel>(view)) {
        label->setFont(UIFont::systemFontOfSize(19));
        std::weak_ptr<UILabel> weak = label;
        dispatch_async(dispatch_get_main_queue(), [weak, shown] {
            if (auto l = weak.lock()) l->setText(shown);
        });
    }
}
