#pragma once
// The full, paged list of one kind of recommended friends, each user in a user row with a
// follow button; opened from a section's "查看全部" with the section's kind (friendType) and
// name (the title). 20 users a page from a load-more footer; no pull-down refresh.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/people/lists/QMULCommonTableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class QMULUserModel;

struct QMCommonFriendsListIds {
    static constexpr UIViewId<UITableView> table{"friendList.table"};
};

class QMCommonFriendsListViewController : public QMCommonViewController,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate,
                                          public QMULCommonTableViewCellDelegate {
public:
    static constexpr long long kPageRows = 20;

    long long friendType = 0;
    std::vector<std::shared_ptr<QMULUserModel>> items;
    long long start = 0;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void queryData();
    void showUserHomePageWithUid(const std::string& uid);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell& cell, const NSIndexPath& indexPath) override;
};
