#pragma once
// The home tab's search: videos (courses and albums together) or users. Before a search it
// shows the hot words and the user's history as word grids; while the user types a video
// search it suggests titles from the search-match index; a search shows a grid of albums and
// courses or a list of users with follow buttons. A guide points at the type switch on the
// first visits.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMCourseBaseModel;
class QMHotSearchModel;
class QMLatestDubbingService;
class QMNewSearchResultAlbumModel;
class QMNewSearchResultCourseModel;
class QMNewSearchService;
class QMSearchMatchAdapter;
class QMULUserModel;
class RefreshFooter;
class UIButton;
class UIImageView;
class UILabel;

struct QMNewSearchIds {
    static constexpr UIViewId<UITextField> searchField{"searchPage.searchTextField"};
    // The type switch left of the field, its label, and the sheet of types it opens.
    static constexpr UIViewId<UIView> typeSwitch{"searchPage.searchView"};
    static constexpr UIViewId<UILabel> typeLabel{"searchPage.searchTypeLabel"};
    static constexpr UIViewId<UIView> typeSheet{"searchPage.selectTypeView"};
    static constexpr UIViewId<UIView> videoType{"searchPage.firstTypeView"};
    static constexpr UIViewId<UIView> userType{"searchPage.secondTypeView"};
    static constexpr UIViewId<UITableView> suggestions{"searchPage.fuzzySearchTableView"};
    static constexpr UIViewId<UITableView> userResults{"searchPage.userResultTableView"};
    // The hot words and history before a search, and the grid of albums and courses after one.
    static constexpr UIViewId<UITableView> history{"searchPage.tableView"};
    static constexpr UIViewId<UICollectionView> results{"searchPage.searchResultCollectionView"};
};

inline constexpr const char* kSearchUserRecordUserDefaults = "kSearchUserRecordUserDefaults";
inline constexpr const char* kFirstInstallSearchVideoUserExchange = "kFirstInstallSearchVideoUserExchange";

class QMNewSearchViewController : public QMCommonViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UICollectionViewDataSource,
                                  public UICollectionViewDelegateFlowLayout,
                                  public UITextFieldDelegate {
public:
    static constexpr long kVideoRows = 10;
    static constexpr long kUserRows = 20;

    unsigned long searchType = 0;   // 0 videos, 1 users
    std::vector<std::shared_ptr<QMHotSearchModel>> hotSearchArray, searchHistoryArray;
    std::vector<std::shared_ptr<QMCourseBaseModel>> fuzzySearchResult;
    std::vector<std::shared_ptr<QMNewSearchResultAlbumModel>> albumResultArray;
    std::vector<std::shared_ptr<QMNewSearchResultCourseModel>> courseResultArray;
    std::vector<std::shared_ptr<QMULUserModel>> userSearchResult;
    bool notFirstTime = false;

    std::shared_ptr<QMNewSearchService> searchService;
    std::shared_ptr<QMLatestDubbingService> dubbingService;
    std::shared_ptr<QMSearchMatchAdapter> matchAdapter;

    std::shared_ptr<UITextField> searchTextField;
    std::shared_ptr<UIView> searchView, searchTypeView, searchViewSeparatorView, guideView, hideClearView;
    std::shared_ptr<UILabel> searchTypeLabel;
    std::shared_ptr<UIButton> cancelSearchButton;
    std::shared_ptr<UIImageView> guideImageView;
    std::shared_ptr<UITableView> fuzzySearchTableView, userResultTableView;
    std::shared_ptr<UIView> selectTypeView, firstTypeView, secondTypeView, selectTypeSeparator;
    std::shared_ptr<UILabel> firstTypeLabel, secondTypeLabel;
    std::shared_ptr<RefreshFooter> courseFooter, userFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void getAllDataAndRefresh();
    void requestHotSearch();
    void getSearchHistory();
    void updateSearchHistory(const std::string& text);
    void clearSearchHistory();
    void getFuzzySearchWithKeyWordAndRefresh(const std::string& keyword);
    void searchCourseAndDisplayResult(long loadKind);
    void searchUserAndDisplayResult(long loadKind);
    void concernUserWithUserID(const std::string& userID, bool concern);
    void showSearchGuideView();
    void onTapGuideView();
    void searchViewTapAction();
    void showTypeSelectView();
    void hideTypeSelectView();
    void firstSelectViewTapAction();
    void secondSelectViewTapAction();
    void didChangeSearchType(unsigned long type);
    // After the type changed: the other type's results go, and the field's words (if any) are
    // searched as the chosen type.
    void showResultsOfTheChosenType();
    void textFieldDidChangeNotification();
    void cancelButtonClickAction();

    // Tables: the word table, the suggestions and the users.
    NSInteger numberOfSectionsInTableView(UITableView& table) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& table, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    // The result grid: section 0 the first two albums, section 1 the courses.
    NSInteger numberOfSectionsInCollectionView(UICollectionView& cv) override { (void)cv; return 2; }
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv,
                                                                                            const std::string& kind,
                                                                                            const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                              NSInteger section) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

    bool textFieldShouldReturn(UITextField& textField) override;
    bool textFieldShouldClear(UITextField& textField) override;

private:
    // The history list and the course results (QMNewSearchIds).
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UICollectionView> searchResultCollectionView;

    void buildViews();
    void startNewSearch();
    void bringGuideToFront();
    NSNotificationToken textChangeObservation_;
    NSNotificationToken followObservation_;   // follows made anywhere reach the user results
};
