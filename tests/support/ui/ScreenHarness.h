#pragma once
// The fixture family of screen tests: ScreenTest (tests/support/ui/ScreenTest.h) for the
// app's screens, on AppTest's sandbox and fake API server, and PlatformScreenTest for the
// platform's own views, on PlatformTest. Every test gets:
//   - a screen of 375 x 667 points (320 x 568 or 414 x 736 through screenWidth(),
//     ScreenWidthTest's parameter, or setScreenWidth() in the test);
//   - a visible key window whose root is a navigation stack on a plain white screen;
//   - push<T>(args…) and present<T>(args…) to open screens as the app does, top<T>() for
//     the screen in front, and show(vc) to make a controller the window's root instead;
//   - driver(): taps, drags and typing through hit testing, searching every window,
//     front-most first (alerts and overlays before the key window);
//   - screenshot(name) into Screenshots::dir() and snapshot() for pixel checks;
//   - expectReleasedAfterPop(screen): the screen goes away once it is popped or dismissed,
//     so a reference cycle or a callback that holds it strongly fails the test.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/UIKitTypes.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/ui/Screenshots.h"
#include "tests/support/ui/UIDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class UIImage;
class UINavigationController;

// The window, the navigation stack and the screen helpers, apart from any gtest fixture so
// that both fixture bases share them.
class UITableView;

class ScreenHarness {
public:
    using NavigationFactory = std::function<std::shared_ptr<UINavigationController>(std::shared_ptr<UIViewController>)>;

    // The screen sizes of the phones the app runs on, by width: 320 x 568, 375 x 667 (scale
    // 2) and 414 x 736 (scale 3).
    static CGSize screenSizeForWidth(CGFloat width);
    static CGFloat screenScaleForWidth(CGFloat width);

    void setUpWindow(CGFloat width, const NavigationFactory& makeNavigation);
    void tearDownWindow();

    // A screen of another width: the screen and the key window change size and lay out again.
    void setScreenWidth(CGFloat width);

    // Makes `root` the window's root controller instead of the navigation stack (for tests of
    // containers and of screens that are roots themselves); returns the window.
    std::shared_ptr<UIWindow> show(const std::shared_ptr<UIViewController>& root);

    // Pushes a new T(args…) (or T::create(args…) when T has one) on the navigation stack
    // without animation, lets it appear and returns it.
    template <class T, class... Args>
    std::shared_ptr<T> push(Args&&... args) {
        auto screen = make<T>(std::forward<Args>(args)...);
        pushScreen(screen);
        return screen;
    }
    void pushScreen(const std::shared_ptr<UIViewController>& screen, bool animated = false);
    // Presents a new T(args…) full screen over the front-most screen and returns it.
    template <class T, class... Args>
    std::shared_ptr<T> present(Args&&... args) {
        auto screen = make<T>(std::forward<Args>(args)...);
        presentScreen(screen);
        return screen;
    }
    void presentScreen(const std::shared_ptr<UIViewController>& screen, bool animated = false);
    // The screen in front: the last presented controller, or the root, looking into
    // navigation stacks (their top) and tab bars (their selected tab). Null when it is not a T.
    template <class T = UIViewController>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(topScreen());
    }
    std::shared_ptr<UIViewController> topScreen() const;
    std::shared_ptr<UINavigationController> navigation() const { return navigation_; }

    // Touches and typing, over every window, front-most first.
    ScreenDriver& driver() { return driver_; }
    // A finger on a table row: the row is scrolled to the middle of the table, then its
    // cell is tapped. False when the row has no cell or the tap does not reach it.
    bool tapTableRow(const std::shared_ptr<UITableView>& table, const NSIndexPath& indexPath);

    // Draws every visible window as the screen shows it into Screenshots::path(name) and
    // returns the file's path ("" and a test failure when drawing fails). Look at it.
    std::string screenshot(const std::string& name);
    // Every visible window as one image at the screen's scale, for pixel checks with
    // Screenshots::rgbAt(image, x, y) (points).
    std::shared_ptr<UIImage> snapshot() const;

    // Pops (or dismisses) `screen` unless the test closed it already, drops the caller's
    // reference, lets transitions and queued work finish, and fails the test when the screen is
    // still alive. Hold no other strong reference to it when calling this.
    template <class T>
    void expectReleasedAfterPop(std::shared_ptr<T>& screen, CallSite where = CallSite::here()) {
        std::shared_ptr<UIViewController> handed = std::move(screen);
        screen.reset();
        expectReleasedAfterClosing(std::move(handed), where);
    }
    template <class T>
    void expectReleasedAfterPop(std::shared_ptr<T>&& screen, CallSite where = CallSite::here()) {
        expectReleasedAfterClosing(std::shared_ptr<UIViewController>(std::move(screen)), where);
    }

    // The key window (the one made by the fixture, or the one given to show()).
    std::shared_ptr<UIWindow> window;

    // Whether work on other threads may still release a closed screen (a request whose answer
    // is not read yet, a pool task); the fixture sets it.
    void setWorkInFlight(std::function<bool()> inFlight) { workInFlight_ = std::move(inFlight); }

private:
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        if constexpr (requires { T::create(std::forward<Args>(args)...); })
            return T::create(std::forward<Args>(args)...);
        else
            return std::make_shared<T>(std::forward<Args>(args)...);
    }
    void expectReleasedAfterClosing(std::shared_ptr<UIViewController> screen, const CallSite& where);
    void settle();

    std::shared_ptr<UINavigationController> navigation_;
    std::function<bool()> workInFlight_;
    CGFloat width_ = 375;
    ScreenDriver driver_;
};

// ScreenHarness wired into a gtest fixture base.
template <class Base>
class BasicScreenTest : public Base, public ScreenHarness {
protected:
    // The screen's width in points for the whole test: 320, 375 or 414.
    virtual CGFloat screenWidth() const { return 375; }
    // The navigation stack the window shows; the app's tests use the app's own controller.
    virtual std::shared_ptr<UINavigationController> makeNavigation(std::shared_ptr<UIViewController> root);

    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        setWorkInFlight([this] { return this->workInFlight(); });
        setUpWindow(screenWidth(), [this](std::shared_ptr<UIViewController> root) { return makeNavigation(std::move(root)); });
    }
    void TearDown() override {
        tearDownWindow();
        Base::TearDown();
    }
};

std::shared_ptr<UINavigationController> makePlainNavigation(std::shared_ptr<UIViewController> root);

template <class Base>
std::shared_ptr<UINavigationController> BasicScreenTest<Base>::makeNavigation(std::shared_ptr<UIViewController> root) {
    return makePlainNavigation(std::move(root));
}

// The platform's own views and controllers: the window without the app's sandbox.
class PlatformScreenTest : public BasicScreenTest<PlatformTest> {};

// The same test on each phone width: INSTANTIATE_TEST_SUITE_P(Widths, MyTest, kScreenWidths).
inline const auto kScreenWidths = ::testing::Values(CGFloat(320), CGFloat(375), CGFloat(414));
template <class Fixture>
class ScreenWidthTest : public Fixture, public ::testing::WithParamInterface<CGFloat> {
protected:
    CGFloat screenWidth() const override { return this->GetParam(); }
};
