#include "src/foundation/controls/QMPagingSwipeView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/NSTimer.h"

namespace {
constexpr double kMinimumInterval = 0.1;
}

QMPagingSwipeView::QMPagingSwipeView(CGRect frame) : SwipeView(frame) { setupForPaging(); }

void QMPagingSwipeView::setupForPaging() {
    pagingEnabled = true;
    wrapEnabled = true;
}

void QMPagingSwipeView::setPagingAutoscrollDuration(double seconds) {
    interval_ = seconds;
    if (seconds < kMinimumInterval)
        invalidPagingAutoscrollTimer();
    else if (displaying)
        setupPagingAutoscrollTimer();
}

void QMPagingSwipeView::setupPagingAutoscrollTimer() {
    if (pagingAutoscrollTimer) return;
    // The timer holds the view while it runs; leaving the window stops it.
    pagingAutoscrollTimer = NSTimer::scheduledTimer(interval_, true, [keepAliveWhileRunning = self<QMPagingSwipeView>()](NSTimer&) {
        keepAliveWhileRunning->scrollToNextItem();
    });
}

void QMPagingSwipeView::invalidPagingAutoscrollTimer() {
    if (!pagingAutoscrollTimer) return;
    pagingAutoscrollTimer->invalidate();
    pagingAutoscrollTimer.reset();
}

void QMPagingSwipeView::scrollToNextItem() {
    scrollByNumberOfItems(1, 0.5);
    userInteractionEnabled = false;
    dispatch_after(0.5, dispatch_get_main_queue(), guarded(this, [](auto& view) {
        view.userInteractionEnabled = true;
        if (auto d = view.delegate.lock()) d->swipeViewDidEndDecelerating(view);
    }));
}

void QMPagingSwipeView::willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) {
    SwipeView::willMoveToWindow(newWindow);
    if (newWindow) {
        displaying = true;
        if (interval_ >= kMinimumInterval) setupPagingAutoscrollTimer();
    } else {
        displaying = false;
        invalidPagingAutoscrollTimer();
    }
}

void QMPagingSwipeView::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    SwipeView::scrollViewWillBeginDragging(scrollView);
    invalidPagingAutoscrollTimer();
}

void QMPagingSwipeView::scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) {
    SwipeView::scrollViewDidEndDragging(scrollView, decelerate);
    if (interval_ >= kMinimumInterval && displaying) setupPagingAutoscrollTimer();
}

void QMSwipeView::setPagingAutoscrollDuration(double seconds) {
    if (seconds == interval_) return;
    QMPagingSwipeView::setPagingAutoscrollDuration(seconds);
}
