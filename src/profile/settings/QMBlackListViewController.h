#pragma once
// "黑名单": the users the logged-in user has blocked, 20 to a page ("black_lists"), each page a
// section of its own, with a "移除" button per row. Taking a user off the list asks first and
// posts "black_cancel"; the entry leaves its page, so the next page starts after the entries
// still held. The table is as tall as its rows (44 pt each plus 20), at most the screen.
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <optional>
#include <vector>

class RefreshFooter;
class UIButton;

struct QMBlackListIds {
    static constexpr UIViewId<UITableView> list{"blackList.tableView"};
    // Each row's "移除" button.
    static constexpr UIViewId<UIButton> removeButton{"blackList.removeButton"};
};

class QMBlackListViewController : public QMCommonViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UIAlertViewDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr CGFloat kRowHeight = 44;
    static constexpr CGFloat kHeaderHeight = 20;

    std::vector<std::vector<Json>> dataArray;   // pages of entries ("black_uid", "nickname")
    std::optional<NSIndexPath> indexPath;       // the entry whose removal is being confirmed
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<UIAlertView> confirmAlert;

    void viewDidLoad() override;
    void getDataArray();
    void footerRereshing();
    void removeFromList(const std::shared_ptr<UIButton>& sender);
    long getNumberOfRows() const;
    CGFloat getHeight() const;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;

private:
    void resizeTable();
    void removeConfirmed();
};
