#pragma once
// All groups a user joined (myType 0) or all paid lessons he bought (any other myType), 20 a
// page with pull-down refresh and pull-up loading; a row opens the group's profile or the
// lesson's page. Opened by the see-all footers of the personal page's info tab.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class RefreshFooter;
class RefreshHeader;

struct QMMyCommonWholeIds {
    static constexpr UIViewId<UITableView> table{"wholeList.table"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"wholeList.loadMoreFooter"};
};

class QMMyCommonWholeViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate {
public:
    // Request kinds: first load (and its retry), pull-down refresh, load more.
    enum : long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };
    static constexpr long kRows = 20;

    std::string userID;
    int myType = 0;
    std::vector<std::shared_ptr<Object>> WholeArray;   // QMHotGroupModel or QMTeacherCourseListModel rows
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void requestChatRecordInfoWithType(long kind);
    void headerRereshing();
    void footerRereshing();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    bool isGroups() const { return myType == 0; }
    void handleReply(long kind, long start, long status, const std::string& msg, std::vector<std::shared_ptr<Object>> rows);
    void handleFailure(long kind);
};
