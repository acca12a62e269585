#include "src/groups/tasks/QMTeamTaskViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "src/groups/api/QMDeleteGroupTaskServer.h"
#include "src/groups/tasks/QMTaskDeletionOutcome.h"
#include "src/groups/tasks/QMHistoryTeamTaskViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/groups/tasks/QMTaskCompleteViewController.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/tasks/QMTeamTaskEmptyView.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/groups/tasks/QMContributionTexts.h"

#include <cmath>

namespace {
// The server's answer to a page asked past the end: nothing to tell the user.
constexpr const char* kTeamTaskNoMore = "没有更多了";
constexpr const char* kTaskEvent = "group_mygroup_task";
constexpr const char* kRemindText = "一个人可以走很快，一群人才能走更远，组长，求任务!";
constexpr CGFloat kBarHeight = 44;

std::string twoDigits(long value) { return value <= 9 ? format("0%d", int(value)) : format("%d", int(value)); }
}  // namespace

QMTeamTaskViewController::~QMTeamTaskViewController() {
    if (timer) timer->invalidate();
}

void QMTeamTaskViewController::logClick(const char* click) { MobClick::event(kTaskEvent, {{"click", click}}); }

std::string QMTeamTaskViewController::countdownText(long leftTime) {
    const long left = std::max(0L, leftTime);
    return format("任务倒计时: %ld:%@:%@", left / 3600, twoDigits((left % 3600) / 60), twoDigits(left % 60));
}

void QMTeamTaskViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    taskService = std::make_shared<QMTeamTaskService>();
    view()->setBackgroundColor(css->colorOfBackground);
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());

    label = std::make_shared<UILabel>(CGRectMake(0, 0, W, 44));
    markView(*label, QMTeamTaskIds::countdown);
    label->setBackgroundColor(css->colorOfBackground);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(css->color_5);
    label->setFont(css->fontOfH3);

    emptyView = std::make_shared<QMTeamTaskEmptyView>();
    markView(*emptyView, QMTeamTaskIds::emptyForMembers);
    emptyView->remindButton->addTarget(self<QMTeamTaskViewController>(), &QMTeamTaskViewController::remindManager,
                                       UIControlEventTouchUpInside);
    emptyView->historyTask->addTarget(self<QMTeamTaskViewController>(), &QMTeamTaskViewController::getHistoryTask,
                                      UIControlEventTouchUpInside);
    emptyAdminView = std::make_shared<QMTeamTaskEmptyAdminView>();
    markView(*emptyAdminView, QMTeamTaskIds::emptyForManagers);
    emptyAdminView->historyTask->addTarget(self<QMTeamTaskViewController>(), &QMTeamTaskViewController::getHistoryTask,
                                           UIControlEventTouchUpInside);

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMTeamTaskIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_8);
    tableView->allowsSelection = false;
    QMTeamTaskListCell::registerDesigns(*tableView);
    tableView->setDataSourceAndDelegate(self<QMTeamTaskViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMTeamTaskViewController& s) {
                                        s.getTaskData(true);
                                    })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMTeamTaskViewController& s) {
                                        s.getTaskData(false);
                                    })));

    // The add bar, sized for the level known now.
    bottomView = std::make_shared<UIView>();
    markView(*bottomView, QMTeamTaskIds::bottomBar);
    bottomView->setBackgroundColor(UIColor::whiteColor());
    bottomLineView = std::make_shared<UIView>();
    bottomLineView->setBackgroundColor(css->color_9);
    addTaskButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*addTaskButton, QMTeamTaskIds::addTaskButton);
    addTaskButton->setTitle(QMLocalization::stringForKey("add_task"));
    addTaskButton->titleLabel()->setFont(css->fontOfH1);
    addTaskButton->setTitleColor(css->colorOfMainTint);
    addTaskButton->addTarget(self<QMTeamTaskViewController>(), &QMTeamTaskViewController::onAddTaskButton, UIControlEventTouchUpInside);
    addTaskButton->setHidden(level != 1 && level != 2);
    bottomView->addSubview(bottomLineView);
    bottomView->addSubview(addTaskButton);
    bottomView->setFrame(CGRectMake(0, 0, W, (level == 1 || level == 2) ? kBarHeight : 0));
    view()->addSubview(bottomView);
    placeBar();

    finishedObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        kQMFinishedOneTaskNotification, guarded(this, [](QMTeamTaskViewController& s, const NSNotification&) { s.getTaskData(false); }));
}

