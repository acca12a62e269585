#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"

#include <cmath>
#include <map>

namespace {

class TitledCell : public UICollectionViewCell {
public:
    TitledCell() {
        label = std::make_shared<UILabel>();
        contentView()->addSubview(label);
    }
    std::shared_ptr<UILabel> label;
};

struct Grid : UICollectionViewDataSource, UICollectionViewDelegateFlowLayout {
    std::vector<std::vector<int>> sections{std::vector<int>(20)};
    std::vector<NSIndexPath> selected;
    std::optional<CGSize> size;
    std::map<NSIndexPath, CGSize> boundsWhileFilled;
    Grid() {
        for (int i = 0; i < 20; ++i) sections[0][std::size_t(i)] = i;
    }
    NSInteger numberOfSectionsInCollectionView(UICollectionView&) override { return NSInteger(sections.size()); }
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger s) override { return NSInteger(sections[std::size_t(s)].size()); }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override {
        auto cell = std::static_pointer_cast<TitledCell>(cv.dequeueReusableCellWithReuseIdentifier("cell", ip));
        boundsWhileFilled[ip] = cell->bounds().size;
        cell->label->setText("作品" + std::to_string(sections[std::size_t(ip.section)][std::size_t(ip.item())]));
        return cell;
    }
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override {
        return cv.dequeueReusableSupplementaryViewOfKind(kind, "header", ip);
    }
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&, const NSIndexPath&) override {
        return size;
    }
    void collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) override { selected.push_back(ip); }
    bool collectionViewCanMoveItemAtIndexPath(UICollectionView&, const NSIndexPath&) override { return true; }
    void collectionViewMoveItemAtIndexPath(UICollectionView&, const NSIndexPath& from, const NSIndexPath& to) override {
        auto& s = sections[0];
        int v = s[std::size_t(from.item())];
        s.erase(s.begin() + from.item());
        s.insert(s.begin() + to.item(), v);
    }
};

class UICollectionViewTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        vc = std::make_shared<UIViewController>();
        show(vc);
        layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->itemSize = {100, 120};
        layout->minimumInteritemSpacing = 10;
        layout->minimumLineSpacing = 15;
        layout->sectionInset = {10, 15, 10, 15};
        grid = std::make_shared<Grid>();
        cv = std::make_shared<UICollectionView>(CGRect{{0, 0}, {375, 500}}, layout);
        cv->registerClass<TitledCell>("cell");
        cv->registerSupplementaryClass(UICollectionElementKindSectionHeader, "header",
                                       [](const std::string&) { return std::make_shared<UICollectionReusableView>(); });
        cv->dataSource = grid;
        cv->delegate = grid;
        vc->view()->addSubview(cv);
        window->layoutIfNeeded();
    }
    std::shared_ptr<UIViewController> vc;
    std::shared_ptr<UICollectionViewFlowLayout> layout;
    std::shared_ptr<Grid> grid;
    std::shared_ptr<UICollectionView> cv;
};

TEST_F(UICollectionViewTest, FlowLayoutFillsLinesAndSpreadsThem) {
    // Three 100-point items fit in 345 points; the two gaps share the 45 left over.
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 0})->frame, CGRectMake(15, 10, 100, 120));
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 1})->frame, CGRectMake(137.5, 10, 100, 120));
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 2})->frame, CGRectMake(260, 10, 100, 120));
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 3})->frame, CGRectMake(15, 145, 100, 120));
    // 20 items: 7 lines.
    EXPECT_EQ(cv->contentSize(), CGSizeMake(375, 10 + 7 * 120 + 6 * 15 + 10));
    // The last line keeps the spacing of the others.
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 19})->frame.origin.x, 137.5);
    EXPECT_EQ(cv->indexPathsForVisibleItems().size(), 12u);   // four lines reach into 500 points
    for (auto& c : cv->visibleCells()) {
        auto ip = cv->indexPathForCell(c);
        ASSERT_TRUE(ip);
        EXPECT_EQ(c->frame(), cv->layoutAttributesForItemAtIndexPath(*ip)->frame);
    }
}

