#pragma once
// One page of my purchases: the albums whose teacher explanation the user bought, or (with
// boughtAlbum) the paid albums he bought; 10 a page, from the start on every appearance and on
// pull-down, from the rows held on pull-up. A row opens the explanation's page or the album.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMBoughtAlbumModel;
class RefreshFooter;
class RefreshHeader;

struct QMBuyGuideListIds {
    static constexpr UIViewId<UITableView> list{"buyGuideList.tableView"};
};

class QMBuyGuideListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kRows = 10;
    bool boughtAlbum = false;
    std::vector<std::shared_ptr<QMBoughtAlbumModel>> dataArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryDateWithRefresh(bool refresh);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
