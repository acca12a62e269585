#pragma once
// Custom animations between the screens of a navigation stack.
//
// BaseAnimation carries the direction (type 0 push, 1 pop) and does nothing itself.
// ScaleAnimation grows the new screen out of a focus point on push and shrinks the old one
// into it on pop (0.4 s); it can also drive a pop from a pinch. SCFlipAnimation flips between
// two screens about the vertical axis (1.0 s).
#include "platform/graphics/Geometry.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>

class UIPinchGestureRecognizer;
class UIView;

// What a transition context offers while a gesture drives it.
class QMInteractiveTransitionContext : public UIViewControllerContextTransitioning {
public:
    virtual void updateInteractiveTransition(double percent) = 0;
    virtual void finishInteractiveTransition() = 0;
    virtual void cancelInteractiveTransition() = 0;
};

class BaseAnimation : public Object, public UIViewControllerAnimatedTransitioning {
public:
    int type = 0;   // 0 push, 1 pop
    double transitionDuration(UIViewControllerContextTransitioning*) override { return 1.0; }
    void animateTransition(UIViewControllerContextTransitioning&) override {}
    virtual void handlePinch(const std::shared_ptr<UIPinchGestureRecognizer>&) {}
    int getType() const { return type; }
    void setType(int value) { type = value; }
};

class ScaleAnimation : public BaseAnimation {
public:
    static std::shared_ptr<ScaleAnimation> create(const std::shared_ptr<UINavigationController>& navigationController);

    double transitionDuration(UIViewControllerContextTransitioning*) override { return 0.4; }
    void animateTransition(UIViewControllerContextTransitioning& context) override;
    void animationEnded(bool transitionCompleted);

    void setViewForInteraction(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIView> viewForInteraction() const { return viewForInteraction_; }
    void startInteractiveTransition(const std::shared_ptr<QMInteractiveTransitionContext>& context);
    void updateWithPercent(double percent);
    void end(bool cancelled);
    void handlePinch(const std::shared_ptr<UIPinchGestureRecognizer>& recognizer) override;
    // The pinch step by its parts: state, current scale and velocity.
    void handlePinchState(UIGestureRecognizerState state, double scale, double velocity);

    bool isInteractive() const { return interactive; }
    void setInteractive(bool value) { interactive = value; }
    std::shared_ptr<UINavigationController> navigationController() const { return navigationController_.lock(); }
    void setNavigationController(const std::shared_ptr<UINavigationController>& nav) { navigationController_ = nav; }

    // Where the new screen grows from and the old one shrinks to, in the container's
    // coordinates: the pushing screen sets it (the touched row's centre, say); the screen's
    // centre serves when none is set.
    std::optional<CGPoint> focusPoint;

    double startScale = 1;
    double completionSpeed = 0.2;
    std::shared_ptr<QMInteractiveTransitionContext> context;
    std::shared_ptr<UIView> transitioningView;
    std::shared_ptr<UIPinchGestureRecognizer> pinchRecognizer;
    bool interactive = false;

private:
    CGPoint focusIn(const UIView& container) const;
    std::shared_ptr<UIView> viewForInteraction_;
    std::weak_ptr<UINavigationController> navigationController_;
};

class SCFlipAnimation : public Object, public UIViewControllerAnimatedTransitioning {
public:
    bool dismissal = false;
    bool isDismissal() const { return dismissal; }
    void setDismissal(bool value) { dismissal = value; }
    double transitionDuration(UIViewControllerContextTransitioning*) override { return 1.0; }
    void animateTransition(UIViewControllerContextTransitioning& context) override;
};

// The navigation delegate of a screen whose pushes and pops scale: made when the screen loads,
// it answers the stack's operations with one ScaleAnimation (type 0 for a push, 1 for a pop)
// where `applies` says so and leaves the others to the delegate it stood in for, to which it
// also hands every show event. Once its screen has left the stack, that delegate gets its place
// back. The screen owns it.
class QMScaleTransitionDelegate : public Object, public UINavigationControllerDelegate {
public:
    using Filter = std::function<bool(UINavigationControllerOperation operation, const UIViewController& from,
                                      const UIViewController& to)>;
    static std::shared_ptr<QMScaleTransitionDelegate> create(const std::shared_ptr<UIViewController>& screen, Filter applies);
    ~QMScaleTransitionDelegate() override;

    // Becomes the delegate of the screen's stack when it is not yet (the screen calls this as it
    // appears, once it has a stack).
    void install();
    // The next transition grows from (and shrinks into) the centre of `view`: the touched row.
    void focusOn(const std::shared_ptr<UIView>& view);
    std::shared_ptr<ScaleAnimation> animation() const { return animation_; }

    // Whether `screen` is the material page, which the search and course lists grow.
    static bool isMaterialPage(const UIViewController& screen);

    std::shared_ptr<UIViewControllerAnimatedTransitioning> navigationControllerAnimationControllerForOperation(
        UINavigationController& nav, UINavigationControllerOperation operation, const std::shared_ptr<UIViewController>& from,
        const std::shared_ptr<UIViewController>& to) override;
    void navigationControllerWillShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                    bool animated) override;
    void navigationControllerDidShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                   bool animated) override;

private:
    void restore(UINavigationController& nav);
    std::weak_ptr<UIViewController> screen_;
    std::weak_ptr<UINavigationController> nav_;
    std::weak_ptr<UINavigationControllerDelegate> previous_;
    std::shared_ptr<ScaleAnimation> animation_;
    Filter applies_;
};
