#include "src/foundation/utils/ScaleAnimation.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

std::shared_ptr<ScaleAnimation> ScaleAnimation::create(const std::shared_ptr<UINavigationController>& navigationController) {
    auto animation = std::make_shared<ScaleAnimation>();
    animation->navigationController_ = navigationController;
    animation->completionSpeed = 0.2;
    animation->pinchRecognizer = std::make_shared<UIPinchGestureRecognizer>();
    animation->pinchRecognizer->addTarget(animation, &ScaleAnimation::handlePinch);
    return animation;
}

CGPoint ScaleAnimation::focusIn(const UIView& container) const {
    if (focusPoint) return *focusPoint;
    const CGRect b = container.bounds();
    return CGPoint{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

void ScaleAnimation::animateTransition(UIViewControllerContextTransitioning& context) {
    auto container = context.containerView();
    auto from = context.fromViewController();
    auto to = context.toViewController();
    if (!container || !from || !to) {
        context.completeTransition(true);
        return;
    }
    auto fromView = from->view();
    auto toView = to->view();
    UIViewControllerContextTransitioning* ctx = &context;
    if (type == 0) {
        const CGPoint centre = toView->center();
        CGPoint focus = focusIn(*container);
        toView->setTransform(CGAffineTransformMakeScale(0, 0));
        Log::debug("touchedCellCenter  \n%@", format("{%g, %g}", focus.x, focus.y));
        if (focus.x < 0 || focus.y < 0) focus = CGPoint{160, 160};
        toView->setCenter(focus);
        container->insertSubviewAbove(toView, fromView);
        UIView::animateWithDuration(
            transitionDuration(ctx),
            [toView, centre] {
                toView->setCenter(centre);
                toView->setTransform(CGAffineTransformIdentity);
            },
            [ctx](bool) { ctx->completeTransition(true); });
    } else {
        const CGPoint focus = focusIn(*container);
        container->insertSubviewBelow(toView, fromView);
        UIView::animateWithDuration(
            transitionDuration(ctx),
            [fromView, focus] {
                fromView->setCenter(focus);
                fromView->setTransform(CGAffineTransformMakeScale(0, 0));
            },
            [ctx](bool) { ctx->completeTransition(true); });
    }
}

void ScaleAnimation::animationEnded(bool) { interactive = false; }

void ScaleAnimation::setViewForInteraction(const std::shared_ptr<UIView>& view) {
    if (viewForInteraction_ && pinchRecognizer) viewForInteraction_->removeGestureRecognizer(pinchRecognizer);
    viewForInteraction_ = view;
    if (viewForInteraction_ && pinchRecognizer) viewForInteraction_->addGestureRecognizer(pinchRecognizer);
}

void ScaleAnimation::startInteractiveTransition(const std::shared_ptr<QMInteractiveTransitionContext>& transitionContext) {
    context = transitionContext;
    if (!context) return;
    auto container = context->containerView();
    auto from = context->fromViewController();
    auto to = context->toViewController();
    if (!container || !from || !to) return;
    to->view()->setFrame(context->finalFrameForViewController(to));
    container->insertSubviewBelow(to->view(), from->view());
    transitioningView = from->view();
}

void ScaleAnimation::updateWithPercent(double percent) {
    const float scale = std::fabs(static_cast<float>(percent) - 1.0f);
    if (transitioningView) transitioningView->setTransform(CGAffineTransformMakeScale(scale, scale));
    if (context) context->updateInteractiveTransition(percent);
}

void ScaleAnimation::end(bool cancelled) {
    auto view = transitioningView;
    auto ctx = context;
    // The animator stays alive until the transition it drives has completed.
    auto keepAliveUntilCompleted = self<ScaleAnimation>();
    UIView::animateWithDuration(
        completionSpeed,
        [view, cancelled] {
            if (view) view->setTransform(cancelled ? CGAffineTransformIdentity : CGAffineTransformMakeScale(0, 0));
        },
        [keepAliveUntilCompleted, ctx, cancelled](bool) {
            if (ctx) {
                if (cancelled) {
                    ctx->cancelInteractiveTransition();
                } else {
                    ctx->finishInteractiveTransition();
                }
                ctx->completeTransition(!cancelled);
            }
            keepAliveUntilCompleted->context.reset();
            keepAliveUntilCompleted->transitioningView.reset();
            keepAliveUntilCompleted->animationEnded(!cancelled);
        });
}

void ScaleAnimation::handlePinch(const std::shared_ptr<UIPinchGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    handlePinchState(recognizer->state(), recognizer->scale, recognizer->velocity());
}

void ScaleAnimation::handlePinchState(UIGestureRecognizerState state, double scale, double velocity) {
    switch (state) {
    case UIGestureRecognizerState::Began:
        startScale = scale;
        interactive = true;
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        break;
    case UIGestureRecognizerState::Changed:
        updateWithPercent(std::max(0.0, 1.0 - scale / startScale));
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        // A pinch released at 30 % counts as too short; the tolerance keeps that true when the
        // division lands a hair above 0.3 (1 - 0.7 is 0.30000000000000004 in binary).
        const double progress = 1.0 - scale / startScale;
        end(velocity < 5 && progress <= 0.3 + 1e-9);
        break;
    }
    default:
        break;
    }
}

void SCFlipAnimation::animateTransition(UIViewControllerContextTransitioning& context) {
    auto container = context.containerView();
    auto from = context.fromViewController();
    auto to = context.toViewController();
    if (!container || !from || !to) {
        context.completeTransition(true);
        return;
    }
    auto fromView = from->view();
    auto toView = to->view();
    container->addSubview(toView);
    const CGRect frame = fromView->frame();
    toView->setFrame(frame);
    fromView->setFrame(frame);
    CATransform3D perspective = CATransform3DIdentity;
    if (frame.size.height > 0) perspective.m34 = -1.0 / frame.size.height;
    container->layer().sublayerTransform = perspective;
    const double d = dismissal ? -1 : 1;
    const double quarter = std::numbers::pi / 2;
    toView->layer().transform = CATransform3DMakeRotation(d * -quarter, 0, 1, 0);
    UIViewControllerContextTransitioning* ctx = &context;
    UIView::animateKeyframesWithDuration(
        transitionDuration(ctx), 0, 0,
        [fromView, toView, d, quarter] {
            UIView::addKeyframeWithRelativeStartTime(0, 0.3, [fromView, d, quarter] {
                fromView->layer().transform = CATransform3DMakeRotation(d * quarter, 0, 1, 0);
            });
            UIView::addKeyframeWithRelativeStartTime(0.3, 0.6, [toView] { toView->layer().transform = CATransform3DIdentity; });
        },
        [ctx](bool) { ctx->completeTransition(!ctx->transitionWasCancelled()); });
}

// --- the screens' navigation delegate ---

std::shared_ptr<QMScaleTransitionDelegate> QMScaleTransitionDelegate::create(const std::shared_ptr<UIViewController>& screen,
                                                                             Filter applies) {
    auto delegate = std::make_shared<QMScaleTransitionDelegate>();
    delegate->screen_ = screen;
    delegate->applies_ = std::move(applies);
    delegate->install();
    return delegate;
}

QMScaleTransitionDelegate::~QMScaleTransitionDelegate() {
    // The stack holds its delegate weakly: one that was this one is empty by now.
    if (auto nav = nav_.lock(); nav && nav->delegate.expired()) nav->delegate = previous_;
}

void QMScaleTransitionDelegate::install() {
    auto screen = screen_.lock();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    if (nav->delegate.lock().get() == this) return;
    if (!animation_ || nav_.lock() != nav) animation_ = ScaleAnimation::create(nav);
    nav_ = nav;
    previous_ = nav->delegate;
    nav->delegate = std::static_pointer_cast<UINavigationControllerDelegate>(self<QMScaleTransitionDelegate>());
}

void QMScaleTransitionDelegate::focusOn(const std::shared_ptr<UIView>& view) {
    auto nav = nav_.lock();
    if (!view || !nav || !animation_) return;
    // The stack's transitions run in a container that fills its view.
    const CGRect b = view->bounds();
    animation_->focusPoint = view->convertPoint(CGPoint{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nav->view());
}

bool QMScaleTransitionDelegate::isMaterialPage(const UIViewController& screen) {
    return std::string_view(screen.className()) == "QMDubbingPublicViewController";
}

std::shared_ptr<UIViewControllerAnimatedTransitioning> QMScaleTransitionDelegate::navigationControllerAnimationControllerForOperation(
    UINavigationController& nav, UINavigationControllerOperation operation, const std::shared_ptr<UIViewController>& from,
    const std::shared_ptr<UIViewController>& to) {
    const bool scales = operation != UINavigationControllerOperation::None && from && to && animation_ &&
                        (!applies_ || applies_(operation, *from, *to));
    if (scales) {
        animation_->type = operation == UINavigationControllerOperation::Push ? 0 : 1;
        return animation_;
    }
    if (auto previous = previous_.lock()) return previous->navigationControllerAnimationControllerForOperation(nav, operation, from, to);
    return nullptr;
}

void QMScaleTransitionDelegate::navigationControllerWillShowViewController(UINavigationController& nav,
                                                                           const std::shared_ptr<UIViewController>& vc, bool animated) {
    if (auto previous = previous_.lock()) previous->navigationControllerWillShowViewController(nav, vc, animated);
}

void QMScaleTransitionDelegate::navigationControllerDidShowViewController(UINavigationController& nav,
                                                                          const std::shared_ptr<UIViewController>& vc, bool animated) {
    auto previous = previous_.lock();
    if (previous) previous->navigationControllerDidShowViewController(nav, vc, animated);
    auto screen = screen_.lock();
    const auto& stack = nav.viewControllers();
    if (!screen || std::find(stack.begin(), stack.end(), screen) == stack.end()) restore(nav);
}

void QMScaleTransitionDelegate::restore(UINavigationController& nav) {
    if (nav.delegate.lock().get() == this) nav.delegate = previous_;
}
