#include "src/net/account/CountdownButton.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {
const char* const kCountdownRestText = "获取验证码";
}  // namespace

CountdownButton::CountdownButton(CGRect frame) : UIButton(frame) {
    css_ = QMStyleSheet::currentStyleSheet();
    timelabel_ = std::make_shared<UILabel>(CGRect{{0, 0}, frame.size});
    timelabel_->setTextColor(css_->colorOfGreenButtonDisabled);
    timelabel_->setText(kCountdownRestText);
    timelabel_->setFont(UIFont::systemFontOfSize(14));
    timelabel_->setTextAlignment(NSTextAlignment::Right);
    addSubview(timelabel_);
    // The button lives on the main thread and invalidates its timer when it goes, so the
    // timer's block never outlives it.
    timer_ = NSTimer::scheduledTimer(1.0, true, [this](NSTimer&) { updateLabel(); });
    timer_->setFireDate(NSTimer::distantFuture());
    timecount_ = 60;
}

CountdownButton::~CountdownButton() {
    if (timer_) timer_->invalidate();
}

void CountdownButton::touchesBegan() {
    timecount_ = 60;
    timer_->setFireDate(Clock::now());
}

void CountdownButton::updateLabel() {
    --timecount_;
    auto listener = delegate.lock();
    if (listener) listener->cdBtnUpdateTime(timecount_);
    if (timecount_ > 0) {
        timelabel_->setText(format("(%d)重新获取", timecount_));
        timelabel_->setTextColor(css_->colorOfGreenButtonDisabled);
        setEnabled(false);
        return;
    }
    if (timecount_ == 0) {
        if (listener) listener->updateDone();
        resetTheState();
    }
}

void CountdownButton::resetTheState() {
    timecount_ = 60;
    timer_->setFireDate(NSTimer::distantFuture());
    setEnabled(true);
    timelabel_->setTextColor(css_->colorOfGreenButtonNormal);
    timelabel_->setText(kCountdownRestText);
}
