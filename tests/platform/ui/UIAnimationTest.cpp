#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/CALayer.h"

#include <cmath>

namespace {

class UIAnimationTest : public PlatformScreenTest {};

TEST_F(UIAnimationTest, BlockAnimationsTakeTheEndStateAtOnceAndCompleteOnTheClock) {
    auto v = std::make_shared<UIView>(CGRect{{0, 0}, {10, 10}});
    std::vector<bool> done;
    UIView::animateWithDuration(0.3, 0.2, UIViewAnimationOptionCurveEaseOut, [&] {
        v->setAlpha(0.5);
        v->setFrame({{100, 0}, {10, 10}});
    }, [&](bool finished) { done.push_back(finished); });
    EXPECT_EQ(v->alpha(), 0.5);
    EXPECT_EQ(v->frame().origin.x, 100);
    EXPECT_EQ(v->runningAnimationCount(), 1u);
    advance(0.49);
    EXPECT_TRUE(done.empty());
    advance(0.01);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(v->runningAnimationCount(), 0u);
}

TEST_F(UIAnimationTest, RemovingAnimationsCompletesThemUnfinishedAndRepeatsNeverEndOnTheirOwn) {
    auto v = std::make_shared<UIView>();
    std::vector<bool> done;
    UIView::animateWithDuration(1, 0, UIViewAnimationOptionRepeat | UIViewAnimationOptionAutoreverse,
                                [&] { v->setTransform(CGAffineTransformMakeRotation(M_PI)); },
                                [&](bool finished) { done.push_back(finished); });
    advance(100);
    EXPECT_TRUE(done.empty());
    v->layer().removeAllAnimations();
    EXPECT_TRUE(done.empty());   // reported on the next turn of the run loop
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(done, std::vector<bool>{false});
    // An animation that touched other views is left alone.
    auto other = std::make_shared<UIView>();
    bool otherDone = false;
    UIView::animateWithDuration(0.2, [&] { other->setAlpha(0); }, [&](bool f) { otherDone = f; });
    v->layer().removeAllAnimations();
    advance(0.2);
    EXPECT_TRUE(otherDone);
}

TEST_F(UIAnimationTest, WithoutAnimationChangesAreNotTrackedAndCompletionStillComes) {
    auto v = std::make_shared<UIView>();
    bool done = false;
    UIView::performWithoutAnimation([&] { v->setAlpha(0.2); });
    EXPECT_EQ(v->runningAnimationCount(), 0u);
    UIView::setAnimationsEnabled(false);
    UIView::animateWithDuration(5, [&] { v->setAlpha(0.3); }, [&](bool f) { done = f; });
    UIView::setAnimationsEnabled(true);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(done);
    EXPECT_EQ(v->alpha(), 0.3);
}

TEST_F(UIAnimationTest, TransitionFromViewSwapsViewsInTheSuperview) {
    auto parent = std::make_shared<UIView>();
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>();
    parent->addSubview(a);
    bool done = false;
    UIView::transitionFromView(a, b, 0.5, UIViewAnimationOptionTransitionFlipFromLeft, [&](bool f) { done = f; });
    EXPECT_EQ(parent->subviews(), std::vector<std::shared_ptr<UIView>>{b});
    advance(0.5);
    EXPECT_TRUE(done);
    UIView::transitionFromView(b, a, 0.1, UIViewAnimationOptionShowHideTransitionViews, nullptr);
    EXPECT_TRUE(b->isHidden());
}

struct Recorder : CAAnimationDelegate {
    std::vector<std::string> log;
    void animationDidStart(CAAnimation&) override { log.push_back("start"); }
    void animationDidStop(CAAnimation&, bool finished) override { log.push_back(finished ? "stop" : "cut"); }
};

TEST_F(UIAnimationTest, LayerAnimationsRunOnTheClockWithDelegatesAndSpeed) {
    auto v = std::make_shared<UIView>(CGRect{{0, 0}, {10, 10}});
    auto rec = std::make_shared<Recorder>();
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * M_PI;
    spin->duration = 2;
    spin->delegate = rec;
    v->layer().addAnimation(spin, "spin");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(rec->log, std::vector<std::string>{"start"});
    advance(1);
    EXPECT_NEAR(std::get<double>(v->layer().presentationValue("transform.rotation.z")), M_PI, 1e-9);
    // Paused at half way: time stands still for the layer.
    v->layer().setSpeed(0);
    advance(10);
    EXPECT_EQ(rec->log.size(), 1u);
    v->layer().setSpeed(1);
    advance(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(v->layer().animationForKey("spin"), nullptr);   // removed on completion

    // A kept animation stays after finishing; removal reports it cut short when still running.
    auto fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->fromValue = 1.0;
    fade->toValue = 0.0;
    fade->duration = 1;
    fade->removedOnCompletion = false;
    fade->fillMode = kCAFillModeForwards;
    v->layer().addAnimation(fade, "fade");
    advance(2);
    EXPECT_NE(v->layer().animationForKey("fade"), nullptr);
    EXPECT_EQ(std::get<double>(v->layer().presentationValue("opacity")), 0.0);
    auto forever = CABasicAnimation::animationWithKeyPath("opacity");
    forever->repeatCount = HUGE_VALF;
    forever->delegate = rec;
    rec->log.clear();
    v->layer().addAnimation(forever, "pulse");
    advance(1000);
    v->layer().removeAnimationForKey("pulse");
    EXPECT_EQ(rec->log, (std::vector<std::string>{"start", "cut"}));
}

TEST_F(UIAnimationTest, KeyframesAlongAPathMoveAtEvenSpeed) {
    auto a = CAKeyframeAnimation::animationWithKeyPath("position");
    a->pathPoints = {{0, 0}, {100, 0}, {100, 100}};
    a->duration = 2;
    auto at = [&](double t) { return std::get<CGPoint>(a->valueAtTime(t)); };
    EXPECT_EQ(at(0.5), CGPointMake(50, 0));
    EXPECT_EQ(at(1.0), CGPointMake(100, 0));
    EXPECT_EQ(at(1.5), CGPointMake(100, 50));
    auto v = CAKeyframeAnimation::animationWithKeyPath("opacity");
    v->values = {0.0, 1.0, 0.5};
    v->keyTimes = {0, 0.2, 1};
    v->duration = 1;
    EXPECT_NEAR(std::get<double>(v->valueAtTime(0.1)), 0.5, 1e-9);
    EXPECT_NEAR(std::get<double>(v->valueAtTime(0.6)), 0.75, 1e-9);
}

}  // namespace
