#pragma once
// A horizontally paging view of items (banners, cards): the data source gives the number of
// items and a view for each, the delegate hears of index changes, drags and taps. It can
// wrap around (after the last item comes the first) and scroll by a number of items over a
// duration. It is its scroll view's delegate; subclasses that override the scroll-view
// callbacks call these first.
//
// Scrolls by code apply their end state at once and report their end on the clock after
// the duration (swipeViewDidEndScrollingAnimation), as every animation here does.
#include "platform/core/RunLoop.h"
#include "platform/ui/UIScrollView.h"

#include <map>
#include <memory>

class PagingSwipeView;
class UITapGestureRecognizer;

class PagingSwipeViewDataSource {
public:
    virtual ~PagingSwipeViewDataSource() = default;
    virtual NSInteger numberOfItemsInSwipeView(PagingSwipeView& swipeView) = 0;
    // The view for an item; `reusingView` is a view this slot showed before (may be empty).
    virtual std::shared_ptr<UIView> swipeViewViewForItemAtIndex(PagingSwipeView& swipeView, NSInteger index,
                                                                const std::shared_ptr<UIView>& reusingView) = 0;
};

class PagingSwipeViewDelegate {
public:
    virtual ~PagingSwipeViewDelegate() = default;
    // The size of one item; the view's own size when not answered.
    virtual std::optional<CGSize> swipeViewItemSize(PagingSwipeView& swipeView) { (void)swipeView; return std::nullopt; }
    virtual void swipeViewDidScroll(PagingSwipeView& swipeView) { (void)swipeView; }
    virtual void swipeViewCurrentItemIndexDidChange(PagingSwipeView& swipeView) { (void)swipeView; }
    virtual void swipeViewWillBeginDragging(PagingSwipeView& swipeView) { (void)swipeView; }
    virtual void swipeViewDidEndDragging(PagingSwipeView& swipeView, bool decelerate) { (void)swipeView; (void)decelerate; }
    virtual void swipeViewDidEndDecelerating(PagingSwipeView& swipeView) { (void)swipeView; }
    virtual void swipeViewDidEndScrollingAnimation(PagingSwipeView& swipeView) { (void)swipeView; }
    virtual void swipeViewDidSelectItemAtIndex(PagingSwipeView& swipeView, NSInteger index) { (void)swipeView; (void)index; }
};

class PagingSwipeView : public UIView, public UIScrollViewDelegate {
public:
    PagingSwipeView();
    explicit PagingSwipeView(CGRect frame);
    ~PagingSwipeView() override;

    std::weak_ptr<PagingSwipeViewDataSource> dataSource;
    std::weak_ptr<PagingSwipeViewDelegate> delegate;

    bool pagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on);
    bool wrapEnabled() const { return wrapEnabled_; }
    void setWrapEnabled(bool on);
    bool scrollEnabled() const;
    void setScrollEnabled(bool on);

    void reloadData();
    NSInteger numberOfItems() const { return count_; }
    NSInteger currentItemIndex() const { return current_; }
    void setCurrentItemIndex(NSInteger index);
    // Scrolls to the item (wrapping or clamped), reporting the end after `duration` seconds.
    void scrollToItemAtIndex(NSInteger index, double duration);
    void scrollByNumberOfItems(NSInteger count, double duration);
    bool isScrolling() const { return scrollingTask_ != 0; }
    CGSize itemSize() const;
    // The view shown for an item now (none when it is not loaded).
    std::shared_ptr<UIView> itemViewAtIndex(NSInteger index) const;
    std::shared_ptr<UIScrollView> scrollView() const { return scrollView_; }

    // --- scroll view delegate (subclasses call these first) ---
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void layoutSubviews() override;
    void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) override;

private:
    void ensureSetUp();
    void layOutItems();
    void settle();
    void setCurrent(NSInteger index, bool notify);
    NSInteger wrap(NSInteger index) const;
    bool wrapping() const { return wrapEnabled_ && count_ > 1; }
    void tapped();
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UITapGestureRecognizer> tap_;
    bool setUp_ = false;
    bool pagingEnabled_ = true, wrapEnabled_ = false;
    bool adjusting_ = false;   // our own offset changes, not the user's
    NSInteger count_ = 0, current_ = 0;
    NSInteger rest_ = 0;   // the item at the resting position while wrapping
    bool loaded_ = false;
    // Slot -> view: with wrap-around the slots are -1, 0, +1 around the current item;
    // otherwise they are the item indexes.
    std::map<NSInteger, std::shared_ptr<UIView>> views_;
    RunLoop::TaskId scrollingTask_ = 0;
};