void QMTeamTaskViewController::placeBar() {
    const CGRect b = view()->bounds();
    const CGFloat barHeight = bottomView->frame().size.height;
    bottomView->setFrame(CGRectMake(0, b.size.height - barHeight, b.size.width, barHeight));
    const CGFloat line = 1 / UIScreen::mainScreen()->scale();
    bottomLineView->setFrame(CGRectMake(0, 0, b.size.width, line));
    addTaskButton->setFrame(CGRectMake(0, line, b.size.width, std::max<CGFloat>(0, barHeight - line)));
    tableView->setFrame(CGRectMake(0, 0, b.size.width, b.size.height - barHeight));
}

void QMTeamTaskViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (bottomView) placeBar();
}

void QMTeamTaskViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getTaskData(true);
}

void QMTeamTaskViewController::endRefreshing() {
    if (auto header = UIScrollView_Refresh::header(tableView)) header->endRefreshing();
    if (auto footer = UIScrollView_Refresh::footer(tableView)) {
        if (footer->isRefreshing()) footer->endRefreshing();
    }
}

void QMTeamTaskViewController::getTaskData(bool refresh) {
    if (!taskService) taskService = std::make_shared<QMTeamTaskService>();
    const long start = refresh ? 0 : long(taskMutableArray.size());
    taskService->getTeamTaskWithParams(
        QMGroupEndpoints::TaskListParams{groupId, start, 0, kPageRows},
        guarded(this, [refresh](QMTeamTaskViewController& tab, const QMReply<QMTeamTaskPageModel>& answer) {
            tab.taskDataArrived(answer, refresh);
        }),
        guarded(this, [](QMTeamTaskViewController& tab, const QMNetReply&) {
            tab.endRefreshing();
            tab.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMTeamTaskViewController::taskDataArrived(const QMReply<QMTeamTaskPageModel>& reply, bool refresh) {
    if (tableView) endRefreshing();
    const auto status = QMContributionTexts::pageStatus(reply);
    if (!status) {
        showHUDErrorMessage(QMLocalization::stringForKey("no_status_code_error"));
        return;
    }
    if (*status != 1) {
        const std::string msg = reply.msg.value_or("");
        if (msg != kTeamTaskNoMore) showHUDErrorMessage(msg);
        return;
    }
    const auto& data = reply.model;
    groupManagerId = data ? data->leaderId : std::string();
    groupManagerName = data ? data->leaderName : std::string();
    taskComplete = data && data->isComplete;
    // Exactly one dot while tasks are unfinished; none once they are done.
    auto strip = tabControl.lock();
    QMGroupChatMainViewController::setTaskRedDot(strip, true);
    if (!taskComplete) QMGroupChatMainViewController::setTaskRedDot(strip, false);

    const auto page = data ? data->tasks : std::vector<std::shared_ptr<QMTeamTaskListModel>>{};
    auto footer = tableView ? UIScrollView_Refresh::footer(tableView) : nullptr;
    if (refresh) {
        taskMutableArray.clear();
        if (footer) footer->resetNoMoreData();
    }
    taskMutableArray.insert(taskMutableArray.end(), page.begin(), page.end());
    if (!tableView) return;
    if (!taskMutableArray.empty()) hideEmptyState();
    else showEmptyState();
    tableView->reloadData();
    // A short page hides the load-more control; a full one shows it again.
    if (footer) footer->setHidden(long(page.size()) < kPageRows);
}

void QMTeamTaskViewController::hideEmptyState() {
    emptyView->removeFromSuperview();
    emptyAdminView->removeFromSuperview();
}

void QMTeamTaskViewController::showEmptyState() {
    hideEmptyState();
    const CGRect b = view()->bounds();
    std::shared_ptr<UIView> empty = level == 1 ? std::static_pointer_cast<UIView>(emptyAdminView) : std::static_pointer_cast<UIView>(emptyView);
    // The leader and administrators keep the add bar usable below the empty view.
    const CGFloat height = (level == 1 || level == 2) ? b.size.height - kBarHeight : b.size.height;
    empty->setFrame(CGRectMake(0, 0, b.size.width, height));
    view()->addSubview(empty);
}

// ---- countdown ---------------------------------------------------------------------------------

void QMTeamTaskViewController::startCountdown() {
    if (timer) timer->invalidate();
    timer = NSTimer::scheduledTimer(1, true, guarded(this, [](QMTeamTaskViewController& s, NSTimer&) { s.tick(); }),
                                    RunLoopMode::Common);
}

void QMTeamTaskViewController::tick() {
    if (taskMutableArray.empty()) return;
    auto& task = *taskMutableArray.front();
    task.leftTime -= 1;
    label->setText(countdownText(task.leftTime));
    if (task.leftTime == 0) getTaskData(true);
}

// ---- table -------------------------------------------------------------------------------------

NSInteger QMTeamTaskViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(taskMutableArray.size()); }

NSInteger QMTeamTaskViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (std::size_t(section) >= taskMutableArray.size()) return 0;
    return NSInteger(taskMutableArray[std::size_t(section)]->courseArray.size() + 1);
}

std::shared_ptr<UITableViewCell> QMTeamTaskViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
    const auto& task = taskMutableArray[std::size_t(indexPath.section)];
    auto cell = QMTeamTaskListCell::dequeueForTask(table, indexPath, task, level == 1 || level == 2, groupModel);
    if (indexPath.row == 0) {
        cell->deleteTheTask = guarded(this, [](QMTeamTaskViewController& s, const std::shared_ptr<QMTeamTaskListCell>& row) {
            s.deleteTask(row->task());
        });
        // The publisher's avatar opens his page, as in the history.
        cell->toUserDetailBlock = guarded(this, [](QMTeamTaskViewController& s, const std::string& uid) {
            auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(uid);
            if (auto nav = s.navigationController(); nav && page) nav->pushViewController(page, true);
        });
        return cell;
    }
    cell->CourseDetailBlock = guarded(this, [](QMTeamTaskViewController& s, const std::shared_ptr<QMTeamTaskCourseModel>& course) {
        s.getCourseDetail(course);
    });
    std::weak_ptr<QMTeamTaskListCell> weakCell = cell;
    cell->toCourseCompleteBlock = guarded(this, [weakCell](QMTeamTaskViewController& s) {
        auto row = weakCell.lock();
        if (!row || !s.tableView) return;
        if (auto path = s.tableView->indexPathForCell(row)) s.toDubbingCompleteViewControllerWithIndexPath(*path);
    });
    return cell;
}

std::optional<CGFloat> QMTeamTaskViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row != 0) return 80;
    auto& task = *taskMutableArray[std::size_t(indexPath.section)];
    const long height = descriptionHeight(task, CGFloat(QMUtils::GetScreeWidth()) - 30);
    return task.taskDescription.empty() ? 45 : CGFloat(height) + 55;
}

