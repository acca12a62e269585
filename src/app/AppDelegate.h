#pragma once
// The application delegate: the main window, the root tab bar and the navigation stacks of
// the five tabs.
#include "platform/ui/UIWindow.h"

#include <memory>

class QMTabBarController;
class QMNavigationController;

class AppDelegate : public UIApplicationDelegate {
public:
    std::shared_ptr<UIWindow> window() const override { return window_; }
    void setWindow(std::shared_ptr<UIWindow> w) { window_ = std::move(w); }

    std::shared_ptr<QMTabBarController> tabBarController;
    std::shared_ptr<QMNavigationController> navigationController, navigationController2, navigationController3,
        navigationController4, navigationController5;

    // The application's delegate as an AppDelegate, or none.
    static std::shared_ptr<AppDelegate> shared();

private:
    std::shared_ptr<UIWindow> window_;
};
