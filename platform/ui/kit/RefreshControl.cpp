#include "platform/ui/kit/RefreshControl.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>

namespace {
bool gestureIsLive(UIGestureRecognizerState s) {
    return s == UIGestureRecognizerState::Began || s == UIGestureRecognizerState::Changed;
}
void adjustInset(UIScrollView& sv, CGFloat dTop, CGFloat dBottom) {
    UIEdgeInsets i = sv.contentInset();
    i.top += dTop;
    i.bottom += dBottom;
    sv.setContentInset(i);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// RefreshComponent

RefreshComponent::RefreshComponent() : UIView(CGRect{{0, 0}, {0, 0}}) {
    autoresizingMask = UIViewAutoresizingFlexibleWidth;
    setBackgroundColor(UIColor::clearColor());
    stateLabel_ = std::make_shared<UILabel>();
    stateLabel_->setFont(UIFont::boldSystemFontOfSize(14));
    stateLabel_->setTextColor(UIColor::colorWithWhite(0.4, 1));
    stateLabel_->setTextAlignment(NSTextAlignment::Center);
    indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    indicator_->color = indicatorColor_;
}

void RefreshComponent::setIndicatorColor(const UIColor& color) {
    indicatorColor_ = color;
    indicator_->color = color;
    indicator_->setNeedsDisplay();
}

void RefreshComponent::showIndicator(bool refreshing) {
    if (refreshing) indicator_->startAnimating();
    else indicator_->stopAnimating();
    layoutIndicator();
}

void RefreshComponent::layoutIndicator() {
    const CGRect b = bounds();
    const CGSize size = indicator_->sizeThatFits(b.size);
    CGFloat centreX = CGRectGetMidX(b);
    if (!stateLabel_->isHidden() && !stateLabel_->text().empty()) {
        // Left of the centred title, with a small gap.
        const CGFloat textWidth = stateLabel_->sizeThatFits(b.size).width;
        centreX -= textWidth / 2 + 10 + size.width / 2;
    }
    indicator_->setFrame(CGRect{{centreX - size.width / 2, CGRectGetMidY(b) - size.height / 2}, size});
}

RefreshComponent::~RefreshComponent() { stopWatching(); }

void RefreshComponent::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    auto sv = std::dynamic_pointer_cast<UIScrollView>(newSuperview);
    if (!sv) {
        if (scrollView_.lock()) detached();
        scrollView_.reset();
        return;
    }
    scrollView_ = sv;
    if (!stateLabel_->superview()) addSubview(stateLabel_);
    if (!indicator_->superview()) addSubview(indicator_);
    // Follow the user's drags through the scroll view's own pan recognizer; its handler runs
    // first, so the offset we read is the one the drag produced.
    if (observedScrollView_.lock() != sv) {
        observedScrollView_ = sv;
        std::weak_ptr<RefreshComponent> weak = sharedAs<RefreshComponent>();
        std::weak_ptr<UIScrollView> weakSv = sv;
        sv->observeContentSize(sharedAs<Object>(), [weak, weakSv] {
            auto self = weak.lock();
            if (self && self->scrollView_.lock() == weakSv.lock()) self->scrollViewStateDidChange();
        });
        sv->observeScrolling(sharedAs<Object>(), [weak, weakSv] {
            auto self = weak.lock();
            if (self && self->scrollView_.lock() == weakSv.lock()) self->watchSoon();
        });
    }
    auto pan = sv->panGestureRecognizer();
    if (pan && hookedPan_.lock() != pan) {
        hookedPan_ = pan;
        std::weak_ptr<RefreshComponent> weak = sharedAs<RefreshComponent>();
        std::weak_ptr<UIScrollView> weakSv = sv;
        pan->addTarget(sharedAs<Object>(), [weak, weakSv](const std::shared_ptr<Object>&) {
            auto self = weak.lock();
            if (self && self->scrollView_.lock() == weakSv.lock()) {
                self->panStateDidChange();
                self->watchSoon();
            }
        });
    }
    attached();
    watchSoon();
}

void RefreshComponent::didMoveToWindow() {
    if (window()) watchSoon();
    else stopWatching();
}

void RefreshComponent::hiddenDidChange() { watchSoon(); }

void RefreshComponent::watchSoon() {
    if (pendingWatch_ || !window()) return;
    std::weak_ptr<RefreshComponent> weak = sharedAs<RefreshComponent>();
    // One look per change rather than a repeating timer: long stretches of clock time with a
    // list standing still on screen cost nothing.
    pendingWatch_ = RunLoop::main().postAfter(kWatchInterval, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->pendingWatch_ = 0;
        self->scrollViewStateDidChange();
    });
}

