#include "src/albums/QMStrategyViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMMyDubStrategyTableViewCell.h"
#include "src/model/QMStrategyModels.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/api/QMOtherPersonHomeService.h"

void QMStrategyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    showLoadingViewWithCompletedBlock(nullptr);
    queryData(kFirstLoad);
}

void QMStrategyViewController::setupData() { datas.clear(); }

void QMStrategyViewController::setupView() {
    view()->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMStrategyIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->rowHeight = 80;
    tableView->registerClass("kQMMyDubStrategyTableViewCellIdentifier",
                             [](const std::string& id) { return QMMyDubStrategyTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMStrategyViewController>());
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& list) { list.queryData(kRefresh); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& list) { list.queryData(kLoadMore); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    view()->insertSubview(tableView, 0);
}

void QMStrategyViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView)
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMStrategyViewController::showRefusal(long mode, const std::string& text) {
    if (mode == kFirstLoad) failedLoadingViewWithTitle(text);
    else showHUDHintWithText(text);
}

void QMStrategyViewController::queryData(long mode) {
    const long start = mode == kLoadMore ? static_cast<long>(datas.size()) : 0;
    // The bought and the made strategies share this handler; both rows are strategies.
    auto success = guarded(this, [mode](auto& list, const auto& reply) {
        list.refreshHeader->endRefreshing();
        list.refreshFooter->endRefreshing();
        list.hideLoadingView();
        if (!reply.ok()) {
            list.showRefusal(mode, reply.msg.value_or(""));
            return;
        }
        if (reply.list) {
            list.refreshFooter->resetNoMoreData();
            if (mode != kLoadMore) list.datas.clear();
            const auto page = reply.rows();
            list.datas.insert(list.datas.end(), page.begin(), page.end());
            // A page shorter than the rows asked for was the last one.
            if (long(page.size()) < long(kRows)) list.refreshFooter->endRefreshingWithNoMoreData();
            list.tableView->reloadData();
        } else if (mode == kLoadMore) {
            list.refreshFooter->endRefreshingWithNoMoreData();
        } else {
            list.emptyLoadingViewWithTitle(std::string("暂无课程"));
        }
    });
    auto failure = guarded(this, [mode](auto& list, const QMNetReply&) {
        list.refreshHeader->endRefreshing();
        list.refreshFooter->endRefreshing();
        list.hideLoadingView();
        list.showRefusal(mode, "网络异常");
    });
    if (type == 1) QMOtherPersonHomeService::queryBoughtStrategyWithMemberID(userID, start, kRows, success, failure);
    else QMOtherPersonHomeService::queryMadeStrategyWithMemberID(userID, start, kRows, success, failure);
}

NSInteger QMStrategyViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(datas.size());
}

std::shared_ptr<UITableViewCell> QMStrategyViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMyDubStrategyTableViewCell>(
        table.dequeueReusableCellWithIdentifier("kQMMyDubStrategyTableViewCellIdentifier", indexPath));
    if (cell && indexPath.row >= 0 && indexPath.row < static_cast<NSInteger>(datas.size()))
        cell->setCellWithModel(datas[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<CGFloat> QMStrategyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 80; }
std::optional<CGFloat> QMStrategyViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> QMStrategyViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMStrategyViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<NSInteger>(datas.size())) return;
    auto nav = navigationController();
    if (!nav) return;
    auto strategy = std::make_shared<QMDubbingStrategyViewController>();
    strategy->initControllerWithParameters(Json{{"albumId", datas[static_cast<std::size_t>(indexPath.row)]->albumIDText()}});
    nav->pushViewController(strategy, true);
}
