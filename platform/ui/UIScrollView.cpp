#include "platform/ui/UIScrollView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>

UIScrollView::UIScrollView() { setClipsToBounds(true); }
UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { setClipsToBounds(true); }
UIScrollView::~UIScrollView() {
    if (endTask_) RunLoop::main().cancel(endTask_);
    if (dragging_ || tracking_) RunLoop::main().setTracking(false);
}

std::shared_ptr<UIPanGestureRecognizer> UIScrollView::panGestureRecognizer() {
    if (!pan_) attachRecognizers();
    return pan_;
}

std::shared_ptr<UIPinchGestureRecognizer> UIScrollView::pinchGestureRecognizer() {
    if (!pinch_) attachRecognizers();
    return pinch_;
}

void UIScrollView::attachRecognizers() {
    if (pan_) return;
    std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(shared_from_this());
    pan_ = std::make_shared<UIPanGestureRecognizer>();
    pan_->addAction([weak] { if (auto s = weak.lock()) s->handlePan(); });
    pan_->setEnabled(scrollEnabled_);
    addGestureRecognizer(pan_);
    pinch_ = std::make_shared<UIPinchGestureRecognizer>();
    pinch_->addAction([weak] { if (auto s = weak.lock()) s->handlePinch(); });
    addGestureRecognizer(pinch_);
}

void UIScrollView::didMoveToWindow() {
    UIView::didMoveToWindow();
    // The recognizers need a shared owner, which exists once the view is in a tree.
    if (window()) attachRecognizers();
}

void UIScrollView::setScrollEnabled(bool e) {
    scrollEnabled_ = e;
    if (pan_) pan_->setEnabled(e);
}

CGPoint UIScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

CGPoint UIScrollView::maximumContentOffset() const {
    CGSize b = bounds().size;
    CGPoint mn = minimumContentOffset();
    return {std::max(mn.x, contentSize_.width + contentInset_.right - b.width),
            std::max(mn.y, contentSize_.height + contentInset_.bottom - b.height)};
}

CGPoint UIScrollView::clamp(CGPoint p) const {
    CGPoint mn = minimumContentOffset(), mx = maximumContentOffset();
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y)};
}

void UIScrollView::setContentOffset(CGPoint offset) {
    CGRect b = bounds();
    if (b.origin == offset) return;
    b.origin = offset;
    setBounds(b);
    contentOffsetDidChange();
    if (auto d = delegate.lock()) d->scrollViewDidScroll(*this);
    notify(scrollingObservers_);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    if (endTask_) RunLoop::main().cancel(endTask_);
    setContentOffset(offset);
    std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(shared_from_this());
    endTask_ = RunLoop::main().postAfter(kScrollAnimationDuration, [weak] {
        if (auto s = weak.lock()) {
            s->endTask_ = 0;
            if (auto d = s->delegate.lock()) d->scrollViewDidEndScrollingAnimation(*s);
        }
    });
}

void UIScrollView::setContentSize(CGSize size) {
    const bool changed = size.width != contentSize_.width || size.height != contentSize_.height;
    contentSize_ = size;
    setNeedsLayout();
    if (changed) notify(contentSizeObservers_);
}

void UIScrollView::notify(Observers& observers) {
    if (observers.empty()) return;
    std::erase_if(observers, [](const auto& o) { return o.first.expired(); });
    // A copy: an observer may add or drop observers while it runs.
    auto copy = observers;
    for (auto& [owner, callback] : copy)
        if (!owner.expired()) callback();
}

void UIScrollView::observeContentSize(const std::shared_ptr<Object>& owner, std::function<void()> changed) {
    if (owner && changed) contentSizeObservers_.emplace_back(owner, std::move(changed));
}

void UIScrollView::observeScrolling(const std::shared_ptr<Object>& owner, std::function<void()> changed) {
    if (owner && changed) scrollingObservers_.emplace_back(owner, std::move(changed));
}

void UIScrollView::setContentInset(UIEdgeInsets insets) {
    const bool changed = !(insets == contentInset_);
    contentInset_ = insets;
    setNeedsLayout();
    if (changed) notify(scrollingObservers_);
}

