#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/ImageOps.h"
#include "platform/ui/UIImageView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

#include <numeric>
#include <random>

namespace {

// Rows of varied heights in sections, backed by a plain vector the test edits.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::vector<int>> sections;   // each row's value; its height derives from it
    std::vector<NSIndexPath> selectedLog;
    std::vector<std::string> titles;
    bool editable = false;
    static CGFloat heightOf(int v) { return 20 + (v * 37) % 61; }

    NSInteger numberOfSectionsInTableView(UITableView&) override { return NSInteger(sections.size()); }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger s) override { return NSInteger(sections[std::size_t(s)].size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t, const NSIndexPath& ip) override {
        auto cell = t.dequeueReusableCellWithIdentifier("row", ip);
        cell->textLabel()->setText("行 " + std::to_string(sections[std::size_t(ip.section)][std::size_t(ip.row)]));
        return cell;
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return heightOf(sections[std::size_t(ip.section)][std::size_t(ip.row)]);
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, NSInteger s) override {
        if (std::size_t(s) < titles.size()) return titles[std::size_t(s)];
        return std::nullopt;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) override { selectedLog.push_back(ip); }
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) override {
        return editable ? std::optional<bool>(true) : std::nullopt;
    }
    void tableViewCommitEditingStyle(UITableView& t, UITableViewCellEditingStyle, const NSIndexPath& ip) override {
        sections[std::size_t(ip.section)].erase(sections[std::size_t(ip.section)].begin() + ip.row);
        t.deleteRowsAtIndexPaths({ip}, UITableViewRowAnimation::Automatic);
    }
};

class UITableViewTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        vc = std::make_shared<UIViewController>();
        show(vc);
        rows = std::make_shared<Rows>();
        table = std::make_shared<UITableView>(CGRect{{0, 0}, {375, 600}});
        table->registerClass<UITableViewCell>("row");
        table->dataSource = rows;
        table->delegate = rows;
        vc->view()->addSubview(table);
    }
    void fill(std::size_t n) {
        rows->sections = {std::vector<int>(n)};
        std::iota(rows->sections[0].begin(), rows->sections[0].end(), 0);
    }
    // Brute-force reference: the rows whose spans meet [y, y + h).
    std::vector<NSIndexPath> expectedVisible(CGFloat y, CGFloat h) {
        std::vector<NSIndexPath> out;
        CGFloat top = 0;
        for (std::size_t s = 0; s < rows->sections.size(); ++s) {
            top += s < rows->titles.size() ? 28 : 0;
            for (std::size_t r = 0; r < rows->sections[s].size(); ++r) {
                CGFloat rh = Rows::heightOf(rows->sections[s][r]);
                if (top + rh > y && top < y + h) out.push_back({NSInteger(s), NSInteger(r)});
                top += rh;
            }
        }
        return out;
    }
    std::shared_ptr<UIViewController> vc;
    std::shared_ptr<Rows> rows;
    std::shared_ptr<UITableView> table;
};

TEST_F(UITableViewTest, TenThousandVariedRowsReportRightGeometryAtAnyOffset) {
    fill(10000);
    table->reloadData();
    CGFloat total = 0;
    for (int v : rows->sections[0]) total += Rows::heightOf(v);
    EXPECT_EQ(table->contentSize().height, total);
    CGFloat top = 0;
    for (int i = 0; i < 5000; ++i) top += Rows::heightOf(i);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 5000}), CGRectMake(0, top, 375, Rows::heightOf(5000)));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, top + 1}), (NSIndexPath{0, 5000}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, top - 0.5}), (NSIndexPath{0, 4999}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, total + 5}), std::nullopt);

    std::mt19937 rng(7);
    std::uniform_real_distribution<CGFloat> offsets(0, total - 600);
    for (int i = 0; i < 50; ++i) {
        CGFloat y = std::floor(offsets(rng));
        table->setContentOffset({0, y});
        EXPECT_EQ(table->indexPathsForVisibleRows(), expectedVisible(y, 600)) << "offset " << y;
    }
    // A screenful of cells serves the whole table.
    EXPECT_LE(table->cellsCreated(), 600 / 20 + 2);
    auto cells = table->visibleCells();
    for (auto& c : cells) {
        auto ip = table->indexPathForCell(c);
        ASSERT_TRUE(ip);
        EXPECT_EQ(c->frame(), table->rectForRowAtIndexPath(*ip));
        EXPECT_EQ(c->textLabel()->text(), "行 " + std::to_string(ip->row));
    }
}

