#include "src/teachers/calls/QMChatRoomView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/DispatchSourceTimer.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/RingProgressView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVDateString.h"

namespace {
constexpr CGFloat kLineHeight = 25;

std::shared_ptr<UILabel> whiteLine(UIView& parent, const std::string& text) {
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(text);
    parent.addSubview(label);
    return label;
}
}  // namespace

std::shared_ptr<QMChatRoomView> QMChatRoomView::create(CGRect frame, int chatRoomType) {
    auto view = std::make_shared<QMChatRoomView>(frame, chatRoomType);
    view->setupView();
    return view;
}

QMChatRoomView::QMChatRoomView(CGRect frame, int type) : UIView(frame), chatRoomType(type) { progressTotal = 360; }

QMChatRoomView::~QMChatRoomView() {
    if (countDownTimer) countDownTimer->cancel();
    if (callTimer) callTimer->cancel();
}

void QMChatRoomView::setupView() {
    setBackgroundColor(UIColor::clearColor());
    auto css = QMStyleSheet::currentStyleSheet();
    progressView = std::make_shared<RingProgressView>(CGRect{0, 5, iconSize.width, iconSize.height});
    markView(*progressView, QMChatRoomViewIds::progress);
    progressView->setTotalSteps(progressTotal);
    progressView->setCompletedSteps(0);
    progressView->setNumberLabelHidden(true);
    progressView->clockwise = true;
    progressView->centerColor = UIColor::clearColor();
    progressView->thickness = 10;
    progressView->sliceDividerThickness = 0;
    progressView->completedColor = css->colorOfMainTint;
    progressView->trackColor = UIColor::clearColor();
    progressView->showsEmptyTrack = true;
    addSubview(progressView);
    headImageView = QMIconImageView::create({0, 0, iconSize.width - 10, iconSize.height - 10}, QMIconImageView::Circle);
    headImageView->setImage(UIImage::imageNamed("talk_defaultBG"));
    addSubview(headImageView);
    headNameLabel = whiteLine(*this, "老师");
    markView(*headNameLabel, QMChatRoomViewIds::name);
    std::string waiting = "等待老师接听...";
    if (chatRoomType == 0 || chatRoomType == 1) waiting = QMLocalization::stringForKey("chatRoom_waittingTeacher");
    else if (chatRoomType == 2) waiting = "希望和您进行通话...";
    waittingLabel = whiteLine(*this, waiting);
    markView(*waittingLabel, QMChatRoomViewIds::waiting);
    restTimeLabel = whiteLine(*this, "30s");
    markView(*restTimeLabel, QMChatRoomViewIds::time);
    setNeedsLayout();
}

void QMChatRoomView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    progressView->setFrame({(W - iconSize.width) / 2, 5, iconSize.width, iconSize.height});
    const CGRect ring = progressView->frame();
    headImageView->setFrame({ring.origin.x + 5, ring.origin.y + 5, ring.size.width - 10, ring.size.height - 10});
    const CGFloat nameTop = CGRectGetMaxY(headImageView->frame()) + 5;
    headNameLabel->setFrame({0, nameTop, W, kLineHeight});
    waittingLabel->setFrame({0, nameTop + kLineHeight + 5, W, kLineHeight});
    const CGFloat timeTop = connected_ ? nameTop + kLineHeight + 5 : CGRectGetMaxY(waittingLabel->frame()) + 5;
    restTimeLabel->setFrame({0, timeTop, W, kLineHeight});
}

void QMChatRoomView::setIconSize(CGSize size) {
    iconSize = size;
    setNeedsLayout();
}

std::string QMChatRoomView::hmsDateForSeconds(unsigned long seconds) { return BVDateString::hmsDateForSeconds(seconds); }

