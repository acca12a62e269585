#include "platform/ui/kit/PagingSwipeView.h"

#include "platform/ui/UILabel.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class Items : public PagingSwipeViewDataSource, public PagingSwipeViewDelegate {
public:
    NSInteger numberOfItemsInSwipeView(PagingSwipeView&) override { return count; }
    std::shared_ptr<UIView> swipeViewViewForItemAtIndex(PagingSwipeView&, NSInteger index,
                                                        const std::shared_ptr<UIView>& reusing) override {
        auto label = std::dynamic_pointer_cast<UILabel>(reusing);
        if (!label) {
            label = std::make_shared<UILabel>();
            ++made;
        }
        label->setText("item " + std::to_string(index));
        return label;
    }
    void swipeViewCurrentItemIndexDidChange(PagingSwipeView& v) override { changes.push_back(v.currentItemIndex()); }
    void swipeViewDidEndScrollingAnimation(PagingSwipeView&) override { ++animationsEnded; }
    void swipeViewDidEndDecelerating(PagingSwipeView&) override { ++decelerations; }
    void swipeViewDidSelectItemAtIndex(PagingSwipeView&, NSInteger index) override { selected.push_back(index); }
    NSInteger count = 4;
    int made = 0, animationsEnded = 0, decelerations = 0;
    std::vector<NSInteger> changes, selected;
};

class SwipeViewTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        swipe = std::make_shared<PagingSwipeView>(CGRect{{0, 100}, {375, 150}});
        items = std::make_shared<Items>();
        swipe->dataSource = items;
        swipe->delegate = items;
        rootView()->addSubview(swipe);
        swipe->layoutIfNeeded();
    }
    std::string shown() {
        auto label = std::dynamic_pointer_cast<UILabel>(swipe->itemViewAtIndex(swipe->currentItemIndex()));
        return label ? label->text() : "";
    }
    std::shared_ptr<PagingSwipeView> swipe;
    std::shared_ptr<Items> items;
};

}  // namespace

TEST_F(SwipeViewTest, ScrollingByItemsWrapsAroundAndReportsTheEndOnTheClock) {
    swipe->setWrapEnabled(true);
    std::vector<NSInteger> seen;
    for (int i = 0; i < 5; ++i) {
        swipe->scrollByNumberOfItems(1, 0.5);
        seen.push_back(swipe->currentItemIndex());
        EXPECT_EQ(shown(), "item " + std::to_string(swipe->currentItemIndex()));
        EXPECT_TRUE(swipe->isScrolling());
        advance(0.5);
        EXPECT_FALSE(swipe->isScrolling());
    }
    EXPECT_EQ(seen, (std::vector<NSInteger>{1, 2, 3, 0, 1}));
    EXPECT_EQ(items->changes, seen);
    EXPECT_EQ(items->animationsEnded, 5);
    EXPECT_LE(items->made, 4);   // views of the slots are reused
}

TEST_F(SwipeViewTest, DraggingTurnsPagesAndWrapsBackwards) {
    swipe->setWrapEnabled(true);
    driver().dragScrollView(swipe->scrollView(), {-250, 0});
    EXPECT_EQ(swipe->currentItemIndex(), 1);
    EXPECT_EQ(shown(), "item 1");
    driver().dragScrollView(swipe->scrollView(), {250, 0});
    driver().dragScrollView(swipe->scrollView(), {250, 0});
    EXPECT_EQ(swipe->currentItemIndex(), 3);
    EXPECT_EQ(shown(), "item 3");
    EXPECT_GE(items->decelerations, 1);
}

TEST_F(SwipeViewTest, WithoutWrapTheEndsHold) {
    swipe->scrollToItemAtIndex(10, 0);
    EXPECT_EQ(swipe->currentItemIndex(), 3);
    swipe->scrollByNumberOfItems(-10, 0);
    EXPECT_EQ(swipe->currentItemIndex(), 0);
    driver().dragScrollView(swipe->scrollView(), {250, 0});
    EXPECT_EQ(swipe->currentItemIndex(), 0);
    driver().dragScrollView(swipe->scrollView(), {-250, 0});
    EXPECT_EQ(swipe->currentItemIndex(), 1);
    EXPECT_EQ(shown(), "item 1");
}

TEST_F(SwipeViewTest, TapSelectsTheCurrentItemAndReloadKeepsTheIndexInRange) {
    swipe->setCurrentItemIndex(2);
    EXPECT_TRUE(driver().tap(swipe));
    EXPECT_EQ(items->selected, std::vector<NSInteger>{2});
    items->count = 2;
    swipe->reloadData();
    EXPECT_EQ(swipe->currentItemIndex(), 1);
    items->count = 0;
    swipe->reloadData();
    EXPECT_EQ(swipe->numberOfItems(), 0);
    swipe->scrollByNumberOfItems(1, 0.5);   // nothing to scroll
    EXPECT_FALSE(swipe->isScrolling());
    EXPECT_TRUE(driver().tap(swipe));
    EXPECT_EQ(items->selected.size(), 1u);
}
