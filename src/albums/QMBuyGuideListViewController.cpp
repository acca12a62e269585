#include "src/albums/QMBuyGuideListViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMDubbingGuideTableViewCell.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/foundation/screens/QMLoadingView.h"

void QMBuyGuideListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    dataArray.clear();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMBuyGuideListIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorInset = {0, 15, 0, 0};
    tableView->rowHeight = 110;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass(QMDubbingGuideTableViewCell::kReuseIdentifier,
                             [](const std::string& id) { return QMDubbingGuideTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMBuyGuideListViewController>());
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& list) { list.queryDateWithRefresh(true); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& list) { list.queryDateWithRefresh(false); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    view()->insertSubview(tableView, 0);
}

void QMBuyGuideListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    queryDateWithRefresh(true);
}

void QMBuyGuideListViewController::queryDateWithRefresh(bool refresh) {
    startLoadingView();
    QMGuideService::queryGuideDataWithBoughtAlbum(
        boughtAlbum, QMPageParams{refresh ? 0L : static_cast<long>(dataArray.size()), long(kRows)},
        guarded(this, [refresh](auto& list, const QMReply<QMList<QMBoughtAlbumModel>>& reply) {
            list.stopLoadingView();
            list.refreshHeader->endRefreshing();
            list.refreshFooter->endRefreshing();
            list.hideLoadingView();
            if (!reply.ok()) {
                list.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const auto page = reply.rows();
            if (refresh) {
                list.dataArray.clear();
                list.refreshFooter->setHidden(false);
            }
            list.dataArray.insert(list.dataArray.end(), page.begin(), page.end());
            list.tableView->reloadData();
            if (page.empty()) list.refreshFooter->setHidden(true);
            // A page shorter than the rows asked for was the last one.
            else if (long(page.size()) < long(kRows)) list.refreshFooter->endRefreshingWithNoMoreData();
            if (refresh && long(page.size()) >= long(kRows)) list.refreshFooter->resetNoMoreData();
            if (list.dataArray.empty())
                list.loadingView->emptyWithTitle(std::string(list.boughtAlbum ? "您还没有购买专辑" : "您还没有购买名师讲解"),
                                                 std::string("快去购买吧！"));
        }),
        guarded(this, [](auto& list, const QMNetReply&) {
            list.stopLoadingView();
            list.hideLoadingView();
            list.refreshHeader->endRefreshing();
            list.refreshFooter->endRefreshing();
            list.showHUDHintWithText("网络错误");
        }));
}

NSInteger QMBuyGuideListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMBuyGuideListViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMDubbingGuideTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMDubbingGuideTableViewCell::kReuseIdentifier, ip));
    if (!cell || ip.row < 0 || ip.row >= static_cast<NSInteger>(dataArray.size())) return cell;
    cell->boughtAlbum = boughtAlbum;
    cell->updateCellInfo(dataArray[static_cast<std::size_t>(ip.row)]);
    return cell;
}

std::optional<CGFloat> QMBuyGuideListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 110; }

std::optional<CGFloat> QMBuyGuideListViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

void QMBuyGuideListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row < 0 || ip.row >= static_cast<NSInteger>(dataArray.size())) return;
    const auto& model = dataArray[static_cast<std::size_t>(ip.row)];
    auto nav = navigationController();
    if (!nav) return;
    if (boughtAlbum) {
        auto album = std::make_shared<QMSpecialViewController>();
        album->setTitle(model->courseTitle);
        album->setAlbum_id(model->courseId);
        nav->pushViewController(album, true);
    } else {
        auto strategy = std::make_shared<QMDubbingStrategyViewController>();
        strategy->initControllerWithParameters(Json{{"albumId", model->courseId}});
        nav->pushViewController(strategy, true);
    }
}
