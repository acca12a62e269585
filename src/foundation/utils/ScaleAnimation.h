#pragma once
// Custom animations between the screens of a navigation stack.
//
// BaseAnimation carries the direction (type 0 push, 1 pop) and does nothing itself.
// ScaleAnimation grows the new screen out of a focus point on push and shrinks the old one
// into it on pop (0.4 s); it can also drive a pop from a pinch. SCFlipAnimation flips between
// two screens about the vertical axis (1.0 s).
#include "platform/graphics/Geometry.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <optional>

class UINavigationController;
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
