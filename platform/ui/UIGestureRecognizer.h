#pragma once
// Gesture recognizers and the delivery of touches to them and to views.
//
// Touches go to the recognizers of the hit view and its ancestors first, then to the view.
// When a recognizer recognizes, recognizers of the same touches that may not recognize at
// the same time fail, and (with cancelsTouchesInView) the view gets touchesCancelled. A
// recognizer that requires another to fail waits, recognized but not yet acting, until the
// other fails (then it acts) or recognizes (then it fails). Timed parts (long press, the
// wait for a second tap) run on the main run loop's clock.
#include "platform/core/RunLoop.h"
#include "platform/ui/TargetAction.h"
#include "platform/ui/UIView.h"

#include <optional>
#include <vector>

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

class UIGestureRecognizer;

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) { (void)recognizer; return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) {
        (void)recognizer; (void)touch; return true;
    }
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer& recognizer,
                                                                                     UIGestureRecognizer& other) {
        (void)recognizer; (void)other; return false;
    }
    virtual bool gestureRecognizerShouldRequireFailureOfGestureRecognizer(UIGestureRecognizer& recognizer,
                                                                          UIGestureRecognizer& other) {
        (void)recognizer; (void)other; return false;
    }
    virtual bool gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(UIGestureRecognizer& recognizer,
                                                                            UIGestureRecognizer& other) {
        (void)recognizer; (void)other; return false;
    }
};

class UIGestureRecognizer : public Object {
public:
    UIGestureRecognizer() = default;
    explicit UIGestureRecognizer(TargetAction action) { targets_.push_back(std::move(action)); }
    ~UIGestureRecognizer() override;
    // The dynamic type's own name; override only where the name must differ.
    virtual const char* className() const { return classNameOfType(typeid(*this)); }

    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)()) { targets_.push_back(TargetAction::make(target, method)); }
    template <class T, class S>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(const std::shared_ptr<S>&)) {
        targets_.push_back(TargetAction::make(target, method));
    }
    // The target named by `this`, held weakly: `tap->addTarget(this, &X::tapped)`.
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    void addTarget(T* target, void (M::*method)()) { targets_.push_back(TargetAction::make(target, method)); }
    template <class T, class M, class S>
        requires std::is_base_of_v<M, T>
    void addTarget(T* target, void (M::*method)(const std::shared_ptr<S>&)) {
        targets_.push_back(TargetAction::make(target, method));
    }
    void addTarget(const std::shared_ptr<Object>& target, UIActionFn action) {
        targets_.push_back(TargetAction::withSender(target, std::move(action)));
    }
    void addAction(std::function<void()> action) { targets_.push_back(TargetAction::block(std::move(action))); }
    void removeTarget(const Object* target);

    UIGestureRecognizerState state() const { return state_; }
    // Subclasses (and tests) move the state; the delivery decides whether a wish to begin
    // or end is granted (delegate, failure requirements, exclusivity).
    void setState(UIGestureRecognizerState state);

    std::shared_ptr<UIView> view() const;
    // Attaches to a view (which may still be under construction, with no owner yet).
    void setView(UIView* view);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView = true;
    bool delaysTouchesBegan = false;
    bool delaysTouchesEnded = true;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate;
    std::string name;

    // This recognizer acts only after `other` has failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other);
    bool requiresFailureOf(const UIGestureRecognizer& other) const;

    // Centroid of the tracked touches (or of the last ones) in the view's coordinates.
    virtual CGPoint locationInView(const std::shared_ptr<UIView>& view) const;
    CGPoint locationOfTouch(std::size_t index, const std::shared_ptr<UIView>& view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }
    // Whether every tracked finger has lifted (true inside touchesEnded of the last one).
    bool allTouchesLifted() const;

    virtual bool canPreventGestureRecognizer(const UIGestureRecognizer& other) const { (void)other; return true; }
    virtual bool canBePreventedByGestureRecognizer(const UIGestureRecognizer& other) const { (void)other; return true; }

    // Touch handling of the kinds; the delivery calls these.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    // Back to Possible after a finished or failed sequence.
    virtual void reset();
    // Whether the recognizer still waits for something after its touches ended (a tap
    // waiting for the next tap).
    virtual bool isWaitingWithoutTouches() const { return false; }

    // Recognized but held back until required recognizers fail.
    bool isPendingRecognition() const { return pending_.has_value(); }

    // --- used by the delivery ---
    const UITouchSet& trackedTouches() const { return touches_; }
    void trackTouch(const std::shared_ptr<UITouch>& t);
    void untrackTouch(const std::shared_ptr<UITouch>& t);
    void sendActions();
    void applyState(UIGestureRecognizerState s);
    std::optional<UIGestureRecognizerState> pending_;
    std::vector<std::weak_ptr<UIGestureRecognizer>> failureRequirements_;
    CGPoint lastLocationInWindow_{};