void RefreshComponent::stopWatching() {
    if (pendingWatch_) RunLoop::main().cancel(pendingWatch_);
    pendingWatch_ = 0;
}

void RefreshComponent::runRefreshingBlock() {
    // On the next turn of the main queue, so the block never runs inside the touch handling
    // or inside the owner's own call of beginRefreshing.
    std::weak_ptr<RefreshComponent> weak = sharedAs<RefreshComponent>();
    RunLoop::main().post([weak] {
        auto self = weak.lock();
        if (self && self->isRefreshing() && self->refreshingBlock) {
            auto block = self->refreshingBlock;
            block();
        }
    });
}

void RefreshComponent::runEndBlock() {
    if (endRefreshingCompletionBlock) {
        auto block = endRefreshingCompletionBlock;
        block();
    }
}

// ---------------------------------------------------------------------------------------
// RefreshHeader

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(Block block) {
    auto h = std::make_shared<RefreshHeader>();
    h->refreshingBlock = std::move(block);
    return h;
}

RefreshHeader::RefreshHeader() {
    titles_[RefreshHeaderState::Idle] = "下拉刷新";
    titles_[RefreshHeaderState::Pulling] = "松开刷新";
    titles_[RefreshHeaderState::Refreshing] = "正在刷新...";
    titles_[RefreshHeaderState::WillRefresh] = "正在刷新...";
    stateLabel_->setText(titles_[state_]);
}

void RefreshHeader::setTitle(const std::string& title, RefreshHeaderState state) {
    titles_[state] = title;
    if (state == state_) stateLabel_->setText(title);
}

