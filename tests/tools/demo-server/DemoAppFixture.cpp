#include "tests/tools/demo-server/DemoAppFixture.h"

#include "platform/core/RunLoop.h"
#include "platform/sdk/SdkTestReset.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "src/ads/QMFullScreenAdvertViewController.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/controls/TitleSegmentedControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallLibraryTestReset.h"
#include "src/im/api/QMIMManager.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "tests/support/TestResets.h"

#include <algorithm>

namespace {

// What a launch leaves in the process: the IM manager, the call library and the vendors'
// stand-ins with their connections to the demo server, the teacher chat's cache, the
// application and its settings, the share engine.
void resetLaunchedApp() {
    QMIMManager::shareManager()->logout();
    QMIMManager::resetForTests();
    resetCallLibraryForTests();
    resetVendorStandInsForTests();
    BVChatCache::resetForTests();
    QMAppSettings::resetForTests();
    QMCommonShare::resetForTests();
    UIApplication::resetForTests();
}

const bool demoLaunchResets = TestResets::add("demo-app-launch", [] { resetLaunchedApp(); });

}  // namespace

void DemoAppFixture::SetUp() {
    // The outside services' hosts are the demo server's as the bundle it wrote names them, as
    // in a run, so nothing leaves the machine.
    BasicScreenTest<DemoServerFixture>::SetUp();
}

void DemoAppFixture::TearDown() {
    app.reset();
    // The app's connections end before the server they lead to.
    tearDownWindow();
    resetLaunchedApp();
    BasicScreenTest<DemoServerFixture>::TearDown();
}

void DemoAppFixture::launchApp() {
    AppDelegate::registerDelegateClass();
    ASSERT_TRUE(UIApplicationLaunchForTests("AppDelegate", Json::object()));
    app = AppDelegate::shared();
    ASSERT_TRUE(app && app->window());
    window = app->window();
    // The first launch after installing shows the guide: skipped, as most people do.
    auto skip = [&] { return driver().find([](const UIView& v) { return v.accessibilityLabel == "skip"; }); };
    ASSERT_TRUE(runUntil([&] { return skip() != nullptr; }, 30)) << "the guide did not show";
    advance(1);
    ASSERT_TRUE(driver().tap(skip())) << "the guide's skip button could not be tapped";
    // The launch splash asks for its advert and ends on its own.
    ASSERT_TRUE(runUntil(
        [&] {
            if (app->tabBarController && app->window()->rootViewController() == app->tabBarController) return true;
            advance(0.5);
            return false;
        },
        60))
        << "the tab bar did not show";
    settleScreen();
}

void DemoAppFixture::logInThroughProfile(std::size_t sample) {
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    ASSERT_TRUE(tapOn("请登录")) << "the profile's log-in prompt";
    auto login = waitForScreen<QMLoginViewController>();
    ASSERT_TRUE(login) << "the log-in screen did not open";
    logInOn(login, sample);
}

void DemoAppFixture::logInOn(const std::shared_ptr<QMLoginViewController>& login, std::size_t sample) {
    const auto& user = DemoServer::sampleUsers().at(sample);
    // The number of the last log-in stands in the field: it is deleted first.
    if (const std::size_t shown = login->phoneTextField->text().size(); shown > 0){ 
        ASSERT_EQ(driver().deleteBackward(login->phoneTextField, shown), shown); }
    ASSERT_EQ(driver().type(login->phoneTextField, user.mobile), user.mobile.size());
    ASSERT_EQ(driver().type(login->passwordTextField, user.password), user.password.size());
    driver().dismissKeyboard();
    ASSERT_TRUE(driver().tap(login->loginButton));
    ASSERT_TRUE(runUntil([] { return QMLoginUser::authToken().has_value(); }, 30)) << "the log-in was not answered";
    // The log-in sets the tab bar up again behind a new launch splash, which ends on its own.
    ASSERT_TRUE(runUntil(
        [&] {
            if (app->window()->rootViewController() == app->tabBarController && !top<QMLoginViewController>()) return true;
            advance(0.5);
            return false;
        },
        60))
        << "the tab bar did not come back after the log-in";
    ASSERT_EQ(QMLoginUser::userID().value_or(""), std::to_string(1001 + sample));
    settleScreen();
}

bool DemoAppFixture::tapTab(const std::string& title) {
    if (!app || !app->tabBarController) return false;
    // A pop-up activity dims the whole window, tab bar included: a person closes it first.
    if (auto close = visibleView([](const UIView& v) { return v.accessibilityLabel == "close"; })) {
        driver().tap(close);
        settleScreen();
    }
    auto bar = app->tabBarController->tabBar();
    const auto& items = bar->items();
    const auto& buttons = bar->itemButtons();
    for (std::size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
        if (items[i]->title != title) continue;
        if (!driver().tap(buttons[i])) return false;
        settleScreen();
        return true;
    }
    return false;
}

std::shared_ptr<UIView> DemoAppFixture::visibleView(const std::function<bool(const UIView&)>& matches) {
    for (const auto& view : driver().findAll(matches))
        if (driver().isVisible(view)) return view;
    return nullptr;
}

