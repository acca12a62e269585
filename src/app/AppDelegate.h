#pragma once
// The application delegate: the main window, the root tab bar and the navigation stacks of
// the five tabs. At launch it registers, for the foundation, the account side and the feature
// screens and services the foundation opens.
#include "platform/ui/UIWindow.h"

#include <memory>

class QMTabBarController;
class QMNavigationController;

class AppDelegate : public UIApplicationDelegate {
public:
    std::shared_ptr<UIWindow> window() const override { return window_; }
    bool applicationDidFinishLaunchingWithOptions(UIApplication& app,
                                                  const std::map<std::string, std::string>& options) override;
    void setWindow(std::shared_ptr<UIWindow> w) { window_ = std::move(w); }

    std::shared_ptr<QMTabBarController> tabBarController;
    std::shared_ptr<QMNavigationController> navigationController, navigationController2, navigationController3,
        navigationController4, navigationController5;

    // The application's delegate as an AppDelegate, or none.
    static std::shared_ptr<AppDelegate> shared();

    // Installs the account services (QMLoginAccountServices) and fills QMAppRoutes: the album,
    // work, course-material and phone-binding screens, the selected tab's stack, the return
    // to the first tab, the web-page share and the video-call library's texts.
    static void registerServices();

private:
    std::shared_ptr<UIWindow> window_;
};
