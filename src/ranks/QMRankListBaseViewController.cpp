#include "src/ranks/QMRankListBaseViewController.h"

#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/QMRankTableHeaderView.h"

#include <algorithm>

void QMRankListBaseViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMRankListIds::list);
    tableView->rowHeight = 60;
    tableView->separatorColor = css->colorOfSeperatorOnLightBackground;
    tableView->setBackgroundColor(css->color_9);
    auto footerView = std::make_shared<UIView>();
    footerView->setBackgroundColor(css->color_9);
    tableView->setTableFooterView(footerView);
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
    markView(*headerView, QMRankListIds::header);
    headerView->setFrame({0, 0, view()->bounds().size.width, kHeaderHeight});
    tableView->setTableHeaderView(headerView);
    bottomView = QMRankBottomView::create();
    markView(*bottomView, QMRankListIds::bottomBar);
    view()->addSubview(bottomView);
    headerView->setRankType(rankType);
    bottomView->rankType = rankType;
    headerView->touchRuleDescBlock = guarded(this, [](auto& page) { page.showRuleViewController(); });
    bottomView->touchMoreBlock = guarded(this, [](auto& page) { page.showMoreViewController(); });
    setUpPage();
    tableView->setDataSourceAndDelegate(self<QMRankListBaseViewController>());
    updateBottomInfoWithTopModel(nullptr, true);

    loadingView->showAnimated(true, nullptr);
    queryData();
}

void QMRankListBaseViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMRankListBaseViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    bottomView->setFrame({0, b.size.height - bottomViewHeight_, b.size.width, bottomViewHeight_});
    tableView->setFrame({0, 0, b.size.width, b.size.height - bottomViewHeight_});
    if (headerView->frame().size.width != b.size.width) {
        headerView->setFrame({0, 0, b.size.width, kHeaderHeight});
        tableView->setTableHeaderView(headerView);
    }
}

void QMRankListBaseViewController::queryData() { queryDataWithStart(0, kRows); }

void QMRankListBaseViewController::showLoadingQueryData() {
    loadingView->showAnimated(true, nullptr);
    queryData();
}

void QMRankListBaseViewController::queryDataWithStart(long requestStart, long rows) {
    const Choice choice = currentChoice();
    sendQuery(
        requestStart, rows,
        guarded(this, [requestStart, choice](auto& page, const QMReply<QMRankMainModel>& reply) {
            if (choice != page.currentChoice()) {   // asked for a period or area no longer chosen
                Log::debug("rank list reply of an earlier period or area dropped (type %@)", page.rankType);
                return;
            }
            page.stopProgressHUD();
            page.loadingView->hide();
            page.endRefreshing();
            if (page.acceptReply(reply)) page.handleReply(requestStart, reply.model);
        }),
        guarded(this, [choice](auto& page) {
            if (choice != page.currentChoice()) return;
            page.endRefreshing();
            page.showFailure();
        }));
}

void QMRankListBaseViewController::showFailure() { loadingView->hide(); }

void QMRankListBaseViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMRankListBaseViewController::handleReply(long requestStart, const std::shared_ptr<QMRankMainModel>& reply) {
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
            // A page shorter than the rows asked for was the last one: the footer says so
            // instead of offering to load more.
            if (n < kRows) refreshFooter->endRefreshingWithNoMoreData();
            else refreshFooter->resetNoMoreData();
            loadingView->hide();
        }
    } else if (n > 0) {
        start += n;
        items.insert(items.end(), reply->items.begin(), reply->items.end());
        refreshFooter->setHidden(false);
        if (n < kRows) refreshFooter->endRefreshingWithNoMoreData();
        else refreshFooter->resetNoMoreData();
    } else {
        refreshFooter->endRefreshingWithNoMoreData();
    }
    tableView->reloadData();
}

void QMRankListBaseViewController::updateHeaderInfoWithItems(const std::vector<Entry>& entries) {
    headerView->updateHeaderInfo(entries);
}

void QMRankListBaseViewController::updateBottomInfoWithTopModel(const std::shared_ptr<QMRankTopInfoModel>& standing,
                                                                bool isEmpty) {
    if (QMLoginManager::sharedManager().hasLogin() && !isEmpty) {
        bottomView->updateBottomInfo(standing);
        bottomViewHeight_ = kBottomViewHeight;
        bottomView->setHidden(false);
    } else {
        bottomViewHeight_ = 0;
        bottomView->setHidden(true);
    }
    view()->setNeedsLayout();
    viewDidLayoutSubviews();
}

void QMRankListBaseViewController::showRuleViewController() {
    if (touchRuleDescBlock) touchRuleDescBlock();
}

void QMRankListBaseViewController::goDubbingViewController() {
    QMRouter::to<QMAppRoutes>()->backToHomeToIndex(0);
}

void QMRankListBaseViewController::showMoreViewController() {
    if (!topInfoModel || topInfoModel->rankingPlace() <= 0) goDubbingViewController();
}

NSInteger QMRankListBaseViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}
