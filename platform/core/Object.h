#pragma once
// Root of every object with identity (views, controllers, services, managers, shared models).
#include <memory>

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // Strong and weak references to this object as its own type.
    template <class T> std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T> std::weak_ptr<T> weakAs() {
        return std::weak_ptr<T>(sharedAs<T>());
    }
};
