#include "src/ranks/QMRankListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMAppRoutes.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMLoginManager.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/QMRankListService.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/ranks/QMRankModels.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

QMRankListViewController::QMRankListViewController() : commonService(std::make_shared<QMBaseService>()) {}

void QMRankListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->rowHeight = 60;
    tableView->separatorColor = css->colorOfSeperatorOnLightBackground;
    tableView->setBackgroundColor(css->color_9);
    auto footerView = std::make_shared<UIView>();
    footerView->setBackgroundColor(css->color_9);
    tableView->setTableFooterView(footerView);
    tableView->registerClass(kQMRankListTableViewCellIdentifier,
                             [](const std::string& id) { return QMRankListTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMRankListViewController>());
    view()->addSubview(tableView);

    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](auto& page) { page.queryDataWithStart(page.start, kRows); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);

    loadingView->setTapGestureEnabled(true);
    loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.showLoadingQueryData(); });

    headerView = QMRankTableHeaderView::create();
    headerView->setFrame({0, 0, view()->bounds().size.width, 215});
    tableView->setTableHeaderView(headerView);
    bottomView = QMRankBottomView::create();
    view()->addSubview(bottomView);

    headerView->setRankType(rankType);
    bottomView->rankType = rankType;
    headerView->touchUserIconBlock = guarded(this, [](auto& page, const std::shared_ptr<QMHomeShowRecommendModel>& row) { page.showDubbingVC(row); });
    headerView->touchRuleDescBlock = guarded(this, [](auto& page) { page.showRuleViewController(); });
    headerView->touchUserSupportBlock = guarded(this, [](auto& page, const std::shared_ptr<QMHomeShowRecommendModel>& row, long state) {
        page.updateLikeStatusForModel(row, state);
    });
    headerView->enterLoginVCBlock = guarded(this, [](auto& page) { page.showLogin(); });
    bottomView->touchUserIconBlock = guarded(this, [](auto& page, const std::optional<std::string>& showID) { page.showDubbingViewController(showID); });
    bottomView->touchMoreBlock = guarded(this, [](auto& page) { page.showMoreViewController(); });
    updateBottomInfoWithTopModel(nullptr, true);

    loadingView->showAnimated(true, nullptr);
    queryData();
}

void QMRankListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMRankListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    bottomView->setFrame({0, b.size.height - bottomViewHeight_, b.size.width, bottomViewHeight_});
    tableView->setFrame({0, 0, b.size.width, b.size.height - bottomViewHeight_});
    if (headerView->frame().size.width != b.size.width) {
        headerView->setFrame({0, 0, b.size.width, 215});
        tableView->setTableHeaderView(headerView);
    }
}

void QMRankListViewController::queryData() {
    start = 0;
    queryDataWithStart(0, kRows);
}

void QMRankListViewController::showLoadingQueryData() {
    loadingView->showAnimated(true, nullptr);
    queryData();
}

void QMRankListViewController::queryDataWithStart(long requestStart, long rows) {
    const Json params = {{"start", requestStart}, {"rows", rows}, {"time_type", timeType}, {"ranking_type", rankType}, {"area_id", areaID}};
    QMRankListService::queryDataWithParams(
        params,
        guarded(this, [requestStart](auto& page, long status, const QMNetMessage& msg, const QMResponseData& data) {
            page.handleReply(requestStart, status, msg, data);
        }),
        guarded(this, [](auto& page, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            if (page.items.empty()) page.loadingView->failed();
            else page.loadingView->hide();
            page.endRefreshing();
        }));
}

void QMRankListViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMRankListViewController::handleReply(long requestStart, long status, const std::optional<std::string>& msg,
                                           const QMResponseData& data) {
    loadingView->hide();
    endRefreshing();
    if (status != 1) {
        loadingView->failedWithTitle(msg);
        return;
    }
    auto reply = data.modelAs<QMRankMainModel>();
    if (!reply) {
        loadingView->empty();
        return;
    }
    const long n = static_cast<long>(reply->items.size());
    if (requestStart == 0) {
        topInfoModel = reply->topInfoModel;
        updateBottomInfoWithTopModel(topInfoModel, n == 0);
        start = n;
        items.clear();
        if (n == 0) {
            updateHeaderInfoWithItems({});
            refreshFooter->setHidden(true);
            refreshFooter->endRefreshingWithNoMoreData();
            loadingView->emptyWithTitle(std::string("暂无数据"), std::string("去其他排行榜看看吧"),
                                        UIImage::imageNamed("study_img_irelease_bg"));
        } else {
            const auto split = reply->items.begin() + std::min<long>(3, n);
            updateHeaderInfoWithItems({reply->items.begin(), split});
            items.assign(split, reply->items.end());
            refreshFooter->setHidden(n < 4);
            refreshFooter->resetNoMoreData();
            loadingView->hide();
        }
    } else if (n > 0) {
        start += n;
        items.insert(items.end(), reply->items.begin(), reply->items.end());
        refreshFooter->setHidden(false);
        refreshFooter->resetNoMoreData();
    } else {
        refreshFooter->endRefreshingWithNoMoreData();
    }
    tableView->reloadData();
}

void QMRankListViewController::updateHeaderInfoWithItems(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& rows) {
    headerView->updateHeaderInfo(rows);
}

void QMRankListViewController::updateLikeStatusForModel(const std::shared_ptr<QMHomeShowRecommendModel>& row, long isSupport) {
    QMRankListTableViewCell::sendLike(*commonService, row, isSupport, guarded(this, [](auto& page) {
        page.tableView->reloadData();
        page.headerView->refreshValues();
    }));
}

void QMRankListViewController::updateBottomInfoWithTopModel(const std::shared_ptr<QMRankTopInfoModel>& standing, bool isEmpty) {
    if (QMLoginManager::sharedManager().hasLogin() && !isEmpty) {
        bottomView->updateBottomInfo(standing);
        bottomViewHeight_ = 60;
        bottomView->setHidden(false);
    } else {
        bottomViewHeight_ = 0;
        bottomView->setHidden(true);
    }
    view()->setNeedsLayout();
    viewDidLayoutSubviews();
}

NSInteger QMRankListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UITableViewCell> QMRankListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMRankListTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMRankListTableViewCellIdentifier, indexPath));
    cell->rankType = rankType;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size()) cell->updateCellInfo(items[row], indexPath.row);
    cell->didLikeBlock = guarded(this, [](auto& page, const std::shared_ptr<QMHomeShowRecommendModel>& model, long state) {
        page.updateLikeStatusForModel(model, state);
    });
    cell->enterLoginVCBlock = guarded(this, [](auto& page) { page.showLogin(); });
    return cell;
}

void QMRankListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size()) showDubbingVC(items[row]);
}

void QMRankListViewController::showLogin() {
    QMLoginManager::sharedManager().showLoginViewSinceController(self<QMRankListViewController>());
}

void QMRankListViewController::showDubbingVC(const std::shared_ptr<QMHomeShowRecommendModel>& row) {
    if (!row) return;
    auto detail = std::make_shared<QMDubbingCommentViewController>(static_cast<long>(longLongValue(row->showID)));
    detail->setTitle(row->courseTitle);
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void QMRankListViewController::showDubbingViewController(const std::optional<std::string>& showID) {
    const long id = showID ? static_cast<long>(longLongValue(*showID)) : 0;
    if (id <= 0) return;
    auto detail = std::make_shared<QMDubbingCommentViewController>(id);
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void QMRankListViewController::showRuleViewController() {
    if (touchRuleDescBlock) touchRuleDescBlock();
}

void QMRankListViewController::goDubbingViewController() {
    if (auto& back = QMAppRoutes::shared().backToHomeToIndex) back(0);
}

void QMRankListViewController::showMoreViewController() {
    if (!topInfoModel || topInfoModel->rankingPlace() <= 0) goDubbingViewController();
}
