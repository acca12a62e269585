#include "platform/ui/UIImageView.h"

#include "platform/core/NSTimer.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<bool> gDimsWhilePressed{false};
}

void UIImageView::setDimsWhilePressed(bool on) { gDimsWhilePressed.store(on); }
bool UIImageView::dimsWhilePressed() { return gDimsWhilePressed.load(); }

void UIImageView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (dimsWhilePressed()) setAlpha(kPressedAlpha);
    UIView::touchesBegan(touches, event);
}
void UIImageView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (dimsWhilePressed()) setAlpha(1.0);
    UIView::touchesMoved(touches, event);
}
void UIImageView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (dimsWhilePressed()) setAlpha(1.0);
    UIView::touchesEnded(touches, event);
}
void UIImageView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (dimsWhilePressed()) setAlpha(1.0);
    UIView::touchesCancelled(touches, event);
}

UIImageView::UIImageView() { userInteractionEnabled = false; }
UIImageView::UIImageView(CGRect frame) : UIView(frame) { userInteractionEnabled = false; }
UIImageView::UIImageView(std::shared_ptr<UIImage> image) : image_(std::move(image)) {
    userInteractionEnabled = false;
    if (image_) setBounds({{0, 0}, image_->size()});
}
UIImageView::~UIImageView() {
    if (timer_) timer_->invalidate();
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UIImageView::displayedImage() const {
    if (animating_) {
        auto& frames = (highlighted_ && !highlightedAnimationImages.empty()) ? highlightedAnimationImages : animationImages;
        if (!frames.empty()) return frames[std::min(frame_, frames.size() - 1)];
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

CGSize UIImageView::sizeThatFits(CGSize) const {
    auto img = displayedImage();
    return img ? img->size() : CGSizeZero;
}

CGSize UIImageView::intrinsicContentSize() const { return sizeThatFits({}); }

void UIImageView::startAnimating() {
    if (animationImages.empty()) return;
    if (timer_) timer_->invalidate();
    animating_ = true;
    frame_ = 0;
    cycles_ = 0;
    double duration = animationDuration > 0 ? animationDuration : double(animationImages.size()) / 30.0;
    double interval = duration / double(animationImages.size());
    std::weak_ptr<UIImageView> weak = sharedAs<UIImageView>();
    timer_ = NSTimer::scheduledTimer(interval, true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->step();
    }, RunLoopMode::Common);
    setNeedsDisplay();
}

void UIImageView::step() {
    if (!animating_ || animationImages.empty()) return;
    ++frame_;
    if (frame_ >= animationImages.size()) {
        frame_ = 0;
        ++cycles_;
        if (animationRepeatCount > 0 && cycles_ >= animationRepeatCount) {
            stopAnimating();
            return;
        }
    }
    setNeedsDisplay();
}

void UIImageView::stopAnimating() {
    animating_ = false;
    frame_ = 0;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    setNeedsDisplay();
}

void UIImageView::didMoveToWindow() {
    // The platform stops frame animations of views taken off screen.
    if (!window() && animating_) stopAnimating();
}

CGRect UIContentModeRect(UIViewContentMode mode, CGRect b, CGSize s) {
    CGFloat w = b.size.width, h = b.size.height;
    auto place = [&](CGFloat x, CGFloat y) { return CGRect{{b.origin.x + x, b.origin.y + y}, s}; };
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw: return b;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        if (s.width <= 0 || s.height <= 0) return b;
        CGFloat sx = w / s.width, sy = h / s.height;
        CGFloat k = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        CGSize d{s.width * k, s.height * k};
        return {{b.origin.x + (w - d.width) / 2, b.origin.y + (h - d.height) / 2}, d};
    }
    case UIViewContentMode::Center: return place((w - s.width) / 2, (h - s.height) / 2);
    case UIViewContentMode::Top: return place((w - s.width) / 2, 0);
    case UIViewContentMode::Bottom: return place((w - s.width) / 2, h - s.height);
    case UIViewContentMode::Left: return place(0, (h - s.height) / 2);
    case UIViewContentMode::Right: return place(w - s.width, (h - s.height) / 2);
    case UIViewContentMode::TopLeft: return place(0, 0);
    case UIViewContentMode::TopRight: return place(w - s.width, 0);
    case UIViewContentMode::BottomLeft: return place(0, h - s.height);
    case UIViewContentMode::BottomRight: return place(w - s.width, h - s.height);
    }
    return b;
}

void UIImageView::drawContent(CGContext& ctx) {
    auto img = displayedImage();
    if (!img || img->isBlank()) return;
    CGRect r = UIContentModeRect(contentMode, bounds(), img->size());
    ctx.saveGState();
    img->drawInRect(r);
    ctx.restoreGState();
}
