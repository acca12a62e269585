#pragma once
// The first step of a new group task, and of adding videos to a user's dubbing contest: the
// sources materials are picked from (my collection, my textbooks, the server's course and album
// categories, and the course search in the header). Each opens its screen in picking mode, which
// ticks materials into the task basket; this screen keeps no selection of its own. The right bar
// button counts the basket against its limit and goes on to publishing (a task) or back to the
// contest's video list (a contest).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/tasks/QMAddTaskTableHeaderView.h"

#include <memory>
#include <string>
#include <vector>

class QMAddTaskDetailDataModel;
class UIButton;

struct QMAddTaskTableIds {
    static constexpr UIViewId<UITableView> table{"taskVideos.table"};
    static constexpr UIViewId<UIButton> nextButton{"taskVideos.nextButton"};
};

class QMAddTaskTableViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public QMAddTaskTableHeaderViewDelegate {
public:
    static constexpr CGFloat kRowHeight = 60;

    std::string groupId;              // the group of the task (none for a contest)
    bool addToDubCompetition = false;   // picking videos for a contest
    bool fromNull = false;              // for a contest, opened at once by an empty video list

    std::vector<std::shared_ptr<QMAddTaskDetailDataModel>> detailDataModel;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMAddTaskTableHeaderView> headerView;
    std::shared_ptr<UIButton> nextButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // From an empty contest video list, back lands on the contest form, skipping that list.
    void doBack() override;

    // "下一步（count/limit）", enabled while the basket holds a material.
    void updateNextButtonTitle();
    void onNextButton();
    bool didClickToCourseViewController(QMAddTaskTableHeaderView& header) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

private:
    void loadSources();
    void openSource(const QMAddTaskDetailDataModel& row);
};
