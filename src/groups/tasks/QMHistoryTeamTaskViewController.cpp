#include "src/groups/tasks/QMHistoryTeamTaskViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMDeleteGroupTaskServer.h"
#include "src/groups/tasks/QMTaskDeletionOutcome.h"
#include "src/groups/tasks/QMTaskCompleteViewController.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/tasks/QMContributionTexts.h"

void QMHistoryTeamTaskViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    taskService = std::make_shared<QMTeamTaskService>();
    setTitle("历史任务");

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMHistoryTeamTaskIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_8);
    tableView->allowsSelection = false;
    QMTeamTaskListCell::registerDesigns(*tableView);
    tableView->setDataSourceAndDelegate(self<QMHistoryTeamTaskViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMHistoryTeamTaskViewController& s) {
                                        s.getTaskData(true);
                                    })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMHistoryTeamTaskViewController& s) {
                                        s.getTaskData(false);
                                    })));

    historyClaim = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*historyClaim, QMHistoryTeamTaskIds::claimButton);
    historyClaim->setFrame(CGRectMake(CGFloat(QMUtils::GetScreeWidth()) * 0.5 + 60, 12, 20, 20));
    historyClaim->setImage(UIImage::imageNamed("common_ico_info"));
    historyClaim->addTarget(self<QMHistoryTeamTaskViewController>(), &QMHistoryTeamTaskViewController::introductionGroup,
                            UIControlEventTouchUpInside);
}

void QMHistoryTeamTaskViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getTaskData(true);
    if (auto nav = navigationController()) nav->navigationBar()->addSubview(historyClaim);
}

void QMHistoryTeamTaskViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    historyClaim->removeFromSuperview();
}

void QMHistoryTeamTaskViewController::introductionGroup() {
    auto alert = std::make_shared<UIAlertView>("", kClaim, nullptr, std::string("确定"));
    alert->show();
}

void QMHistoryTeamTaskViewController::endRefreshing() {
    if (auto header = UIScrollView_Refresh::header(tableView)) header->endRefreshing();
    if (auto footer = UIScrollView_Refresh::footer(tableView)) {
        if (footer->isRefreshing()) footer->endRefreshing();
    }
}