TEST_F(UITableViewTest, InsertAndDeleteKeepDataAndViewInStep) {
    fill(30);
    table->reloadData();
    auto cellFor3 = table->cellForRowAtIndexPath({0, 3});
    // Delete rows 1 and 2, insert a new row at 0.
    rows->sections[0].erase(rows->sections[0].begin() + 1, rows->sections[0].begin() + 3);
    rows->sections[0].insert(rows->sections[0].begin(), 1000);
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({{0, 1}, {0, 2}}, UITableViewRowAnimation::Fade);
    table->insertRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimation::Top);
    table->endUpdates();
    EXPECT_EQ(table->lastUpdateError(), "");
    EXPECT_EQ(table->numberOfRowsInSection(0), 29);
    // The cell of old row 3 is now row 2, kept rather than remade.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), cellFor3);
    for (auto& ip : table->indexPathsForVisibleRows())
        EXPECT_EQ(table->cellForRowAtIndexPath(ip)->textLabel()->text(), "行 " + std::to_string(rows->sections[0][std::size_t(ip.row)]));
    EXPECT_EQ(table->indexPathsForVisibleRows(), expectedVisible(0, 600));

    // Sections: insert one before, delete it again.
    rows->sections.insert(rows->sections.begin(), std::vector<int>{7, 8});
    table->insertSections({0}, UITableViewRowAnimation::Automatic);
    EXPECT_EQ(table->lastUpdateError(), "");
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 2}), cellFor3);
    rows->sections.erase(rows->sections.begin());
    table->deleteSections({0}, UITableViewRowAnimation::Automatic);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), cellFor3);
}

TEST_F(UITableViewTest, AnUpdateThatDoesNotMatchTheDataSourceIsReportedAndTheTableReloads) {
    fill(10);
    table->reloadData();
    struct Case {
        const char* name;
        std::function<void()> edit;
        const char* mentions;
    } cases[] = {
        {"row count", [&] { rows->sections[0].push_back(99); table->deleteRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimation::None); },
         "should have"},
        {"missing row", [&] { table->deleteRowsAtIndexPaths({{0, 500}}, UITableViewRowAnimation::None); }, "does not exist"},
        {"section count", [&] { table->insertSections({1}, UITableViewRowAnimation::None); }, "sections"},
    };
    for (auto& c : cases) {
        c.edit();
        EXPECT_NE(table->lastUpdateError().find(c.mentions), std::string::npos) << c.name << ": " << table->lastUpdateError();
        // Nothing is lost: the table shows what the data source holds.
        EXPECT_EQ(table->numberOfRowsInSection(0), NSInteger(rows->sections[0].size())) << c.name;
        EXPECT_EQ(table->indexPathsForVisibleRows(), expectedVisible(0, 600)) << c.name;
    }
}

TEST_F(UITableViewTest, TapSelectsARowAndADragDoesNot) {
    fill(100);
    window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(cell));
    EXPECT_EQ(rows->selectedLog, (std::vector<NSIndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
    EXPECT_TRUE(cell->isSelected());
    table->deselectRowAtIndexPath({0, 2}, true);
    EXPECT_FALSE(cell->isSelected());

    driver().dragScrollView(table, {0, -300}, 0.5);
    EXPECT_EQ(rows->selectedLog.size(), 1u);
    EXPECT_GT(table->contentOffset().y, 200);
}

TEST_F(UITableViewTest, MultipleSelectionDuringEditingToggles) {
    fill(20);
    table->allowsMultipleSelectionDuringEditing = true;
    table->setEditing(true);
    window->layoutIfNeeded();
    for (int r : {1, 3, 1}) ASSERT_TRUE(driver().tap(table->cellForRowAtIndexPath({0, r})));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<NSIndexPath>{{0, 3}}));
}

