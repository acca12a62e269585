#pragma once
// The leader ticks plain members of the group to make them administrators and confirms with
// "确定" (on the navigation bar, enabled while something is ticked), which sends all of them
// in one request. The leader and the present administrators are marked and cannot be ticked.
// A refused add shows the server's message and stays with the ticks.
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class MoreIMageView;
class UIImageView;

class AddMemberListCell : public UITableViewCell {
public:
    AddMemberListCell();
    std::array<std::shared_ptr<UIImageView>, 4> photos;
    std::array<std::shared_ptr<UILabel>, 4> names;
    std::array<std::shared_ptr<MoreIMageView>, 4> marks;
    std::vector<Json> photoArr;
    // Whether a member is ticked now (the screen's list), so refilled slots show it.
    std::function<bool(const Json& member)> isTicked;
    void reloadData();
    void layoutSubviews() override;
    void taped(std::size_t slot);
};

struct AddManIds {
    static constexpr UIViewId<UITableView> table{"addAdministrator.table"};
    // A member's mark in the grid: "选中" while ticked, "已选icon" for one who already manages.
    static constexpr UIViewId<UIImageView> mark{"addAdministrator.mark"};
    // On the navigation bar while the screen shows.
    static constexpr UIViewId<UIButton> saveButton{"addAdministrator.rightButtonItem"};
};

class AddManViewController : public QMCommonViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate {
public:
    ~AddManViewController() override;
    std::string groupid;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    void getInfo();
    void makesure();
    void addManagers(const std::string& uids);
    void createNavigationItem();
    // The members of one grid row: 4 x row to 4 x row + 3, those that exist.
    std::vector<Json> getPhotocell(NSInteger row) const;
    void addManager(const Json& info);
    void updateButton();

    std::shared_ptr<UITableView> tableView;
    std::vector<Json> dataSource;
    std::vector<Json> dataArray;
    std::shared_ptr<UIButton> rightButtonItem;
};
