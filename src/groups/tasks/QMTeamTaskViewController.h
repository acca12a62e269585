#pragma once
// The tasks tab of a group's main page: the group's current tasks, one section per task (its
// publisher and description, then its materials), the first task's countdown above them and a
// link to the history below. The leader and administrators add tasks from the bottom bar and
// delete them (the cancellation is announced in the group chat); members open a material to
// dub it in the task, or their own work once they answered it, and see who has finished it.
// Without tasks an empty view offers the history and, to all but the leader, a button asking
// the leader for a task in the chat (once an hour). Every load keeps the red dot of the main
// page's tasks tab in step: shown while the viewer has unfinished tasks.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class NSTimer;
class QMGroupChatMainViewController;
class QMGroupModel;
class QMHotGroupModel;
class QMTabControl;
class QMTeamTaskCourseModel;
class QMTeamTaskEmptyAdminView;
class QMTeamTaskEmptyView;
class QMTeamTaskListCell;
class QMTeamTaskListModel;
class QMTeamTaskPageModel;
template <class Model> struct QMReply;
class QMTeamTaskService;
class UIButton;
class UILabel;
class UINavigationController;

// Posted when a task was published or a work answering a task was published.
inline constexpr const char* kQMFinishedOneTaskNotification = "finishedOneTask";

struct QMTeamTaskIds {
    static constexpr UIViewId<UITableView> table{"groupTasks.table"};
    static constexpr UIViewId<QMTeamTaskEmptyView> emptyForMembers{"groupTasks.emptyForMembers"};
    static constexpr UIViewId<QMTeamTaskEmptyAdminView> emptyForManagers{"groupTasks.emptyForManagers"};
    static constexpr UIViewId<UIView> bottomBar{"groupTasks.bottomBar"};
    static constexpr UIViewId<UIButton> addTaskButton{"groupTasks.addTaskButton"};
    static constexpr UIViewId<UILabel> countdown{"groupTasks.countdown"};
};

class QMTeamTaskViewController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;

    ~QMTeamTaskViewController() override;

    std::string gotyeGroupId;
    std::string groupId;
    long level = 0;
    std::weak_ptr<QMGroupChatMainViewController> target;
    std::shared_ptr<QMHotGroupModel> groupModel;
    std::weak_ptr<QMTabControl> tabControl;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Does nothing: the tab is shown unchanged, with no task singled out.
    void selectTaskForTaskID(const std::string& taskID) { (void)taskID; }
    // A material: the viewer's work when he answered it, else its dubbing page with `context`
    // (none: an ordinary dubbing).
    static void openMaterial(UINavigationController& nav, const QMTeamTaskCourseModel& course, std::shared_ptr<QMGroupModel> context);
    // The description's height within `width` (whole points, 0 without one), kept in the task
    // for its header row.
    static long descriptionHeight(QMTeamTaskListModel& task, CGFloat width);
    // The countdown text of a left time: "任务倒计时: h:mm:ss", 0:00:00 once nothing is left.
    static std::string countdownText(long leftTime);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    // A page of current tasks: from the start when refreshing, else after the tasks held.
    void getTaskData(bool refresh);
    void remindManager();
    void getHistoryTask();
    void onAddTaskButton();
    // A material: the viewer's work when he answered it, else its dubbing page in the task.
    void getCourseDetail(const std::shared_ptr<QMTeamTaskCourseModel>& course);
    void toDubbingCompleteViewControllerWithIndexPath(const NSIndexPath& indexPath);
    void deleteTask(const std::shared_ptr<QMTeamTaskListModel>& task);
    void taskDataArrived(const QMReply<QMTeamTaskPageModel>& reply, bool refresh);
    void endRefreshing();
    void showEmptyState();
    void hideEmptyState();
    void startCountdown();
    void tick();
    void placeBar();
    static void logClick(const char* click);

    std::vector<std::shared_ptr<QMTeamTaskListModel>> taskMutableArray;   // the current tasks, in server order
    std::string groupManagerId;           // the leader's user id
    std::string groupManagerName;         // and nickname
    bool taskComplete = false;            // the viewer has finished the current tasks
    std::shared_ptr<QMTeamTaskService> taskService;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UILabel> label;       // the countdown, the first section's header
    std::shared_ptr<NSTimer> timer;
    std::shared_ptr<QMTeamTaskEmptyView> emptyView;
    std::shared_ptr<QMTeamTaskEmptyAdminView> emptyAdminView;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIView> bottomLineView;
    std::shared_ptr<UIButton> addTaskButton;
    NSNotificationToken finishedObserver_;
};