TEST_F(UITableViewTest, SwipeToDeleteCommitsThroughTheDataSource) {
    fill(20);
    window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath({0, 4});
    // Not offered while the data source does not let rows be edited.
    driver().swipe(cell, UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(table->swipedRow(), std::nullopt);
    rows->editable = true;
    driver().advance(1);
    driver().swipe(cell, UISwipeGestureRecognizerDirectionLeft);
    ASSERT_EQ(table->swipedRow(), (NSIndexPath{0, 4}));
    ASSERT_TRUE(driver().tapText("Delete"));
    EXPECT_EQ(rows->sections[0].size(), 19u);
    EXPECT_EQ(table->lastUpdateError(), "");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 4})->textLabel()->text(), "行 5");
}

TEST_F(UITableViewTest, EditingModeDeletesThroughTheLeftControlAndMovesRows) {
    struct Movable : Rows {
        bool tableViewCanMoveRowAtIndexPath(UITableView&, const NSIndexPath& ip) override { return ip.row != 0; }
        void tableViewMoveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override {
            auto& s = sections[0];
            int v = s[std::size_t(from.row)];
            s.erase(s.begin() + from.row);
            s.insert(s.begin() + to.row, v);
        }
    };
    auto m = std::make_shared<Movable>();
    m->sections = {{0, 1, 2, 3, 4}};
    m->editable = true;
    table->dataSource = m;
    table->delegate = m;
    table->reloadData();
    table->setEditing(true);
    window->layoutIfNeeded();
    EXPECT_FALSE(table->userMoveRow({0, 0}, {0, 3}));
    EXPECT_TRUE(table->userMoveRow({0, 1}, {0, 3}));
    EXPECT_EQ(m->sections[0], (std::vector<int>{0, 2, 3, 1, 4}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->textLabel()->text(), "行 1");
    CGRect r = table->convertRect(table->rectForRowAtIndexPath({0, 2}), nullptr);
    driver().tapAt({10, CGRectGetMidY(r)});
    ASSERT_EQ(table->swipedRow(), (NSIndexPath{0, 2}));
    ASSERT_TRUE(driver().tapText("Delete"));
    EXPECT_EQ(m->sections[0], (std::vector<int>{0, 2, 1, 4}));
    EXPECT_TRUE(m->selectedLog.empty());
}

TEST_F(UITableViewTest, CustomRowActionsRunTheirHandlers) {
    struct Actions : Rows {
        std::vector<std::string> log;
        std::vector<std::shared_ptr<UITableViewRowAction>> tableViewEditActionsForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
            return {UITableViewRowAction::rowActionWithStyle(UITableViewRowActionStyle::Destructive, "删除",
                                                             [this](auto&, const NSIndexPath& ip) { log.push_back("删除 " + std::to_string(ip.row)); }),
                    UITableViewRowAction::rowActionWithStyle(UITableViewRowActionStyle::Normal, "置顶",
                                                             [this](auto&, const NSIndexPath& ip) { log.push_back("置顶 " + std::to_string(ip.row)); })};
        }
    };
    auto a = std::make_shared<Actions>();
    a->sections = {{0, 1, 2, 3}};
    table->dataSource = a;
    table->delegate = a;
    table->reloadData();
    ASSERT_TRUE(table->showSwipeActionsForRowAtIndexPath({0, 1}));
    window->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("置顶"));
    EXPECT_EQ(a->log, (std::vector<std::string>{"置顶 1"}));
    EXPECT_EQ(table->swipedRow(), std::nullopt);
}

TEST_F(UITableViewTest, PlainHeadersStickAndIndexTitlesJumpToSections) {
    struct Indexed : Rows {
        std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override { return {"A", "B", "C"}; }
    };
    auto ix = std::make_shared<Indexed>();
    ix->sections = {std::vector<int>(30), std::vector<int>(30), std::vector<int>(30)};
    ix->titles = {"A", "B", "C"};
    table->dataSource = ix;
    table->delegate = ix;
    table->reloadData();
    EXPECT_EQ(table->sectionIndexTitles(), (std::vector<std::string>{"A", "B", "C"}));
    table->selectSectionIndexTitle(1);
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(1).origin.y);
    // Scrolled into section 1: its header stays at the top of the visible area.
    table->setContentOffset({0, table->rectForSection(1).origin.y + 100});
    auto header = table->headerViewForSection(1);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().origin.y, table->contentOffset().y);
    EXPECT_EQ(driver().textOf(*std::dynamic_pointer_cast<UITableViewHeaderFooterView>(header)->textLabel()), "B");
}

