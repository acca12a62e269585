// What a navigation controller's bars do to the screen under them: a scroll view under the
// translucent bar, a toolbar or a tab bar gets insets so that its first and last rows can be
// seen and touched; the toolbar shows the top screen's toolbar items; a toolbar's background
// follows its bar style.
#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableView.h"

#include <string>

namespace {

// A list of 40 rows ("行 0" …) that records the rows tapped.
class RowsScreen : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    enum class Place { View, FirstSubview, SecondSubview };
    explicit RowsScreen(Place place = Place::View) : place_(place) {}
    std::shared_ptr<UITableView> table;
    std::vector<NSInteger> tapped;

    void loadView() override {
        table = std::make_shared<UITableView>(UIScreen::mainScreen()->bounds());
        if (place_ == Place::View) {
            setView(table);
            return;
        }
        auto root = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
        if (place_ == Place::SecondSubview) root->addSubview(std::make_shared<UIView>(CGRect{0, 0, 10, 10}));
        root->addSubview(table);
        setView(root);
    }
    void viewDidLoad() override { table->setDataSourceAndDelegate(self<RowsScreen>()); }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return 40; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
        cell->textLabel()->setText("行 " + std::to_string(ip.row));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) override { tapped.push_back(ip.row); }

private:
    Place place_;
};

class UINavigationBarsOverContentTest : public PlatformScreenTest {};

TEST_F(UINavigationBarsOverContentTest, AScrollViewUnderTheBarsGetsInsetsWhereTheScreenLeavesItThere) {
    struct Case {
        const char* name;
        RowsScreen::Place place;
        bool adjusts;
        UIRectEdge extendedEdges;
        bool toolbar;
        UIEdgeInsets expected;
    };
    const Case cases[] = {
        {"the table is the view", RowsScreen::Place::View, true, UIRectEdgeAll, false, {64, 0, 0, 0}},
        {"the table is the first subview", RowsScreen::Place::FirstSubview, true, UIRectEdgeAll, false, {64, 0, 0, 0}},
        {"with the toolbar shown", RowsScreen::Place::View, true, UIRectEdgeAll, true, {64, 0, 44, 0}},
        {"another view comes first", RowsScreen::Place::SecondSubview, true, UIRectEdgeAll, true, {0, 0, 0, 0}},
        {"the screen adjusts nothing", RowsScreen::Place::View, false, UIRectEdgeAll, true, {0, 0, 0, 0}},
        {"the view starts below the bar", RowsScreen::Place::View, true, UIRectEdgeNone, false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = std::make_shared<RowsScreen>(c.place);
        screen->automaticallyAdjustsScrollViewInsets = c.adjusts;
        screen->edgesForExtendedLayout = c.extendedEdges;
        auto nav = UINavigationController::create(screen);
        show(nav);
        nav->setToolbarHidden(!c.toolbar);
        window->layoutIfNeeded();
        EXPECT_EQ(screen->table->contentInset(), c.expected);
        EXPECT_EQ(screen->table->scrollIndicatorInsets, c.expected);
        // Resting at the top: the first row lies just below the bar.
        EXPECT_EQ(screen->table->contentOffset().y, -c.expected.top);
    }
}

TEST_F(UINavigationBarsOverContentTest, TheFirstRowUnderTheBarTakesATapAndTheInsetsFollowTheToolbar) {
    auto screen = std::make_shared<RowsScreen>();
    screen->loadViewIfNeeded();
    screen->table->setContentInset({0, 0, 10, 0});   // the screen's own inset: the bars' part is added to it
    auto nav = UINavigationController::create(screen);
    show(nav);
    nav->setToolbarHidden(false);
    window->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("行 0"));
    EXPECT_EQ(screen->tapped, (std::vector<NSInteger>{0}));
    auto firstRow = driver().findText("行 0");
    ASSERT_TRUE(firstRow);
    EXPECT_GE(firstRow->convertRect(firstRow->bounds(), window).origin.y, 64);
    EXPECT_EQ(screen->table->contentInset(), (UIEdgeInsets{64, 0, 54, 0}));

    // At the end of the list the last row rests above the toolbar and can be tapped.
    driver().dragToBottom(screen->table);
    ASSERT_TRUE(driver().tapText("行 39"));
    EXPECT_EQ(screen->tapped.back(), 39);
    auto lastRow = driver().findText("行 39");
    EXPECT_LE(CGRectGetMaxY(lastRow->convertRect(lastRow->bounds(), window)), 667 - 44);

    nav->setToolbarHidden(true);
    EXPECT_EQ(screen->table->contentInset(), (UIEdgeInsets{64, 0, 10, 0}));
}