void QMChatRoomView::startCountdown(unsigned long seconds, std::function<void(bool)> completion) {
    const unsigned long done = progressView->completedSteps();
    if (done != 0 && done < progressTotal) return;
    callTimeoutSeconds = long(seconds);
    countdownSeconds_ = seconds;
    stepsPerSecond_ = seconds ? progressTotal / seconds : 0;
    step_ = 0;
    secondsCounted_ = 0;
    if (countDownTimer) countDownTimer->cancel();
    countDownTimer = DispatchSourceTimer::create(dispatch_get_main_queue());
    countDownTimer->setTimer(0, progressTotal ? double(seconds) / double(progressTotal) : 1, 0.001);
    countDownTimer->setEventHandler(guarded(this, [](QMChatRoomView& v) { v.countdownTick(); }));
    std::weak_ptr<DispatchSourceTimer> timer = countDownTimer;
    countDownTimer->setCancelHandler(guarded(this, [completion, timer](QMChatRoomView& v) {
        const bool timedOut = v.callTimeoutSeconds < 0;
        if (timedOut) v.restTimeLabel->setText("对方暂时无法接听");
        if (completion) completion(timedOut);
        if (v.countDownTimer == timer.lock()) v.countDownTimer.reset();
    }));
    countDownTimer->resume();
}

void QMChatRoomView::countdownTick() {
    if (callTimeoutSeconds < 0) {
        if (countDownTimer) countDownTimer->cancel();
        return;
    }
    restTimeLabel->setText(format("%lus", static_cast<unsigned long>(callTimeoutSeconds)));
    if (stepsPerSecond_ > 0) {
        if (step_ % stepsPerSecond_ == 0) --callTimeoutSeconds;
    } else if (countdownSeconds_ > 0 && progressTotal > 0) {
        // A ring of fewer steps than seconds: each tick is longer than a second, so the seconds
        // that went by up to this tick are counted off, and the count ends with the full ring.
        const unsigned long due = step_ * countdownSeconds_ / progressTotal + 1;
        while (secondsCounted_ < due) {
            ++secondsCounted_;
            --callTimeoutSeconds;
        }
    } else if (step_ == 0) {
        --callTimeoutSeconds;
    }
    ++step_;
    progressView->setCompletedSteps(step_);
}

void QMChatRoomView::stopCountdown() {
    if (countDownTimer) countDownTimer->cancel();
}

void QMChatRoomView::changeChatRoomView(int state) {
    if (state < 3 || state > 5) return;
    progressView->setCompletedSteps(0);
    stopCountdown();
    waittingLabel->setHidden(true);
    connected_ = true;
    setNeedsLayout();
    startCallTimer();
}

void QMChatRoomView::startCallTimer() {
    if (callTimer) callTimer->cancel();
    callTimer = DispatchSourceTimer::create(dispatch_get_main_queue());
    callTimer->setTimer(0, 1, 0);
    // The tick holds the view, so it lives until its call timer is cancelled.
    auto strong = self<QMChatRoomView>();
    callTimer->setEventHandler([strong] {
        auto& v = *strong;
        v.restTimeLabel->setText(hmsDateForSeconds(v.callSeconds));
        ++v.callSeconds;
        if (v.availabelTime > 0) --v.availabelTime;
        if (v.availabelTime < v.limitTime) {
            v.restTimeLabel->setTextColor(UIColor::redColor());
            v.restTimeLabel->setText(format("可通话时间还剩余%lu秒", v.availabelTime));
        }
        if (v.availabelTime == 0) {
            auto d = v.delegate.lock();
            if (d && d->respondsToEndCalling()) {
                v.restTimeLabel->setHidden(true);
                d->endCalling();
            }
        }
    });
    std::weak_ptr<DispatchSourceTimer> timer = callTimer;
    callTimer->setCancelHandler(guarded(this, [timer](QMChatRoomView& v) {
        Log::info("通话计时结束");
        v.callingSeconds = v.callSeconds;
        if (v.callTimer == timer.lock()) v.callTimer.reset();
        v.callSeconds = 0;
    }));
    callTimer->resume();
}

void QMChatRoomView::stopCallTimer() {
    if (!callTimer) return;
    auto timer = callTimer;
    timer->cancel();
    timer->setEventHandler(nullptr);   // lets the view go
}