std::optional<CGFloat> QMTeamTaskViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 44 : 10;
}

std::shared_ptr<UIView> QMTeamTaskViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section == 0) {
        startCountdown();
        return label;
    }
    auto spacer = std::make_shared<UIView>(CGRectMake(0, 0, CGFloat(QMUtils::GetScreeWidth()), 10));
    spacer->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    return spacer;
}

std::optional<CGFloat> QMTeamTaskViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section + 1 == NSInteger(taskMutableArray.size()) ? 100 : 0.01;
}

std::shared_ptr<UIView> QMTeamTaskViewController::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    if (section + 1 != NSInteger(taskMutableArray.size())) return std::make_shared<UIView>(CGRectMake(0, 0, W, 0.01));
    auto css = QMStyleSheet::currentStyleSheet();
    auto footer = std::make_shared<UIView>(CGRectMake(0, 0, W, 100));
    auto history = UIButton::buttonWithType(UIButtonType::Custom);
    history->setTitle("查看历史任务");
    history->titleLabel()->setFont(css->fontOfBoldH3);
    history->setTitleColor(css->color_5);
    NSStringAttributes attributes;
    attributes.font = css->fontOfBoldH3;
    const CGFloat width = NSAttributedString("查看历史任务", attributes)
                              .boundingRectWithSize(CGSizeMake(180, 10000), NSStringDrawingUsesLineFragmentOrigin)
                              .size.width;
    history->setFrame(CGRectMake((W - width) / 2, 30, width, 30));
    history->addTarget(self<QMTeamTaskViewController>(), &QMTeamTaskViewController::getHistoryTask, UIControlEventTouchUpInside);
    footer->addSubview(history);
    auto arrow = std::make_shared<UIImageView>(CGRectMake(CGRectGetMaxX(history->frame()) + 15, 40, 6, 10));
    arrow->setImage(UIImage::imageNamed("my箭头"));
    footer->addSubview(arrow);
    return footer;
}

// ---- actions -----------------------------------------------------------------------------------

void QMTeamTaskViewController::openMaterial(UINavigationController& nav, const QMTeamTaskCourseModel& course,
                                            std::shared_ptr<QMGroupModel> context) {
    if (course.isAnswered()) {
        nav.pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(long(intValue(course.showId)), 3, false), true);
        return;
    }
    QMMaterialEntry entry(course.courseId);
    entry.session.group = std::move(context);
    if (auto material = QMRouter::to<QMStudioRoutes>()->material(entry)) nav.pushViewController(material, true);
}

