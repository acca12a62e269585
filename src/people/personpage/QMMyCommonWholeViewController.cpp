#include "src/people/personpage/QMMyCommonWholeViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMStrategyModels.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/model/QMHotGroupModel.h"
#include "src/people/personpage/QMPersonHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMLessonsRoutes.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/people/api/QMOtherPersonHomeService.h"

void QMMyCommonWholeViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle(isGroups() ? "加入的小组" : "购买的课程");
    WholeArray.clear();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMMyCommonWholeIds::table);
    tableView->setDataSourceAndDelegate(self<QMMyCommonWholeViewController>());
    tableView->delaysContentTouches = false;
    if (isGroups())
        tableView->registerClass("QMPersonHotGroupTableViewCell",
                                 [](const std::string& id) { return QMPersonHotGroupTableViewCell::create(id); });
    else if (QMRouter::has<QMLessonsRoutes>())
        tableView->registerClass("QMTeacherCourseListsCell", [](const std::string& id) { return QMRouter::to<QMLessonsRoutes>()->lessonRow(id); });
    else
        tableView->registerClass<UITableViewCell>("QMTeacherCourseListsCell");
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.headerRereshing(); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.footerRereshing(); }));
    markView(*refreshFooter, QMMyCommonWholeIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
    tableView->separatorInset = {0, 70, 0, 0};
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->insertSubview(tableView, 0);
    loadingView->clickButtonBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) {
        screen.showLoadingViewWithCompletedBlock(nullptr);
        screen.requestChatRecordInfoWithType(kFirstLoad);
    });
    showLoadingViewWithCompletedBlock(nullptr);
    requestChatRecordInfoWithType(kFirstLoad);
}

void QMMyCommonWholeViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    hideTabBar();
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMMyCommonWholeViewController::headerRereshing() {
    requestChatRecordInfoWithType(kRefresh);
    refreshHeader->endRefreshing();
}

void QMMyCommonWholeViewController::footerRereshing() {
    requestChatRecordInfoWithType(kLoadMore);
    refreshFooter->endRefreshing();
}

void QMMyCommonWholeViewController::requestChatRecordInfoWithType(long kind) {
    const long start = kind == kLoadMore ? static_cast<long>(WholeArray.size()) : 0;
    auto failure = guarded(this, [kind](auto& screen, const QMNetReply&) {
        screen.handleFailure(kind);
    });
    if (isGroups()) {
        QMOtherPersonHomeService::queryJoinedGroupWithStart(
            start, kRows, userID,
            guarded(this, [kind, start](auto& screen, const QMReply<QMPersonGroupDataModel>& reply) {
                std::vector<std::shared_ptr<Object>> rows;
                if (auto page = reply.model) rows.assign(page->lists.begin(), page->lists.end());
                screen.handleReply(kind, start, reply.status, reply.msg.value_or(""), std::move(rows));
            }),
            failure);
    } else {
        QMOtherPersonHomeService::queryJoinedCouseWithStart(
            start, kRows, userID,
            guarded(this, [kind, start](auto& screen, const QMReply<QMPersonCourseDataModel>& reply) {
                std::vector<std::shared_ptr<Object>> rows;
                if (auto page = reply.model) rows.assign(page->lists.begin(), page->lists.end());
                screen.handleReply(kind, start, reply.status, reply.msg.value_or(""), std::move(rows));
            }),
            failure);
    }
}

void QMMyCommonWholeViewController::handleReply(long kind, long start, long status, const std::string& msg,
                                                std::vector<std::shared_ptr<Object>> rows) {
    stopProgressHUD();
    refreshHeader->endRefreshing();
    refreshFooter->endRefreshing();
    if (status != 1) {
        if (kind == kFirstLoad) failedLoadingViewWithTitle(std::nullopt);
        else showHUDHintWithText(msg);
        return;
    }
    if (kind == kRefresh) refreshFooter->resetNoMoreData();
    if (static_cast<long>(rows.size()) < kRows) refreshFooter->endRefreshingWithNoMoreData();
    if (!rows.empty()) {
        if (start == 0) WholeArray.clear();
        WholeArray.insert(WholeArray.end(), rows.begin(), rows.end());
        hideLoadingView();
        tableView->reloadData();
    } else if (kind != kLoadMore) {
        emptyLoadingViewWithTitle(std::nullopt);
    }
}

void QMMyCommonWholeViewController::handleFailure(long kind) {
    stopProgressHUD();
    refreshHeader->endRefreshing();
    refreshFooter->endRefreshing();
    if (kind == kFirstLoad) failedLoadingViewWithTitle(std::nullopt);
    else showHUDHintWithText(QMLocalization::stringForKey("network_error"));
}

NSInteger QMMyCommonWholeViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(WholeArray.size());
}

std::shared_ptr<UITableViewCell> QMMyCommonWholeViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    const auto& item = WholeArray[static_cast<std::size_t>(indexPath.row)];
    if (isGroups()) {
        auto cell = std::dynamic_pointer_cast<QMPersonHotGroupTableViewCell>(
            table.dequeueReusableCellWithIdentifier("QMPersonHotGroupTableViewCell", indexPath));
        cell->setModel(std::dynamic_pointer_cast<QMHotGroupModel>(item));
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier("QMTeacherCourseListsCell", indexPath);
    QMRouter::to<QMLessonsRoutes>()->showLessonInRow(*cell, std::dynamic_pointer_cast<QMTeacherCourseListModel>(item), QMLessonRowLook{});
    return cell;
}

std::optional<CGFloat> QMMyCommonWholeViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 80;
}

void QMMyCommonWholeViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= WholeArray.size()) return;
    const auto& item = WholeArray[static_cast<std::size_t>(indexPath.row)];
    auto nav = navigationController();
    if (!nav) return;
    if (auto lesson = std::dynamic_pointer_cast<QMTeacherCourseListModel>(item)) {
        lesson->isBuy = 1;
        if (auto detail = QMRouter::to<QMLessonsRoutes>()->lesson(QMLessonOpening{.lessonId = lesson->courseid}))
            nav->pushViewController(detail, true);
    } else if (auto group = std::dynamic_pointer_cast<QMHotGroupModel>(item)) {
        if (auto profile = QMRouter::to<QMGroupsRoutes>()->groupProfile(group, false)) nav->pushViewController(profile, true);
    }
}
