#pragma once
// Pull-to-refresh controls for scroll views: a header that refreshes when the content is
// pulled down past it and let go, and a load-more footer under the content.
//
// A control is a subview of its scroll view (UIScrollView_Refresh::setHeader/setFooter).
// It follows the user's drags through the scroll view's pan recognizer. While it is in a
// window, a change of the content offset, the content inset, the scroll view's size or its own
// hidden flag has it look at the scroll view once, at most kWatchInterval seconds later, so it
// follows scrolls made by code without polling a list that stands still; a change of the
// content size (a reload) moves it at once, so a footer never lies over rows that have just
// arrived. The refreshing block runs on the next main-queue turn after the control enters its
// refreshing state, by a drag or by beginRefreshing(); the owner ends it with endRefreshing()
// (or, for the footer, with the no-more-data or error forms).
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class UIActivityIndicatorView;
class UILabel;
class UIScrollView;
class UITapGestureRecognizer;

enum class RefreshHeaderState { Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4 };
enum class RefreshFooterState { Idle = 1, Refreshing = 2, NoMoreData = 3 };

// What the header and the footer share: the scroll view they belong to, the block, the
// state label and the frame watch.
class RefreshComponent : public UIView {
public:
    using Block = std::function<void()>;
    static constexpr double kWatchInterval = 0.1;
    RefreshComponent();
    ~RefreshComponent() override;

    Block refreshingBlock;
    // Runs when a refresh ends (endRefreshing and its forms).
    Block endRefreshingCompletionBlock;
    std::shared_ptr<UIScrollView> scrollView() const { return scrollView_.lock(); }
    std::shared_ptr<UILabel> stateLabel() const { return stateLabel_; }
    // The spinner shown while refreshing: in the middle when the state label is hidden,
    // otherwise left of the title.
    std::shared_ptr<UIActivityIndicatorView> activityIndicator() const { return indicator_; }

    // The owner's look for the refresh indicator: the spinner's colour, and the colour and
    // line width of a drawn circle (kept for owners that ask for one; the spinner is what is
    // shown).
    UIColor indicatorColor() const { return indicatorColor_; }
    void setIndicatorColor(const UIColor& color);
    UIColor circleColor = UIColor::grayColor();
    CGFloat circleLineWidth = 1;

    virtual void beginRefreshing() = 0;
    virtual void endRefreshing() = 0;
    virtual bool isRefreshing() const = 0;

    // Checks the scroll view now (the watch does this kWatchInterval after a change).
    virtual void scrollViewStateDidChange() = 0;

    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;
    void didMoveToWindow() override;

protected:
    void hiddenDidChange() override;
    virtual void attached() {}
    virtual void detached() {}
    virtual void panStateDidChange() = 0;
    void runRefreshingBlock();
    void runEndBlock();
    // Starts or stops the spinner and places it for the label's current text.
    void showIndicator(bool refreshing);
    void layoutIndicator();
    std::weak_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UILabel> stateLabel_;
    std::shared_ptr<UIActivityIndicatorView> indicator_;
    UIColor indicatorColor_ = UIColor::grayColor();

private:
    // Has the control look at the scroll view kWatchInterval from now, unless a look is
    // already due; nothing while the control is out of a window.
    void watchSoon();
    void stopWatching();
    std::uint64_t pendingWatch_ = 0;
    bool panHooked_ = false;
    std::weak_ptr<Object> hookedPan_;
    std::weak_ptr<UIScrollView> observedScrollView_;
};

class RefreshHeader : public RefreshComponent {
public:
    static constexpr CGFloat kHeight = 54;
    // How long the content takes to settle when refreshing starts or ends.
    static constexpr double kSettleDuration = 0.25;

    static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(Block block);
    RefreshHeader();

    RefreshHeaderState state() const { return state_; }
    void setTitle(const std::string& title, RefreshHeaderState state);
    std::string titleForState(RefreshHeaderState state) const;
    // Hides the state label (the arrow and spinner stay).
    bool stateLabelHidden() const;
    void setStateLabelHidden(bool hidden);
    // The top inset the owner gave the scroll view, kept while the header adds its own height.
    CGFloat ignoredScrollViewContentInsetTop = 0;

