// The carousel's automatic page turns on the clock.
#include "tests/support/ui/ScreenTest.h"
#include "src/foundation/controls/QMPagingSwipeView.h"

namespace {

class Banners : public SwipeViewDataSource, public SwipeViewDelegate {
public:
    bool handles = true;
    int settled = 0;
    NSInteger numberOfItemsInSwipeView(SwipeView&) override { return 4; }
    std::shared_ptr<UIView> swipeViewViewForItemAtIndex(SwipeView&, NSInteger index, std::shared_ptr<UIView> reusing) override {
        auto v = reusing ? reusing : std::make_shared<UIView>();
        v->setBackgroundColor(UIColor::colorWithHue(index / 4.0, 0.6, 0.9, 1));
        return v;
    }
    bool swipeViewDidEndDecelerating(SwipeView&) override {
        if (handles) ++settled;
        return handles;
    }
};

class PagingSwipeViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(std::make_shared<UIViewController>());
        banners = std::make_shared<Banners>();
        view = std::make_shared<QMPagingSwipeView>(CGRect{0, 64, 375, 150});
        view->dataSource = banners;
        view->delegate = banners;
        view->reloadData();
    }
    std::shared_ptr<Banners> banners;
    std::shared_ptr<QMPagingSwipeView> view;
};

TEST_F(PagingSwipeViewTest, TurnsEveryIntervalWrappingAndIgnoresTouchesBriefly) {
    EXPECT_TRUE(view->pagingEnabled);
    EXPECT_TRUE(view->wrapEnabled);
    view->setPagingAutoscrollDuration(3);
    EXPECT_FALSE(view->pagingAutoscrollTimer);   // not on screen yet
    window->addSubview(view);
    ASSERT_TRUE(view->pagingAutoscrollTimer);
    std::vector<NSInteger> pages;
    advance(0.5);
    for (int i = 0; i < 5; ++i) {
        advance(2.5);   // a turn every 3 s
        pages.push_back(view->currentItemIndex());
        EXPECT_FALSE(view->userInteractionEnabled);
        advance(0.5);
        EXPECT_TRUE(view->userInteractionEnabled);
    }
    EXPECT_EQ(pages, (std::vector<NSInteger>{1, 2, 3, 0, 1}));
    EXPECT_EQ(banners->settled, 5);
}

TEST_F(PagingSwipeViewTest, LeavingTheWindowOrATinyIntervalStopsAndANewIntervalWaitsForARestart) {
    window->addSubview(view);
    view->setPagingAutoscrollDuration(3);
    ASSERT_TRUE(view->pagingAutoscrollTimer);
    view->setPagingAutoscrollDuration(5);   // the running 3-s rhythm stays
    advance(3);
    EXPECT_EQ(view->currentItemIndex(), 1);
    view->setPagingAutoscrollDuration(0.05);
    EXPECT_FALSE(view->pagingAutoscrollTimer);
    advance(10);
    EXPECT_EQ(view->currentItemIndex(), 1);

    view->setPagingAutoscrollDuration(2);
    view->removeFromSuperview();
    EXPECT_FALSE(view->displaying);
    EXPECT_FALSE(view->pagingAutoscrollTimer);
}

TEST_F(PagingSwipeViewTest, ADragPausesTheTurnsUntilTheFingerLifts) {
    window->addSubview(view);
    view->setPagingAutoscrollDuration(3);
    advance(1);
    view->scrollViewWillBeginDragging(*view->scrollView());
    EXPECT_FALSE(view->pagingAutoscrollTimer);
    advance(5);
    EXPECT_EQ(view->currentItemIndex(), 0);
    view->scrollViewDidEndDragging(*view->scrollView(), false);
    advance(2.9);
    EXPECT_EQ(view->currentItemIndex(), 0);
    advance(0.2);
    EXPECT_EQ(view->currentItemIndex(), 1);
}

TEST_F(PagingSwipeViewTest, ADelegateThatDoesNotHandleSettlingIsNotTold) {
    banners->handles = false;
    auto twin = std::make_shared<QMSwipeView>(CGRect{0, 0, 375, 150});
    twin->dataSource = banners;
    twin->delegate = banners;
    twin->reloadData();
    window->addSubview(twin);
    twin->setPagingAutoscroll(1);
    twin->setPagingAutoscroll(1);   // unchanged: nothing happens
    advance(1.6);
    EXPECT_EQ(twin->currentItemIndex(), 1);
    EXPECT_EQ(banners->settled, 0);
    twin->removeFromSuperview();
}

}  // namespace
