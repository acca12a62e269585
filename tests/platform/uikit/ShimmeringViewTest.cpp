// The shimmering view's light band: it sweeps at its speed while shimmering in a window, pauses
// between sweeps, and stops when turned off or taken out of the window.
#include "platform/ui/kit/ShimmeringView.h"

#include "platform/ui/UIImageView.h"
#include "tests/platform/uikit/KitTestFixture.h"

TEST_F(KitTest, ShimmeringSweepsPausesAndStops) {
    auto shimmer = std::make_shared<ShimmeringView>(CGRect{0, 100, 320, 50});
    auto content = std::make_shared<UIImageView>();
    shimmer->setContentView(content);
    shimmer->shimmeringSpeed = 320;   // one view width a second
    shimmer->shimmeringPauseDuration = 0.5;
    shimmer->setShimmering(true);
    EXPECT_TRUE(shimmer->highlightView()->isHidden());   // not in a window yet
    rootView()->addSubview(shimmer);
    shimmer->layoutIfNeeded();
    EXPECT_EQ(content->frame(), (CGRect{0, 0, 320, 50}));
    const CGFloat band = 320 * shimmer->shimmeringHighlightLength;
    EXPECT_DOUBLE_EQ(shimmer->highlightView()->frame().origin.x, -band);
    driver().advance(0.5);
    EXPECT_FALSE(shimmer->highlightView()->isHidden());
    EXPECT_NEAR(shimmer->highlightView()->frame().origin.x, -band + 160, 6);
    EXPECT_DOUBLE_EQ(shimmer->highlightView()->alpha(), 0.5);
    screenshot("shimmering_view");
    // Past the right edge: hidden for the pause, then from the left again.
    driver().advance(0.9);
    EXPECT_TRUE(shimmer->highlightView()->isHidden());
    driver().advance(0.7);
    EXPECT_FALSE(shimmer->highlightView()->isHidden());
    EXPECT_LT(shimmer->highlightView()->frame().origin.x, 100);

    shimmer->setShimmering(false);
    const CGFloat stopped = shimmer->highlightView()->frame().origin.x;
    driver().advance(0.5);
    EXPECT_TRUE(shimmer->highlightView()->isHidden());
    EXPECT_DOUBLE_EQ(shimmer->highlightView()->frame().origin.x, stopped);
    shimmer->setShimmering(true);
    shimmer->removeFromSuperview();
    std::weak_ptr<ShimmeringView> gone = shimmer;
    shimmer.reset();
    driver().advance(0.1);
    EXPECT_TRUE(gone.expired());   // the timer does not hold the view
}