// A line holding a single item centres it across the line, scrolling either way; a last line
// left with one item after lines of several keeps their start.
TEST_F(UICollectionViewTest, ALineOfOneItemCentresIt) {
    struct Case {
        UICollectionViewScrollDirection direction;
        CGSize size;
        int items;
        NSInteger item;
        CGPoint origin;
    };
    const Case cases[] = {
        // 345 points across (375 less the insets): a 200-point item starts 72.5 in.
        {UICollectionViewScrollDirection::Vertical, {200, 50}, 3, 1, {87.5, 10 + 50 + 15}},
        // 480 points across (500 less the insets): a 300-point item starts 90 in.
        {UICollectionViewScrollDirection::Horizontal, {150, 300}, 4, 0, {15, 100}},
        {UICollectionViewScrollDirection::Horizontal, {150, 300}, 4, 3, {15 + 3 * (150 + 15), 100}},
        // Three in a line, then one: it stays at the line's start.
        {UICollectionViewScrollDirection::Vertical, {100, 50}, 4, 3, {15, 10 + 50 + 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        layout->scrollDirection = c.direction;
        grid->size = c.size;
        grid->sections[0].resize(std::size_t(c.items));
        cv->reloadData();
        window->layoutIfNeeded();
        EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, c.item})->frame, (CGRect{c.origin, c.size}));
    }
}

// A grid that does not spread its only line keeps the minimum spacing from the line's start for
// a few items, and a single item stays at the start; a full line and the lines after it are as
// before. The same items spread across when the layout spreads its only line.
TEST_F(UICollectionViewTest, AGridKeepsItsSpacingForAFewItems) {
    struct Case {
        bool spreads;
        int items;
        NSInteger item;
        CGFloat x;
    };
    const Case cases[] = {
        {false, 2, 1, 15 + 100 + 10},    // two of three columns: the second stands next to the first
        {false, 1, 0, 15},               // one: at the start, not in the middle
        {false, 5, 4, 15 + 100 + 22.5},  // after a full line the last line keeps that line's spacing
        {true, 2, 1, 15 + 345 - 100},    // spread: the second at the far end
        {true, 1, 0, 15 + 122.5},        // spread: one in the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + (c.spreads ? " spread" : " grid"));
        layout->spreadsLoneLine = c.spreads;
        grid->sections[0].resize(std::size_t(c.items));
        cv->reloadData();
        window->layoutIfNeeded();
        EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, c.item})->frame.origin.x, c.x);
        auto cell = cv->cellForItemAtIndexPath({0, c.item});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->frame().origin.x, c.x);
    }
}

// A cell that lays its content out from its bounds while it is filled sees its item's size,
// new or reused.
TEST_F(UICollectionViewTest, ADequeuedCellHasItsItemsSizeWhileItIsFilled) {
    grid->size = CGSize{170, 14};
    cv->reloadData();
    window->layoutIfNeeded();
    cv->setContentOffset({0, 300});
    window->layoutIfNeeded();
    ASSERT_FALSE(grid->boundsWhileFilled.empty());
    for (const auto& [ip, size] : grid->boundsWhileFilled) EXPECT_EQ(size, CGSizeMake(170, 14)) << ip.item();
}

TEST_F(UICollectionViewTest, DelegateSizesHeadersAndHorizontalScrolling) {
    grid->size = CGSize{60, 60};
    layout->headerReferenceSize = {0, 40};
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    layout->headerReferenceSize = {30, 0};
    layout->sectionInset = {};
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    cv->reloadData();
    // Columns of 8 items (500 / 60), the header as a 30-point strip on the left.
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 0})->frame.origin, CGPointMake(30, 0));
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 8})->frame.origin.x, 90);
    EXPECT_EQ(cv->contentSize().width, 30 + 3 * 60);
    auto header = cv->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, {0, 0});
    EXPECT_NE(header, nullptr);
    // A reload hands the same header back through the reuse queue.
    cv->reloadData();
    EXPECT_EQ(cv->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, {0, 0}), header);
}

