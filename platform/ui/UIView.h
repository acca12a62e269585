#pragma once
// The view tree: UIResponder, UIView, touches and events, and the block animations.
//
// Geometry follows the platform: a view keeps its bounds, its centre (in its superview's
// bounds space) and a transform about its layer's anchor point; the frame is derived from
// them. Views are owned by their superview (strong subviews, weak superview).
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIKitTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CALayer;
class CGContext;
class UIView;
class UIWindow;
class UIViewController;
class UIGestureRecognizer;
class UIEvent;
class NSLayoutConstraint;

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger. Locations are kept in window coordinates.
class UITouch : public Object {
public:
    UITouchPhase phase = UITouchPhase::Began;
    NSInteger tapCount = 1;
    double timestamp = 0;   // Clock::uptime() of the last change

    std::shared_ptr<UIView> view() const { return view_.lock(); }
    std::shared_ptr<UIWindow> window() const { return window_.lock(); }
    CGPoint locationInView(const std::shared_ptr<UIView>& view) const;
    CGPoint previousLocationInView(const std::shared_ptr<UIView>& view) const;
    CGPoint locationInWindow() const { return location_; }
    const std::vector<std::weak_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Used by the touch delivery.
    void setView(const std::shared_ptr<UIView>& v) { view_ = v; }
    void setWindow(const std::shared_ptr<UIWindow>& w) { window_ = w; }
    void moveTo(CGPoint windowPoint, double time);
    std::vector<std::weak_ptr<UIGestureRecognizer>> recognizers_;
    bool deliveredToView = false;   // touchesBegan reached the view
    bool cancelledForView = false;  // a recognizer cancelled the touch in the view

private:
    std::weak_ptr<UIView> view_;
    std::weak_ptr<UIWindow> window_;
    CGPoint location_{};
    CGPoint previous_{};
};

using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

enum class UIEventType { Touches, Motion, RemoteControl };
enum class UIEventSubtype { None, MotionShake, RemoteControlPlay = 100, RemoteControlPause = 101,
                            RemoteControlStop = 102, RemoteControlTogglePlayPause = 103,
                            RemoteControlNextTrack = 104, RemoteControlPreviousTrack = 105 };

class UIEvent {
public:
    UIEventType type = UIEventType::Touches;
    UIEventSubtype subtype = UIEventSubtype::None;
    double timestamp = 0;
    UITouchSet allTouches;
};

class UIResponder : public Object {
public:
    // The next responder: a view's controller (for a controller's root view) or superview;
    // a controller's view's superview (or the presenting controller); a window's
    // application.
    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // The responder that is first responder now (one for the app), or empty.
    static std::shared_ptr<UIResponder> currentFirstResponder();

    // Touches travel up the responder chain until a responder handles them; the defaults
    // hand them to the next responder.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    virtual void motionEnded(UIEventSubtype motion, UIEvent* event);
    virtual void remoteControlReceivedWithEvent(UIEvent* event);

    // Edit menu commands (canPerformAction:withSender:); actions are named as the
    // platform's selectors ("copy:", "paste:", "select:", "selectAll:", "cut:").
    virtual bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const;

    // Views that appear above the keyboard or replace it while this responder edits.
    std::shared_ptr<UIView> inputAccessoryView;
    std::shared_ptr<UIView> inputView;

protected:
    // Hooks for subclasses that must act when first-responder status changes.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

// Transition helpers (UIView transitionWithView etc.) and animation blocks.
using UIAnimationBlock = std::function<void()>;
using UICompletionBlock = std::function<void(bool finished)>;

class UIView : public UIResponder {
public:
    UIView();
    explicit UIView(CGRect frame);
    ~UIView() override;

    // --- geometry ---
    CGRect frame() const;
    virtual void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    virtual void setBounds(CGRect bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center);
    const CGAffineTransform& transform() const { return transform_; }
    void setTransform(const CGAffineTransform& t);

