#pragma once
// A horizontally paging view of items from a data source: the carousel facility the app's
// banners build on. It scrolls by a number of items over a duration, optionally wrapping from
// the last item to the first, and hears its scroll view's drags.
#include "platform/ui/UIScrollView.h"

#include <memory>
#include <vector>

class SwipeView;

class SwipeViewDataSource {
public:
    virtual ~SwipeViewDataSource() = default;
    virtual NSInteger numberOfItemsInSwipeView(SwipeView& swipeView) = 0;
    virtual std::shared_ptr<UIView> swipeViewViewForItemAtIndex(SwipeView& swipeView, NSInteger index, std::shared_ptr<UIView> reusing) = 0;
};

class SwipeViewDelegate {
public:
    virtual ~SwipeViewDelegate() = default;
    // False: the delegate does not handle the message.
    virtual bool swipeViewDidEndDecelerating(SwipeView& swipeView) { (void)swipeView; return false; }
    virtual void swipeViewCurrentItemIndexDidChange(SwipeView& swipeView) { (void)swipeView; }
};

class SwipeView : public UIView, public UIScrollViewDelegate {
public:
    explicit SwipeView(CGRect frame);
    std::weak_ptr<SwipeViewDataSource> dataSource;
    std::weak_ptr<SwipeViewDelegate> delegate;
    bool pagingEnabled = true;
    bool wrapEnabled = false;
    std::shared_ptr<UIScrollView> scrollView();
    NSInteger numberOfItems() const { return NSInteger(items_.size()); }
    NSInteger currentItemIndex() const { return current_; }
    const std::vector<std::shared_ptr<UIView>>& itemViews() const { return items_; }

    void reloadData();
    // Forward (positive) or back by `count` items over `duration` seconds.
    void scrollByNumberOfItems(NSInteger count, double duration);
    void layoutSubviews() override;

    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    void ensureScrollView();
    std::shared_ptr<UIScrollView> scrollView_;
    std::vector<std::shared_ptr<UIView>> items_;
    NSInteger current_ = 0;
};
