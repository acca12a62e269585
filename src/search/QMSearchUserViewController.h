#pragma once
// A user search with its own field and keyword history over the people feature's user
// search list. Its history shares "kSearchUserRecordUserDefaults" with the search page but
// leaves a repeated keyword where it is.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMPeopleRoutes.h"

#include <memory>
#include <string>
#include <vector>

class QMScaleTransitionDelegate;
class QMSearchResultFooterView;
class UISegmentedControl;

struct QMSearchUserIds {
    static constexpr UIViewId<UITextField> searchField{"searchUser.textField"};
    // The history under the field, while no search shows, and its list.
    static constexpr UIViewId<UIView> history{"searchUser.matchResultBackgroundView"};
    static constexpr UIViewId<UITableView> historyList{"searchUser.searchRecordsTableView"};
};

class QMSearchUserViewController : public QMCommonViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UITextFieldDelegate {
public:
    static constexpr std::size_t kStoredRecords = 10, kShownRecords = 5;

    QMSearchUserViewController();
    ~QMSearchUserViewController() override;

    std::shared_ptr<UISegmentedControl> segmentControl_;
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<QMUserSearchList> userListController;
    bool showSearchRecord = false;
    std::vector<std::string> searchRecords;
    std::shared_ptr<UITableView> searchRecordsTableView;
    std::shared_ptr<QMSearchResultFooterView> clearFooterView;
    std::shared_ptr<UIView> matchResultBackgroundView;
    bool appearedOnce = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    static std::vector<std::string> fetchSearchRecords();
    void addSearchWord(const std::string& keyword);
    void clearSearchRecords();
    void updateTableViewFooterView();
    void layoutResultTableView();
    void searchButtonTaped();
    void textFieldDidChangeNotification();
    void backButton();

    bool textFieldShouldReturn(UITextField& textField) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // Every push and pop of the stack scales while the screen is on it.
    std::shared_ptr<QMScaleTransitionDelegate> scaleTransition_;
    bool search();
    NSNotificationToken textChangeObservation_;
};
