#pragma once
// Finds groups by group number or name. Until a search has results the screen shows the
// user's past group searches as a word grid; a search shows a paged list of groups over it,
// and a tapped group opens its profile. The history is the screen's own
// ("kQMSearchGroupHistoryUserDefaults"): newest first, at most 10, no two equal, and never a
// blank keyword.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMHotSearchModel;
class QMRecommondedGroupModel;
class QMStyleSheet;
class QMTeamTaskService;
class RefreshFooter;
class UIButton;

struct QMGroupSearchIds {
    static constexpr UIViewId<UITextField> searchField{"groupSearch.searchTextField"};
    static constexpr UIViewId<UIButton> cancelButton{"groupSearch.cancelSearchButton"};
    // The hot words and history before a search, and the groups found.
    static constexpr UIViewId<UITableView> words{"groupSearch.tableView"};
    static constexpr UIViewId<UITableView> results{"groupSearch.resultTableView"};
};

inline constexpr const char* kQMSearchGroupHistoryUserDefaults = "kQMSearchGroupHistoryUserDefaults";

class QMGroupSearchViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public UITextFieldDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr std::size_t kHistoryLimit = 10;

    std::shared_ptr<UIView> searchView;
    std::shared_ptr<UITextField> searchTextField;
    std::shared_ptr<UIButton> cancelSearchButton;
    std::shared_ptr<UIView> searchViewSeparatorView;
    std::shared_ptr<UITableView> tableView;         // the history
    std::shared_ptr<UITableView> resultTableView;   // the results, over the history when shown
    std::shared_ptr<RefreshFooter> resultFooter;

    std::vector<std::shared_ptr<QMHotSearchModel>> searchHistory;
    std::vector<std::shared_ptr<QMRecommondedGroupModel>> searchResult;
    bool notFirstTime = false;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMTeamTaskService> service;

    QMGroupSearchViewController();
    ~QMGroupSearchViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void getSearchHistory();
    void updateSearchHistory(const std::string& keyword);
    void clearSearchHistory();
    // 1 a new search, 2 the next page.
    void searchGroup(int type);
    void cancelButtonAction();
    void textFieldDidChangeNotification();

    bool textFieldShouldReturn(UITextField& textField) override;
    bool textFieldShouldClear(UITextField& textField) override;

    NSInteger numberOfSectionsInTableView(UITableView& table) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& table, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    void showResults(bool shown);
    NSNotificationToken textChangeObservation_;
};
