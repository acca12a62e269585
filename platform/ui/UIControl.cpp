#include "platform/ui/UIControl.h"

#include "platform/ui/UIGestureRecognizer.h"

#include <algorithm>

void UIControl::addTarget(const std::shared_ptr<Object>& target, UIActionFn action, UIControlEvents events) {
    addTargetAction(TargetAction::withSender(target, std::move(action)), events);
}

void UIControl::addAction(std::function<void()> action, UIControlEvents events) {
    addTargetAction(TargetAction::block(std::move(action)), events);
}

void UIControl::addTargetAction(TargetAction action, UIControlEvents events) {
    actions_.push_back({std::move(action), events});
}

void UIControl::removeTarget(const Object* target, UIControlEvents events) {
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (!target || it->action.targetKey == target) {
            it->events &= ~events;
            if (it->events == 0) { it = actions_.erase(it); continue; }
        }
        ++it;
    }
}

std::size_t UIControl::actionCount(UIControlEvents events) const {
    return std::size_t(std::count_if(actions_.begin(), actions_.end(), [&](const Entry& e) { return e.events & events; }));
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
    auto self = sharedAs<Object>();
    // Actions may add or remove actions: run over a copy.
    auto entries = actions_;
    for (unsigned bit = 0; bit < 32; ++bit) {
        UIControlEvents e = 1u << bit;
        if (!(events & e)) continue;
        for (auto& entry : entries)
            if (entry.events & e) entry.action.invoke(self);
    }
}

void UIControl::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!e) highlighted_ = false;
    stateDidChange();
}

void UIControl::setSelected(bool s) {
    if (selected_ == s) return;
    selected_ = s;
    stateDidChange();
}

void UIControl::setHighlighted(bool h) {
    if (highlighted_ == h) return;
    highlighted_ = h;
    stateDidChange();
}

UIControlState UIControl::state() const {
    UIControlState s = UIControlStateNormal;
    if (highlighted_) s |= UIControlStateHighlighted;
    if (!enabled_) s |= UIControlStateDisabled;
    if (selected_) s |= UIControlStateSelected;
    return s;
}

std::shared_ptr<UIView> UIControl::hitTest(CGPoint point, UIEvent* event) {
    // A disabled control still swallows touches inside it (they do not pass to views below)
    // but sends no actions, as on the platform.
    return UIView::hitTest(point, event);
}

bool UIControl::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    auto tap = dynamic_cast<UITapGestureRecognizer*>(&recognizer);
    if (tap && enabled_ && recognizer.view().get() != this && tap->numberOfTapsRequired == 1 &&
        tap->numberOfTouchesRequired == 1 && actionCount(UIControlEventTouchUpInside) > 0)
        return false;
    return true;
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (!enabled_ || touches.empty()) return;
    auto& touch = *touches.front();
    tracking_ = beginTrackingWithTouch(touch, event);
    touchInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(touch.tapCount > 1 ? (UIControlEventTouchDown | UIControlEventTouchDownRepeat)
                                                   : UIControlEventTouchDown);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (!enabled_ || touches.empty()) return;
    auto& touch = *touches.front();
    CGPoint p = touch.locationInView(sharedAs<UIView>());
    bool inside = CGRectContainsPoint(CGRectInset(bounds(), -kTrackingMargin, -kTrackingMargin), p);
    bool wasInside = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
    UIControlEvents e = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    if (inside != wasInside) e |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    sendActionsForControlEvents(e);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (!enabled_ || touches.empty()) return;
    auto& touch = *touches.front();
    CGPoint p = touch.locationInView(sharedAs<UIView>());
    bool inside = CGRectContainsPoint(CGRectInset(bounds(), -kTrackingMargin, -kTrackingMargin), p);
    auto keep = sharedAs<UIControl>();
    tracking_ = false;
    endTrackingWithTouch(&touch, event);
    setHighlighted(false);
    touchInside_ = false;
    sendActionsForControlEvents(inside ? (UIControlEventTouchUpInside | UIControlEventPrimaryActionTriggered)
                                       : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet&, UIEvent* event) {
    auto keep = sharedAs<UIControl>();
    bool was = tracking_ || isHighlighted();
    tracking_ = false;
    touchInside_ = false;
    cancelTrackingWithEvent(event);
    setHighlighted(false);
    if (was) sendActionsForControlEvents(UIControlEventTouchCancel);
}