void QMHistoryTeamTaskViewController::getTaskData(bool refresh) {
    const long start = refresh ? 0 : long(taskMutableArray.size());
    taskService->getTeamTaskWithParams(
        QMGroupEndpoints::TaskListParams{groupId, start, 1, kPageRows},
        guarded(this, [refresh](QMHistoryTeamTaskViewController& s, const QMReply<QMTeamTaskPageModel>& answer) {
            s.taskDataArrived(answer, refresh);
        }),
        guarded(this, [](QMHistoryTeamTaskViewController& s, const QMNetReply&) {
            s.endRefreshing();
            s.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMHistoryTeamTaskViewController::taskDataArrived(const QMReply<QMTeamTaskPageModel>& reply, bool refresh) {
    endRefreshing();
    if (!QMContributionTexts::accepted(*this, QMContributionTexts::pageStatus(reply), reply.msg)) return;
    const auto page = reply.model ? reply.model->tasks : std::vector<std::shared_ptr<QMTeamTaskListModel>>{};
    auto footer = UIScrollView_Refresh::footer(tableView);
    if (refresh) {
        taskMutableArray.clear();
        if (footer) footer->resetNoMoreData();
    }
    taskMutableArray.insert(taskMutableArray.end(), page.begin(), page.end());
    tableView->reloadData();
    if (footer) footer->setHidden(long(page.size()) < kPageRows);
    // The empty state while there is nothing; a load that brings tasks takes it away again.
    if (taskMutableArray.empty()) {
        showLoadingViewWithCompletedBlock(nullptr);
        if (loadingView) loadingView->emptyWithButtonHidden(true);
    } else {
        hideLoadingView();
    }
}

NSInteger QMHistoryTeamTaskViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(taskMutableArray.size()); }

NSInteger QMHistoryTeamTaskViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (std::size_t(section) >= taskMutableArray.size()) return 0;
    return NSInteger(taskMutableArray[std::size_t(section)]->courseArray.size() + 1);
}

std::shared_ptr<UITableViewCell> QMHistoryTeamTaskViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                const NSIndexPath& indexPath) {
    const auto& task = taskMutableArray[std::size_t(indexPath.section)];
    auto cell = QMTeamTaskListCell::dequeueForTask(table, indexPath, task, level == 1 || level == 2, groupModel);
    if (indexPath.row == 0) {
        cell->deleteTheTask = guarded(this, [](QMHistoryTeamTaskViewController& s, const std::shared_ptr<QMTeamTaskListCell>& row) {
            auto deleted = row->task();
            QMDeleteGroupTaskServer::deleteTask(deleted, guarded(&s, [deleted](QMHistoryTeamTaskViewController& screen, const QMDeleteTaskOutcome& outcome) {
                if (!showDeleteTaskOutcome(screen, outcome)) return;
                std::erase(screen.taskMutableArray, deleted);
                screen.tableView->reloadData();
            }));
        });
        cell->toUserDetailBlock = guarded(this, [](QMHistoryTeamTaskViewController& s, const std::string& uid) { s.getUserData(uid); });
        return cell;
    }
    cell->CourseDetailBlock = guarded(this, [](QMHistoryTeamTaskViewController& s, const std::shared_ptr<QMTeamTaskCourseModel>& course) {
        s.getCourseDetail(course);
    });
    std::weak_ptr<QMTeamTaskListCell> weakCell = cell;
    cell->toCourseCompleteBlock = guarded(this, [weakCell](QMHistoryTeamTaskViewController& s) {
        auto row = weakCell.lock();
        if (!row) return;
        if (auto path = s.tableView->indexPathForCell(row)) s.toDubbingCompleteViewControllerWithIndexPath(*path);
    });
    return cell;
}

void QMHistoryTeamTaskViewController::getCourseDetail(const std::shared_ptr<QMTeamTaskCourseModel>& course) {
    // Past tasks take no more answers: the dubbing page opens without the task.
    if (auto nav = navigationController(); nav && course) QMTeamTaskViewController::openMaterial(*nav, *course, nullptr);
}

void QMHistoryTeamTaskViewController::getUserData(const std::string& userId) {
    auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(userId);
    if (auto nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

void QMHistoryTeamTaskViewController::toDubbingCompleteViewControllerWithIndexPath(const NSIndexPath& indexPath) {
    auto nav = navigationController();
    if (!nav || std::size_t(indexPath.section) >= taskMutableArray.size() || indexPath.row < 1) return;
    const auto& materials = taskMutableArray[std::size_t(indexPath.section)]->courseArray;
    if (std::size_t(indexPath.row - 1) >= materials.size()) return;
    auto completion = std::make_shared<QMTaskCompleteViewController>();
    completion->headModel = materials[std::size_t(indexPath.row - 1)];
    completion->groupId = groupId;
    completion->groupModel = groupModel;
    completion->isHistory = true;
    nav->pushViewController(completion, true);
}

std::optional<CGFloat> QMHistoryTeamTaskViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row != 0) return 80;
    auto& task = *taskMutableArray[std::size_t(indexPath.section)];
    const long height = QMTeamTaskViewController::descriptionHeight(task, CGFloat(QMUtils::GetScreeWidth()) - 70);
    return task.taskDescription.empty() ? 45 : CGFloat(height) + 55;
}

std::optional<CGFloat> QMHistoryTeamTaskViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0.01 : 10;
}

std::shared_ptr<UIView> QMHistoryTeamTaskViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section == 0) return nullptr;
    auto spacer = std::make_shared<UIView>(CGRectMake(0, 0, CGFloat(QMUtils::GetScreeWidth()), 10));
    spacer->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    return spacer;
}

std::optional<CGFloat> QMHistoryTeamTaskViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.01; }
