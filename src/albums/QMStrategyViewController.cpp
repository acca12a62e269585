#include "src/albums/QMStrategyViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMMyDubStrategyTableViewCell.h"
#include "src/albums/QMStrategyModels.h"
#include "src/people/personpage/QMOtherPersonHomeService.h"

void QMStrategyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->registerClass("kQMMyDubStrategyTableViewCellIdentifier",
                             [](const std::string& id) { return QMMyDubStrategyTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMStrategyViewController>());
    tableView->setTableFooterView(std::make_shared<UIView>());
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& list) { list.loadPage(true); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& list) { list.loadPage(false); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    view()->insertSubview(tableView, 0);
    showLoadingViewWithCompletedBlock(nullptr);
    loadPage(true);
}

void QMStrategyViewController::loadPage(bool refresh) {
    const long start = refresh ? 0 : static_cast<long>(items.size());
    auto success = guarded(this, [refresh](auto& list, long status, const QMNetMessage&, const QMResponseData& data) {
        list.refreshHeader->endRefreshing();
        list.refreshFooter->endRefreshing();
        list.hideLoadingView();
        if (status != 1) {
            if (list.items.empty()) list.failedLoadingViewWithTitle(std::nullopt);
            return;
        }
        auto page = data.template modelsAs<QMStrategyBaseModel>();
        if (refresh) list.items.clear();
        list.items.insert(list.items.end(), page.begin(), page.end());
        if (static_cast<long>(page.size()) < kRows) list.refreshFooter->endRefreshingWithNoMoreData();
        else list.refreshFooter->resetNoMoreData();
        list.tableView->reloadData();
        if (refresh && list.items.empty()) list.emptyLoadingViewWithTitle("暂无课程");
    });
    auto failure = guarded(this, [](auto& list, std::shared_ptr<const Json>, const std::optional<NSError>&) {
        list.refreshHeader->endRefreshing();
        list.refreshFooter->endRefreshing();
        if (list.items.empty()) list.failedLoadingViewWithTitle(std::nullopt);
    });
    if (type == 1) QMOtherPersonHomeService::queryBoughtStrategyWithMemberID(userID, start, kRows, success, failure);
    else QMOtherPersonHomeService::queryMadeStrategyWithMemberID(userID, start, kRows, success, failure);
}

NSInteger QMStrategyViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UITableViewCell> QMStrategyViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMyDubStrategyTableViewCell>(
        table.dequeueReusableCellWithIdentifier("kQMMyDubStrategyTableViewCellIdentifier", indexPath));
    cell->setCellWithModel(items[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<CGFloat> QMStrategyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 80; }
