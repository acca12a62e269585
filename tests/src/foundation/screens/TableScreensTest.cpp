#include "src/foundation/screens/QMBaseTableViewController.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/UILabel.h"
#include "tests/src/foundation/support/FoundationUITest.h"
#include "tests/support/ui/UIDriver.h"

namespace {

// A list screen that records the pages it was asked for.
class QMDemoRefreshScreen : public QMSearchBarTableViewController {
public:
    const char* className() const override { return "QMDemoRefreshScreen"; }
    void loadDataSource() override { pages.push_back(requestCurrentPage); }
    std::vector<long> pages;
};

// A list that loads 20 rows a page at once and ends the refresh it was asked for.
class QMPagedListScreen : public QMPullRefreshTableViewController {
public:
    void loadDataSource() override {
        pages.push_back(requestCurrentPage);
        if (requestCurrentPage == 0) dataSource().clear();
        for (int i = 0; i < 20; ++i) dataSource().push_back(std::make_shared<Object>());
        tableView()->reloadData();
        if (requestCurrentPage == 0) endPullDownRefreshing();
        else endLoadMoreRefreshing();
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText("第" + std::to_string(indexPath.row + 1) + "行");
        return cell;
    }
    std::vector<long> pages;
};

class QMOffScreen : public QMPullRefreshTableViewController {
public:
    void viewDidLoad() override {
        QMPullRefreshTableViewController::viewDidLoad();
        pullDownRefreshed = false;
        loadMoreRefreshed = false;
    }
};

// Keeps the view's bounds at the moment the table is made.
class QMBoundsScreen : public QMBaseTableViewController {
public:
    void viewDidLoad() override {
        loadBounds = view()->bounds();
        QMBaseTableViewController::viewDidLoad();
    }
    CGRect loadBounds{};
};

class TableScreensTest : public FoundationUITest {};

TEST_F(TableScreensTest, TheFirstScreenOfATabStopsAboveTheTabBar) {
    auto first = std::make_shared<QMBoundsScreen>();
    auto nav = UINavigationController::create(first);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    advance(1);
    auto tabBarHeight = tabs->tabBar()->frame().size.height;
    ASSERT_GT(tabBarHeight, 0);
    EXPECT_EQ(first->tableView()->frame().size.height, first->loadBounds.size.height - tabBarHeight);
    // The table lies above the hidden overlay.
    auto& subviews = first->view()->subviews();
    EXPECT_EQ(subviews.back(), first->tableView());

    auto pushed = std::make_shared<QMBoundsScreen>();
    nav->pushViewController(pushed, false);
    advance(1);
    EXPECT_EQ(pushed->tableView()->frame().size.height, pushed->loadBounds.size.height);
}

TEST_F(TableScreensTest, RowsComeFromTheListAndTheBaseHasNoCells) {
    auto screen = std::make_shared<QMBaseTableViewController>();
    screen->tableViewStyle = UITableViewStyle::Grouped;
    screen->loadViewIfNeeded();
    auto table = screen->tableView();
    EXPECT_EQ(table->style(), UITableViewStyle::Grouped);
    screen->dataSource().push_back(std::make_shared<Object>());
    screen->dataSource().push_back(std::make_shared<Object>());
    EXPECT_EQ(screen->numberOfSectionsInTableView(*table), 1);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*table, 0), 2);
    EXPECT_FALSE(screen->tableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0)));
}