void UIScrollView::boundsSizeDidChange(CGSize oldSize) {
    UIView::boundsSizeDidChange(oldSize);
    contentOffsetDidChange();
    notify(scrollingObservers_);
}

void UIScrollView::scrollRectToVisible(CGRect rect, bool animated) {
    CGPoint o = contentOffset();
    CGSize b = bounds().size;
    if (rect.origin.x < o.x) o.x = rect.origin.x;
    else if (CGRectGetMaxX(rect) > o.x + b.width) o.x = CGRectGetMaxX(rect) - b.width;
    if (rect.origin.y < o.y) o.y = rect.origin.y;
    else if (CGRectGetMaxY(rect) > o.y + b.height) o.y = CGRectGetMaxY(rect) - b.height;
    setContentOffset(clamp(o), animated);
}

void UIScrollView::setZoomScale(CGFloat scale, bool animated) {
    scale = std::clamp(scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale));
    auto d = delegate.lock();
    auto v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!v) return;
    zoomScale_ = scale;
    v->setTransform(CGAffineTransformMakeScale(scale, scale));
    CGSize s = v->bounds().size;
    v->setFrame({{0, 0}, v->frame().size});
    setContentSize({s.width * scale, s.height * scale});
    setContentOffset(clamp(contentOffset()));
    d->scrollViewDidZoom(*this);
    if (animated) {
        std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(shared_from_this());
        RunLoop::main().postAfter(kScrollAnimationDuration, [weak, v, scale] {
            if (auto s = weak.lock())
                if (auto dd = s->delegate.lock()) dd->scrollViewDidEndZooming(*s, v, scale);
        });
    }
}

void UIScrollView::zoomToRect(CGRect rect, bool animated) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    CGSize b = bounds().size;
    CGFloat scale = std::min(b.width / rect.size.width, b.height / rect.size.height) * zoomScale_;
    setZoomScale(scale, animated);
    CGFloat k = zoomScale_ > 0 ? zoomScale_ : 1;
    (void)k;
    setContentOffset(clamp({CGRectGetMidX(rect) * scale / std::max<CGFloat>(1e-9, scale / zoomScale_) - b.width / 2,
                            CGRectGetMidY(rect) * scale / std::max<CGFloat>(1e-9, scale / zoomScale_) - b.height / 2}));
}

double UIScrollView::decelerationDuration(CGPoint v, CGFloat rate) {
    double speed = std::hypot(v.x, v.y);
    if (speed < 20) return 0;
    // Speed falls by `rate` per millisecond until it is below 20 points per second.
    double ms = std::log(20.0 / speed) / std::log(std::clamp<double>(rate, 0.5, 0.9999));
    return std::clamp(ms / 1000.0, 0.1, 3.0);
}

CGPoint UIScrollView::decelerationDistance(CGPoint v, CGFloat rate) {
    double k = rate / (1 - rate) / 1000.0;
    return {v.x * k, v.y * k};
}

