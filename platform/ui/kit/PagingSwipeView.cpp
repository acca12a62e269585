#include "platform/ui/kit/PagingSwipeView.h"

#include "platform/ui/UIGestureRecognizer.h"

#include <algorithm>
#include <cmath>

PagingSwipeView::PagingSwipeView() { setClipsToBounds(true); }
PagingSwipeView::PagingSwipeView(CGRect frame) : UIView(frame) { setClipsToBounds(true); }

PagingSwipeView::~PagingSwipeView() {
    if (scrollingTask_) RunLoop::main().cancel(scrollingTask_);
}

void PagingSwipeView::ensureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    scrollView_ = std::make_shared<UIScrollView>(bounds());
    scrollView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->pagingEnabled = pagingEnabled_;
    scrollView_->alwaysBounceHorizontal = true;
    scrollView_->delegate = sharedAs<PagingSwipeView>();
    addSubview(scrollView_);
    tap_ = std::make_shared<UITapGestureRecognizer>(TargetAction::make(sharedAs<PagingSwipeView>(), &PagingSwipeView::tapped));
    addGestureRecognizer(tap_);
}

void PagingSwipeView::setPagingEnabled(bool on) {
    pagingEnabled_ = on;
    if (scrollView_) scrollView_->pagingEnabled = on;
}

void PagingSwipeView::setWrapEnabled(bool on) {
    if (wrapEnabled_ == on) return;
    wrapEnabled_ = on;
    rest_ = current_;
    if (loaded_) layOutItems();
}

bool PagingSwipeView::scrollEnabled() const { return !scrollView_ || scrollView_->scrollEnabled(); }

void PagingSwipeView::setScrollEnabled(bool on) {
    ensureSetUp();
    scrollView_->setScrollEnabled(on);
}

CGSize PagingSwipeView::itemSize() const {
    auto self = const_cast<PagingSwipeView*>(this);
    if (auto d = delegate.lock())
        if (auto s = d->swipeViewItemSize(*self); s && s->width > 0 && s->height > 0) return *s;
    return bounds().size;
}

NSInteger PagingSwipeView::wrap(NSInteger index) const {
    if (count_ <= 0) return 0;
    NSInteger m = index % count_;
    return m < 0 ? m + count_ : m;
}

void PagingSwipeView::reloadData() {
    ensureSetUp();
    auto ds = dataSource.lock();
    count_ = ds ? std::max<NSInteger>(0, ds->numberOfItemsInSwipeView(*this)) : 0;
    loaded_ = true;
    for (auto& [slot, view] : views_) view->removeFromSuperview();
    views_.clear();
    NSInteger clamped = count_ == 0 ? 0 : std::clamp<NSInteger>(current_, 0, count_ - 1);
    bool changed = clamped != current_;
    current_ = rest_ = clamped;
    layOutItems();
    if (changed)
        if (auto d = delegate.lock()) d->swipeViewCurrentItemIndexDidChange(*this);
}

void PagingSwipeView::layOutItems() {
    if (!scrollView_) return;
    auto ds = dataSource.lock();
    CGSize item = itemSize();
    CGFloat w = item.width;
    adjusting_ = true;
    std::map<NSInteger, std::shared_ptr<UIView>> old = std::move(views_);
    views_.clear();
    // (slot, item index, x position)
    std::vector<std::tuple<NSInteger, NSInteger, CGFloat>> wanted;
    if (wrapping()) {
        scrollView_->setContentSize({w * 3, item.height});
        for (NSInteger slot = -1; slot <= 1; ++slot) wanted.emplace_back(slot, wrap(rest_ + slot), w * CGFloat(slot + 1));
        scrollView_->setContentOffset({w, 0});
    } else {
        scrollView_->setContentSize({w * CGFloat(count_), item.height});
        for (NSInteger i = std::max<NSInteger>(0, current_ - 1); i <= std::min(count_ - 1, current_ + 1); ++i)
            wanted.emplace_back(i, i, w * CGFloat(i));
        CGFloat x = w * CGFloat(current_);
        if (!scrollView_->isDragging() && !scrollView_->isDecelerating()) scrollView_->setContentOffset({x, 0});
    }
    for (auto& [slot, index, x] : wanted) {
        std::shared_ptr<UIView> reuse;
        if (auto it = old.find(slot); it != old.end()) {
            reuse = it->second;
            old.erase(it);
        }
        std::shared_ptr<UIView> view = ds ? ds->swipeViewViewForItemAtIndex(*this, index, reuse) : nullptr;
        if (!view) continue;
        view->setFrame({{x, 0}, item});
        if (view->superview() != scrollView_) scrollView_->addSubview(view);
        views_[slot] = view;
    }
    for (auto& entry : old) {
        const auto& view = entry.second;
        bool reused = std::any_of(views_.begin(), views_.end(), [&](auto& kv) { return kv.second == view; });
        if (!reused) view->removeFromSuperview();
    }
    adjusting_ = false;
}

