#pragma once
// The carousel: a paging swipe view that turns to its next page by itself at a fixed interval
// while it is on screen, and pauses while the user drags it. QMSwipeView is its twin whose
// setter ignores an unchanged interval.
#include "src/foundation/controls/SwipeView.h"

#include <memory>

class NSTimer;

class QMPagingSwipeView : public SwipeView {
public:
    explicit QMPagingSwipeView(CGRect frame);
    double pagingAutoscrollDuration() const { return interval_; }
    // Below 0.1 s the turns stop; otherwise they start when the view is on screen.
    virtual void setPagingAutoscrollDuration(double seconds);
    std::shared_ptr<NSTimer> pagingAutoscrollTimer;
    bool displaying = false;

    void setupForPaging();
    void setupPagingAutoscrollTimer();
    void invalidPagingAutoscrollTimer();
    void scrollToNextItem();

    void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

protected:
    double interval_ = 0;
};

class QMSwipeView : public QMPagingSwipeView {
public:
    using QMPagingSwipeView::QMPagingSwipeView;
    double pagingAutoscroll() const { return interval_; }
    void setPagingAutoscrollDuration(double seconds) override;
    void setPagingAutoscroll(double seconds) { setPagingAutoscrollDuration(seconds); }
};
