#include "platform/ui/kit/ShimmeringView.h"

#include "platform/core/NSTimer.h"
#include "platform/graphics/UIColor.h"

#include <algorithm>

ShimmeringView::ShimmeringView() { build(); }

ShimmeringView::ShimmeringView(CGRect frame) : UIView(frame) { build(); }

ShimmeringView::~ShimmeringView() {
    if (timer_) timer_->invalidate();
}

void ShimmeringView::build() {
    setClipsToBounds(true);
    highlight_ = std::make_shared<UIView>();
    highlight_->userInteractionEnabled = false;
    highlight_->setBackgroundColor(UIColor::whiteColor());
    highlight_->setHidden(true);
    addSubview(highlight_);
}

void ShimmeringView::setContentView(std::shared_ptr<UIView> content) {
    if (content_) content_->removeFromSuperview();
    content_ = std::move(content);
    if (content_) insertSubview(content_, 0);
    setNeedsLayout();
}

void ShimmeringView::setShimmering(bool shimmering) {
    shimmering_ = shimmering;
    updateTimer();
}

void ShimmeringView::didMoveToWindow() {
    UIView::didMoveToWindow();
    updateTimer();
}

void ShimmeringView::updateTimer() {
    const bool run = shimmering_ && window() != nullptr;
    if (!run) {
        if (timer_) timer_->invalidate();
        timer_.reset();
        highlight_->setHidden(true);
        return;
    }
    if (timer_) return;
    pauseLeft_ = 0;
    const CGFloat width = bounds().size.width * shimmeringHighlightLength;
    highlight_->setFrame({-width, 0, width, bounds().size.height});
    std::weak_ptr<ShimmeringView> weak = sharedAs<ShimmeringView>();
    timer_ = NSTimer::scheduledTimer(kFrameInterval, true, [weak](NSTimer&) {
        if (auto view = weak.lock()) view->step();
    });
}

void ShimmeringView::step() {
    const CGRect b = bounds();
    const CGFloat width = std::max<CGFloat>(b.size.width * shimmeringHighlightLength, 1);
    if (pauseLeft_ > 0) {
        pauseLeft_ -= kFrameInterval;
        return;
    }
    CGRect f = highlight_->frame();
    f.origin.x += shimmeringSpeed * kFrameInterval;
    f.size = {width, b.size.height};
    if (f.origin.x > b.size.width) {
        f.origin.x = -width;
        pauseLeft_ = shimmeringPauseDuration;
        highlight_->setHidden(true);
    } else {
        highlight_->setHidden(false);
        highlight_->setAlpha(shimmeringOpacity);
    }
    highlight_->setFrame(f);
    bringSubviewToFront(highlight_);
}

void ShimmeringView::layoutSubviews() {
    UIView::layoutSubviews();
    if (content_) content_->setFrame(bounds());
}
