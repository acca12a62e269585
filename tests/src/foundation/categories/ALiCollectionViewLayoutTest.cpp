// Reordering collection items by a short press and a drag.
#include "tests/support/ui/ScreenTest.h"
#include "platform/core/Clock.h"
#include "src/foundation/categories/ALiCollectionViewLayout.h"

#include <algorithm>

namespace {

class Modules : public UICollectionViewDataSource, public ALiCollectionViewLayoutDelegate {
public:
    std::vector<int> items{0, 1, 2, 3, 4, 5};
    std::vector<std::pair<long, long>> moves;
    std::optional<long> locked;   // an item that may not move
    int editingReports = 0;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) override { return NSInteger(items.size()); }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier("cell", ip);
        cell->setBackgroundColor(UIColor::colorWithHue(items[std::size_t(ip.item())] / 6.0, 0.6, 0.9, 1));
        return cell;
    }
    void moveDataItem(const NSIndexPath& from, const NSIndexPath& to) override {
        moves.emplace_back(from.item(), to.item());
        auto v = items[std::size_t(from.item())];
        items.erase(items.begin() + from.item());
        items.insert(items.begin() + to.item(), v);
    }
    std::optional<bool> ALiCollectionViewLayoutCanMoveItemAtIndexPath(ALiCollectionViewLayout&, const NSIndexPath& ip) override {
        if (!locked) return std::nullopt;
        return ip.item() != *locked;
    }
    void ALiCollectionViewLayoutDidChangeEditing(ALiCollectionViewLayout&, bool editing) override { editingReports += editing; }
};

class ReorderTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(std::make_shared<UIViewController>());
        layout = std::make_shared<ALiCollectionViewLayout>();
        layout->itemSize = {80, 80};
        layout->minimumInteritemSpacing = 10;
        layout->minimumLineSpacing = 10;
        modules = std::make_shared<Modules>();
        layout->delegate = modules;
        cv = std::make_shared<UICollectionView>(CGRect{0, 0, 375, 667}, layout);
        cv->registerClass<UICollectionViewCell>("cell");
        cv->dataSource = modules;
        window->addSubview(cv);
        cv->reloadData();
        cv->layoutIfNeeded();
    }
    CGPoint centreOf(long item) {
        auto a = cv->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        return {CGRectGetMidX(a->frame), CGRectGetMidY(a->frame)};
    }
    // A finger: down, held, moved through the points, lifted.
    void press(CGPoint at, double hold, const std::vector<CGPoint>& path = {}) {
        auto t = std::make_shared<UITouch>();
        t->phase = UITouchPhase::Began;
        t->moveTo(at, Clock::uptime());
        t->moveTo(at, Clock::uptime());
        send(t);
        advance(hold);
        for (CGPoint p : path) {
            t->phase = UITouchPhase::Moved;
            t->moveTo(p, Clock::uptime());
            send(t);
            advance(0.05);
        }
        t->phase = UITouchPhase::Ended;
        t->timestamp = Clock::uptime();
        send(t);
    }
    void send(const std::shared_ptr<UITouch>& t) {
        UIEvent e;
        e.timestamp = Clock::uptime();
        e.allTouches = {t};
        window->sendEvent(e);
    }
    std::shared_ptr<ALiCollectionViewLayout> layout;
    std::shared_ptr<Modules> modules;
    std::shared_ptr<UICollectionView> cv;
};

TEST_F(ReorderTest, DraggingOverItemsMovesTheDataFirstStepByStep) {
    ASSERT_TRUE(layout->longPress);
    press(centreOf(0), 0.3, {centreOf(0), centreOf(1), centreOf(2), centreOf(3)});
    EXPECT_EQ(modules->moves, (std::vector<std::pair<long, long>>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(modules->items, (std::vector<int>{1, 2, 3, 0, 4, 5}));
    EXPECT_TRUE(layout->isEditing);
    EXPECT_EQ(modules->editingReports, 1);
    advance(0.3);
    EXPECT_FALSE(layout->currentIndexPath);
    EXPECT_FALSE(layout->mappingImageCell);
    for (auto& cell : cv->visibleCells()) EXPECT_FALSE(cell->isHidden());

    // Edit mode stays on: a second drag reports nothing new.
    press(centreOf(4), 0.3, {centreOf(5)});
    EXPECT_EQ(modules->editingReports, 1);
}

TEST_F(ReorderTest, AShortPressLiftsNothing) {
    press(centreOf(0), 0.1, {centreOf(1)});
    EXPECT_TRUE(modules->moves.empty());
    EXPECT_FALSE(layout->isEditing);
}

TEST_F(ReorderTest, ARefusedItemNeitherStartsNorGivesWay) {
    modules->locked = 0;
    press(centreOf(0), 0.3, {centreOf(1)});
    EXPECT_TRUE(modules->moves.empty());
    EXPECT_FALSE(layout->isEditing);
    press(centreOf(2), 0.3, {centreOf(1), centreOf(0)});
    EXPECT_EQ(modules->moves, (std::vector<std::pair<long, long>>{{2, 1}}));
}

TEST_F(ReorderTest, LiftingOutsideEveryItemFliesBackToTheLastPlace) {
    press(centreOf(1), 0.3, {centreOf(2), {187, 600}});
    advance(0.1);
    ASSERT_TRUE(layout->mappingImageCell);
    advance(0.3);
    EXPECT_FALSE(layout->mappingImageCell);
    EXPECT_EQ(modules->items, (std::vector<int>{0, 2, 1, 3, 4, 5}));
}

}  // namespace
