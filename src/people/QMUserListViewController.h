#pragma once
// The list of users of one kind, with what the viewer can do to them:
//   10001 follow list and 10002 fan list of an owner (the viewer or another user): paged,
//         pull-down refresh; in the viewer's own lists a search inside the list and pinning
//         users to the top by a swipe; the own follow list leads to the find-friends screen;
//   10003 the viewer's visitors, with their visit times and "全部关注" (follow all);
//   10004 user search results (a child screen of the user search).
// Every row has a follow button; picker mode (isMutilSelected) ticks rows instead and hands
// the picked users to didSelectedUsersBlock. Replies fill only the list they were asked for,
// and a reply overtaken by a later request of the same list (an earlier keystroke of a
// search) is dropped.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/SwipeableTableViewCell.h"
#include "src/foundation/screens/QMSearchBarTableViewController.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/people/lists/QMULCommonTableViewCell.h"
#include "src/people/lists/QMUIVisitorTableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMCommonFriendEntranceView;
class QMStyleSheet;
class QMULUserModel;
struct QMNetReply;
class RefreshFooter;
class UIButton;
class UIImageView;
class UISearchBar;
class UITableView;

struct QMUserListIds {
    static constexpr UIViewId<UITableView> table{"userList.table"};
    static constexpr UIViewId<UITableView> searchResults{"userList.searchResults"};
    static constexpr UIViewId<UIView> searchBarContainer{"userList.searchBarContainer"};
    static constexpr UIViewId<UISearchBar> searchBar{"userList.searchBar"};
    static constexpr UIViewId<UIImageView> entranceIcon{"userList.entranceIcon"};
    static constexpr UIViewId<UIButton> confirmButton{"userList.confirmButton"};
    static constexpr UIViewId<UIButton> followAllButton{"userList.followAllButton"};
    static constexpr UIViewId<UIImageView> noResultsPicture{"userList.noResultsPicture"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"userList.loadMoreFooter"};
};

class QMUserListViewController : public QMSearchBarTableViewController,
                                 public QMULCommonTableViewCellDelegate,
                                 public QMUIVisitorTableViewCellDelegate,
                                 public SwipeableTableViewCellDelegate {
public:
    static constexpr long kFollows = QMUserListType::kFollows;
    static constexpr long kFans = QMUserListType::kFans;
    static constexpr long kVisitors = QMUserListType::kVisitors;
    static constexpr long kUserSearch = QMUserListType::kUserSearch;
    static constexpr long kRows = 20;

    // initWithUserListType:targetUid:
    QMUserListViewController(long userListType, std::string targetUID);

    long userListType = kUserSearch;
    std::string targetUID;
    bool isMyUserList = false;
    bool isMutilSelected = false;
    std::function<void(const std::vector<std::shared_ptr<QMULUserModel>>&)> didSelectedUsersBlock;
    bool isFromPersonCenterVisters = false;
    std::vector<std::shared_ptr<QMULUserModel>> userArray;
    std::vector<std::shared_ptr<QMULUserModel>> searchUserArray;
    NSNotificationToken followObservation_;   // follows made anywhere reach the rows
    long start = 0;
    long startSearch = 0;
    std::string searchKeyWord;
    bool isSearching = false;
    long selectedCellRow = 0;
    std::vector<std::shared_ptr<QMULUserModel>> selectedUsers;
    bool isFristLoad = false;
    std::shared_ptr<QMCommonFriendEntranceView> topFriendContentView;
    std::shared_ptr<UIButton> confirmButton;
    std::shared_ptr<UIButton> concernAllButton;
    std::shared_ptr<UIImageView> noSearchUserImageView;
    std::shared_ptr<UIView> searchBarContainer;
    std::shared_ptr<UIView> firstLoadCoverView;
    std::shared_ptr<RefreshFooter> loadMoreFooter, searchLoadMoreFooter;
    std::shared_ptr<QMStyleSheet> css;
    std::string segmentTitle;   // the title as a page of a paging container; "访客" when unset

    std::shared_ptr<UIScrollView> streachScrollView() { return tableView(); }
    const std::string& pageTitle() const;
    std::shared_ptr<UITableView> searchResultsTableView() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void searchUserWithKeyWord(const std::string& keyword);
    void clearTableView();
    void headerRereshing();
    void footerRereshing();
    void reloadDataWithStart(long offset);
    void concernAll();
    void confirmSelection();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override { (void)tableView; return 1; }
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell& cell, const NSIndexPath& indexPath) override;
    void UIVisitorTableViewCellOnClickFollow(QMUIVisitorTableViewCell& cell, NSInteger row) override;
    void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, NSInteger index) override;
    bool swipeableTableViewCellCanSwipeToState(SwipeableTableViewCell& cell, SwipeableCellState state) override;
    void swipeableTableViewCellScrollingToState(SwipeableTableViewCell& cell, SwipeableCellState state) override;

    void searchBarTextDidChange(UISearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& bar) override;
    void searchBarCancelButtonClicked(UISearchBar& bar) override;
    void searchDisplayControllerDidEndSearch() override;

private:
    bool isOwnSearchableList() const;
    std::vector<std::shared_ptr<QMULUserModel>>& listOf(const UITableView& table);
    // The follow, fan and visitor lists come as raw lists, the search as user rows.
    void handleReply(long offset, bool forSearch, const QMNetReply& reply,
                     const std::optional<std::vector<std::shared_ptr<QMULUserModel>>>& users);
    void endRefreshing(long offset, bool forSearch);
    void showNoSearchUserResult();
    void followUser(const std::shared_ptr<QMULUserModel>& user);
    void updateConfirmButton();
    void installPinButton(QMULCommonTableViewCell& cell, const QMULUserModel& user);
    // The requests of one list (the main list or the search results): the count of first
    // pages sent, and whether a first page or a next page is on its way.
    struct ListLoad {
        unsigned long generation = 0;
        bool reloading = false;
        bool loadingMore = false;
    };
    ListLoad mainLoad_, searchLoad_;
    void endSearch();
    std::string defaultSegmentTitle_ = "访客";
};
