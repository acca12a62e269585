#include "src/foundation/categories/FWGIFImageView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "tests/support/ui/ScreenTest.h"
#include "tests/src/foundation/support/GifWriter.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace {

// Colour index of the frame the view shows now (-1: nothing shown yet).
int shownColour(FWGIFImageView& view) {
    auto contents = view.layer().contents;
    if (!contents || !contents->CGImage()) return -1;
    auto p = contents->CGImage()->pixelAt(0, 0);
    if (p.r == 255) return 1;
    if (p.g == 255) return 2;
    if (p.b == 255) return 3;
    return 0;
}

class GIFImageViewTest : public ScreenTest {
protected:
    // A GIF view playing `frames` inside a superview.
    std::shared_ptr<FWGIFImageView> playing(const std::vector<GifWriter::Frame>& frames) {
        EXPECT_TRUE(GifWriter::write(file("anim.gif"), 4, 4, frames));
        host = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
        auto view = FWGIFImageView::initWithGIFPath(file("anim.gif"));
        host->addSubview(view);
        return view;
    }
    std::shared_ptr<UIView> host;
};

TEST_F(GIFImageViewTest, FrameDurationsFollowTheDelaysWithoutMinimum) {
    // No control block, 0.01 s, and a written delay of 0 (whose clamped value 0.1 s holds).
    auto view = playing({{1, -1}, {2, 1}, {3, 0}});
    ASSERT_EQ(view->frameCount(), 3);
    EXPECT_FLOAT_EQ(view->frameDurationAtIndex(0), 1.0f / 24.0f);
    EXPECT_FLOAT_EQ(view->frameDurationAtIndex(1), 0.01f);
    EXPECT_FLOAT_EQ(view->frameDurationAtIndex(2), 0.1f);
    EXPECT_TRUE(view->imageForFrameIndex(2));
    EXPECT_FALSE(view->imageForFrameIndex(3));
}

TEST_F(GIFImageViewTest, ThreeFramesPlayOneTwoZeroAndNothingBeforeTheFirstDelay) {
    auto view = playing({{1, 10}, {2, 10}, {3, 10}});
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    advance(0.05);
    EXPECT_EQ(shownColour(*view), -1);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        advance(0.1);
        seen.push_back(shownColour(*view));
    }
    // Colour 1 is frame 0, 2 frame 1, 3 frame 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3, 1}));
}

TEST_F(GIFImageViewTest, LimitedPlaysEndWithTheBlockThenTheNotification) {
    auto view = playing({{1, 10}, {2, 10}, {3, 10}});
    view->startAnimating();
    view->stopAnimating();
    view->animationRepeatCount = 2;
    std::vector<std::string> events;
    auto token = NSNotificationCenter::defaultCenter().addObserver(
        kReapeatCountAnimationFinishedNotification, [&](const NSNotification&) { events.push_back("notification"); });
    view->startAnimatingWithCompleteBlock([&](bool finished) { events.push_back(finished ? "block:YES" : "block:NO"); });
    advance(0.55);
    EXPECT_TRUE(events.empty());
    advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"block:YES", "notification"}));
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->currentFrameIndex(), 3u);
    EXPECT_EQ(shownColour(*view), 3);   // the last frame stays

    // A new start begins again at frame 0.
    view->startAnimating();
    EXPECT_EQ(view->currentFrameIndex(), 0u);
    EXPECT_TRUE(view->isAnimating());
}

TEST_F(GIFImageViewTest, ALimitHoldsOnTheVeryFirstStartToo) {
    auto view = playing({{1, 10}, {2, 10}});
    view->animationRepeatCount = 1;
    int ends = 0;
    view->startAnimatingWithCompleteBlock([&](bool) { ++ends; });
    EXPECT_EQ(view->repeatCount(), 1u);
    advance(1.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(GIFImageViewTest, EndlessAnimationNeverReportsAnEnd) {
    auto view = playing({{1, 10}, {2, 10}});
    int ends = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kReapeatCountAnimationFinishedNotification,
                                                                   [&](const NSNotification&) { ++ends; });
    view->startAnimatingWithCompleteBlock([&](bool) { ++ends; });
    EXPECT_EQ(view->repeatCount(), std::numeric_limits<std::uint64_t>::max());
    advance(10);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(view->isAnimating());
}

TEST_F(GIFImageViewTest, StopKeepsTheFrameAndStartContinuesFromIt) {
    auto view = playing({{1, 10}, {2, 10}, {3, 10}});
    view->startAnimating();
    advance(0.15);
    ASSERT_EQ(view->currentFrameIndex(), 1u);
    view->stopAnimating();
    advance(1.0);
    EXPECT_EQ(view->currentFrameIndex(), 1u);
    EXPECT_EQ(shownColour(*view), 2);
    view->animationRepeatCount = 3;
    view->startAnimating();
    EXPECT_EQ(view->repeatCount(), 3u);
    advance(0.1);
    EXPECT_EQ(view->currentFrameIndex(), 2u);
}

TEST_F(GIFImageViewTest, OneFrameFileFinishesAfterNDelays) {
    auto view = playing({{2, 10}});
    view->startAnimating();
    view->stopAnimating();
    view->animationRepeatCount = 3;
    bool finished = false;
    view->startAnimatingWithCompleteBlock([&](bool) { finished = true; });
    advance(0.25);
    EXPECT_FALSE(finished);
    EXPECT_EQ(shownColour(*view), 2);   // the same frame redrawn after each delay
    advance(0.1);
    EXPECT_TRUE(finished);
}

TEST_F(GIFImageViewTest, AStillPictureIsDecodedOnceAndNotAgainAtEveryRefresh) {
    auto view = playing({{2, 10}});
    view->startAnimating();
    advance(0.15);
    const auto shown = view->layer().contents;
    ASSERT_TRUE(shown);
    advance(1.0);   // ten more delays of the one frame
    EXPECT_EQ(view->layer().contents, shown);
    EXPECT_EQ(shownColour(*view), 2);
}

TEST_F(GIFImageViewTest, AStallCatchesUpOneSecondAtMost) {
    auto view = playing({{1, 50}, {2, 50}, {3, 50}, {1, 50}, {2, 50}, {3, 50}, {1, 50}, {2, 50}});
    auto link = CADisplayLink::create([](CADisplayLink&) {});
    link->tick(10.0);
    view->updateGIFContents(*link);
    link->tick(13.0);   // three seconds without a refresh
    view->updateGIFContents(*link);
    EXPECT_EQ(view->currentFrameIndex(), 2u);
}

TEST_F(GIFImageViewTest, UnreadableFileNeverAnimates) {
    std::ofstream(file("bad.gif")) << "not a picture";
    host = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto view = FWGIFImageView::initWithGIFPath(file("bad.gif"));
    host->addSubview(view);
    EXPECT_EQ(view->frameCount(), 0);
    view->startAnimating();
    EXPECT_FALSE(view->isAnimating());
    advance(1);
    EXPECT_EQ(shownColour(*view), -1);
}

TEST_F(GIFImageViewTest, LeavingTheHierarchyDropsTheTimerAndStartHasToBeRepeated) {
    auto view = playing({{1, 10}, {2, 10}});
    view->startAnimating();
    ASSERT_TRUE(view->displayLink());
    view->removeFromSuperview();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(view->displayLink());
    view->startAnimating();   // no superview: only the plays to go are set
    EXPECT_FALSE(view->isAnimating());
    host->addSubview(view);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
}

}  // namespace