    void beginRefreshing() override;
    void endRefreshing() override;
    bool isRefreshing() const override { return state_ == RefreshHeaderState::Refreshing; }
    void scrollViewStateDidChange() override;
    void layoutSubviews() override;

    // The header's height, which is also how far the content must be pulled past its top to
    // start a refresh (kHeight unless a kind of header sets another).
    CGFloat height() const { return height_; }

protected:
    void attached() override;
    void panStateDidChange() override;
    // Kinds of header hear every change of state here.
    virtual void stateDidChange(RefreshHeaderState state) { (void)state; }
    CGFloat height_ = kHeight;

private:
    void setState(RefreshHeaderState state);
    RefreshHeaderState state_ = RefreshHeaderState::Idle;
    std::map<RefreshHeaderState, std::string> titles_;
    CGFloat insetBeforeRefresh_ = 0;
    bool insetAdded_ = false;
};

class RefreshFooter : public RefreshComponent {
public:
    static constexpr CGFloat kHeight = 44;
    // Pull distance past the end that starts a load in the pull-up (non-automatic) style.
    static constexpr CGFloat kPullDistance = 44;

    static std::shared_ptr<RefreshFooter> footerWithRefreshingBlock(Block block);
    RefreshFooter();
    ~RefreshFooter() override;

    RefreshFooterState state() const { return state_; }
    void setTitle(const std::string& title, RefreshFooterState state);
    std::string titleForState(RefreshFooterState state) const;

    // true: loads by itself when the end of the content comes into view; false: loads when
    // the content is pulled up past its end and let go.
    bool automaticallyRefresh = true;
    // Automatic loads allowed since the last resetAutomaticLoadCount() (the header's refresh
    // resets it); after that the footer waits for a tap. -1: no limit.
    long maximumAutomaticLoads = -1;
    long automaticLoadCount() const { return automaticLoads_; }
    void resetAutomaticLoadCount();
    // The title shown while the footer waits for a tap (after the automatic loads ran out,
    // or after a failed load).
    std::string tapTitle = "点击加载更多";
    // Whether a refresh of the header on the same scroll view also clears no-more-data
    // (lists that restart from their first page on every pull-down).
    bool resetsNoMoreDataOnHeaderRefresh = false;
    bool isWaitingForTap() const { return waitingForTap_; }

    void beginRefreshing() override;
    void endRefreshing() override;
    bool isRefreshing() const override { return state_ == RefreshFooterState::Refreshing; }
    // Ends a load and shows that nothing more can be loaded; no further load starts until
    // resetNoMoreData().
    void endRefreshingWithNoMoreData();
    void noticeNoMoreData() { endRefreshingWithNoMoreData(); }
    void resetNoMoreData();
    // Ends a failed load: the next load waits for a tap.
    void endRefreshingWithError();

    void scrollViewStateDidChange() override;
    void layoutSubviews() override;

protected:
    void attached() override;
    void detached() override;
    void panStateDidChange() override;

private:
    void setState(RefreshFooterState state);
    void updateLabel();
    void tapped();
    void applyInset(bool wanted);
    bool endIsInView() const;
    RefreshFooterState state_ = RefreshFooterState::Idle;
    std::map<RefreshFooterState, std::string> titles_;
    long automaticLoads_ = 0;
    bool waitingForTap_ = false;
    bool insetAdded_ = false;
    bool wasInView_ = false;
    bool pulledPastEnd_ = false;
    std::shared_ptr<UITapGestureRecognizer> tap_;
};

// The scroll view's header and footer (kept as its subviews).
namespace UIScrollView_Refresh {
void setHeader(const std::shared_ptr<UIScrollView>& scrollView, const std::shared_ptr<RefreshHeader>& header);
std::shared_ptr<RefreshHeader> header(const std::shared_ptr<UIScrollView>& scrollView);
void setFooter(const std::shared_ptr<UIScrollView>& scrollView, const std::shared_ptr<RefreshFooter>& footer);
std::shared_ptr<RefreshFooter> footer(const std::shared_ptr<UIScrollView>& scrollView);
}  // namespace UIScrollView_Refresh
