#include "src/foundation/screens/QMPullRefreshTableViewController.h"

#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"

QMPullRefreshTableViewController::QMPullRefreshTableViewController()
    : circleColor(UIColor_Hex::colorWithHexString("89ca30")), indicatorColor(UIColor_Hex::colorWithHexString("89ca30")) {}

void QMPullRefreshTableViewController::viewDidAppear(bool animated) {
    QMBaseTableViewController::viewDidAppear(animated);
    if (!pullDownRefreshed || header_) return;
    header_ = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.beginPullDownRefreshing(); }));
    header_->setStateLabelHidden(!showsStatusLabel);
    applyIndicatorLook(*header_);
    UIScrollView_Refresh::setHeader(tableView(), header_);
    footer_ = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.beginLoadMoreRefreshing(); }));
    footer_->maximumAutomaticLoads = kAutomaticLoadMores;
    footer_->tapTitle = kTapToLoadMoreTitle;
    footer_->setHidden(!loadMoreRefreshed);
    applyIndicatorLook(*footer_);
    UIScrollView_Refresh::setFooter(tableView(), footer_);
}

void QMPullRefreshTableViewController::applyIndicatorLook(RefreshComponent& control) const {
    control.circleColor = circleColor;
    control.circleLineWidth = circleLineWidth;
    control.setIndicatorColor(indicatorColor);
}

void QMPullRefreshTableViewController::beginPullDownRefreshing() {
    if (!pullDownRefreshed) {
        if (header_) header_->endRefreshing();
        return;
    }
    // A pull-down starts the pages over: load-more may run again by itself.
    if (footer_) {
        footer_->resetAutomaticLoadCount();
        footer_->resetNoMoreData();
    }
    requestCurrentPage = 0;
    loadDataSource();
}

void QMPullRefreshTableViewController::beginLoadMoreRefreshing() {
    if (!loadMoreRefreshed) {
        if (footer_) footer_->endRefreshing();
        return;
    }
    requestCurrentPage = requestCurrentPage + 1;
    loadDataSource();
}

void QMPullRefreshTableViewController::startPullDownRefreshing() {
    if (header_) header_->beginRefreshing();
}
void QMPullRefreshTableViewController::endPullDownRefreshing() {
    if (header_) header_->endRefreshing();
}
void QMPullRefreshTableViewController::endLoadMoreRefreshing() {
    if (footer_) footer_->endRefreshing();
}
void QMPullRefreshTableViewController::endMoreOverWithMessage(const std::string& message) {
    if (!footer_) return;
    footer_->setTitle(message, RefreshFooterState::NoMoreData);
    footer_->endRefreshingWithNoMoreData();
}
void QMPullRefreshTableViewController::setNoMoreData(bool noMoreData) {
    if (!footer_) return;
    if (noMoreData) footer_->endRefreshingWithNoMoreData();
    else footer_->resetNoMoreData();
}
void QMPullRefreshTableViewController::loadMoreFailed() {
    if (footer_) footer_->endRefreshingWithError();
}
bool QMPullRefreshTableViewController::isLoading() const {
    return (header_ && header_->isRefreshing()) || (footer_ && footer_->isRefreshing());
}
