#include "tests/support/ui/ScreenHarness.h"

#include "platform/core/NSTimer.h"
#include "platform/ui/UIScrollView.h"

namespace {

struct ScrollLog : UIScrollViewDelegate {
    std::vector<std::string> events;
    std::vector<RunLoopMode> modesWhileScrolling;
    CGPoint velocity{};
    std::shared_ptr<UIView> zoomView;
    void scrollViewDidScroll(UIScrollView& sv) override {
        modesWhileScrolling.push_back(RunLoop::main().currentMode());
        if (events.empty() || events.back() != "scroll") events.push_back("scroll");
        (void)sv;
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewWillEndDragging(UIScrollView&, CGPoint v, CGPoint*) override {
        velocity = v;
        events.push_back("willEndDragging");
    }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(UIScrollView&) override { events.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { events.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { events.push_back("didEndScrollingAnimation"); }
    std::shared_ptr<UIView> viewForZoomingInScrollView(UIScrollView&) override { return zoomView; }
    void scrollViewDidZoom(UIScrollView&) override { events.push_back("zoom"); }
};

class UIScrollViewTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        vc = std::make_shared<UIViewController>();
        show(vc);
        sv = std::make_shared<UIScrollView>(CGRect{{0, 0}, {375, 600}});
        sv->setContentSize({375, 3000});
        log = std::make_shared<ScrollLog>();
        sv->delegate = log;
        vc->view()->addSubview(sv);
    }
    std::shared_ptr<UIViewController> vc;
    std::shared_ptr<UIScrollView> sv;
    std::shared_ptr<ScrollLog> log;
};

TEST_F(UIScrollViewTest, AFlickDragsThenDeceleratesWithTheCallbacksInOrder) {
    int fired = 0;
    auto timer = NSTimer::scheduledTimer(0.05, false, [&](NSTimer&) { ++fired; });   // default mode
    driver().dragFrom({200, 500}, {200, 200}, 0.5, 12);
    // The drag ran in tracking mode: the default-mode timer waited.
    EXPECT_EQ(log->modesWhileScrolling.front(), RunLoopMode::Tracking);
    EXPECT_TRUE(sv->isDecelerating());
    EXPECT_EQ(fired, 1);   // it fired once the finger lifted
    EXPECT_NEAR(log->velocity.y, 0.6, 0.05);   // points per millisecond
    EXPECT_GT(sv->contentOffset().y, 300);     // moved on past the finger
    for (int i = 0; i < 40 && sv->isDecelerating(); ++i) advance(0.1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"willBeginDragging", "scroll", "willEndDragging", "didEndDragging(decelerate)",
                                                     "willBeginDecelerating", "scroll", "didEndDecelerating"}));
    EXPECT_FALSE(sv->isDragging());
}

TEST_F(UIScrollViewTest, ADragThatRestsBeforeLiftingDoesNotDecelerate) {
    driver().dragScrollView(sv, {0, -200}, 0.5, true);
    EXPECT_NEAR(sv->contentOffset().y, 200, 1);
    EXPECT_EQ(log->events.back(), "didEndDragging");
    EXPECT_FALSE(sv->isDecelerating());
}

TEST_F(UIScrollViewTest, OffsetsStayWithinTheContentAndInsets) {
    sv->bounces = false;
    sv->setContentInset({64, 0, 49, 0});
    sv->setContentOffset({0, -64});
    driver().dragScrollView(sv, {0, 300}, 0.5, true);   // pulling down at the top
    EXPECT_EQ(sv->contentOffset().y, -64);
    EXPECT_EQ(sv->maximumContentOffset().y, 3000 + 49 - 600);
    sv->scrollRectToVisible({{0, 1000}, {10, 100}}, false);
    EXPECT_EQ(sv->contentOffset().y, 1100 - 600);
    sv->scrollRectToVisible({{0, 10}, {10, 10}}, false);
    EXPECT_EQ(sv->contentOffset().y, 10);
}

TEST_F(UIScrollViewTest, PagingSettlesOnWholePages) {
    sv->pagingEnabled = true;
    sv->setContentSize({375 * 4, 600});
    driver().dragScrollView(sv, {-100, 0}, 0.5, true);   // less than half a page, slowly
    advance(1);
    EXPECT_EQ(sv->contentOffset().x, 0);
    driver().dragScrollView(sv, {-250, 0}, 0.5, true);
    advance(1);
    EXPECT_EQ(sv->contentOffset().x, 375);
    driver().dragScrollView(sv, {-60, 0}, 0.05);   // a quick flick
    advance(1);
    EXPECT_EQ(sv->contentOffset().x, 750);
}

TEST_F(UIScrollViewTest, AnimatedOffsetReportsItsEndOnTheClock) {
    sv->setContentOffset({0, 500}, true);
    EXPECT_EQ(sv->contentOffset().y, 500);
    EXPECT_EQ(log->events, std::vector<std::string>{"scroll"});
    advance(UIScrollView::kScrollAnimationDuration);
    EXPECT_EQ(log->events.back(), "didEndScrollingAnimation");
}

TEST_F(UIScrollViewTest, ZoomScalesTheDelegatesViewWithinLimits) {
    log->zoomView = std::make_shared<UIView>(CGRect{{0, 0}, {375, 600}});
    sv->addSubview(log->zoomView);
    sv->minimumZoomScale = 1;
    sv->maximumZoomScale = 3;
    sv->setZoomScale(5);
    EXPECT_EQ(sv->zoomScale(), 3);
    EXPECT_EQ(sv->contentSize(), CGSizeMake(375 * 3, 600 * 3));
    EXPECT_EQ(log->zoomView->frame(), CGRectMake(0, 0, 375 * 3, 600 * 3));
    sv->setZoomScale(1);
    driver().pinch(sv, 2.0);
    EXPECT_NEAR(sv->zoomScale(), 2.0, 1e-9);
}

TEST_F(UIScrollViewTest, AHorizontalDragOverAVerticalListMovesTheEnclosingPager) {
    sv->pagingEnabled = true;
    sv->setContentSize({375 * 3, 600});
    auto list = std::make_shared<UIScrollView>(CGRect{{0, 0}, {375, 600}});
    list->setContentSize({375, 2000});
    sv->addSubview(list);
    driver().dragScrollView(list, {0, -200}, 0.5, true);   // vertical: the list scrolls
    EXPECT_NEAR(list->contentOffset().y, 200, 1);
    EXPECT_EQ(sv->contentOffset().x, 0);
    driver().dragScrollView(list, {-250, 0}, 0.5, true);   // horizontal: the pager pages
    advance(1);
    EXPECT_EQ(sv->contentOffset().x, 375);
    EXPECT_NEAR(list->contentOffset().y, 200, 1);
}

TEST_F(UIScrollViewTest, StatusBarTapScrollsTheOnlyCandidateToTheTop) {
    sv->setContentOffset({0, 900});
    EXPECT_TRUE(driver().tapStatusBar());
    EXPECT_EQ(sv->contentOffset().y, 0);
    // With two candidates on screen, neither moves.
    auto other = std::make_shared<UIScrollView>(CGRect{{0, 600}, {375, 67}});
    vc->view()->addSubview(other);
    sv->setContentOffset({0, 900});
    EXPECT_FALSE(driver().tapStatusBar());
    EXPECT_EQ(sv->contentOffset().y, 900);
}

}  // namespace
