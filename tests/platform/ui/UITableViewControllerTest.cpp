#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewController.h"

namespace {

// Rows given in code: one section per list of names.
class FruitTable : public UITableViewController {
public:
    using UITableViewController::UITableViewController;
    std::vector<std::vector<std::string>> sections{{"苹果", "梨"}, {"桃"}};
    std::vector<NSIndexPath> selected;

    NSInteger numberOfSectionsInTableView(UITableView&) override { return NSInteger(sections.size()); }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger section) override {
        return NSInteger(sections[std::size_t(section)].size());
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText(sections[std::size_t(ip.section)][std::size_t(ip.row)]);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) override { selected.push_back(ip); }
};

class UITableViewControllerTest : public PlatformScreenTest {};

TEST_F(UITableViewControllerTest, ItsViewIsItsTableAndItAnswersForTheTable) {
    for (auto style : {UITableViewStyle::Plain, UITableViewStyle::Grouped}) {
        auto screen = std::make_shared<FruitTable>(style);
        auto table = screen->tableView();
        ASSERT_TRUE(table);
        EXPECT_EQ(std::static_pointer_cast<UIView>(table), screen->view());
        EXPECT_EQ(table->style(), style);
        EXPECT_EQ(screen->style(), style);
        EXPECT_EQ(table->dataSource.lock().get(), static_cast<UITableViewDataSource*>(screen.get()));
        EXPECT_EQ(table->tableDelegate().get(), static_cast<UITableViewDelegate*>(screen.get()));
        EXPECT_EQ(table->bounds().size, (CGSize{375, 667}));
    }
    // Without rows of its own, the table is empty.
    auto bare = std::make_shared<UITableViewController>();
    pushScreen(bare);
    EXPECT_EQ(bare->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(UITableViewControllerTest, RowsComeFromTheSubclassAndTapsReachIt) {
    auto screen = push<FruitTable>(UITableViewStyle::Grouped);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_TRUE(driver().isVisible(screen->tableView()->cellForRowAtIndexPath({1, 0})));
    ASSERT_TRUE(driver().tapText("桃"));
    EXPECT_EQ(screen->selected, (std::vector<NSIndexPath>{{1, 0}}));
    screen->setEditing(true, false);
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(screen->tableView()->isEditing());
    screen->setEditing(false, false);
    // The table holds its controller weakly: the popped screen goes.
    expectReleasedAfterPop(screen);
}

TEST_F(UITableViewControllerTest, LoadsItsRowsWhenFirstAboutToAppearOnly) {
    auto screen = std::make_shared<FruitTable>();
    // The table reads its rows before the screen shows (a layout pass, a count asked).
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    screen->sections[0].push_back("橙");
    pushScreen(screen);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);

    // Coming back does not reload: the owner reloads when its rows change.
    screen->sections[0].push_back("柚");
    pushScreen(std::make_shared<UIViewController>());
    navigation()->popViewControllerAnimated(false);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
}

TEST_F(UITableViewControllerTest, ClearsTheSelectionWhenAboutToAppearUnlessToldNot) {
    for (bool clears : {true, false}) {
        SCOPED_TRACE(clears);
        auto screen = push<FruitTable>();
        screen->clearsSelectionOnViewWillAppear = clears;
        ASSERT_TRUE(driver().tapText("梨"));
        ASSERT_EQ(screen->tableView()->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
        pushScreen(std::make_shared<UIViewController>());
        navigation()->popViewControllerAnimated(false);
        EXPECT_EQ(screen->tableView()->indexPathForSelectedRow().has_value(), !clears);
        navigation()->popViewControllerAnimated(false);
    }
}

}  // namespace
