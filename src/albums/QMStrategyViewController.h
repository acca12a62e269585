#pragma once
// The teacher explanations ("攻略") a user made (type 0, and any type but 1) or bought (type
// 1), under the title its opener gives: 10 a page, loaded once when the screen is made, again
// from the top on pull-down and from the rows held on pull-up. A row opens the explanation's
// page of its album.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMStrategyBaseModel;
class RefreshFooter;
class RefreshHeader;

struct QMStrategyIds {
    static constexpr UIViewId<UITableView> list{"strategyList.tableView"};
};

class QMStrategyViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kRows = 10;
    // The three loads: the first (with the loading view), a pull-down, a pull-up.
    enum QueryMode : long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };

    unsigned long type = 0;
    std::string userID;
    std::vector<std::shared_ptr<QMStrategyBaseModel>> datas;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupData();
    void setupView();
    void queryData(long mode);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void showRefusal(long mode, const std::string& text);
};
