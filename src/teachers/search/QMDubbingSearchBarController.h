#pragma once
// A search screen that a list screen lays over itself to search its own content: the search
// bar under the status bar, the keyword history (one list for every use, newest first) and a
// result view whose rows belong to the caller. It loads nothing itself: it hands each keyword
// to its search delegate and shows the caller's results when told how many there are.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/teachers/search/QMDubbingSearchBar.h"

#include <memory>
#include <string>
#include <vector>

class QMStyleSheet;

struct QMDubbingSearchIds {
    static constexpr UIViewId<QMDubbingSearchBar> bar{"dubbingSearch.searchBar"};
    // The searches made before.
    static constexpr UIViewId<UITableView> records{"dubbingSearch.tableView"};
    static constexpr UIViewId<UITableView> resultTable{"dubbingSearch.searchResultTableView"};
};

inline constexpr const char* kQMDubbingSearchUserRecordUserDefaults = "QMDubbingSearchUserRecordUserDefaults";

class QMDubbingSearchBarControllerDelegate {
public:
    virtual ~QMDubbingSearchBarControllerDelegate() = default;
    // A non-empty text after an edit.
    virtual void dubbingSearchTextDidChange(const std::string& text) = 0;
    // A search from the search key or a history row.
    virtual void dubbingSearchDidClickSearch(const std::string& keyword) = 0;
    virtual void dubbingSearchCancleSearch() = 0;
};

// The kind of result view the search screen shows; every value but the table takes the
// collection path.
enum QMDubbingSearchResultType : long {
    QMDubbingSearchResultTypeTable = 10001,
    QMDubbingSearchResultTypeCollection = 10002,
};

class QMDubbingSearchBarController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public QMDubbingSearchBarDelegate {
public:
    static constexpr std::size_t kShownRecords = 5;

    // The result table is made by the screen, with the caller's delegate and data source.
    static std::shared_ptr<QMDubbingSearchBarController> createWithTableView(
        const std::shared_ptr<UITableViewDelegate>& delegate, const std::shared_ptr<UITableViewDataSource>& dataSource,
        const std::shared_ptr<QMDubbingSearchBarControllerDelegate>& searchDelegate);
    // The caller's collection view shows the results.
    static std::shared_ptr<QMDubbingSearchBarController> createWithCollectionView(
        const std::shared_ptr<UICollectionViewDelegate>& delegate, const std::shared_ptr<UICollectionViewDataSource>& dataSource,
        const std::shared_ptr<QMDubbingSearchBarControllerDelegate>& searchDelegate,
        const std::shared_ptr<UICollectionView>& collectionView);
    // Reads the stored history.
    explicit QMDubbingSearchBarController(long resultType);

    bool isFirstLoad = false;
    std::shared_ptr<UICollectionView> searchResultCollectionView;
    std::shared_ptr<UITableView> searchResultTableView;
    std::weak_ptr<QMDubbingSearchBarControllerDelegate> searchDelegate;
    std::weak_ptr<UITableViewDelegate> searchResultTableViewDelegate;
    std::weak_ptr<UITableViewDataSource> searchResultTableViewDataSource;
    std::weak_ptr<UICollectionViewDelegate> searchResultCollectionViewDelegate;
    std::weak_ptr<UICollectionViewDataSource> searchResultCollectionViewDataSource;
    std::shared_ptr<QMDubbingSearchBar> searchBar;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::string> searchRecords;
    long resultType = QMDubbingSearchResultTypeTable;
    std::shared_ptr<QMStyleSheet> styleSheet;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The caller's result count after a search: none shows the history, some the results.
    void reloadDataWithDataSize(long size);
    void hideKeyboard();
    void showRecordsTableView();
    void saveSearchKeyWord(const std::string& keyword);
    void clearSearchRecords();
    // The result view of the screen's result type.
    std::shared_ptr<UIScrollView> resultView() const;

    void dubbingSearchBarTextDidChange(QMDubbingSearchBar& bar, const std::string& text) override;
    void dubbingSearchBarCancelButtonClicked(QMDubbingSearchBar& bar) override;
    void dubbingSearchBarSearchButtonClicked(QMDubbingSearchBar& bar) override;
    void dubbingSearchBarClearButtonClicked(QMDubbingSearchBar& bar) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    void hideResultView(bool hidden);
    std::shared_ptr<UIView> makeFooter();
};
