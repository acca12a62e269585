#pragma once
// What the find-friends and new-friends screens share: an entrance row as the table header,
// then the server's groups of recommended users in sections titled by the server, each user
// in a user row with a follow button. A section of 5 users or more ends in "查看全部", which
// opens the paged list of its kind. A tap on a user opens his page.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/people/lists/QMULCommonTableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class QMCommonFriendEntranceView;
class QMFriendTypeDataModel;

struct QMFriendGroupsIds {
    static constexpr UIViewId<UITableView> table{"friendGroups.table"};
    static constexpr UIViewId<QMCommonFriendEntranceView> entrance{"friendGroups.entrance"};
};

class QMFriendGroupsViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public QMULCommonTableViewCellDelegate {
public:
    static constexpr long long kMaxRowsInSection = 5;

    std::shared_ptr<QMCommonFriendEntranceView> topFriendContentView;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMFriendTypeDataModel>> sectionItems;
    long long maxRowsInSection = kMaxRowsInSection;

    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void showMoreUserListWithType(long long type, const std::string& name);
    void showUserHomePageWithUid(const std::string& uid);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell& cell, const NSIndexPath& indexPath) override;

protected:
    // The entrance row ("title", left icon image, a 10-point grey gap) and the grouped table
    // under it; a tap on the row runs `onTap`.
    void setUpGroupsView(const std::string& entranceTitle, const std::string& iconName, std::function<void()> onTap);
    std::shared_ptr<QMULUserModel> userAt(const NSIndexPath& indexPath) const;
    std::size_t rowsIn(NSInteger section) const;
};
