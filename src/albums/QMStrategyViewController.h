#pragma once
// The study strategies a user made (type 0, and any type but 1) or bought (type 1), under the
// title its opener gives: 10 a page, from the first on pull-down and from the items held on
// pull-up; an empty first page shows "暂无课程".
//
// Least form: the list the personal page opens; row taps and the rest are completed by the
// albums feature that owns it.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMStrategyBaseModel;
class RefreshFooter;
class RefreshHeader;

class QMStrategyViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kRows = 10;
    long type = 0;
    std::string userID;
    std::vector<std::shared_ptr<QMStrategyBaseModel>> items;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    // The first page (refresh) or the next one.
    void loadPage(bool refresh);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
