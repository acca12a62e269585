#include "src/foundation/utils/ScaleAnimation.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UINavigationController.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>
#include <numbers>

namespace {

// Answers every push and pop with the scale animation, as the search screens do.
class ScaleDelegate : public UINavigationControllerDelegate {
public:
    std::shared_ptr<ScaleAnimation> animation;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> navigationControllerAnimationControllerForOperation(
        UINavigationController&, UINavigationControllerOperation operation, const std::shared_ptr<UIViewController>&,
        const std::shared_ptr<UIViewController>&) override {
        animation->type = operation == UINavigationControllerOperation::Push ? 0 : 1;
        return animation;
    }
};

// A context a test drives by hand, recording what the animator told it.
class RecordingContext : public QMInteractiveTransitionContext {
public:
    std::shared_ptr<UIView> container = std::make_shared<UIView>(CGRect{0, 0, 375, 667});
    std::shared_ptr<UIViewController> from = std::make_shared<UIViewController>();
    std::shared_ptr<UIViewController> to = std::make_shared<UIViewController>();
    std::vector<std::string> calls;
    std::optional<bool> completed;
    RecordingContext() { container->addSubview(from->view()); }
    std::shared_ptr<UIView> containerView() const override { return container; }
    std::shared_ptr<UIViewController> fromViewController() const override { return from; }
    std::shared_ptr<UIViewController> toViewController() const override { return to; }
    CGRect finalFrameForViewController(const std::shared_ptr<UIViewController>&) const override { return {0, 0, 375, 667}; }
    bool isAnimated() const override { return true; }
    void completeTransition(bool did) override { completed = did; }
    void updateInteractiveTransition(double p) override { calls.push_back("update " + std::to_string(p).substr(0, 4)); }
    void finishInteractiveTransition() override { calls.push_back("finish"); }
    void cancelInteractiveTransition() override { calls.push_back("cancel"); }
};

class ScreenTransitionsTest : public ScreenTest {};

}  // namespace

TEST_F(ScreenTransitionsTest, PushGrowsFromTheFocusAndPopShrinksIntoIt) {
    auto root = std::make_shared<UIViewController>();
    auto nav = UINavigationController::create(root);
    show(nav);
    auto delegate = std::make_shared<ScaleDelegate>();
    delegate->animation = ScaleAnimation::create(nav);
    delegate->animation->focusPoint = CGPoint{100, 300};
    nav->delegate = delegate;
    advance(1);

    auto detail = std::make_shared<UIViewController>();
    nav->pushViewController(detail, true);
    const CGPoint centre = detail->view()->center();
    advance(0.4);
    EXPECT_EQ(detail->view()->center().x, centre.x);
    EXPECT_EQ(detail->view()->center().y, centre.y);
    EXPECT_EQ(detail->view()->transform(), CGAffineTransformIdentity);
    EXPECT_EQ(nav->topViewController(), detail);

    nav->popViewControllerAnimated(true);
    advance(0.4);
    EXPECT_EQ(detail->view()->transform(), CGAffineTransformMakeScale(0, 0));
    EXPECT_EQ(detail->view()->center().x, 100);
    advance(0.1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(ScreenTransitionsTest, APinchReleasedEarlyAndSlowlyCancelsTheInteractivePop) {
    struct Case {
        double endScale;
        double velocity;
        bool cancelled;
    };
    const Case cases[] = {{0.7, 1, true}, {0.69, 1, false}, {0.9, 5, false}, {1.2, 0, true}};
    for (const auto& c : cases) {
        auto animation = ScaleAnimation::create(nullptr);
        auto context = std::make_shared<RecordingContext>();
        animation->handlePinchState(UIGestureRecognizerState::Began, 1.0, 0);
        EXPECT_TRUE(animation->isInteractive());
        animation->startInteractiveTransition(context);
        ASSERT_EQ(animation->transitioningView, context->from->view());
        animation->handlePinchState(UIGestureRecognizerState::Changed, c.endScale, c.velocity);
        const double shown = std::fabs(static_cast<float>(std::max(0.0, 1 - c.endScale)) - 1.0f);
        EXPECT_NEAR(context->from->view()->transform().a, shown, 1e-6);
        animation->handlePinchState(UIGestureRecognizerState::Ended, c.endScale, c.velocity);
        advance(0.19);
        EXPECT_FALSE(context->completed);
        advance(0.01);
        ASSERT_TRUE(context->completed) << c.endScale;
        EXPECT_EQ(*context->completed, !c.cancelled) << c.endScale << " " << c.velocity;
        EXPECT_EQ(context->calls.back(), c.cancelled ? "cancel" : "finish");
        EXPECT_EQ(context->from->view()->transform(),
                  c.cancelled ? CGAffineTransformIdentity : CGAffineTransformMakeScale(0, 0));
        EXPECT_FALSE(animation->isInteractive());
    }
}

TEST_F(ScreenTransitionsTest, TheRecognizerMovesWithTheViewForInteraction) {
    auto animation = ScaleAnimation::create(nullptr);
    auto first = std::make_shared<UIView>();
    auto second = std::make_shared<UIView>();
    animation->setViewForInteraction(first);
    EXPECT_EQ(first->gestureRecognizers().size(), 1u);
    animation->setViewForInteraction(second);
    EXPECT_TRUE(first->gestureRecognizers().empty());
    EXPECT_EQ(second->gestureRecognizers().size(), 1u);
    EXPECT_DOUBLE_EQ(animation->transitionDuration(nullptr), 0.4);
    BaseAnimation base;
    EXPECT_DOUBLE_EQ(base.transitionDuration(nullptr), 1.0);
}

TEST_F(ScreenTransitionsTest, FlipTurnsTheScreensAboutTheVerticalAxis) {
    for (bool dismissal : {false, true}) {
        auto context = std::make_shared<RecordingContext>();
        auto flip = std::make_shared<SCFlipAnimation>();
        flip->dismissal = dismissal;
        flip->animateTransition(*context);
        const double d = dismissal ? -1 : 1;
        EXPECT_DOUBLE_EQ(context->container->layer().sublayerTransform.m34, -1.0 / 667);
        EXPECT_EQ(context->to->view()->superview(), context->container);
        advance(1.0);
        ASSERT_TRUE(context->completed);
        EXPECT_TRUE(*context->completed);
        EXPECT_EQ(context->from->view()->layer().transform, CATransform3DMakeRotation(d * std::numbers::pi / 2, 0, 1, 0));
        EXPECT_EQ(context->to->view()->layer().transform, CATransform3DIdentity);
    }
}
