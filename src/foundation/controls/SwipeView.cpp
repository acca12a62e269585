#include "src/foundation/controls/SwipeView.h"

#include <cmath>

SwipeView::SwipeView(CGRect frame) : UIView(frame) { setClipsToBounds(true); }

void SwipeView::ensureScrollView() {
    if (scrollView_) return;
    scrollView_ = std::make_shared<UIScrollView>(bounds());
    scrollView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scrollView_->pagingEnabled = pagingEnabled;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->setDelegate(self<SwipeView>());
    addSubview(scrollView_);
}

std::shared_ptr<UIScrollView> SwipeView::scrollView() {
    ensureScrollView();
    return scrollView_;
}

void SwipeView::reloadData() {
    ensureScrollView();
    for (auto& v : items_) v->removeFromSuperview();
    std::vector<std::shared_ptr<UIView>> old = std::move(items_);
    items_.clear();
    auto source = dataSource.lock();
    const NSInteger n = source ? source->numberOfItemsInSwipeView(*this) : 0;
    for (NSInteger i = 0; i < n; ++i) {
        auto reuse = std::size_t(i) < old.size() ? old[std::size_t(i)] : nullptr;
        auto view = source->swipeViewViewForItemAtIndex(*this, i, reuse);
        if (!view) view = std::make_shared<UIView>();
        items_.push_back(view);
        scrollView_->addSubview(view);
    }
    if (current_ >= n) current_ = 0;
    setNeedsLayout();
}

void SwipeView::layoutSubviews() {
    UIView::layoutSubviews();
    ensureScrollView();
    const CGSize s = bounds().size;
    scrollView_->setFrame(bounds());
    scrollView_->pagingEnabled = pagingEnabled;
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setFrame({s.width * CGFloat(i), 0, s.width, s.height});
    scrollView_->setContentSize({s.width * CGFloat(items_.size()), s.height});
}

void SwipeView::scrollByNumberOfItems(NSInteger count, double duration) {
    const NSInteger n = numberOfItems();
    if (n == 0) return;
    NSInteger next = current_ + count;
    if (wrapEnabled)
        next = ((next % n) + n) % n;
    else
        next = std::clamp<NSInteger>(next, 0, n - 1);
    current_ = next;
    auto sv = scrollView();
    const CGPoint offset{bounds().size.width * CGFloat(next), 0};
    UIView::animateWithDuration(duration, [sv, offset] { sv->setContentOffset(offset); });
    if (auto d = delegate.lock()) d->swipeViewCurrentItemIndexDidChange(*this);
}

void SwipeView::scrollViewDidEndDecelerating(UIScrollView& sv) {
    const CGFloat w = bounds().size.width;
    if (w > 0) {
        const NSInteger page = NSInteger(std::lround(sv.contentOffset().x / w));
        if (page != current_ && page >= 0 && page < numberOfItems()) {
            current_ = page;
            if (auto d = delegate.lock()) d->swipeViewCurrentItemIndexDidChange(*this);
        }
    }
    if (auto d = delegate.lock()) d->swipeViewDidEndDecelerating(*this);
}