TEST_F(UITableViewTest, EstimatedHeightsBecomeRealAsRowsAppear) {
    fill(1000);
    table->estimatedRowHeight = 50;
    table->reloadData();
    CGFloat realFirst = 0;
    for (auto& ip : table->indexPathsForVisibleRows()) realFirst += Rows::heightOf(rows->sections[0][std::size_t(ip.row)]);
    auto visible = table->indexPathsForVisibleRows();
    CGFloat estimatedRest = 50.0 * CGFloat(1000 - visible.size());
    EXPECT_EQ(table->contentSize().height, realFirst + estimatedRest);
    EXPECT_EQ(visible, expectedVisible(0, 600));
}

TEST_F(UITableViewTest, ReloadingARowAsksForItsCellAgainAndTheDetailButtonIsItsOwnTarget) {
    struct Detail : Rows {
        std::vector<NSIndexPath> details;
        std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t, const NSIndexPath& ip) override {
            auto cell = Rows::tableViewCellForRowAtIndexPath(t, ip);
            cell->accessoryType = UITableViewCellAccessoryType::DetailButton;
            return cell;
        }
        void tableViewAccessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath& ip) override { details.push_back(ip); }
    };
    auto d = std::make_shared<Detail>();
    d->sections = {{0, 1, 2}};
    table->dataSource = d;
    table->delegate = d;
    table->reloadData();
    window->layoutIfNeeded();
    d->sections[0][1] = 42;
    table->reloadRowsAtIndexPaths({{0, 1}}, UITableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "行 42");
    CGRect r = table->convertRect(table->rectForRowAtIndexPath({0, 1}), nullptr);
    driver().tapAt({CGRectGetMaxX(r) - 10, CGRectGetMidY(r)});
    EXPECT_EQ(d->details, std::vector<NSIndexPath>{NSIndexPath::indexPathForRow(1, 0)});
    EXPECT_TRUE(d->selectedLog.empty());
    driver().tapAt({50, CGRectGetMidY(r)});
    EXPECT_EQ(d->selectedLog.size(), 1u);
}

TEST_F(UITableViewTest, DequeueForAnUnregisteredIdentifierIsAClearError) {
    EXPECT_THROW(table->dequeueReusableCellWithIdentifier("nope", NSIndexPath{0, 0}), std::logic_error);
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("nope"), nullptr);
}

TEST_F(UITableViewTest, ScrollToRowPlacesItAtThePosition) {
    fill(500);
    table->reloadData();
    struct Case {
        UITableViewScrollPosition position;
        std::function<CGFloat(CGRect)> expectedOffset;
    } cases[] = {
        {UITableViewScrollPosition::Top, [](CGRect r) { return r.origin.y; }},
        {UITableViewScrollPosition::Middle, [](CGRect r) { return CGRectGetMidY(r) - 300; }},
        {UITableViewScrollPosition::Bottom, [](CGRect r) { return CGRectGetMaxY(r) - 600; }},
    };
    for (auto& c : cases) {
        table->scrollToRowAtIndexPath({0, 250}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expectedOffset(table->rectForRowAtIndexPath({0, 250})));
    }
    table->scrollToRowAtIndexPath({0, 499}, UITableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 600);   // clamped at the end
    table->scrollToRowAtIndexPath({0, 9999}, UITableViewScrollPosition::Top, false);   // ignored, no crash
}

TEST_F(UITableViewTest, ACellsPictureFitsItsRowHeight) {
    struct Case {
        CGSize picture;
        CGSize shown;
    };
    // A 64 point row: a small picture keeps its size, a tall one is scaled to the row.
    const Case cases[] = {{{40, 30}, {40, 30}}, {{150, 150}, {64, 64}}, {{200, 100}, {128, 64}}};
    for (const auto& c : cases) {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "c");
        cell->setFrame({0, 0, 375, 64});
        cell->imageView()->setImage(ImageOps::imageWithColor(UIColor::redColor(), c.picture));
        cell->textLabel()->setText("相册");
        cell->layoutIfNeeded();
        const CGRect shown = cell->imageView()->frame();
        EXPECT_EQ(shown.size, c.shown) << c.picture.width << "x" << c.picture.height;
        EXPECT_EQ(shown.origin.y, (64 - c.shown.height) / 2);
        EXPECT_EQ(cell->textLabel()->frame().origin.x, CGRectGetMaxX(shown) + 15);
    }
}

}  // namespace
