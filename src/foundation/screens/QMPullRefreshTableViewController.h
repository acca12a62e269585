#pragma once
// A table screen with pull-down refresh and load-more, with a page counter that restarts at 0
// on pull-down and counts up on each load-more. The refresh header and footer are made at the
// first appearance with pull-down on, and take the screen's indicator look (#89CA30, line
// width 1).
#include "platform/graphics/UIColor.h"
#include "src/foundation/screens/QMBaseTableViewController.h"

#include <memory>
#include <string>

class RefreshComponent;
class RefreshHeader;
class RefreshFooter;

class QMPullRefreshTableViewController : public QMBaseTableViewController {
public:
    QMPullRefreshTableViewController();
    // Makes the refresh control at the first appearance with pull-down on.
    void viewDidAppear(bool animated) override;

    bool pullDownRefreshed = true;     // also decides whether the control is made at all
    bool loadMoreRefreshed = true;
    long requestCurrentPage = 0;       // 0 after a pull-down, +1 per load-more
    long requestCount = 0;             // free for subclasses
    long refreshViewType = 0;          // free for subclasses
    bool showsStatusLabel = false;
    UIColor circleColor;
    double circleLineWidth = 1;
    UIColor indicatorColor;

    // Automatic load-mores after a pull-down before the footer asks for a tap, and its text.
    static constexpr long kAutomaticLoadMores = 2;
    static constexpr const char* kTapToLoadMoreTitle = "点击显示下20条";

    // The control's questions and the screen's answers.
    void beginPullDownRefreshing();
    void beginLoadMoreRefreshing();

    // Commands passed on to the control; they do nothing before it exists.
    void startPullDownRefreshing();
    void endPullDownRefreshing();
    void endLoadMoreRefreshing();
    void endMoreOverWithMessage(const std::string& message);
    void setNoMoreData(bool noMoreData);
    void loadMoreFailed();
    bool isLoading() const;

    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return header_; }
    const std::shared_ptr<RefreshFooter>& refreshFooter() const { return footer_; }

private:
    // Hands the circle colour, the circle line width and the indicator colour to a control.
    void applyIndicatorLook(RefreshComponent& control) const;
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<RefreshFooter> footer_;
};
