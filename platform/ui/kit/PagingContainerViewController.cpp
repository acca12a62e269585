#include "platform/ui/kit/PagingContainerViewController.h"

#include <algorithm>
#include <cmath>

void PagingContainerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto v = view();
    scrollView_ = std::make_shared<UIScrollView>(v->bounds());
    scrollView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scrollView_->pagingEnabled = true;
    scrollView_->bounces = false;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->scrollsToTop = false;
    scrollView_->setScrollEnabled(swipeEnabled_);
    scrollView_->delegate = sharedAs<PagingContainerViewController>();
    v->addSubview(scrollView_);
    reloadData();
}

void PagingContainerViewController::setSwipeEnabled(bool enabled) {
    swipeEnabled_ = enabled;
    if (scrollView_) scrollView_->setScrollEnabled(enabled);
}

void PagingContainerViewController::reloadData() {
    if (!scrollView_) return;   // the view loads the pages when it loads
    for (auto& [i, page] : pages_) {
        page->willMoveToParentViewController(nullptr);
        if (page->isViewLoaded()) page->view()->removeFromSuperview();
        page->removeFromParentViewController();
    }
    pages_.clear();
    auto ds = dataSource.lock();
    count_ = ds ? std::max<NSInteger>(0, ds->numberOfPagesInPagingContainer(*this)) : 0;
    loaded_ = true;
    NSInteger previous = current_;
    current_ = count_ == 0 ? 0 : std::clamp<NSInteger>(current_, 0, count_ - 1);
    layOutPages();
    if (count_ > 0) showPage(current_);
    if (previous != current_)
        if (auto d = delegate.lock()) d->pagingContainerDidChangeIndex(*this, current_, previous);
}

void PagingContainerViewController::layOutPages() {
    if (!scrollView_) return;
    CGSize size = scrollView_->bounds().size;
    adjusting_ = true;
    scrollView_->setContentSize({size.width * CGFloat(count_), size.height});
    for (auto& [i, page] : pages_) page->view()->setFrame({{size.width * CGFloat(i), 0}, size});
    if (!scrollView_->isDragging() && !scrollView_->isDecelerating())
        scrollView_->setContentOffset({size.width * CGFloat(current_), 0});
    adjusting_ = false;
}

void PagingContainerViewController::showPage(NSInteger index) {
    if (index < 0 || index >= count_ || pages_.count(index)) return;
    auto ds = dataSource.lock();
    auto page = ds ? ds->pagingContainerViewControllerAtIndex(*this, index) : nullptr;
    if (!page) return;
    pages_[index] = page;
    addChildViewController(page);
    CGSize size = scrollView_->bounds().size;
    page->view()->setFrame({{size.width * CGFloat(index), 0}, size});
    scrollView_->addSubview(page->view());
    page->didMoveToParentViewController(sharedAs<UIViewController>());
}

std::shared_ptr<UIViewController> PagingContainerViewController::viewControllerAtIndex(NSInteger index) const {
    auto it = pages_.find(index);
    return it == pages_.end() ? nullptr : it->second;
}

void PagingContainerViewController::setCurrent(NSInteger index) {
    if (index == current_) return;
    NSInteger previous = current_;
    current_ = index;
    showPage(index);
    // While the container is on screen, the page that leaves disappears and the page that
    // arrives appears, as pages of the platform's page controller do.
    if (isAppeared()) {
        auto leaving = viewControllerAtIndex(previous), arriving = viewControllerAtIndex(index);
        if (leaving) leaving->beginAppearanceTransition(false, true);
        if (arriving) arriving->beginAppearanceTransition(true, true);
        if (leaving) leaving->endAppearanceTransition();
        if (arriving) arriving->endAppearanceTransition();
    }
    if (auto d = delegate.lock()) d->pagingContainerDidChangeIndex(*this, index, previous);
}

void PagingContainerViewController::setCurrentIndex(NSInteger index, bool animated) {
    (void)animated;   // the offset moves at once either way; the clock only times animations
    view();
    if (count_ == 0) return;
    index = std::clamp<NSInteger>(index, 0, count_ - 1);
    showPage(index);
    setCurrent(index);
    layOutPages();
}

void PagingContainerViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layOutPages();
}

void PagingContainerViewController::scrollViewDidScroll(UIScrollView& sv) {
    if (adjusting_ || count_ == 0) return;
    CGFloat w = sv.bounds().size.width;
    if (w <= 0) return;
    CGFloat pageOffset = sv.contentOffset().x / w;
    // The neighbour coming into view is made as soon as the swipe shows it.
    showPage(static_cast<NSInteger>(std::floor(pageOffset)));
    showPage(static_cast<NSInteger>(std::ceil(pageOffset)));
    if (auto d = delegate.lock()) d->pagingContainerDidScroll(*this, pageOffset);
}

void PagingContainerViewController::scrollViewDidEndDecelerating(UIScrollView& sv) {
    CGFloat w = sv.bounds().size.width;
    if (w <= 0 || count_ == 0) return;
    setCurrent(std::clamp<NSInteger>(static_cast<NSInteger>(std::lround(sv.contentOffset().x / w)), 0, count_ - 1));
}

void PagingContainerViewController::scrollViewDidEndDragging(UIScrollView& sv, bool decelerate) {
    if (!decelerate) scrollViewDidEndDecelerating(sv);
}
