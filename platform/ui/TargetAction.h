#pragma once
// Target-action: an action bound to a weakly held target (controls, bar items, gesture
// recognizers). Once the target is gone the action does nothing, as a message to nil did.
#include "platform/core/Object.h"

#include <functional>
#include <memory>

using UIActionFn = std::function<void(const std::shared_ptr<Object>& sender)>;

struct TargetAction {
    std::weak_ptr<Object> target;
    bool targeted = false;        // false: a block with no target, always runs
    const void* targetKey = nullptr;
    UIActionFn action;

    // Runs the action; false when the target has gone.
    bool invoke(const std::shared_ptr<Object>& sender) const {
        if (targeted && target.expired()) return false;
        if (!action) return false;
        auto keep = target.lock();
        action(sender);
        return true;
    }

    static TargetAction block(std::function<void()> f) {
        TargetAction t;
        t.action = [f = std::move(f)](const std::shared_ptr<Object>&) { if (f) f(); };
        return t;
    }
    static TargetAction withSender(const std::shared_ptr<Object>& target, UIActionFn f) {
        TargetAction t;
        t.target = target;
        t.targeted = bool(target);
        t.targetKey = target.get();
        t.action = std::move(f);
        return t;
    }
    // A member function of the target without arguments.
    template <class T>
    static TargetAction make(const std::shared_ptr<T>& target, void (T::*method)()) {
        std::weak_ptr<T> weak = target;
        TargetAction t;
        t.target = std::static_pointer_cast<Object>(target);
        t.targeted = true;
        t.targetKey = static_cast<const Object*>(target.get());
        t.action = [weak, method](const std::shared_ptr<Object>&) {
            if (auto s = weak.lock()) ((*s).*method)();
        };
        return t;
    }
    // A member function taking the sender (cast to the type it expects; empty if it is not).
    template <class T, class S>
    static TargetAction make(const std::shared_ptr<T>& target, void (T::*method)(const std::shared_ptr<S>&)) {
        std::weak_ptr<T> weak = target;
        TargetAction t;
        t.target = std::static_pointer_cast<Object>(target);
        t.targeted = true;
        t.targetKey = static_cast<const Object*>(target.get());
        t.action = [weak, method](const std::shared_ptr<Object>& sender) {
            if (auto s = weak.lock()) ((*s).*method)(std::dynamic_pointer_cast<S>(sender));
        };
        return t;
    }
    // The same with the target named by `this`, held weakly: `TargetAction::make(this, &X::back)`.
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    static TargetAction make(T* target, void (M::*method)()) {
        return make(std::shared_ptr<M>(sharedFromThis(target)), method);
    }
    template <class T, class M, class S>
        requires std::is_base_of_v<M, T>
    static TargetAction make(T* target, void (M::*method)(const std::shared_ptr<S>&)) {
        return make(std::shared_ptr<M>(sharedFromThis(target)), method);
    }
};