std::shared_ptr<UIView> DemoAppFixture::waitForText(const std::string& text, double seconds) {
    std::shared_ptr<UIView> found;
    runUntil([&] { return (found = visibleView([&](const UIView& v) { return UIDriver::textOf(v) == text; })) != nullptr; },
             seconds);
    return found;
}

std::shared_ptr<UIView> DemoAppFixture::waitForTextContaining(const std::string& text, double seconds) {
    std::shared_ptr<UIView> found;
    runUntil(
        [&] {
            return (found = visibleView([&](const UIView& v) { return UIDriver::textOf(v).find(text) != std::string::npos; })) !=
                   nullptr;
        },
        seconds);
    return found;
}

bool DemoAppFixture::tapOn(const std::string& text, double seconds) {
    // The text on the screen, not a tab bar item's title of the same words.
    auto onScreen = [&](const UIView& v) {
        if (UIDriver::textOf(v) != text) return false;
        for (auto up = v.superview(); up; up = up->superview())
            if (std::dynamic_pointer_cast<UITabBar>(up)) return false;
        return true;
    };
    // A visible one first; else one further down its list.
    std::shared_ptr<UIView> found;
    runUntil([&] { return (found = visibleView(onScreen)) != nullptr; }, seconds);
    if (!found) found = driver().find(onScreen);
    if (!found) return false;
    return tapOnView(found);
}

bool DemoAppFixture::tapOnView(const std::shared_ptr<UIView>& view) {
    if (!view) return false;
    // A row below the fold is scrolled to first, as a finger would.
    for (auto up = view->superview(); up; up = up->superview()) {
        auto list = std::dynamic_pointer_cast<UIScrollView>(up);
        if (!list || !list->scrollEnabled()) continue;
        if (driver().isVisible(view)) break;
        const CGRect inList = view->convertRect(view->bounds(), list);
        const CGFloat target = std::max<CGFloat>(0, inList.origin.y - list->bounds().size.height / 3);
        list->setContentOffset({list->contentOffset().x, target}, false);
        driver().runUntilIdle();
        break;
    }
    if (!driver().isVisible(view)) return false;
    // The finger lands where the text shows; the view under it (the text, its cell, its
    // button) takes the tap.
    if (!driver().tap(view)) {
        const CGRect frame = view->convertRect(view->bounds(), nullptr);
        driver().tapAt({frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
    }
    settleScreen();
    return true;
}

bool DemoAppFixture::tapSegment(const std::string& title) {
    for (const auto& row : driver().findAllOf<TitleSegmentedControl>()) {
        if (!driver().isVisible(row)) continue;
        const auto& titles = row->sectionTitles();
        auto at = std::find(titles.begin(), titles.end(), title);
        if (at == titles.end()) continue;
        const CGRect segment = row->convertRect(row->frameForSegment(at - titles.begin()), nullptr);
        driver().tapAt({CGRectGetMidX(segment), CGRectGetMidY(segment)});
        settleScreen();
        return true;
    }
    return false;
}

std::shared_ptr<UIView> DemoAppFixture::scrollTo(const std::shared_ptr<UIScrollView>& list, const std::string& text) {
    if (!list) return nullptr;
    for (int page = 0; page < 30; ++page) {
        auto found = driver().findText(text);
        if (found && driver().isVisible(found)) return found;
        const CGFloat before = list->contentOffset().y;
        driver().dragScrollView(list, {0, -list->bounds().size.height * 0.6}, 0.2, true);
        settleScreen();
        if (list->contentOffset().y <= before) {
            found = driver().findText(text);
            return found && driver().isVisible(found) ? found : nullptr;
        }
    }
    return nullptr;
}

void DemoAppFixture::closePopUps() {
    for (int i = 0; i < 8; ++i) {
        settleScreen();
        if (auto guide = driver().findOf<QMFunctionGuideView>(); guide && driver().isVisible(guide)) {
            ASSERT_TRUE(driver().tap(guide)) << "a guide could not be tapped away";
            continue;
        }
        auto close = driver().find([](const UIView& v) { return v.accessibilityLabel == "close"; });
        if (!close || !driver().isVisible(close) || !close->superview()) return;
        // The dimmed area beside the picture closes the pop-up (its close button may lie under
        // the navigation bar).
        auto popUp = close->superview();
        const CGRect area = popUp->convertRect(popUp->bounds(), nullptr);
        driver().tapAt({area.origin.x + 8, area.origin.y + area.size.height - 8});
    }
    ADD_FAILURE() << "the pop-ups did not go";
}

bool DemoAppFixture::tapBack() {
    auto screen = topScreen();
    auto nav = screen ? screen->navigationController() : nullptr;
    auto button = nav ? nav->navigationBar()->backButton() : nullptr;
    // The bar's back button, or a screen's own arrow where the bar's stands.
    if (!button || !driver().isVisible(button) || !driver().tap(button)) driver().tapAt({24, 42});
    settleScreen();
    return topScreen() != screen;
}

void DemoAppFixture::settleScreen() {
    advance(1);
    waitUntilQuiet(30);
    driver().runUntilIdle();
}

void DemoAppFixture::picture(const std::string& name) {
    UIWindow::layoutAllWindows();
    screenshot(name);
}