TEST_F(UICollectionViewTest, CellsAreReusedAndTapsSelect) {
    cv->setContentOffset({0, 400});
    cv->setContentOffset({0, 600});
    EXPECT_LE(cv->cellsCreated(), 15u);
    cv->setContentOffset({0, 0});
    ASSERT_TRUE(driver().tapText("作品4"));
    EXPECT_EQ(grid->selected, std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(4, 0)});
    EXPECT_EQ(cv->indexPathsForSelectedItems(), std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(4, 0)});
}

TEST_F(UICollectionViewTest, BatchUpdatesCheckTheDataSource) {
    grid->sections[0].erase(grid->sections[0].begin());
    cv->performBatchUpdates([&] { cv->deleteItemsAtIndexPaths({{0, 0}}); });
    EXPECT_EQ(cv->lastUpdateError(), "");
    EXPECT_EQ(cv->numberOfItemsInSection(0), 19);
    grid->sections[0].push_back(100);
    cv->deleteItemsAtIndexPaths({{0, 0}});   // says one fewer, but the data has one more
    EXPECT_NE(cv->lastUpdateError().find("should have 18"), std::string::npos) << cv->lastUpdateError();
    EXPECT_EQ(cv->numberOfItemsInSection(0), 20);
}

TEST_F(UICollectionViewTest, InteractiveMoveReordersThroughTheDataSource) {
    ASSERT_TRUE(cv->beginInteractiveMovementForItemAtIndexPath({0, 0}));
    cv->updateInteractiveMovementTargetPosition({310, 70});   // over item 2
    cv->endInteractiveMovement();
    EXPECT_EQ((std::vector<int>(grid->sections[0].begin(), grid->sections[0].begin() + 3)), (std::vector<int>{1, 2, 0}));
    EXPECT_NE(driver().findText("作品0"), nullptr);
}

// A custom layout: one item per page, snapping flicks to whole pages.
class Pages : public UICollectionViewLayout {
public:
    void prepareLayout() override { ++prepared; }
    CGSize collectionViewContentSize() const override {
        auto cv = collectionView();
        return {cv->bounds().size.width * CGFloat(cv->numberOfItemsInSection(0)), cv->bounds().size.height};
    }
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override {
        std::vector<UICollectionViewLayoutAttributes> out;
        auto cv = collectionView();
        CGSize page = cv->bounds().size;
        for (NSInteger i = 0; i < cv->numberOfItemsInSection(0); ++i) {
            auto a = UICollectionViewLayoutAttributes::forCell({0, i});
            a.frame = {{page.width * CGFloat(i), 0}, page};
            if (CGRectIntersectsRect(a.frame, rect)) out.push_back(a);
        }
        return out;
    }
    bool shouldInvalidateLayoutForBoundsChange(CGRect b) const override { return b.size.width != lastWidth; }
    CGPoint targetContentOffsetForProposedContentOffset(CGPoint p, CGPoint) const override {
        CGFloat w = collectionView()->bounds().size.width;
        return {std::round(p.x / w) * w, p.y};
    }
    int prepared = 0;
    CGFloat lastWidth = 375;
};

TEST_F(UICollectionViewTest, CustomLayoutSnapsAndInvalidatesOnResize) {
    auto pages = std::make_shared<Pages>();
    cv->setCollectionViewLayout(pages);
    cv->reloadData();
    EXPECT_EQ(cv->contentSize().width, 375 * 20);
    EXPECT_EQ(cv->indexPathsForVisibleItems(), std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(0, 0)});
    int before = pages->prepared;
    driver().dragScrollView(cv, {-150, 0}, 0.1);
    EXPECT_EQ(std::fmod(cv->contentOffset().x, 375), 0);
    EXPECT_GT(cv->contentOffset().x, 0);
    cv->setFrame({{0, 0}, {320, 500}});
    cv->layoutIfNeeded();
    EXPECT_GT(pages->prepared, before);
}

TEST_F(UICollectionViewTest, DequeueOfAnUnregisteredCellIsAClearError) {
    EXPECT_THROW(cv->dequeueReusableCellWithReuseIdentifier("other", {0, 0}), std::logic_error);
}

}  // namespace