TEST_F(UINavigationBarsOverContentTest, ATabBarBelowTheStackCoversTheBottomOfTheScreen) {
    auto screen = std::make_shared<RowsScreen>();
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({UINavigationController::create(screen)});
    show(tabs);
    window->layoutIfNeeded();
    EXPECT_EQ(screen->table->contentInset(), (UIEdgeInsets{64, 0, UITabBarHeight, 0}));
    // A screen pushed with the tab bar hidden has no cover at the bottom.
    auto pushed = std::make_shared<RowsScreen>();
    pushed->hidesBottomBarWhenPushed = true;
    screen->navigationController()->pushViewController(pushed, false);
    advance(1);
    EXPECT_EQ(pushed->table->contentInset(), (UIEdgeInsets{64, 0, 0, 0}));
}

TEST_F(UINavigationBarsOverContentTest, TheToolbarShowsTheTopScreensItemsAndTapsReachThem) {
    int sends = 0, previews = 0;
    auto screen = std::make_shared<UIViewController>();
    auto send = UIButton::buttonWithType(UIButtonType::Custom);
    send->setTitle("发送");
    send->setFrame({0, 0, 58, 26});
    send->addAction([&] { ++sends; }, UIControlEventTouchUpInside);
    auto preview = std::make_shared<UIBarButtonItem>("预览", UIBarButtonItemStyle::Plain, TargetAction::block([&] { ++previews; }));
    preview->setEnabled(false);
    screen->toolbarItems = {preview, UIBarButtonItem::flexibleSpace(), std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(send))};
    auto nav = UINavigationController::create(std::make_shared<UIViewController>());
    show(nav);
    EXPECT_TRUE(nav->toolbar()->isHidden());
    EXPECT_FALSE(driver().findText("发送"));

    nav->pushViewController(screen, false);
    nav->setToolbarHidden(false);
    window->layoutIfNeeded();
    EXPECT_EQ(nav->toolbar()->frame(), (CGRect{0, 667 - 44, 375, 44}));
    ASSERT_TRUE(driver().tapText("发送"));
    EXPECT_EQ(sends, 1);
    // A disabled item takes no tap until it is enabled again.
    driver().tapText("预览");
    EXPECT_EQ(previews, 0);
    preview->setEnabled(true);
    window->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("预览"));
    EXPECT_EQ(previews, 1);

    // Back on a screen without items the toolbar is empty.
    nav->popViewControllerAnimated(false);
    window->layoutIfNeeded();
    EXPECT_TRUE(nav->toolbar()->itemViews().empty());
    EXPECT_FALSE(driver().findText("发送"));
}

TEST_F(UINavigationBarsOverContentTest, AToolbarsBackgroundFollowsItsStyleAndTint) {
    struct Case {
        const char* name;
        UIBarStyle style;
        std::optional<UIColor> tint;
        long expected;   // 0xRRGGBB over a white page
    };
    const Case cases[] = {
        {"default", UIBarStyle::Default, std::nullopt, 0xF7F7F7},
        {"black", UIBarStyle::Black, std::nullopt, 0x262626},
        {"tinted", UIBarStyle::Black, UIColor::colorWithRed(1, 0, 0, 1), 0xFF0000},
    };
    auto page = std::make_shared<UIViewController>();
    page->view()->setBackgroundColor(UIColor::whiteColor());
    show(page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = std::make_shared<UIToolbar>(CGRect{0, 667 - 44, 375, 44});
        bar->barStyle = c.style;
        bar->setBarTintColor(c.tint);
        bar->setItems({UIBarButtonItem::flexibleSpace(), std::make_shared<UIBarButtonItem>("发送", UIBarButtonItemStyle::Plain)});
        page->view()->addSubview(bar);
        auto image = snapshot();
        ASSERT_TRUE(image);
        const long colour = Screenshots::rgbAt(image, 100, 667 - 20);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR((colour >> shift) & 0xFF, (c.expected >> shift) & 0xFF, 2) << std::hex << colour;
        // The page above the bar is untouched.
        EXPECT_EQ(Screenshots::rgbAt(image, 100, 667 - 50), 0xFFFFFF);
        if (c.style == UIBarStyle::Black && !c.tint) screenshot("toolbar-black");
        bar->removeFromSuperview();
    }
}

}  // namespace
