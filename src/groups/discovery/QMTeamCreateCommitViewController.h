#pragma once
// The creation confirm screen: five read-only rows (the creator and what the form collected:
// name, category, tag, area) and the bar's submit button, which creates the group ("group_add")
// with the device's position once it is known. On success it says so and returns to the root of
// the navigation stack; a refusal or failure is shown and the screen stays for another try.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QMCreateGroupInfoModel;
class QMLBSService;
class QMStyleSheet;
class QMTeamTaskService;
class UIButton;
class UILabel;

inline const std::string kQMTeamCreateCommitTableViewCellIdentifier = "kQMTeamCreateCommitTableViewCellIdentifier";

// One confirm row: a title on the left and its value on the right.
class QMTeamCreateCommitTableViewCell : public UITableViewCell {
public:
    QMTeamCreateCommitTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                    std::string reuseIdentifier = kQMTeamCreateCommitTableViewCellIdentifier);
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> contentLabel;
    void layoutSubviews() override;
};

struct QMTeamCreateCommitIds {
    static constexpr UIViewId<UIButton> commitButton{"groupCreateCommit.commitButton"};
    static constexpr UIViewId<UITableView> table{"groupCreateCommit.table"};
};

class QMTeamCreateCommitViewController : public QMCommonViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate {
public:
    std::shared_ptr<QMCreateGroupInfoModel> model;
    std::shared_ptr<UIButton> rightButton;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMStyleSheet> css;
    // The device position as "%f" texts, "0" after a failed fix; none until the answer comes.
    std::optional<std::string> currentLatitude;
    std::optional<std::string> currentLongitude;

    void viewDidLoad() override;
    // Asks once for the device's coordinates.
    void getLBSService();
    void commitInfo();
    // The five rows: title and value.
    std::vector<std::pair<std::string, std::string>> rows() const;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    std::shared_ptr<QMTeamTaskService> teamService_;
    // A creation is on its way: the bar's button stays live above the busy HUD, and a second
    // tap would create a second group.
    bool sending_ = false;
};
