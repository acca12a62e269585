#include "tests/support/ui/ScreenHarness.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/TestResets.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

namespace {

// The application object, its windows and the screen are process-wide: each test starts with
// new ones, and the windows of a test end with it. Appearance values set by a screen (every
// later bar, search bar and text field starts with them) end with the test too.
const bool uiReset = TestResets::add("ui-application", [] {
    UIApplication::resetForTests();
    UIScreen::resetForTests();
    UIBarButtonItem::appearance() = {};
    UISearchBar::appearance() = {};
    UISwitch::appearance() = {};
    UISegmentedControl::appearance() = {};
    UITextField::appearance() = {};
});

// The plain screen at the bottom of the navigation stack.
class StackRootScreen : public UIViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(UIColor::whiteColor()); }
};

// The screen's class as written in the code, for failure messages.
std::string typeName(const UIViewController& screen) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(screen).name();
    std::free(readable);
    return name;
}

}  // namespace

std::shared_ptr<UINavigationController> makePlainNavigation(std::shared_ptr<UIViewController> root) {
    return UINavigationController::create(std::move(root));
}

CGSize ScreenHarness::screenSizeForWidth(CGFloat width) {
    if (width <= 320) return {320, 568};
    if (width >= 414) return {414, 736};
    return {375, 667};
}

CGFloat ScreenHarness::screenScaleForWidth(CGFloat width) { return width >= 414 ? 3 : 2; }

void ScreenHarness::setUpWindow(CGFloat width, const NavigationFactory& makeNavigation) {
    width_ = width;
    UIScreen::setMainScreenSize(screenSizeForWidth(width), screenScaleForWidth(width));
    navigation_ = makeNavigation(std::make_shared<StackRootScreen>());
    window = std::make_shared<UIWindow>();
    window->setRootViewController(navigation_);
    window->makeKeyAndVisible();
    settle();
}

void ScreenHarness::tearDownWindow() {
    // The window goes with its screens, without appearance callbacks: a test's screens may
    // log into the test's own (now gone) variables.
    window.reset();
    navigation_.reset();
    RunLoop::main().reset();
    UIApplication::resetForTests();
}

void ScreenHarness::setScreenWidth(CGFloat width) {
    width_ = width;
    UIScreen::setMainScreenSize(screenSizeForWidth(width), screenScaleForWidth(width));
    for (auto& w : UIApplication::sharedApplication().windows()) {
        w->setFrame(UIScreen::mainScreen()->bounds());
        w->setNeedsLayout();
    }
    settle();
}

std::shared_ptr<UIWindow> ScreenHarness::show(const std::shared_ptr<UIViewController>& root) {
    if (!window) window = std::make_shared<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    navigation_ = std::dynamic_pointer_cast<UINavigationController>(root);
    RunLoop::main().runUntilIdle();
    return window;
}

void ScreenHarness::pushScreen(const std::shared_ptr<UIViewController>& screen, bool animated) {
    // Into the front-most navigation stack: the fixture's, or one presented over it.
    auto nav = std::dynamic_pointer_cast<UINavigationController>(topScreen() ? topScreen()->navigationController() : nullptr);
    if (!nav) nav = navigation_;
    if (!nav) {
        ADD_FAILURE() << "no navigation stack to push " << screen->className() << " on";
        return;
    }
    nav->pushViewController(screen, animated);
    settle();
}

void ScreenHarness::presentScreen(const std::shared_ptr<UIViewController>& screen, bool animated) {
    auto over = window ? window->topmostViewController() : nullptr;
    if (!over) {
        ADD_FAILURE() << "no screen to present " << screen->className() << " over";
        return;
    }
    over->presentViewController(screen, animated);
    settle();
}

std::shared_ptr<UIViewController> ScreenHarness::topScreen() const {
    auto vc = window ? window->topmostViewController() : nullptr;
    for (int depth = 0; vc && depth < 16; ++depth) {
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(vc)) {
            if (!nav->topViewController()) break;
            vc = nav->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(vc)) {
            if (!tabs->selectedViewController()) break;
            vc = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return vc;
}

void ScreenHarness::settle() {
    // Long enough for the platform's transitions and their completions.
    RunLoop::main().advance(1);
    RunLoop::main().runUntilIdle();
}

bool ScreenHarness::tapTableRow(const std::shared_ptr<UITableView>& table, const NSIndexPath& indexPath) {
    if (!table) return false;
    table->scrollToRowAtIndexPath(indexPath, UITableViewScrollPosition::Middle, false);
    driver_.runUntilIdle();
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(indexPath);
    if (!cell || !driver_.tap(cell)) return false;
    driver_.runUntilIdle();
    return true;
}

std::string ScreenHarness::screenshot(const std::string& name) {
    const std::string file = Screenshots::path(name);
    if (!ViewRenderer::renderScreenPNG(file)) {
        ADD_FAILURE() << "could not draw the screen into " << file;
        return {};
    }
    return file;
}

std::shared_ptr<UIImage> ScreenHarness::snapshot() const { return ViewRenderer::renderScreen(); }

void ScreenHarness::expectReleasedAfterClosing(std::shared_ptr<UIViewController> screen, const CallSite& where) {
    if (!screen) {
        ADD_FAILURE_AT(where.file, where.line) << "expectReleasedAfterPop was given no screen";
        return;
    }
    const std::string name = typeName(*screen);
    std::weak_ptr<UIViewController> weak = screen;

    // The controller that holds the screen in a presentation: itself, or a container of it.
    std::shared_ptr<UIViewController> presented;
    for (auto vc = screen; vc; vc = vc->parentViewController())
        if (vc->presentingViewController() && vc->presentingViewController()->presentedViewController() == vc) presented = vc;

    bool closed = false;
    if (auto nav = screen->navigationController()) {
        const auto& stack = nav->viewControllers();
        auto it = std::find(stack.begin(), stack.end(), screen);
        if (it != stack.end() && it != stack.begin()) {
            nav->popToViewController(*(it - 1), false);
            closed = true;
        } else if (it == stack.end() && !presented) {
            closed = true;   // popped by the test; the stack's transition may still hold it
        }
    }
    if (!closed && presented) {
        presented->presentingViewController()->dismissViewControllerAnimated(false);
        closed = true;
    }
    // Already closed by the test: in no stack or container and presented by none. Its view may
    // still be in the window while the closing transition runs; a window's root is not closed.
    if (!closed && screen->parentViewController() == nullptr && !screen->presentingViewController()) {
        auto view = screen->viewIfLoaded();
        auto window = view ? view->window() : nullptr;
        closed = !window || window->rootViewController() != screen;
    }
    if (!closed) {
        ADD_FAILURE_AT(where.file, where.line)
            << name << " is neither pushed above another screen nor presented, so it cannot be popped";
        return;
    }
    screen.reset();
    presented.reset();
    settle();
    // A request still on its way (or a pool task) may hold the screen until its answer is read;
    // that is no cycle. Once nothing is left in flight and the main queue has run what it was
    // given, whatever still holds the screen will not let it go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto inFlight = [this] { return workInFlight_ && workInFlight_(); };
    while (!weak.expired()) {
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        RunLoop::main().runUntil([&] { return weak.expired() || !inFlight(); }, left);
        if (weak.expired()) break;
        RunLoop::main().runUntilIdle();
        if (!inFlight()) break;
    }
    if (auto alive = weak.lock()) {
        const long others = weak.use_count() - 1;
        alive.reset();
        ADD_FAILURE_AT(where.file, where.line)
            << name << " is still alive after it was popped (" << others
            << " strong references left): a reference cycle, or a timer, observer or callback that holds it strongly";
    }
}