    CGPoint convertPoint(CGPoint point, const std::shared_ptr<const UIView>& toView) const;
    CGPoint convertPointFrom(CGPoint point, const std::shared_ptr<const UIView>& fromView) const;
    CGRect convertRect(CGRect rect, const std::shared_ptr<const UIView>& toView) const;
    CGRect convertRectFrom(CGRect rect, const std::shared_ptr<const UIView>& fromView) const;
    // Point in this view's bounds space -> its superview's (and back).
    CGPoint pointToSuperview(CGPoint p) const;
    CGPoint pointFromSuperview(CGPoint p) const;

    UIViewAutoresizing autoresizingMask = UIViewAutoresizingNone;
    bool autoresizesSubviews = true;

    // --- appearance ---
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool hidden() const { return hidden_; }
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool opaque = false;
    UIViewContentMode contentMode = UIViewContentMode::ScaleToFill;
    std::optional<UIColor> tintColor() const;   // own tint, else the superview's
    void setTintColor(std::optional<UIColor> color) { tintColor_ = std::move(color); setNeedsDisplay(); }
    bool userInteractionEnabled = true;
    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    NSInteger tag = 0;
    std::string accessibilityIdentifier;
    std::string accessibilityLabel;

    // The layer behind the view: corner radius, border, shadow, mask, anchor point,
    // 3-D transform, speed and layer animations.
    CALayer& layer() const { return *layer_; }
    const std::shared_ptr<CALayer>& layerPtr() const { return layer_; }

    // --- hierarchy ---
    std::shared_ptr<UIView> superview() const;
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    std::shared_ptr<UIWindow> window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, NSInteger index);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void sendSubviewToBack(const std::shared_ptr<UIView>& view);
    void exchangeSubviewAtIndex(NSInteger index1, NSInteger index2);
    void removeFromSuperview();
    bool isDescendantOfView(const std::shared_ptr<const UIView>& view) const;
    // Depth-first search of this view and its descendants.
    std::shared_ptr<UIView> viewWithTag(NSInteger tag);