void UIScrollView::handlePan() {
    auto g = pan_;
    auto d = delegate.lock();
    switch (g->state()) {
    case UIGestureRecognizerState::Began: {
        if (endTask_) { RunLoop::main().cancel(endTask_); endTask_ = 0; }
        decelerating_ = false;
        tracking_ = true;
        dragging_ = true;
        // The content follows the finger from where it touched down.
        dragStartOffset_ = contentOffset();
        RunLoop::main().setTracking(true);
        if (keyboardDismissMode == UIScrollViewKeyboardDismissMode::OnDrag) endEditing(true);
        if (d) d->scrollViewWillBeginDragging(*this);
        [[fallthrough]];
    }
    case UIGestureRecognizerState::Changed: {
        CGPoint t = g->translationInView(nullptr);
        bool canH = contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width || alwaysBounceHorizontal;
        bool canV = contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height || alwaysBounceVertical ||
                    !canH;
        CGPoint want{canH ? dragStartOffset_.x - t.x : contentOffset().x, canV ? dragStartOffset_.y - t.y : contentOffset().y};
        CGPoint c = clamp(want);
        if (bounces) {
            // Past an edge the content follows the finger at half speed.
            c.x += (want.x - c.x) / 2;
            c.y += (want.y - c.y) / 2;
        }
        setContentOffset(c);
        break;
    }
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        CGPoint v = g->velocityInView(nullptr);
        CGPoint velocity{-v.x, -v.y};   // content moves against the finger
        CGPoint here = contentOffset();
        CGPoint target;
        if (pagingEnabled) {
            CGSize page = bounds().size;
            auto pageFor = [](CGFloat start, CGFloat now, CGFloat vel, CGFloat size) -> CGFloat {
                if (size <= 0) return now;
                CGFloat base = std::round(start / size);
                CGFloat moved = (now - start) / size;
                if (vel > 300 || moved > 0.5) return (base + 1) * size;
                if (vel < -300 || moved < -0.5) return (base - 1) * size;
                return base * size;
            };
            target = clamp({pageFor(dragStartOffset_.x, here.x, velocity.x, page.width),
                            pageFor(dragStartOffset_.y, here.y, velocity.y, page.height)});
        } else {
            CGPoint dist = decelerationDistance(velocity, decelerationRate);
            target = clamp(restingContentOffset(clamp({here.x + dist.x, here.y + dist.y}), velocity));
        }
        if (d) {
            CGPoint perMs{velocity.x / 1000.0, velocity.y / 1000.0};
            d->scrollViewWillEndDragging(*this, perMs, &target);
        }
        dragging_ = false;
        tracking_ = false;
        RunLoop::main().setTracking(false);
        bool decelerate = std::hypot(target.x - here.x, target.y - here.y) > 0.5;
        if (d) d->scrollViewDidEndDragging(*this, decelerate);
        if (!decelerate) break;
        decelerating_ = true;
        if (d) d->scrollViewWillBeginDecelerating(*this);
        setContentOffset(target);
        double duration = pagingEnabled ? kScrollAnimationDuration : std::max(0.1, decelerationDuration(velocity, decelerationRate));
        std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(shared_from_this());
        endTask_ = RunLoop::main().postAfter(duration, [weak] {
            if (auto s = weak.lock()) s->finishDeceleration();
        });
        break;
    }
    default: break;
    }
}

void UIScrollView::finishDeceleration() {
    endTask_ = 0;
    if (!decelerating_) return;
    decelerating_ = false;
    if (auto d = delegate.lock()) d->scrollViewDidEndDecelerating(*this);
}

void UIScrollView::handlePinch() {
    auto g = pinch_;
    auto d = delegate.lock();
    auto v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!v || maximumZoomScale <= minimumZoomScale) return;
    switch (g->state()) {
    case UIGestureRecognizerState::Began:
        zooming_ = true;
        pinchStartScale_ = zoomScale_;
        d->scrollViewWillBeginZooming(*this, v);
        setZoomScale(pinchStartScale_ * g->scale);
        break;
    case UIGestureRecognizerState::Changed: setZoomScale(pinchStartScale_ * g->scale); break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
        zooming_ = false;
        d->scrollViewDidEndZooming(*this, v, zoomScale_);
        break;
    default: break;
    }
}

bool UIScrollView::scrollToTopFromStatusBar() {
    if (!scrollsToTop) return false;
    auto d = delegate.lock();
    if (d && !d->scrollViewShouldScrollToTop(*this)) return false;
    setContentOffset({contentOffset().x, minimumContentOffset().y}, true);
    std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(shared_from_this());
    RunLoop::main().postAfter(kScrollAnimationDuration, [weak] {
        if (auto s = weak.lock())
            if (auto dd = s->delegate.lock()) dd->scrollViewDidScrollToTop(*s);
    });
    return true;
}

bool UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer != pan_.get()) return UIView::gestureRecognizerShouldBegin(recognizer);
    CGPoint t = pan_->translationInView(nullptr);
    CGSize b = bounds().size;
    bool canH = contentSize_.width + contentInset_.left + contentInset_.right > b.width || alwaysBounceHorizontal;
    bool canV = contentSize_.height + contentInset_.top + contentInset_.bottom > b.height || alwaysBounceVertical;
    if (std::fabs(t.x) > std::fabs(t.y)) return canH;
    if (std::fabs(t.y) > std::fabs(t.x)) return canV;
    return canH || canV;
}
