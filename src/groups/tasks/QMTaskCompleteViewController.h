#pragma once
// Who has dubbed one material of a group task: the material's row at the top, then a grid of
// the members who finished it (a tap opens the member's work) and a dimmed grid of those who
// have not (a tap opens the member's personal page). The title counts the finished members
// against all. The screen asks once when it loads; a failed request shows nothing.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;
class QMTaskCompleteModel;
class QMTaskCompletionModel;
template <class Model> struct QMReply;
class QMTaskCompleteServer;
class QMTeamTaskCourseModel;

struct QMTaskCompleteIds {
    static constexpr UIViewId<UITableView> table{"taskCompletion.table"};
};

class QMTaskCompleteViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
public:
    static constexpr const char* kMemberCellIdentifier = "cellID";

    // --- set by the opener ---
    std::shared_ptr<QMTeamTaskCourseModel> headModel;
    std::string groupId;
    std::shared_ptr<QMHotGroupModel> groupModel;
    bool isHistory = false;   // opened from the history: the material opens without the task

    std::shared_ptr<QMTaskCompleteServer> server;
    std::vector<std::shared_ptr<QMTaskCompleteModel>> completeArray;
    std::vector<std::shared_ptr<QMTaskCompleteModel>> uncompleteArray;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;

    void queryData();
    // The material's row: the viewer's work for it when he has one, else the material's page.
    void getCourseDetail(const std::shared_ptr<QMTeamTaskCourseModel>& course);
    void getUserData(const std::string& userId);
    // A finished member's work.
    void openWorkOfMember(const std::shared_ptr<QMTaskCompleteModel>& member);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void updateTitle();
    void replyArrived(const QMReply<QMTaskCompletionModel>& reply);
};
