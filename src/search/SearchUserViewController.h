#pragma once
// "用户搜索": the users found for one keyword, one request of at most 100, in rows that follow
// the user and open the user's page. The older video search pushes it in its user mode.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class UISegmentedControl;

struct SearchUserIds {
    static constexpr UIViewId<UITableView> results{"searchUserResults.tableView"};
};

// The videos/users title control of the older search screens: videos pops the screen.
std::shared_ptr<UISegmentedControl> makeSearchSegmentControl(const std::shared_ptr<UIViewController>& screen);

class SearchUserViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr CGFloat kRowHeight = 96;

    std::string keyWord;
    // The "data" rows of the last successful reply, shared with the rows' cells.
    std::vector<std::shared_ptr<Json>> userSearchArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UISegmentedControl> segmentControl_;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void getSearchListByKeyWord(const std::string& keyword);
    void jumpToPersonInfo(const Json& row);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) override;
};
