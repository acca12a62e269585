#pragma once
// Scroll views: content offset, size and insets, paging, bounce, zoom, scroll-to-rect, and
// dragging with deceleration. A drag puts the main run loop in tracking mode (default-mode
// timers wait) until the finger lifts. Like block animations, animated scrolls and
// deceleration apply their end offset at once and report their end on the clock.
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class UIScrollView;
class UIPanGestureRecognizer;
class UIPinchGestureRecognizer;

class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView) { (void)scrollView; }
    // velocity in points per millisecond, as the platform gives it; the target may be changed.
    virtual void scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint velocity, CGPoint* targetContentOffset) {
        (void)scrollView; (void)velocity; (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) { (void)scrollView; (void)decelerate; }
    virtual void scrollViewWillBeginDecelerating(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) { (void)scrollView; }
    virtual std::shared_ptr<UIView> viewForZoomingInScrollView(UIScrollView& scrollView) { (void)scrollView; return nullptr; }
    virtual void scrollViewWillBeginZooming(UIScrollView& scrollView, const std::shared_ptr<UIView>& view) { (void)scrollView; (void)view; }
    virtual void scrollViewDidEndZooming(UIScrollView& scrollView, const std::shared_ptr<UIView>& view, CGFloat scale) {
        (void)scrollView; (void)view; (void)scale;
    }
    virtual void scrollViewDidZoom(UIScrollView& scrollView) { (void)scrollView; }
    virtual bool scrollViewShouldScrollToTop(UIScrollView& scrollView) { (void)scrollView; return true; }
    virtual void scrollViewDidScrollToTop(UIScrollView& scrollView) { (void)scrollView; }
};

enum class UIScrollViewKeyboardDismissMode { None, OnDrag, Interactive };
inline constexpr CGFloat UIScrollViewDecelerationRateNormal = 0.998;
inline constexpr CGFloat UIScrollViewDecelerationRateFast = 0.99;

class UIScrollView : public UIView {
public:
    UIScrollView();
    explicit UIScrollView(CGRect frame);
    ~UIScrollView() override;

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setContentOffset(CGPoint offset, bool animated);
    CGSize contentSize() const { return contentSize_; }
    virtual void setContentSize(CGSize size);
    // Runs `changed` after every change of the content size while `owner` lives, as observers
    // of the content size do on the phone (pull-to-refresh controls place themselves by it).
    void observeContentSize(const std::shared_ptr<Object>& owner, std::function<void()> changed);
    // Runs `changed` after every change of the content offset, the content inset or the size
    // of the bounds while `owner` lives, so a view that follows the scrolling need not poll.
    void observeScrolling(const std::shared_ptr<Object>& owner, std::function<void()> changed);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets insets);
    UIEdgeInsets scrollIndicatorInsets{};
    bool pagingEnabled = false;
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    bool scrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e);
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    bool directionalLockEnabled = false;
    CGFloat decelerationRate = UIScrollViewDecelerationRateNormal;
    bool delaysContentTouches = true;
    bool canCancelContentTouches = true;
    bool scrollsToTop = true;
    UIScrollViewKeyboardDismissMode keyboardDismissMode = UIScrollViewKeyboardDismissMode::None;
    std::weak_ptr<UIScrollViewDelegate> delegate;
    // Typed setter: any shared_ptr whose class adopts the protocol, held weakly. An object
    // that adopts it through several protocols (a text view's and a table's delegate) names
    // the one to go through: `scrollView->setDelegate<UITextViewDelegate>(self<QMSomeScreen>())`.
    template <class T>
        requires std::is_base_of_v<UIScrollViewDelegate, T>
    void setDelegate(const std::shared_ptr<T>& newDelegate) {
        delegate = std::static_pointer_cast<UIScrollViewDelegate>(newDelegate);
    }
    // The same with the object named by `this`, held weakly: `scrollView->setDelegate(this)`, or
    // `scrollView->setDelegate<UITextViewDelegate>(this)` naming the protocol to go through.
    template <class T>
        requires std::is_base_of_v<UIScrollViewDelegate, T> && std::is_base_of_v<Object, T>
    void setDelegate(T* newDelegate) {
        setDelegate(sharedFromThis(newDelegate));
    }
    template <class D, class T>
        requires std::is_base_of_v<UIScrollViewDelegate, D> && std::is_base_of_v<D, T> && std::is_base_of_v<Object, T>
    void setDelegate(T* newDelegate) {
        setDelegate<D>(std::shared_ptr<D>(sharedFromThis(newDelegate)));
    }
    void setDelegate(std::nullptr_t) { delegate.reset(); }

    // Offsets the content can rest at (insets included).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // Scrolls the least so that `rect` (content coordinates) is visible.
    void scrollRectToVisible(CGRect rect, bool animated);

    // Zoom: the delegate's view is scaled; contentSize follows it.
    CGFloat zoomScale() const { return zoomScale_; }
    void setZoomScale(CGFloat scale, bool animated = false);
    CGFloat minimumZoomScale = 1;
    CGFloat maximumZoomScale = 1;
    bool bouncesZoom = true;
    void zoomToRect(CGRect rect, bool animated);
    bool isZooming() const { return zooming_; }
    bool isZoomBouncing() const { return false; }

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    std::shared_ptr<UIPanGestureRecognizer> panGestureRecognizer();
    std::shared_ptr<UIPinchGestureRecognizer> pinchGestureRecognizer();

    // Duration of animated scrolls.
    static constexpr double kScrollAnimationDuration = 0.3;
    // How long deceleration from a flick takes on the clock (and where it ends).
    static double decelerationDuration(CGPoint velocityPerSecond, CGFloat rate);
    static CGPoint decelerationDistance(CGPoint velocityPerSecond, CGFloat rate);

    void didMoveToWindow() override;
    // The scroll view's own pan does not begin for a drag along a direction it cannot
    // scroll, so an enclosing scroll view (a pager around a list) takes that drag instead.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    // A tap on the status bar: back to the top (animated) when the delegate agrees.
    bool scrollToTopFromStatusBar();

protected:
    // Subclasses (lists) re-lay out their cells when the visible area moves.
    virtual void contentOffsetDidChange() {}
    // Where a flick comes to rest; lists let their layout move it (snapping to items).
    virtual CGPoint restingContentOffset(CGPoint proposed, CGPoint velocity) { (void)velocity; return proposed; }
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    void handlePan();
    void handlePinch();
    void attachRecognizers();
    CGPoint clamp(CGPoint p) const;
    void finishDeceleration();
    CGSize contentSize_{};
    UIEdgeInsets contentInset_{};
    bool scrollEnabled_ = true;
    CGFloat zoomScale_ = 1;
    CGFloat pinchStartScale_ = 1;
    bool tracking_ = false, dragging_ = false, decelerating_ = false, zooming_ = false;
    CGPoint dragStartOffset_{};
    RunLoop::TaskId endTask_ = 0;
    std::shared_ptr<UIPanGestureRecognizer> pan_;
    std::shared_ptr<UIPinchGestureRecognizer> pinch_;
    using Observers = std::vector<std::pair<std::weak_ptr<Object>, std::function<void()>>>;
    static void notify(Observers& observers);
    Observers contentSizeObservers_;
    Observers scrollingObservers_;
};
