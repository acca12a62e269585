#pragma once
// The creation confirm screen: the creator and what the form collected (name, category, tag,
// area), and the control that creates the group ("group_add") with the device's position. On
// success it says so and returns to the root of the navigation stack.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMCreateGroupInfoModel;
class QMLBSService;
class QMTeamTaskService;
class UIButton;

class QMTeamCreateCommitViewController : public QMCommonViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate {
public:
    std::shared_ptr<QMCreateGroupInfoModel> model;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIButton> commitButton;
    // The device position as "%f" texts; "0" and "0" when none can be had.
    std::string latitude = "0";
    std::string longitude = "0";

    void viewDidLoad() override;
    void commitAction();
    // The five rows: title and value.
    std::vector<std::pair<std::string, std::string>> rows() const;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<QMTeamTaskService> teamService_;
    std::shared_ptr<QMLBSService> location_;
    bool sending_ = false;
};
