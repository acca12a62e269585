#pragma once
// Screens whose content is one table: the base owns a table that fills the screen (less the
// tab bar on a tab's first screen) and answers it from one list of rows; the pull-refresh
// screen adds pull-down refresh and load-more with a page counter; the search screen adds a
// search bar whose search reports to the screen. Also a text field whose edit-menu commands
// can be switched off one by one.
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class RefreshHeader;
class RefreshFooter;

class QMBaseTableViewController : public QMCommonViewController,
                                  public UITableViewDelegate,
                                  public UITableViewDataSource {
public:
    const char* className() const override { return "QMBaseTableViewController"; }

    // Adds the table above the (hidden) loading overlay.
    void viewDidLoad() override;

    // Made on first use: the view's bounds, less the tab bar when the screen is the first of
    // its stack, with `tableViewStyle`; the screen is its delegate and data source.
    std::shared_ptr<UITableView> tableView();
    UITableViewStyle tableViewStyle = UITableViewStyle::Plain;
    // The rows.
    std::vector<std::shared_ptr<Object>>& dataSource() { return dataSource_; }
    // Subclasses load their data here.
    virtual void loadDataSource() {}

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    // The base has no cells; every subclass with rows supplies its own.
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<UITableView> tableView_;
    std::vector<std::shared_ptr<Object>> dataSource_;
};

class QMPullRefreshTableViewController : public QMBaseTableViewController {
public:
    QMPullRefreshTableViewController();
    const char* className() const override { return "QMPullRefreshTableViewController"; }

    // Makes the refresh control at the first appearance with pull-down on.
    void viewDidAppear(bool animated) override;

    bool pullDownRefreshed = true;     // also decides whether the control is made at all
    bool loadMoreRefreshed = true;
    long requestCurrentPage = 0;       // 0 after a pull-down, +1 per load-more
    long requestCount = 0;             // free for subclasses
    long refreshViewType = 0;          // free for subclasses
    bool showsStatusLabel = false;
    UIColor circleColor;
    double circleLineWidth = 1;
    UIColor indicatorColor;

    // Automatic load-mores after a pull-down before the footer asks for a tap, and its text.
    static constexpr long kAutomaticLoadMores = 2;
    static constexpr const char* kTapToLoadMoreTitle = "点击显示下20条";

    // The control's questions and the screen's answers.
    void beginPullDownRefreshing();
    void beginLoadMoreRefreshing();

    // Commands passed on to the control; they do nothing before it exists.
    void startPullDownRefreshing();
    void endPullDownRefreshing();
    void endLoadMoreRefreshing();
    void endMoreOverWithMessage(const std::string& message);
    void setNoMoreData(bool noMoreData);
    void loadMoreFailed();
    bool isLoading() const;

    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return header_; }
    const std::shared_ptr<RefreshFooter>& refreshFooter() const { return footer_; }

private:
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<RefreshFooter> footer_;
};

// What a search screen hears of its search: the search starting and ending, and each change
// of the search text (answering whether the results table reloads).
class QMSearchDisplayDelegate {
public:
    virtual ~QMSearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch() {}
    virtual void searchDisplayControllerDidEndSearch() {}
    virtual bool searchDisplayControllerShouldReloadTableForSearchString(const std::string& searchString) {
        (void)searchString;
        return true;
    }
};

// A search over a search bar: it listens to the bar and reports to its delegate; the results
// table reloads whenever the delegate agrees.
class QMSearchDisplayController : public Object, public UISearchBarDelegate {
public:
    static std::shared_ptr<QMSearchDisplayController> create(const std::shared_ptr<UISearchBar>& bar,
                                                             const std::shared_ptr<UIViewController>& contents);
    std::shared_ptr<UISearchBar> searchBar() const { return bar_.lock(); }
    std::shared_ptr<UIViewController> searchContentsController() const { return contents_.lock(); }
    std::shared_ptr<UITableView> searchResultsTableView() const { return results_; }
    std::weak_ptr<QMSearchDisplayDelegate> delegate;
    std::weak_ptr<UITableViewDataSource> searchResultsDataSource;
    std::weak_ptr<UITableViewDelegate> searchResultsDelegate;
    // The bar's delegate (the screen) also hears every bar event.
    std::weak_ptr<UISearchBarDelegate> barDelegate;
    bool isActive() const { return active_; }

    void searchBarTextDidBeginEditing(UISearchBar& bar) override;
    void searchBarTextDidChange(UISearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& bar) override;
    void searchBarCancelButtonClicked(UISearchBar& bar) override;

private:
    std::weak_ptr<UISearchBar> bar_;
    std::weak_ptr<UIViewController> contents_;
    std::shared_ptr<UITableView> results_;
    bool active_ = false;
};

class QMSearchBarTableViewController : public QMPullRefreshTableViewController,
                                       public UISearchBarDelegate,
                                       public QMSearchDisplayDelegate {
public:
    const char* className() const override { return "QMSearchBarTableViewController"; }
    // A search bar (placeholder "搜索") and its search, not placed in the view: subclasses
    // place the bar.
    void viewDidLoad() override;

    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<QMSearchDisplayController> strongSearchDisplayController;

    void searchDisplayControllerWillBeginSearch() override {}
    void searchDisplayControllerDidEndSearch() override {}
    bool searchDisplayControllerShouldReloadTableForSearchString(const std::string&) override { return true; }
    void searchBarSearchButtonClicked(UISearchBar&) override {}
    void searchBarCancelButtonClicked(UISearchBar&) override {}
};

// A text field whose select, select-all, cut, copy and paste commands can be switched off.
class QMDisableMenuTextField : public UITextField {
public:
    QMDisableMenuTextField() { setDefaultEnables(); }
    explicit QMDisableMenuTextField(CGRect frame) : UITextField(frame) { setDefaultEnables(); }
    const char* className() const override { return "QMDisableMenuTextField"; }

    bool enableSelect = true, enableSelectAll = true, enableCut = true, enableCopy = true, enablePaste = true;
    void setDefaultEnables();
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;
};
