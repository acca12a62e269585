#pragma once
// The group profile for visitors and invitees: the group of the record it is given, replaced by
// the "group_detail" reply each time it shows, its member count and one action row. The action
// asks a guest to log in, accepts an invitation (invitation mode), lets a member enter the
// group's main page, and lets a visitor ask to join once "group_checkVisitor" allows it; when it
// does not, the condition pop-up says why and offers phone binding. The members row opens the
// member grid.
// Least form: the name, number, member count and action rows; the weekly rank and liveness,
// tags, introduction, city and report rows are completed by the group discovery feature.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/ApplyToJoinClass.h"

#include <memory>
#include <string>
#include <vector>

class QMGroupMemberModel;
class QMGroupMemberService;
class QMHotGroupModel;
class QMTeamTaskService;

class QMGroupJoinApplyViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    enum Row : NSInteger { RowHeader = 0, RowMembers = 1, RowAction = 2, RowCount = 3 };

    std::shared_ptr<QMHotGroupModel> model;
    bool isInvite = false;
    bool isFromPersonHomePage = false;

    std::shared_ptr<QMTeamTaskService> teamService;
    std::shared_ptr<QMGroupMemberService> memberService;
    std::vector<std::shared_ptr<QMGroupMemberModel>> Memberarray;
    std::shared_ptr<UITableView> tableView;
    QMConditionPopupPresenter conditionPopup;   // the not-qualified pop-up and its observers

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The action row's text for the current login, record and mode.
    std::string actionTitle() const;
    void getInfo();
    void getMember();
    void joinGroup();
    void userAgreeTojoin();
    void toGroupMembersListView();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void actionTapped();
};
