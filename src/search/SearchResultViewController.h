#pragma once
// The older video search: courses and albums by keyword ("search_course_album", one page of at
// most 100) in a two-column grid. While the user types, a list under the field suggests titles
// from the search-match index; with an empty field it lists his own search history
// ("kSearchRecordUserDefaults": newest first, at most 10, no two equal, a repeated search does
// not move). A result opens the material page or the album page.
//
// In picking mode (a group task or a dubbing contest being built) course results carry a
// select button that puts them into the shared picking basket within its limit, and the
// right button "下一步（count/limit）" goes on: to the task publishing screen, or for a contest
// back to the contest's video list. The screen never empties the basket.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class CVCell;
class QMCourseBaseModel;
class QMSearchCourseAlbum;
class QMSearchMatchAdapter;
class QMSearchResultCourse;
class QMScaleTransitionDelegate;
class QMSearchResultFooterView;
class SearchNoResultView;
class UIButton;
class UIImageView;

inline constexpr const char* kSearchRecordUserDefaults = "kSearchRecordUserDefaults";

class SearchResultViewController : public QMCommonViewController,
                                   public UITextFieldDelegate,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegateFlowLayout {
public:
    static constexpr std::size_t kSearchRecordLimit = 10;
    static constexpr std::size_t kMaxKeywordLength = 18;   // UTF-16 units

    SearchResultViewController();
    ~SearchResultViewController() override;

    // Set before the screen is shown.
    bool isAddTask = false;              // picking mode
    std::string groupID;                 // the group whose task is built; handed to the basket and the album page
    bool addToDubCompetition = false;    // picking for a contest rather than a group task

    std::shared_ptr<QMSearchCourseAlbum> service;
    std::shared_ptr<QMSearchMatchAdapter> matchAdapter;
    std::vector<Json> courseArray;       // items of the last successful reply
    std::vector<std::string> searchRecords;
    std::vector<std::shared_ptr<QMCourseBaseModel>> matchResults;
    std::string matchWord;
    bool showSearchRecord = false;       // the list shows the history (else the suggestions)

    std::shared_ptr<QMSearchResultFooterView> footerView;
    std::shared_ptr<UIButton> nextButton;   // picking mode only

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

    void getSearchListByKeyWord(const std::string& keyword);
    void fetchSearchMatchResultsFromDatabaseWithTitle(const std::string& title);
    void textFieldDidChange();
    void textFieldDidChangeNotification();
    void searchButtonTaped();
    static std::vector<std::string> fetchSearchRecords();
    void addSearchWord(const std::string& text);
    void clearSearchRecords();
    void onClearSearchRecordButton();
    void updateTableViewFooterView();
    void layoutResultTableView();
    void setupSearchResultTableView();
    void thereNoAnySearchResultFun();
    void replyConmmentVideoInfo();
    void setUpRightButton();
    void updateNextButtonTitle();
    void onNextButton();
    // "%ld" up to 10000, "%.2f万" up to 99999999, "%.2f亿" above.
    static std::string displayStringForNumber(long long number);

    // The result item's own object and its kind: "album", "course", "" for a plain item (taken
    // as a course) or another type's name.
    struct ResultItem {
        std::string type;
        bool typed = false;
        const Json* object = nullptr;
        std::string title;
    };
    static ResultItem resultItem(const Json& item);
    static QMSearchResultCourse resultCourse(const ResultItem& item);

    void textFieldDidBeginEditing(UITextField& field) override;
    bool textFieldShouldReturn(UITextField& field) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    // The material page grows out of the tapped result and shrinks back into it.
    std::shared_ptr<QMScaleTransitionDelegate> scaleTransition_;
    // The views, identified as "searchResult.<name>" where tests reach them.
    std::shared_ptr<UIImageView> searchFieldBackView;
    std::shared_ptr<UIButton> searchButton;
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UIView> matchResultBackgroundView;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<SearchNoResultView> noResultView;

    void startSearchFromList(const std::string& text);
    void fillCell(CVCell& cell, const Json& item);
    bool appearedOnce_ = false;
    NSNotificationToken textChangeObservation_;
};