std::string RefreshHeader::titleForState(RefreshHeaderState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

bool RefreshHeader::stateLabelHidden() const { return stateLabel_->isHidden(); }
void RefreshHeader::setStateLabelHidden(bool hidden) {
    stateLabel_->setHidden(hidden);
    layoutIndicator();
}

void RefreshHeader::setState(RefreshHeaderState state) {
    state_ = state;
    stateLabel_->setText(titleForState(state));
    showIndicator(state == RefreshHeaderState::Refreshing);
    stateDidChange(state);
}

void RefreshHeader::attached() { scrollViewStateDidChange(); }

void RefreshHeader::layoutSubviews() {
    UIView::layoutSubviews();
    stateLabel_->setFrame(bounds());
    layoutIndicator();
}

void RefreshHeader::scrollViewStateDidChange() {
    auto sv = scrollView();
    if (!sv) return;
    CGRect f{{0, -height_ - ignoredScrollViewContentInsetTop}, {sv->bounds().size.width, height_}};
    if (frame() != f) setFrame(f);
    // A drag that ended without us seeing its end (a cancelled recognizer) leaves no pull.
    if (state_ == RefreshHeaderState::Pulling && !sv->isDragging()) setState(RefreshHeaderState::Idle);
}

void RefreshHeader::panStateDidChange() {
    auto sv = scrollView();
    if (!sv || isHidden() || state_ == RefreshHeaderState::Refreshing) return;
    auto gs = sv->panGestureRecognizer()->state();
    CGFloat pullingOffset = -sv->contentInset().top - height_;
    if (gestureIsLive(gs)) {
        CGFloat y = sv->contentOffset().y;
        if (state_ == RefreshHeaderState::Idle && y < pullingOffset) setState(RefreshHeaderState::Pulling);
        else if (state_ == RefreshHeaderState::Pulling && y >= pullingOffset) setState(RefreshHeaderState::Idle);
        return;
    }
    if (state_ != RefreshHeaderState::Pulling) return;
    if (gs == UIGestureRecognizerState::Ended) beginRefreshing();
    else setState(RefreshHeaderState::Idle);
}

void RefreshHeader::beginRefreshing() {
    if (state_ == RefreshHeaderState::Refreshing) return;
    setState(RefreshHeaderState::Refreshing);
    if (auto footer = UIScrollView_Refresh::footer(scrollView())) {
        footer->resetAutomaticLoadCount();
        if (footer->resetsNoMoreDataOnHeaderRefresh) footer->resetNoMoreData();
    }
    if (auto sv = scrollView()) {
        // Keep the header in view while refreshing: the content rests below it.
        insetBeforeRefresh_ = sv->contentInset().top;
        adjustInset(*sv, height_, 0);
        insetAdded_ = true;
        CGPoint target{sv->contentOffset().x, -sv->contentInset().top};
        UIView::animateWithDuration(kSettleDuration, [&] { sv->setContentOffset(target); });
    }
    runRefreshingBlock();
}

void RefreshHeader::endRefreshing() {
    if (state_ != RefreshHeaderState::Refreshing) return;
    setState(RefreshHeaderState::Idle);
    if (auto sv = scrollView(); sv && insetAdded_) {
        insetAdded_ = false;
        adjustInset(*sv, -height_, 0);
        CGFloat top = -sv->contentInset().top;
        if (sv->contentOffset().y < top) {
            CGPoint target{sv->contentOffset().x, top};
            UIView::animateWithDuration(kSettleDuration, [&] { sv->setContentOffset(target); });
        }
    }
    runEndBlock();
}

// ---------------------------------------------------------------------------------------
// RefreshFooter

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingBlock(Block block) {
    auto f = std::make_shared<RefreshFooter>();
    f->refreshingBlock = std::move(block);
    return f;
}

RefreshFooter::RefreshFooter() {
    titles_[RefreshFooterState::Idle] = "上拉加载更多";
    titles_[RefreshFooterState::Refreshing] = "正在加载...";
    titles_[RefreshFooterState::NoMoreData] = "没有更多数据了";
    updateLabel();
}

RefreshFooter::~RefreshFooter() = default;

void RefreshFooter::setTitle(const std::string& title, RefreshFooterState state) {
    titles_[state] = title;
    updateLabel();
}

std::string RefreshFooter::titleForState(RefreshFooterState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

void RefreshFooter::updateLabel() {
    if (state_ == RefreshFooterState::Idle && waitingForTap_) stateLabel_->setText(tapTitle);
    else stateLabel_->setText(titleForState(state_));
}

void RefreshFooter::setState(RefreshFooterState state) {
    state_ = state;
    updateLabel();
    showIndicator(state == RefreshFooterState::Refreshing);
}

void RefreshFooter::attached() {
    if (!tap_) {
        tap_ = std::make_shared<UITapGestureRecognizer>(TargetAction::make(sharedAs<RefreshFooter>(), &RefreshFooter::tapped));
        addGestureRecognizer(tap_);
    }
    wasInView_ = true;   // a footer added under content already in view waits for a scroll
    scrollViewStateDidChange();
}

void RefreshFooter::detached() {
    auto sv = scrollView();
    if (sv && insetAdded_) adjustInset(*sv, 0, -kHeight);
    insetAdded_ = false;
}

void RefreshFooter::layoutSubviews() {
    UIView::layoutSubviews();
    stateLabel_->setFrame(bounds());
    layoutIndicator();
}

void RefreshFooter::applyInset(bool wanted) {
    auto sv = scrollView();
    if (!sv || wanted == insetAdded_) return;
    insetAdded_ = wanted;
    adjustInset(*sv, 0, wanted ? kHeight : -kHeight);
}

bool RefreshFooter::endIsInView() const {
    auto sv = scrollView();
    if (!sv) return false;
    UIEdgeInsets inset = sv->contentInset();
    CGFloat h = sv->bounds().size.height;
    // Content shorter than the view never counts as scrolled to its end.
    if (inset.top + sv->contentSize().height <= h) return false;
    CGFloat endOffset = sv->contentSize().height + inset.bottom - h;
    return sv->contentOffset().y >= endOffset - 0.5;
}

void RefreshFooter::scrollViewStateDidChange() {
    auto sv = scrollView();
    if (!sv) return;
    CGRect f{{0, sv->contentSize().height}, {sv->bounds().size.width, kHeight}};
    if (frame() != f) setFrame(f);
    applyInset(!isHidden() && (automaticallyRefresh || state_ == RefreshFooterState::Refreshing));
    bool inView = endIsInView();
    bool entered = inView && !wasInView_;
    wasInView_ = inView;
    if (entered && automaticallyRefresh && !isHidden() && state_ == RefreshFooterState::Idle && !waitingForTap_) {
        if (maximumAutomaticLoads >= 0 && automaticLoads_ >= maximumAutomaticLoads) {
            waitingForTap_ = true;
            updateLabel();
            return;
        }
        ++automaticLoads_;
        beginRefreshing();
    }
}

void RefreshFooter::panStateDidChange() {
    auto sv = scrollView();
    if (!sv || isHidden() || state_ != RefreshFooterState::Idle) return;
    auto gs = sv->panGestureRecognizer()->state();
    if (automaticallyRefresh) {
        scrollViewStateDidChange();
        return;
    }
    // Pull-up style: the content pulled past its end by kPullDistance and let go. The scroll
    // view lets the content go back before we hear of the end, so the pull is noted while
    // the finger moves.
    if (gestureIsLive(gs)) {
        UIEdgeInsets inset = sv->contentInset();
        CGFloat endOffset = std::max(sv->contentSize().height + inset.bottom - sv->bounds().size.height, -inset.top);
        pulledPastEnd_ = sv->contentOffset().y > endOffset + kPullDistance;
        return;
    }
    bool pulled = pulledPastEnd_;
    pulledPastEnd_ = false;
    if (gs == UIGestureRecognizerState::Ended && pulled) beginRefreshing();
}

void RefreshFooter::tapped() {
    if (state_ == RefreshFooterState::Idle && !isHidden()) beginRefreshing();
}

void RefreshFooter::resetAutomaticLoadCount() {
    automaticLoads_ = 0;
    if (waitingForTap_) {
        waitingForTap_ = false;
        updateLabel();
    }
}

void RefreshFooter::beginRefreshing() {
    if (state_ != RefreshFooterState::Idle) return;
    waitingForTap_ = false;
    setState(RefreshFooterState::Refreshing);
    applyInset(!isHidden());
    runRefreshingBlock();
}

void RefreshFooter::endRefreshing() {
    if (state_ != RefreshFooterState::Refreshing) return;
    setState(RefreshFooterState::Idle);
    // A load that added nothing leaves the end in view: the next load waits for a scroll.
    wasInView_ = endIsInView();
    runEndBlock();
    scrollViewStateDidChange();
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    bool wasRefreshing = state_ == RefreshFooterState::Refreshing;
    waitingForTap_ = false;
    setState(RefreshFooterState::NoMoreData);
    if (wasRefreshing) runEndBlock();
}

void RefreshFooter::resetNoMoreData() {
    if (state_ != RefreshFooterState::NoMoreData) return;
    setState(RefreshFooterState::Idle);
    wasInView_ = endIsInView();
}

void RefreshFooter::endRefreshingWithError() {
    bool wasRefreshing = state_ == RefreshFooterState::Refreshing;
    if (state_ != RefreshFooterState::NoMoreData) state_ = RefreshFooterState::Idle;
    waitingForTap_ = state_ == RefreshFooterState::Idle;
    updateLabel();
    if (wasRefreshing) runEndBlock();
}

// ---------------------------------------------------------------------------------------

namespace UIScrollView_Refresh {

template <class T> static std::shared_ptr<T> find(const std::shared_ptr<UIScrollView>& sv) {
    if (!sv) return nullptr;
    for (auto& v : sv->subviews())
        if (auto c = std::dynamic_pointer_cast<T>(v)) return c;
    return nullptr;
}

void setHeader(const std::shared_ptr<UIScrollView>& scrollView, const std::shared_ptr<RefreshHeader>& header) {
    if (!scrollView) return;
    auto old = find<RefreshHeader>(scrollView);
    if (old == header) return;
    if (old) old->removeFromSuperview();
    if (header) scrollView->insertSubview(header, 0);
}

std::shared_ptr<RefreshHeader> header(const std::shared_ptr<UIScrollView>& scrollView) {
    return find<RefreshHeader>(scrollView);
}

void setFooter(const std::shared_ptr<UIScrollView>& scrollView, const std::shared_ptr<RefreshFooter>& footer) {
    if (!scrollView) return;
    auto old = find<RefreshFooter>(scrollView);
    if (old == footer) return;
    if (old) old->removeFromSuperview();
    if (footer) scrollView->addSubview(footer);
}

std::shared_ptr<RefreshFooter> footer(const std::shared_ptr<UIScrollView>& scrollView) {
    return find<RefreshFooter>(scrollView);
}

}  // namespace UIScrollView_Refresh
