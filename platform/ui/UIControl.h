#pragma once
// Controls: target-action for touch, value and editing events, and the four states.
#include "platform/ui/TargetAction.h"
#include "platform/ui/UIView.h"

#include <vector>

class UIControl : public UIView {
public:
    using UIView::UIView;

    // --- target-action ---
    void addTarget(const std::shared_ptr<Object>& target, UIActionFn action, UIControlEvents events);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), UIControlEvents events) {
        addTargetAction(TargetAction::make(target, method), events);
    }
    template <class T, class S>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(const std::shared_ptr<S>&), UIControlEvents events) {
        addTargetAction(TargetAction::make(target, method), events);
    }
    // The target named by `this`, held weakly: `button->addTarget(this, &X::tapped, ...)`.
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    void addTarget(T* target, void (M::*method)(), UIControlEvents events) {
        addTargetAction(TargetAction::make(target, method), events);
    }
    template <class T, class M, class S>
        requires std::is_base_of_v<M, T>
    void addTarget(T* target, void (M::*method)(const std::shared_ptr<S>&), UIControlEvents events) {
        addTargetAction(TargetAction::make(target, method), events);
    }
    // A block without a target.
    void addAction(std::function<void()> action, UIControlEvents events);
    void addTargetAction(TargetAction action, UIControlEvents events);
    // Removes the actions of `target` (every target when null) for the events.
    void removeTarget(const Object* target, UIControlEvents events = UIControlEventAllEvents);
    std::size_t actionCount(UIControlEvents events = UIControlEventAllEvents) const;
    // Sends the actions of every event in the mask, in the order they were added.
    virtual void sendActionsForControlEvents(UIControlEvents events);

    // --- state ---
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    UIControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment contentVerticalAlignment = UIControlContentVerticalAlignment::Center;

    // --- tracking, for subclasses ---
    virtual bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) { (void)touch; (void)event; return true; }
    virtual bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) { (void)touch; (void)event; return true; }
    virtual void endTrackingWithTouch(UITouch* touch, UIEvent* event) { (void)touch; (void)event; }
    virtual void cancelTrackingWithEvent(UIEvent* event) { (void)event; }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    // A control keeps its own single taps: an ancestor's single-tap recognizer does not begin.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

protected:
    // Touches count as inside within this margin around the bounds, as on the platform.
    static constexpr CGFloat kTrackingMargin = 70;
    virtual void stateDidChange() { setNeedsLayout(); setNeedsDisplay(); }

private:
    struct Entry {
        TargetAction action;
        UIControlEvents events;
    };
    std::vector<Entry> actions_;
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    bool tracking_ = false, touchInside_ = false;
};