std::shared_ptr<UIView> PagingSwipeView::itemViewAtIndex(NSInteger index) const {
    if (wrapping()) {
        for (NSInteger slot = -1; slot <= 1; ++slot)
            if (wrap(rest_ + slot) == index)
                if (auto it = views_.find(slot); it != views_.end()) return it->second;
        return nullptr;
    }
    auto it = views_.find(index);
    return it == views_.end() ? nullptr : it->second;
}

void PagingSwipeView::setCurrent(NSInteger index, bool notify) {
    if (index == current_) return;
    current_ = index;
    if (notify)
        if (auto d = delegate.lock()) d->swipeViewCurrentItemIndexDidChange(*this);
}

void PagingSwipeView::setCurrentItemIndex(NSInteger index) { scrollToItemAtIndex(index, 0); }

void PagingSwipeView::scrollByNumberOfItems(NSInteger count, double duration) {
    scrollToItemAtIndex(current_ + count, duration);
}

void PagingSwipeView::scrollToItemAtIndex(NSInteger index, double duration) {
    ensureSetUp();
    if (!loaded_) reloadData();
    if (count_ == 0) return;
    NSInteger target = wrapping() ? wrap(index) : std::clamp<NSInteger>(index, 0, count_ - 1);
    if (scrollingTask_) RunLoop::main().cancel(scrollingTask_);
    scrollingTask_ = 0;
    rest_ = target;
    setCurrent(target, true);
    layOutItems();
    if (std::isfinite(duration) && duration > 0) {
        std::weak_ptr<PagingSwipeView> weak = sharedAs<PagingSwipeView>();
        scrollingTask_ = RunLoop::main().postAfter(duration, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->scrollingTask_ = 0;
            if (auto d = self->delegate.lock()) d->swipeViewDidEndScrollingAnimation(*self);
        });
    }
}

void PagingSwipeView::settle() {
    // Wrapping keeps three slots around the resting item: once the content rests, the item
    // now in the middle becomes the resting one and the slots are filled again.
    if (wrapping()) {
        rest_ = current_;
        layOutItems();
    } else {
        layOutItems();
    }
}

void PagingSwipeView::scrollViewDidScroll(UIScrollView& sv) {
    if (adjusting_ || count_ == 0) return;
    CGFloat w = itemSize().width;
    if (w <= 0) return;
    if (wrapping()) {
        auto delta = static_cast<NSInteger>(std::lround((sv.contentOffset().x - w) / w));
        setCurrent(wrap(rest_ + std::clamp<NSInteger>(delta, -1, 1)), true);
    } else {
        auto index = static_cast<NSInteger>(std::lround(sv.contentOffset().x / w));
        setCurrent(std::clamp<NSInteger>(index, 0, count_ - 1), true);
    }
    if (auto d = delegate.lock()) d->swipeViewDidScroll(*this);
}

void PagingSwipeView::scrollViewWillBeginDragging(UIScrollView&) {
    if (auto d = delegate.lock()) d->swipeViewWillBeginDragging(*this);
}

void PagingSwipeView::scrollViewDidEndDragging(UIScrollView&, bool decelerate) {
    if (!decelerate) settle();
    if (auto d = delegate.lock()) d->swipeViewDidEndDragging(*this, decelerate);
}

void PagingSwipeView::scrollViewDidEndDecelerating(UIScrollView&) {
    settle();
    if (auto d = delegate.lock()) d->swipeViewDidEndDecelerating(*this);
}

void PagingSwipeView::tapped() {
    if (count_ == 0) return;
    if (auto d = delegate.lock()) d->swipeViewDidSelectItemAtIndex(*this, current_);
}

void PagingSwipeView::layoutSubviews() {
    UIView::layoutSubviews();
    ensureSetUp();
    scrollView_->setFrame(bounds());
    if (!loaded_) reloadData();
    else if (!scrollView_->isDragging() && !scrollView_->isDecelerating()) layOutItems();
}

void PagingSwipeView::willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) {
    UIView::willMoveToWindow(newWindow);
    if (newWindow) ensureSetUp();
}
