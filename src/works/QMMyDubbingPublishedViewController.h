#pragma once
// The logged-in user's published works: the pinned works first, then the others page by page,
// a search of his works by keyword, pin, unpin and delete by a row's swipe buttons, deleting
// several works in edit mode, and a selection mode in which one work is handed back to the
// screen that opened this one (the chat screen sends it as a work message).
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/SwipeableTableViewCell.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMHomeShowRecommendModel;
class QMMyDubbingPublishedViewController;
class QMMyDubbingService;
class QMPersonCenterService;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UILabel;

struct QMMyPublishedIds {
    static constexpr UIViewId<UITableView> list{"myPublished.tableView"};
    static constexpr UIViewId<UISearchBar> searchBar{"myPublished.searchBar"};
    static constexpr UIViewId<UILabel> noResult{"myPublished.noResultLabel"};
    static constexpr UIViewId<UIButton> deleteButton{"myPublished.deleteButton"};
    // In the navigation bar: sends the work picked.
    static constexpr UIViewId<UIButton> sendButton{"myPublished.rightButton"};
};

class QMMyDubbingPublishedViewController;

// Told which work was picked in the selection mode. The one operation is optional: a delegate
// that does not answer it hears nothing.
class QMMyDubbingPublishedViewControllerDelegate {
public:
    virtual ~QMMyDubbingPublishedViewControllerDelegate() = default;
    virtual void myDubbingPublishedViewControllerDidSelectDubbing(QMMyDubbingPublishedViewController& screen,
                                                                  const std::shared_ptr<QMHomeShowRecommendModel>& dubbing) {
        (void)screen, (void)dubbing;
    }
};

class QMMyDubbingPublishedViewController : public QMCommonViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate,
                                           public UISearchBarDelegate,
                                           public UIAlertViewDelegate,
                                           public SwipeableTableViewCellDelegate {
public:
    // In the selection mode: told the work chosen, after the screen went back (held by the
    // screen), and then the block, where one is set.
    std::shared_ptr<QMMyDubbingPublishedViewControllerDelegate> delegate;
    void setDelegate(std::shared_ptr<QMMyDubbingPublishedViewControllerDelegate> d) { delegate = std::move(d); }
    std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>& work)> didSelectDubbingBlock;
    bool onlySelectDubbing = false;
    bool noNeedSwipeCell = false;
    bool isShowSelected = false;
    // Run with the published count after the screen's own count query succeeds.
    void setPublishedDubbingCountBlock(std::function<void(long count)> block) { publishedDubbingCountBlock = std::move(block); }
    std::function<void(long count)> publishedDubbingCountBlock;
    long dubbingCount = 0;
    void setDubbingCount(long count) { dubbingCount = count; }
    // YES: on the next appearance the lists and the count are read again (then the flag clears).
    bool needFresh = false;
    void setNeedFresh(bool fresh) { needFresh = fresh; }
    bool isEditing = false;
    void startOrEndEdit(bool editing);

    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> myDubbingTopArray, myDubbingNormalArray, searchResultArray;
    bool isSearchResult = false;
    bool noMoreDataFlag = false;
    bool canSelectFlag = false;
    std::shared_ptr<QMHomeShowRecommendModel> selectedRecommendModel;
    std::shared_ptr<QMHomeShowRecommendModel> deleteTalkModel;
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> deleteDubbingArray;
    std::shared_ptr<QMMyDubbingService> dubbingService;
    std::shared_ptr<QMPersonCenterService> personService;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<UIButton> deleteButton;
    std::shared_ptr<UIView> deleteButtonSeparator;
    std::shared_ptr<UIButton> rightButton;
    std::shared_ptr<UILabel> noResultLabel;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Load types: 0 first load or reload, 1 pull-down, 2 next page, 3 search with the keyword.
    void getMyDubbingList(long type, const std::optional<std::string>& keyword);
    void getMyDubbingCount();
    void deleteMyDubbing(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& works, const std::string& ids);
    void topMyDubbingWithId(const std::string& identifier);
    void cancelTopMyDubbingWithId(const std::string& identifier);
    void setDeleteButtonTitleWithCount(long count);
    void enableDeleteButtonAccordingToSelection();
    void clickToSend();
    void deleteButtonAction();

    NSInteger numberOfSectionsInTableView(UITableView& table) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void searchBarSearchButtonClicked(UISearchBar& bar) override;
    void searchBarTextDidChange(UISearchBar& bar, const std::string& text) override;
    void searchBarTextDidBeginEditing(UISearchBar& bar) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, NSInteger buttonIndex) override;
    void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, NSInteger index) override;

    // The works the rows of a section show.
    const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& worksOfSection(long section) const;

private:
    void showDeleteAlert(long tag);
    void handBack(const std::shared_ptr<QMHomeShowRecommendModel>& work);
};
