#pragma once
// "我的收藏": the materials and albums the user collected, 20 to a page, with a search over the
// loaded entries. Browsing (CollectionEnterType 0, from the personal centre) opens entries and
// deletes them by swipe or several at once in edit mode. Picking (1, from the add-task screen)
// puts course entries into the task basket and hands the basket on with the determine button
// at the bottom: to the group task's commit screen, or back to the contest's video list.
#include "platform/core/Json.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/screens/QMSearchDisplayDelegate.h"

#include <memory>
#include <string>
#include <vector>

class QMLoadingView;
class QMSearchDisplayController;
class QMTeamTaskService;
class RefreshFooter;
class UIButton;

struct QMMyCollectIds {
    static constexpr UIViewId<UITableView> list{"myCollect.tableView"};
    static constexpr UIViewId<UISearchBar> searchBar{"myCollect.searchBar"};
    // In the navigation bar while browsing: starts and ends the deleting.
    static constexpr UIViewId<UIButton> editButton{"myCollect.editButton"};
    // The bar with the delete button under the list while deleting.
    static constexpr UIViewId<UIView> deleteBar{"myCollect.backsView"};
    static constexpr UIViewId<UIButton> deleteButton{"myCollect.deleteBtn"};
    // "下一步" of the picking modes.
    static constexpr UIViewId<UIButton> nextButton{"myCollect.determineButton"};
};

class QMMyCollectViewController : public QMCommonViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UISearchBarDelegate,
                                  public QMSearchDisplayDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr long kBrowsing = 0;
    static constexpr long kPicking = 1;

    long CollectionEnterType = kBrowsing;
    std::string groupID;
    bool addToDubCompetition = false;

    std::vector<Json> dataArray;
    std::vector<std::string> searchResults;
    std::vector<Json> lastArray;
    long start = 0;
    std::vector<Json> deleteArray;
    std::shared_ptr<QMTeamTaskService> taskService;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<QMSearchDisplayController> searchDC;
    std::shared_ptr<UIView> backsView;
    std::shared_ptr<UIButton> deleteBtn;
    std::shared_ptr<UIButton> determineButton;
    std::shared_ptr<UIButton> editButton;
    std::shared_ptr<RefreshFooter> refreshFooter;

    QMMyCollectViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The list items of one reply page, in reply order (courses and albums; other types skipped).
    static std::vector<Json> itemsOfPage(const Json& entries, bool picking);
    void loadPage();
    void loadMore();
    void updateDetermineBtnTitle();
    void addSpecialTask(long index, bool select, Json& item);
    void filterContentForSearchText(const std::string& text);
    void previewCourseWithID(const std::string& courseId);
    void onNextButton();
    void editTapped();
    void mutliDelete();
    // Sends the deletion; a refused or failed one puts `removed` (list positions and entries)
    // back into the list.
    void getDeleteData(const std::string& collectIds, std::vector<std::pair<std::size_t, Json>> removed = {});
    bool isEditing() const { return editing_; }

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;
    void searchBarTextDidChange(UISearchBar& bar, const std::string& text) override;

private:
    bool isSearchTable(const UITableView& table) const;
    std::vector<Json>& itemsOf(const UITableView& table);
    void setEditingMode(bool editing);
    void deleteButtonShowStr();
    void showEmptyIfNeeded();
    bool editing_ = false;
    bool footerGone_ = false;
};