TEST_F(TableScreensTest, PullDownStartsAtPageZeroAndLoadMoreCountsUp) {
    auto screen = std::make_shared<QMDemoRefreshScreen>();
    auto nav = UINavigationController::create(screen);
    show(nav);
    advance(1);
    ASSERT_TRUE(screen->refreshHeader());
    ASSERT_TRUE(screen->refreshFooter());
    EXPECT_EQ(screen->refreshFooter()->maximumAutomaticLoads, 2);
    EXPECT_EQ(screen->refreshFooter()->tapTitle, "点击显示下20条");
    EXPECT_EQ(screen->circleColor, UIColor::colorWithRed(0x89 / 255.0, 0xCA / 255.0, 0x30 / 255.0, 1));

    screen->startPullDownRefreshing();
    advance(1);
    screen->endPullDownRefreshing();
    for (int i = 0; i < 2; ++i) {
        screen->refreshFooter()->beginRefreshing();
        RunLoop::main().runUntilIdle();
        screen->endLoadMoreRefreshing();
    }
    EXPECT_EQ(screen->pages, (std::vector<long>{0, 1, 2}));

    // Ending for good stops load-more until the next pull-down.
    screen->refreshFooter()->beginRefreshing();
    RunLoop::main().runUntilIdle();
    screen->endMoreOverWithMessage("没有更多了");
    EXPECT_EQ(screen->refreshFooter()->state(), RefreshFooterState::NoMoreData);
    screen->startPullDownRefreshing();
    advance(1);
    EXPECT_EQ(screen->pages.back(), 0);
    EXPECT_NE(screen->refreshFooter()->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(screen->refreshFooter()->automaticLoadCount(), 0);
}

TEST_F(TableScreensTest, TwoLoadMoresRunByThemselvesAndTheThirdWaitsForATap) {
    auto screen = std::make_shared<QMPagedListScreen>();
    show(UINavigationController::create(screen));
    advance(1);
    // The table as the screen shows it below the bar, so its end can be scrolled into view.
    screen->tableView()->setFrame(screen->view()->bounds());
    UIDriver driver(window);
    screen->startPullDownRefreshing();
    advance(1);
    ASSERT_EQ(screen->pages, (std::vector<long>{0}));
    for (int i = 0; i < 3; ++i) {
        driver.dragToBottom(screen->tableView());
        advance(1);
    }
    EXPECT_EQ(screen->pages, (std::vector<long>{0, 1, 2}));
    auto footer = screen->refreshFooter();
    EXPECT_TRUE(footer->isWaitingForTap());
    auto prompt = driver.findText("点击显示下20条");
    ASSERT_TRUE(prompt);
    auto b = prompt->bounds();
    driver.tapAt(prompt->convertPoint(CGPointMake(b.size.width / 2, b.size.height / 2), nullptr));
    advance(1);
    EXPECT_EQ(screen->pages, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(TableScreensTest, WithPullDownOffNoControlIsMadeAndCommandsDoNothing) {
    auto screen = std::make_shared<QMOffScreen>();
    show(UINavigationController::create(screen));
    advance(1);
    EXPECT_FALSE(screen->refreshHeader());
    EXPECT_FALSE(screen->refreshFooter());
    screen->startPullDownRefreshing();
    screen->endMoreOverWithMessage("x");
    screen->loadMoreFailed();
    EXPECT_FALSE(screen->isLoading());
}

TEST_F(TableScreensTest, SearchBarReportsToTheScreen) {
    struct Screen : QMSearchBarTableViewController {
        std::vector<std::string> heard;
        void searchDisplayControllerWillBeginSearch() override { heard.push_back("begin"); }
        void searchDisplayControllerDidEndSearch() override { heard.push_back("end"); }
        bool searchDisplayControllerShouldReloadTableForSearchString(const std::string& s) override {
            heard.push_back("reload:" + s);
            return true;
        }
        void searchBarSearchButtonClicked(UISearchBar&) override { heard.push_back("search"); }
    };
    auto screen = std::make_shared<Screen>();
    show(UINavigationController::create(screen));
    advance(1);
    ASSERT_TRUE(screen->searchBar);
    EXPECT_EQ(screen->searchBar->placeholder(), "搜索");
    EXPECT_FALSE(screen->searchBar->superview());   // subclasses place it
    EXPECT_EQ(screen->strongSearchDisplayController->searchContentsController(), screen);
    auto display = screen->strongSearchDisplayController;
    display->searchBarTextDidBeginEditing(*screen->searchBar);
    display->searchBarTextDidChange(*screen->searchBar, "dub");
    display->searchBarSearchButtonClicked(*screen->searchBar);
    display->searchBarCancelButtonClicked(*screen->searchBar);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"begin", "reload:dub", "search", "end"}));
}

TEST_F(TableScreensTest, DisabledPasteLeavesTheOtherCommands) {
    auto field = std::make_shared<QMDisableMenuTextField>(CGRectMake(0, 0, 200, 30));
    EXPECT_TRUE(field->enablePaste && field->enableCopy && field->enableCut && field->enableSelect && field->enableSelectAll);
    field->enablePaste = false;
    EXPECT_FALSE(field->canPerformAction("paste:", nullptr));
    for (const char* action : {"copy:", "cut:", "select:", "selectAll:"})
        EXPECT_TRUE(field->canPerformAction(action, nullptr)) << action;
    field->setDefaultEnables();
    EXPECT_TRUE(field->canPerformAction("paste:", nullptr));
}

}  // namespace