private:
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    mutable std::weak_ptr<UIView> view_;
    UIView* viewRaw_ = nullptr;   // the view owns its recognizers and detaches them when it goes
    bool enabled_ = true;
    std::vector<TargetAction> targets_;
    UITouchSet touches_;
};

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    NSInteger numberOfTapsRequired = 1;
    NSInteger numberOfTouchesRequired = 1;
    // Longest pause between taps of a multi-tap, and the farthest a finger may move.
    static constexpr double kMaximumTapInterval = 0.35;
    static constexpr CGFloat kAllowableMovement = 10;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;
    bool isWaitingWithoutTouches() const override { return taps_ > 0 && state() == UIGestureRecognizerState::Possible; }

private:
    NSInteger taps_ = 0;
    CGPoint start_{};
    RunLoop::TaskId timeout_ = 0;
};

class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    double minimumPressDuration = 0.5;
    CGFloat allowableMovement = 10;
    NSInteger numberOfTouchesRequired = 1;
    NSInteger numberOfTapsRequired = 0;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    CGPoint start_{};
    RunLoop::TaskId timer_ = 0;
};

class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    NSInteger minimumNumberOfTouches = 1;
    NSInteger maximumNumberOfTouches = 1000;
    static constexpr CGFloat kHysteresis = 10;

    CGPoint translationInView(const std::shared_ptr<UIView>& view) const;
    void setTranslation(CGPoint translation, const std::shared_ptr<UIView>& view);
    // Points per second, from the last movements.
    CGPoint velocityInView(const std::shared_ptr<UIView>& view) const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

protected:
    // Whether movement by `delta` (window points) may begin the pan; the edge pan narrows it.
    virtual bool shouldBeginWithTranslation(CGPoint delta) const;
    CGPoint start_{};

private:
    CGPoint origin_{};        // window point where translation is zero
    CGPoint last_{};
    double lastTime_ = 0;
    CGPoint velocity_{};
};

class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    using UIPanGestureRecognizer::UIPanGestureRecognizer;
    UIRectEdge edges = UIRectEdgeLeft;
    // An owner's own condition for beginning (a navigation controller with one screen has
    // nothing to go back to), checked before the delegate.
    std::function<bool()> ownerAllowsBegin;
    // How far from the edge a touch may start.
    static constexpr CGFloat kEdgeWidth = 30;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

protected:
    bool shouldBeginWithTranslation(CGPoint delta) const override;
};

using UISwipeGestureRecognizerDirection = unsigned;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionRight = 1u << 0;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionLeft = 1u << 1;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionUp = 1u << 2;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionDown = 1u << 3;

class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    UISwipeGestureRecognizerDirection direction = UISwipeGestureRecognizerDirectionRight;
    NSInteger numberOfTouchesRequired = 1;
    static constexpr CGFloat kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    bool check(bool ending);
    CGPoint start_{};
    double startTime_ = 0;
};

class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    CGFloat scale = 1;
    CGFloat velocity() const { return velocity_; }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    CGFloat spread() const;
    CGFloat initial_ = 0;
    CGFloat velocity_ = 0;
    double lastTime_ = 0;
};

class UIRotationGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    CGFloat rotation = 0;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    CGFloat angle() const;
    CGFloat initial_ = 0;
};

// Touch delivery for a window: hit testing, recognizers, then views.
namespace UITouchDelivery {
void deliver(UIWindow& window, UIEvent& event);
// Recognizers taking part in the current or a pending gesture (diagnostics, tests).
std::size_t activeRecognizerCount();
void resetForTests();
}  // namespace UITouchDelivery