long QMTeamTaskViewController::descriptionHeight(QMTeamTaskListModel& task, CGFloat width) {
    if (task.taskDescription.empty()) return task.descripationHeight = 0;
    NSStringAttributes attributes;
    attributes.font = QMStyleSheet::currentStyleSheet()->fontOfH3;
    const CGRect r = NSAttributedString(task.taskDescription, attributes)
                         .boundingRectWithSize(CGSizeMake(width, 100000), NSStringDrawingUsesLineFragmentOrigin);
    return task.descripationHeight = long(std::trunc(r.size.height));
}

void QMTeamTaskViewController::getCourseDetail(const std::shared_ptr<QMTeamTaskCourseModel>& course) {
    auto nav = navigationController();
    if (!nav || !course) return;
    logClick("see");
    // A work made from here answers the task.
    auto context = std::make_shared<QMGroupModel>();
    context->gotyeGroupId = gotyeGroupId;
    context->groupId = groupId;
    context->taskID = course->taskId;
    openMaterial(*nav, *course, context);
}

void QMTeamTaskViewController::toDubbingCompleteViewControllerWithIndexPath(const NSIndexPath& indexPath) {
    auto nav = navigationController();
    if (!nav || std::size_t(indexPath.section) >= taskMutableArray.size() || indexPath.row < 1) return;
    const auto& materials = taskMutableArray[std::size_t(indexPath.section)]->courseArray;
    if (std::size_t(indexPath.row - 1) >= materials.size()) return;
    logClick("see_completion");
    auto completion = std::make_shared<QMTaskCompleteViewController>();
    completion->headModel = materials[std::size_t(indexPath.row - 1)];
    completion->groupId = groupId;
    completion->groupModel = groupModel;
    nav->pushViewController(completion, true);
}

void QMTeamTaskViewController::deleteTask(const std::shared_ptr<QMTeamTaskListModel>& task) {
    if (!task) return;
    logClick("delete");
    QMDeleteGroupTaskServer::deleteTask(task, guarded(this, [task](QMTeamTaskViewController& s, const QMDeleteTaskOutcome& outcome) {
        if (!showDeleteTaskOutcome(s, outcome)) return;
        auto found = std::find(s.taskMutableArray.begin(), s.taskMutableArray.end(), task);
        if (found == s.taskMutableArray.end()) return;
        const NSInteger section = NSInteger(found - s.taskMutableArray.begin());
        s.taskMutableArray.erase(found);
        s.tableView->deleteSections({section}, UITableViewRowAnimation::Right);
        std::vector<std::string> pictures;
        std::vector<std::string> albumFlags;
        for (const auto& course : task->courseArray) {
            pictures.push_back(course->courseIcon);
            albumFlags.push_back(course->isalbum > 0 ? "1" : "0");
        }
        if (auto page = s.target.lock()) page->sendTaskMessage(task->taskId, "此任务已取消", pictures, s.groupId, albumFlags);
    }));
}

void QMTeamTaskViewController::getHistoryTask() {
    auto nav = navigationController();
    if (!nav) return;
    logClick("see_history");
    auto history = std::make_shared<QMHistoryTeamTaskViewController>();
    history->gotyeGroupId = groupModel ? groupModel->identifier : groupId;
    history->groupId = groupModel ? groupModel->identifier : groupId;
    history->level = groupModel ? groupModel->levelValue() : level;
    history->target = weakAs<QMTeamTaskViewController>();
    history->groupModel = groupModel;
    nav->pushViewController(history, true);
}

void QMTeamTaskViewController::onAddTaskButton() {
    auto nav = navigationController();
    if (!nav) return;
    logClick("add");
    QMSpecialTaskTools::clearSpecialTask();
    auto chooser = std::make_shared<QMAddTaskTableViewController>();
    chooser->groupId = groupId;
    nav->pushViewController(chooser, true);
}

void QMTeamTaskViewController::remindManager() {
    const std::string key = format("tipTask%@%@", groupId, QMLoginUser::userID().value_or(""));
    auto defaults = NSUserDefaults::standardUserDefaults();
    const Json stored = defaults->objectForKey(key);
    if (!stored.is_null() && doubleValue(stored) > Clock::now()) {
        UIAlertView_Blocks::showWithTitle("", "不能重复点击", std::string("确定"), {}, nullptr);
        return;
    }
    UIAlertView_Blocks::showWithTitle(
        "提示", format("即将在群聊内发送消息：“@%@，%@”", groupManagerName, kRemindText), std::string("取消"), {"确定"},
        [weak = weakAs<QMTeamTaskViewController>(), key](UIAlertView&, NSInteger index) {
            auto s = weak.lock();
            if (!s || index != 1) return;
            auto store = NSUserDefaults::standardUserDefaults();
            store->setDouble(Clock::now() + 3600, key);
            store->synchronize();
            if (auto page = s->target.lock()) page->sendRemidMessage(kRemindText, s->groupManagerName, s->groupManagerId);
        });
}
