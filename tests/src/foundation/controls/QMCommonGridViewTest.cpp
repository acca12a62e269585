// The grid over a table: fitting columns, even gaps, hidden leftovers, reuse and taps.
#include "tests/support/ui/ScreenTest.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMCommonGridView.h"

namespace {

class Panel : public QMCommonGridViewDelegate {
public:
    long cells = 9;
    std::optional<double> width = 80, height;
    std::optional<double> space;
    int made = 0;
    std::vector<std::pair<long, long>> taps;
    long numberOfCellsOfGridView(QMCommonGridView&) override { return cells; }
    std::shared_ptr<QMCommonGridViewCell> gridViewCellForGridIndex(QMCommonGridView& grid,
                                                                   const std::shared_ptr<QMCommonGridViewIndex>&) override {
        auto cell = grid.dequeueReusableCell();
        if (!cell) {
            cell = QMCommonGridViewCell::create(1);
            ++made;
        }
        return cell;
    }
    std::optional<double> gridViewWidthForColumnAt(QMCommonGridView&, long) override { return width; }
    std::optional<double> gridViewHeightForRowAt(QMCommonGridView&, long) override { return height; }
    std::optional<double> gridViewSpaceForRowAt(QMCommonGridView&, long) override { return space; }
    void gridViewDidSelectCell(QMCommonGridView&, const std::shared_ptr<QMCommonGridViewCell>& cell) override {
        taps.emplace_back(cell->gridIndex->rowIndex, cell->gridIndex->columnIndex);
    }
};

class GridViewTest : public ScreenTest {
protected:
    std::shared_ptr<QMCommonGridView> showGrid(CGFloat width, const std::shared_ptr<Panel>& panel) {
        auto vc = std::make_shared<UIViewController>();
        show(vc);
        auto grid = QMCommonGridView::create({0, 100, width, 400});
        grid->gridViewDelegate = panel;
        vc->view()->addSubview(grid);
        grid->reloadData();
        grid->layoutIfNeeded();
        return grid;
    }
    static std::vector<CGFloat> columnStarts(const std::shared_ptr<QMCommonGridView>& grid, long row) {
        std::vector<CGFloat> xs;
        for (long c = 0; c < grid->numOfColumns; ++c)
            if (auto cell = grid->getGridViewCellWithGridIndex(QMCommonGridViewIndex::gridViewIndexWithRow(row, c)))
                if (!cell->isHidden()) xs.push_back(cell->frame().origin.x);
        return xs;
    }
};

TEST_F(GridViewTest, FourColumnsWithEvenGapsAndTheLastRowShort) {
    auto panel = std::make_shared<Panel>();
    auto grid = showGrid(375, panel);
    EXPECT_EQ(grid->numOfColumns, 4);
    EXPECT_EQ(grid->numOfRows, 3);
    EXPECT_EQ(columnStarts(grid, 0), (std::vector<CGFloat>{11, 102, 193, 284}));
    EXPECT_EQ(columnStarts(grid, 2), (std::vector<CGFloat>{11}));
    // Without a row height, rows and cells are 80 high.
    EXPECT_EQ(grid->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 80);
    auto cell = grid->getGridViewCellWithGridIndex(QMCommonGridViewIndex::gridViewIndexWithRow(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().size.height, 80);
    // Icon above a 12-point title strip; the title's line is centred on the strip, whole.
    const CGRect title = cell->label->frame();
    EXPECT_EQ(title.size.width, 80);
    EXPECT_DOUBLE_EQ(CGRectGetMidY(title), 74);
    EXPECT_GE(title.size.height, cell->label->font()->lineHeight());
    EXPECT_EQ(cell->iconImageView->frame(), (CGRect{8, 0, 64, 64}));
    // Each table row is a grid row holding its cells in column order, never selected itself.
    auto row = std::dynamic_pointer_cast<QMCommonGridViewRow>(grid->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->reuseIdentifier(), "QMCommonGridViewRow");
    EXPECT_EQ(row->selectionStyle, UITableViewCellSelectionStyle::None);
    EXPECT_EQ(row->backgroundColor(), std::optional<UIColor>(UIColor::clearColor()));
    ASSERT_GE(row->contentView()->subviews().size(), 4u);
    EXPECT_EQ(row->contentView()->subviews()[0], cell);
}

TEST_F(GridViewTest, OverflowingColumnIsDroppedAndANegativeGapIsZero) {
    auto panel = std::make_shared<Panel>();
    panel->cells = 8;
    panel->width = 100;
    auto grid = showGrid(320, panel);
    EXPECT_EQ(grid->numOfColumns, 3);
    EXPECT_EQ(grid->numOfRows, 3);
    EXPECT_EQ(columnStarts(grid, 0), (std::vector<CGFloat>{5, 110, 215}));
    EXPECT_EQ(columnStarts(grid, 2).size(), 2u);

    auto wide = std::make_shared<Panel>();
    wide->cells = 2;
    wide->width = 400;
    auto one = showGrid(320, wide);
    EXPECT_EQ(one->numOfColumns, 1);
    EXPECT_EQ(columnStarts(one, 0), (std::vector<CGFloat>{0}));
}

TEST_F(GridViewTest, NoDelegateNoRowsAndHeightsWithSpace) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto lone = QMCommonGridView::create({0, 0, 320, 200});
    vc->view()->addSubview(lone);
    lone->reloadData();
    EXPECT_EQ(lone->numberOfRowsInSection(0), 0);

    auto panel = std::make_shared<Panel>();
    panel->height = 90;
    panel->space = 10;
    auto grid = showGrid(375, panel);
    EXPECT_EQ(grid->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).size.height, 100);
    auto cell = grid->getGridViewCellWithGridIndex(QMCommonGridViewIndex::gridViewIndexWithRow(1, 1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().origin.y, 10);
    EXPECT_EQ(cell->frame().size.height, 90);
}

TEST_F(GridViewTest, TapsReportTheCellAndMoveTheSelection) {
    auto panel = std::make_shared<Panel>();
    auto grid = showGrid(375, panel);
    auto a = grid->getGridViewCellWithGridIndex(QMCommonGridViewIndex::gridViewIndexWithRow(0, 1));
    auto b = grid->getGridViewCellWithGridIndex(QMCommonGridViewIndex::gridViewIndexWithRow(1, 2));
    ASSERT_TRUE(a && b);
    grid->selectGridViewCellAtGridIndex(a->gridIndex);
    EXPECT_TRUE(a->bSelected);
    ASSERT_TRUE(driver().tap(b->touchBtn));
    EXPECT_FALSE(a->bSelected);
    EXPECT_TRUE(grid->selectedIndex->isEqualIndex(b->gridIndex));
    ASSERT_TRUE(driver().tap(b->touchBtn));
    EXPECT_EQ(panel->taps, (std::vector<std::pair<long, long>>{{1, 2}, {1, 2}}));

    // A reload marks the selected cell again.
    grid->reloadData();
    grid->layoutIfNeeded();
    EXPECT_TRUE(grid->getGridViewCellWithGridIndex(QMCommonGridViewIndex::gridViewIndexWithRow(1, 2))->bSelected);
}

}  // namespace
