#pragma once
// Root of every object with identity (views, controllers, services, managers, shared models),
// and `guarded`, the one way a callback captures its owner weakly.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // A strong reference to this object as its own type: `self<QMSomeScreen>()`. A class
    // derived from Object is reached by a static cast; another base (a protocol the object
    // adopts) by a dynamic one. Must not be called before the object is owned by a
    // shared_ptr (in a constructor), as shared_from_this.
    template <class T> std::shared_ptr<T> self() {
        if constexpr (std::is_base_of_v<Object, T>) return std::static_pointer_cast<T>(shared_from_this());
        else return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T> std::shared_ptr<const T> self() const {
        if constexpr (std::is_base_of_v<Object, T>) return std::static_pointer_cast<const T>(shared_from_this());
        else return std::dynamic_pointer_cast<const T>(shared_from_this());
    }

    // Strong and weak references to this object as its own type (null when it is not a T).
    template <class T> std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T> std::weak_ptr<T> weakAs() {
        return std::weak_ptr<T>(sharedAs<T>());
    }
};

// A strong reference to an object through a pointer of its own type (`this` in a member), sharing
// the object's ownership without a cast. As shared_from_this, only once a shared_ptr owns it.
template <class T>
    requires std::is_base_of_v<Object, std::remove_const_t<T>>
std::shared_ptr<T> sharedFromThis(T* object) {
    return std::shared_ptr<T>(static_cast<const Object*>(object)->shared_from_this(), object);
}

// The class name of a type as the platform shows it ("QMDubbingCommentViewController"):
// demangled once per type, without namespaces or enclosing classes, and kept for the life of
// the process. The default of the views', controllers' and gesture recognisers' className().
const char* classNameOfType(const std::type_info& type);

namespace object_detail {

// The callable `guarded` returns: holds its owner weakly and calls the lambda with the owner
// first, only while the owner is alive. A call after the owner is gone does nothing and
// returns a default value.
template <class Owner, class F> class Guarded {
public:
    Guarded(std::weak_ptr<const Object> owner, Owner* raw, F fn)
        : owner_(std::move(owner)), raw_(raw), fn_(std::move(fn)) {}

    template <class... Args>
        requires std::invocable<F&, Owner&, Args...>
    std::invoke_result_t<F&, Owner&, Args...> operator()(Args&&... args) {
        return call(fn_, std::forward<Args>(args)...);
    }
    template <class... Args>
        requires std::invocable<const F&, Owner&, Args...>
    std::invoke_result_t<const F&, Owner&, Args...> operator()(Args&&... args) const {
        return call(fn_, std::forward<Args>(args)...);
    }

    // Whether the owner is still alive (a later call would run the lambda).
    bool ownerAlive() const { return !owner_.expired(); }

private:
    template <class Fn, class... Args> std::invoke_result_t<Fn&, Owner&, Args...> call(Fn& fn, Args&&... args) const {
        using R = std::invoke_result_t<Fn&, Owner&, Args...>;
        static_assert(std::is_void_v<R> || !std::is_reference_v<R>,
                      "a guarded lambda returns a value: there is nothing to refer to once the owner is gone");
        // The strong reference keeps the owner alive until the lambda returns, even when the
        // lambda lets go of the last other reference.
        if (auto alive = owner_.lock()) return std::invoke(fn, *raw_, std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

    std::weak_ptr<const Object> owner_;
    Owner* raw_;
    F fn_;
};

}  // namespace object_detail

// Wraps `fn` so that it runs only while `owner` is alive: `guarded(this, [](auto& screen,
// long status) { ... })`. The owner (an Object, usually `this`) is captured weakly; the
// returned callable takes the lambda's remaining arguments, fits wherever a std::function of
// them is expected, and is skipped (returning a default value) once the owner is gone.
// The owner must already be held by a shared_ptr: in a constructor there is no weak
// reference yet, and the lambda would never run.
template <class Owner, class F>
    requires std::is_base_of_v<Object, std::remove_const_t<Owner>> &&
             (!std::is_member_function_pointer_v<std::decay_t<F>>)
auto guarded(Owner* owner, F&& fn) {
    std::weak_ptr<const Object> weak = static_cast<const Object*>(owner)->weak_from_this();
    return object_detail::Guarded<Owner, std::decay_t<F>>(std::move(weak), owner, std::forward<F>(fn));
}

template <class Owner, class F>
    requires std::is_base_of_v<Object, std::remove_const_t<Owner>>
auto guarded(const std::shared_ptr<Owner>& owner, F&& fn) {
    return guarded(owner.get(), std::forward<F>(fn));
}

// Binds a method of the owner the same way: `guarded(this, &QMDubbingCommentViewController::
// onComments)` calls `onComments(reply)` on the screen while it is alive, and nothing after.
template <class Owner, class C, class... Args>
    requires std::is_base_of_v<Object, std::remove_const_t<Owner>> && std::is_base_of_v<C, Owner>
auto guarded(Owner* owner, void (C::*method)(Args...)) {
    return guarded(owner, [method](Owner& self, Args... args) { (self.*method)(std::forward<Args>(args)...); });
}
template <class Owner, class C, class... Args>
    requires std::is_base_of_v<Object, std::remove_const_t<Owner>> && std::is_base_of_v<C, Owner>
auto guarded(Owner* owner, void (C::*method)(Args...) const) {
    return guarded(owner, [method](Owner& self, Args... args) { (self.*method)(std::forward<Args>(args)...); });
}