    // Hooks.
    virtual void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<UIView>& subview) { (void)subview; }
    virtual void willRemoveSubview(const std::shared_ptr<UIView>& subview) { (void)subview; }

    // --- layout ---
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view (when marked) and then its subviews, top down.
    void layoutIfNeeded();
    virtual void layoutSubviews();
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();
    virtual CGSize intrinsicContentSize() const { return {-1, -1}; }
    // Forces the editing to end in this view's tree: the first responder inside resigns.
    bool endEditing(bool force);

    // Constraints made with the anchor helper that this view resolves in layoutSubviews.
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
    bool translatesAutoresizingMaskIntoConstraints = true;

    // --- drawing ---
    // Custom content: the renderer calls drawRect with a context whose origin is the
    // view's bounds origin. The default draws nothing.
    virtual void drawRect(CGContext& context, CGRect rect);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(CGRect rect) { (void)rect; setNeedsDisplay(); }
    bool needsDisplay() const { return needsDisplay_; }
    void clearNeedsDisplay() { needsDisplay_ = false; }
    // Whether drawRect is overridden with real content (renderer hint).
    virtual bool hasCustomDrawing() const { return false; }
    // Lets a view draw its own content after its background (labels, image views); the
    // renderer calls it before drawRect.
    virtual void drawContent(CGContext& context) { (void)context; }

    // --- events ---
    // The deepest visible, interactive view that contains the point (in this view's bounds
    // space). Hidden views, views with alpha below 0.01 and views that take no touches are
    // skipped along with their subviews.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event) const;
    std::shared_ptr<UIResponder> nextResponder() const override;

    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }
    // Asked before a recognizer attached to this view or an ancestor begins.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) { (void)recognizer; return true; }

    // The controller whose root view this is (set by the controller).
    std::shared_ptr<UIViewController> viewDelegate() const { return viewDelegate_.lock(); }
    void setViewDelegate(const std::shared_ptr<UIViewController>& vc) { viewDelegate_ = vc; }

    // Type name for the driver and diagnostics ("UIButton").
    // The class name as the platform shows it (logs, page analytics): the dynamic type's own
    // name. Override only where the name must differ from the C++ class.
    virtual const char* className() const { return classNameOfType(typeid(*this)); }

    // --- block animations on the clock ---
    // The animation block runs at once (the model state is the end state); completion(true)
    // runs on the main run loop after delay + duration, or completion(false) when the
    // animation is removed first (removeAllAnimations on a view it changed). A repeating
    // animation never completes until removed.
    static void animateWithDuration(double duration, UIAnimationBlock animations);
    static void animateWithDuration(double duration, UIAnimationBlock animations, UICompletionBlock completion);
    static void animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                    UIAnimationBlock animations, UICompletionBlock completion);
    // Spring animation (usingSpringWithDamping:initialSpringVelocity:).
    static void animateWithDuration(double duration, double delay, double dampingRatio, double velocity,
                                    UIViewAnimationOptions options, UIAnimationBlock animations,
                                    UICompletionBlock completion);
    static void animateKeyframesWithDuration(double duration, double delay, UIViewKeyframeAnimationOptions options,
                                             UIAnimationBlock animations, UICompletionBlock completion);
    // Inside a keyframe animation: the block runs at once.
    static void addKeyframeWithRelativeStartTime(double start, double relativeDuration, UIAnimationBlock animations);
    static void transitionWithView(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                                   UIAnimationBlock animations, UICompletionBlock completion);
    // Replaces `fromView` by `toView` in the superview (or, with the show-hide option,
    // hides one and shows the other).
    static void transitionFromView(const std::shared_ptr<UIView>& fromView, const std::shared_ptr<UIView>& toView,
                                   double duration, UIViewAnimationOptions options, UICompletionBlock completion);
    static void performWithoutAnimation(UIAnimationBlock actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // Whether code runs inside an animation block now.
    static bool isInAnimationBlock();
    // Number of block animations not yet completed that changed this view.
    std::size_t runningAnimationCount() const;
    // Ends the block animations that changed this view with completion(false) (the layer's
    // removeAllAnimations does this too).
    void removeAllViewAnimations();
    // Called by the setters of animatable properties.
    void noteAnimatableChange();
    // Drops a dying view from the running block animations.
    static void forgetAnimations(const UIView* view);

protected:
    // Subclasses that lay out in their own way can react to a new bounds size.
    virtual void boundsSizeDidChange(CGSize oldSize);
    // Subclasses that follow their own visibility hear every change of the hidden flag.
    virtual void hiddenDidChange() {}

private:
    friend class UIWindow;
    void resizeSubviews(CGSize oldSize);
    void setSuperviewInternal(const std::shared_ptr<UIView>& superview);
    void moveToWindow(const std::shared_ptr<UIWindow>& oldWindow, const std::shared_ptr<UIWindow>& newWindow);
    void insertSubviewAt(const std::shared_ptr<UIView>& view, std::size_t index);
    CGPoint pointToAncestorRoot(CGPoint p, const UIView** root) const;
    CGPoint pointFromRoot(CGPoint p) const;

    std::shared_ptr<CALayer> layer_;
    CGRect bounds_{};
    CGPoint center_{};
    CGAffineTransform transform_{};
    CGFloat alpha_ = 1;
    bool hidden_ = false;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    std::optional<UIColor> backgroundColor_;
    std::optional<UIColor> tintColor_;
    std::weak_ptr<UIView> superview_;
    // The parent, also while it is still being constructed (subviews added in a constructor
    // have no shared owner to point at yet); the parent clears it when it lets go.
    UIView* parent_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
    std::weak_ptr<UIViewController> viewDelegate_;
};

// Creates a view of type T with a frame, as [[T alloc] initWithFrame:].
template <class T, class... A>
std::shared_ptr<T> makeView(A&&... args) { return std::make_shared<T>(std::forward<A>(args)...); }
