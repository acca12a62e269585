#pragma once
// A group's past tasks, in the form of the current list: a header row per task with its
// publisher and description, then its materials. A material not answered opens the plain
// dubbing page (a work made after the end no longer answers the task), as the info button in
// the bar explains; an answered one opens the viewer's work. Leaders and administrators may
// still delete past tasks; nothing is announced in the chat.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;
class QMTeamTaskCourseModel;
class QMTeamTaskListModel;
class QMTeamTaskPageModel;
template <class Model> struct QMReply;
class QMTeamTaskService;
class UIButton;

struct QMHistoryTeamTaskIds {
    static constexpr UIViewId<UITableView> table{"groupTaskHistory.table"};
    // On the navigation bar while the screen shows.
    static constexpr UIViewId<UIButton> claimButton{"groupTaskHistory.historyClaim"};
};

class QMHistoryTeamTaskViewController : public QMCommonViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr const char* kClaim = "历史任务内,未完成的任务配音后将不算做完成任务,不会更新到任务进度,也不会获得贡献值;";

    std::string gotyeGroupId;
    std::string groupId;
    long level = 0;
    std::weak_ptr<UIViewController> target;
    std::shared_ptr<QMHotGroupModel> groupModel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    void getTaskData(bool refresh);
    void introductionGroup();
    void getCourseDetail(const std::shared_ptr<QMTeamTaskCourseModel>& course);
    void getUserData(const std::string& userId);
    void toDubbingCompleteViewControllerWithIndexPath(const NSIndexPath& indexPath);
    void taskDataArrived(const QMReply<QMTeamTaskPageModel>& reply, bool refresh);
    void endRefreshing();

    std::vector<std::shared_ptr<QMTeamTaskListModel>> taskMutableArray;
    std::shared_ptr<QMTeamTaskService> taskService;
    std::shared_ptr<UIButton> historyClaim;
    std::shared_ptr<UITableView> tableView;
};
