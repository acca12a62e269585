#include "src/foundation/screens/QMBaseTableViewController.h"

#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"

// ---- the table

void QMBaseTableViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->addSubview(tableView());
}

std::shared_ptr<UITableView> QMBaseTableViewController::tableView() {
    if (tableView_) return tableView_;
    CGRect frame = view()->bounds();
    // A tab's first screen sits above the tab bar; pushed screens cover it.
    auto nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2) {
        if (auto tabs = tabBarController()) frame.size.height -= tabs->tabBar()->frame().size.height;
    }
    tableView_ = std::make_shared<UITableView>(frame, tableViewStyle);
    tableView_->delegate = std::dynamic_pointer_cast<UITableViewDelegate>(shared_from_this());
    tableView_->dataSource = std::dynamic_pointer_cast<UITableViewDataSource>(shared_from_this());
    return tableView_;
}

NSInteger QMBaseTableViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger QMBaseTableViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataSource_.size());
}

std::shared_ptr<UITableViewCell> QMBaseTableViewController::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                          const NSIndexPath&) {
    return nullptr;
}

// ---- pull-down refresh and load-more

QMPullRefreshTableViewController::QMPullRefreshTableViewController()
    : circleColor(UIColor_Hex::colorWithHexString("89ca30")), indicatorColor(UIColor_Hex::colorWithHexString("89ca30")) {}

void QMPullRefreshTableViewController::viewDidAppear(bool animated) {
    QMBaseTableViewController::viewDidAppear(animated);
    if (!pullDownRefreshed || header_) return;
    std::weak_ptr<QMPullRefreshTableViewController> weak = sharedAs<QMPullRefreshTableViewController>();
    header_ = RefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->beginPullDownRefreshing();
    });
    header_->setStateLabelHidden(!showsStatusLabel);
    UIScrollView_Refresh::setHeader(tableView(), header_);
    footer_ = RefreshFooter::footerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->beginLoadMoreRefreshing();
    });
    footer_->maximumAutomaticLoads = kAutomaticLoadMores;
    footer_->tapTitle = kTapToLoadMoreTitle;
    footer_->setHidden(!loadMoreRefreshed);
    UIScrollView_Refresh::setFooter(tableView(), footer_);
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

// ---- search

std::shared_ptr<QMSearchDisplayController> QMSearchDisplayController::create(
    const std::shared_ptr<UISearchBar>& bar, const std::shared_ptr<UIViewController>& contents) {
    auto controller = std::make_shared<QMSearchDisplayController>();
    controller->bar_ = bar;
    controller->contents_ = contents;
    controller->results_ = std::make_shared<UITableView>(contents ? contents->view()->bounds() : CGRectZero);
    controller->results_->setHidden(true);
    if (bar) {
        controller->barDelegate = bar->delegate;
        bar->delegate = controller;
    }
    return controller;
}

void QMSearchDisplayController::searchBarTextDidBeginEditing(UISearchBar& bar) {
    if (!active_) {
        active_ = true;
        if (auto d = delegate.lock()) d->searchDisplayControllerWillBeginSearch();
        results_->dataSource = searchResultsDataSource;
        results_->delegate = searchResultsDelegate;
    }
    if (auto d = barDelegate.lock()) d->searchBarTextDidBeginEditing(bar);
}

void QMSearchDisplayController::searchBarTextDidChange(UISearchBar& bar, const std::string& text) {
    if (auto d = barDelegate.lock()) d->searchBarTextDidChange(bar, text);
    auto d = delegate.lock();
    if (!d || d->searchDisplayControllerShouldReloadTableForSearchString(text)) {
        results_->setHidden(text.empty());
        results_->reloadData();
    }
}

void QMSearchDisplayController::searchBarSearchButtonClicked(UISearchBar& bar) {
    if (auto d = barDelegate.lock()) d->searchBarSearchButtonClicked(bar);
}

void QMSearchDisplayController::searchBarCancelButtonClicked(UISearchBar& bar) {
    if (auto d = barDelegate.lock()) d->searchBarCancelButtonClicked(bar);
    if (!active_) return;
    active_ = false;
    results_->setHidden(true);
    bar.resignFirstResponder();
    if (auto d = delegate.lock()) d->searchDisplayControllerDidEndSearch();
}

void QMSearchBarTableViewController::viewDidLoad() {
    QMPullRefreshTableViewController::viewDidLoad();
    searchBar = std::make_shared<UISearchBar>(CGRectZero);
    searchBar->setPlaceholder("搜索");
    searchBar->delegate = std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this());
    searchBar->sizeToFit();
    strongSearchDisplayController = QMSearchDisplayController::create(searchBar, sharedAs<UIViewController>());
    strongSearchDisplayController->searchResultsDataSource =
        std::dynamic_pointer_cast<UITableViewDataSource>(shared_from_this());
    strongSearchDisplayController->searchResultsDelegate =
        std::dynamic_pointer_cast<UITableViewDelegate>(shared_from_this());
    strongSearchDisplayController->delegate = std::dynamic_pointer_cast<QMSearchDisplayDelegate>(shared_from_this());
}

// ---- edit menu

void QMDisableMenuTextField::setDefaultEnables() {
    enableSelect = enableSelectAll = enableCut = enableCopy = enablePaste = true;
}

bool QMDisableMenuTextField::canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const {
    if (action == "select:") return enableSelect;
    if (action == "selectAll:") return enableSelectAll;
    if (action == "cut:") return enableCut;
    if (action == "copy:") return enableCopy;
    if (action == "paste:") return enablePaste;
    return UITextField::canPerformAction(action, sender);
}
