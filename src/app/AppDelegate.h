#pragma once
// The application delegate: the main window, the root tab bar and the navigation stacks of
// the five tabs. At launch it registers, for the foundation, the account side and the feature
// screens and services the foundation opens.
#include "platform/ui/UIWindow.h"

#include <memory>

class QMTabBarController;
class QMNavigationController;
class NSOperationQueue;

class AppDelegate : public UIResponder, public UIApplicationDelegate {
public:
    std::shared_ptr<UIWindow> window() const override { return window_; }
    bool applicationDidFinishLaunchingWithOptions(UIApplication& app,
                                                  const std::map<std::string, std::string>& options) override;
    void setWindow(std::shared_ptr<UIWindow> w) { window_ = std::move(w); }

    std::shared_ptr<QMTabBarController> tabBarController;
    std::shared_ptr<QMNavigationController> navigationController, navigationController2, navigationController3,
        navigationController4, navigationController5;

    // Registers this class by its name "AppDelegate" for UIApplicationMain.
    static void registerDelegateClass();

    // The application's delegate as an AppDelegate, or none.
    static std::shared_ptr<AppDelegate> shared();

    // A text HUD on the window for 2 s; callable from any thread (shown on the main queue).
    void showHUDMessage(const std::string& text);

    // Installs the account services (QMLoginAccountServices) and fills QMAppRoutes: the album,
    // work, course-material and phone-binding screens, the selected tab's stack, the return
    // to the first tab, the web-page share and the video-call library's texts.
    static void registerServices();

    // Starts the search-match index refresh on an operation queue of its own (at most 4
    // operations at a time) with the stored time mark ("0" when none). Runs once per
    // process: the tab bar's first build calls it after the version check.
    void updateCourseInfo();
    // Pops every tab's stack to its root and selects the home tab; its page index is shown
    // by the home screen once it is built. Nothing before the tab bar exists.
    void backToHomeToIndex(long pageIndex);
    std::shared_ptr<NSOperationQueue> courseInfoQueue() const { return courseInfoQueue_; }

private:
    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<NSOperationQueue> courseInfoQueue_;
};
