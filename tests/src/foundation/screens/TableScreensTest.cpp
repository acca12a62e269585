#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/screens/QMSearchBarTableViewController.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "tests/support/ui/ScreenTest.h"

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

class TableScreensTest : public ScreenTest {};

TEST_F(TableScreensTest, TheFirstScreenOfATabStopsAboveTheTabBar) {
    auto first = std::make_shared<QMBoundsScreen>();
    auto nav = UINavigationController::create(first);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    advance(1);
    auto tabBarHeight = tabs->tabBar()->frame().size.height;
    ASSERT_GT(tabBarHeight, 0);
    // Laid out below the bar, the view is shorter than when it loaded; the table follows it.
    EXPECT_EQ(driver().find(QMBaseTableIds::list, first)->frame().size.height, first->view()->bounds().size.height - tabBarHeight);
    // The table lies above the hidden overlay.
    auto& subviews = first->view()->subviews();
    EXPECT_EQ(subviews.back(), driver().find(QMBaseTableIds::list, first));

    auto pushed = std::make_shared<QMBoundsScreen>();
    nav->pushViewController(pushed, false);
    advance(1);
    EXPECT_LT(pushed->view()->bounds().size.height, pushed->loadBounds.size.height);
    EXPECT_EQ(driver().find(QMBaseTableIds::list, pushed)->frame(), pushed->view()->bounds());
}

TEST_F(TableScreensTest, RowsComeFromTheListAndTheBaseHasNoCells) {
    auto screen = std::make_shared<QMBaseTableViewController>();
    screen->tableViewStyle = UITableViewStyle::Grouped;
    screen->loadViewIfNeeded();
    auto table = driver().find(QMBaseTableIds::list, screen);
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
    // The table is as tall as the view below the bar, so its end can be scrolled into view.
    ASSERT_EQ(driver().find(QMBaseTableIds::list, screen)->frame(), screen->view()->bounds());
    screen->startPullDownRefreshing();
    advance(1);
    ASSERT_EQ(screen->pages, (std::vector<long>{0}));
    for (int i = 0; i < 3; ++i) {
        driver().dragToBottom(driver().find(QMBaseTableIds::list, screen));
        advance(1);
    }
    EXPECT_EQ(screen->pages, (std::vector<long>{0, 1, 2}));
    auto footer = screen->refreshFooter();
    EXPECT_TRUE(footer->isWaitingForTap());
    auto prompt = driver().findText("点击显示下20条");
    ASSERT_TRUE(prompt);
    auto b = prompt->bounds();
    driver().tapAt(prompt->convertPoint(CGPointMake(b.size.width / 2, b.size.height / 2), nullptr));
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
    // Placed as a subclass would, the bar is typed into, searched and cancelled.
    screen->searchBar->setFrame({0, 0, 375, 44});
    screen->view()->addSubview(screen->searchBar);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(screen->searchBar->searchField()));
    driver().type(screen->searchBar->searchField(), "dub");
    driver().pressReturn(screen->searchBar->searchField());
    ASSERT_TRUE(screen->searchBar->showsCancelButton());
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_FALSE(screen->searchBar->showsCancelButton());
    EXPECT_EQ(screen->heard,
              (std::vector<std::string>{"begin", "reload:d", "reload:du", "reload:dub", "search", "end"}));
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

// Whether some pixel of the rect (points of the picture) has the colour, give or take a little
// for the spinner's anti-aliased spokes.
bool rectHoldsColour(const std::shared_ptr<UIImage>& image, CGRect rect, int r, int g, int b) {
    const CGFloat scale = image->scale();
    for (int y = int(rect.origin.y * scale); y < int((rect.origin.y + rect.size.height) * scale); ++y)
        for (int x = int(rect.origin.x * scale); x < int((rect.origin.x + rect.size.width) * scale); ++x) {
            auto p = image->CGImage()->pixelAt(x, y);
            if (std::abs(p.r - r) <= 6 && std::abs(p.g - g) <= 6 && std::abs(p.b - b) <= 6) return true;
        }
    return false;
}

TEST_F(TableScreensTest, RefreshHeaderAndFooterSpinInTheScreensGreen) {
    auto screen = std::make_shared<QMDemoRefreshScreen>();   // loads without ending the refresh
    show(UINavigationController::create(screen));
    advance(1);
    auto header = screen->refreshHeader();
    auto footer = screen->refreshFooter();
    ASSERT_TRUE(header && footer);
    const UIColor green = UIColor::colorWithRed(0x89 / 255.0, 0xCA / 255.0, 0x30 / 255.0, 1);
    for (RefreshComponent* control : {static_cast<RefreshComponent*>(header.get()), static_cast<RefreshComponent*>(footer.get())}) {
        EXPECT_EQ(control->indicatorColor(), green);
        EXPECT_EQ(control->circleColor, green);
        EXPECT_EQ(control->circleLineWidth, 1);
    }

    // A pull-down that is still loading: the header shows its spinner at the table's top.
    screen->startPullDownRefreshing();
    advance(1);
    ASSERT_EQ(screen->pages, (std::vector<long>{0}));
    auto spinner = header->activityIndicator();
    ASSERT_TRUE(spinner->isAnimating());
    auto picture = ViewRenderer::renderImage(window, 2);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ViewRenderer::writePNG(picture, Screenshots::path("table-screen-refreshing.png")));
    const CGRect spinnerRect = spinner->convertRect(spinner->bounds(), window);
    EXPECT_GT(spinnerRect.origin.y, 64);   // below the bar, where the pulled-down content left room
    EXPECT_TRUE(rectHoldsColour(picture, spinnerRect, 0x89, 0xCA, 0x30));
}

}  // namespace
