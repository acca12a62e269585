#pragma once
// The destinations of the account screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerAccountRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class UIViewController;

class QMAccountRoutes {
public:
    virtual ~QMAccountRoutes() = default;

    // Account management (AccountManageViewController): the bound phone, social accounts,
    // password and blacklist.
    virtual std::shared_ptr<UIViewController> accountManagement() { return nullptr; }
    // Binding a phone number (CellPhoneViewController); `underBar`: laid out under the bar of
    // the stack it is pushed on, without its own navigation view; `bound` runs after a number
    // was bound (none: nothing runs).
    virtual std::shared_ptr<UIViewController> phoneBinding(bool underBar, std::function<void()> bound) {
        (void)underBar, (void)bound;
        return nullptr;
    }
    // A page of agreement text (QMAgreementDeclareViewController) under `title`.
    virtual std::shared_ptr<UIViewController> agreement(const std::string& title, const std::string& text) {
        (void)title, (void)text;
        return nullptr;
    }
};
