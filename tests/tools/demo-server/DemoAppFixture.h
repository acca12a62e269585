#pragma once
// The app as a person starts it, against a started demo server: launched as main() launches it
// (the guide, the launch splash, the tab bar), logged in through the profile tab's log-in screen,
// and walked with taps on what shows (the tab bar's items, rows, buttons), typing and drags,
// on the test clock. The helpers wait for what the demo server answers over 127.0.0.1.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/ui/UIWindow.h"
#include "tests/support/ui/ScreenHarness.h"

#include <functional>
#include <memory>
#include <string>

class AppDelegate;
class QMLoginViewController;
class UIScrollView;

class DemoAppFixture : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches the app, passes the first launch's guide with its skip button and waits for the
    // tab bar behind the launch splash. A fatal failure when one of them does not come.
    void launchApp();
    // The profile tab, its log-in prompt and the log-in screen, filled with the sample user's
    // mobile number and password (0, 1, 2: users 1001, 1002, 1003), and its log-in button.
    void logInThroughProfile(std::size_t sample);
    // The log-in screen in front, filled and sent as above.
    void logInOn(const std::shared_ptr<QMLoginViewController>& login, std::size_t sample);

    // A tap on the tab bar's item of this title; false when it shows no such item.
    bool tapTab(const std::string& title);
    // Waits until a view showing exactly `text` (or containing it) is visible; null after
    // `seconds` of real time.
    std::shared_ptr<UIView> waitForText(const std::string& text, double seconds = 30);
    std::shared_ptr<UIView> waitForTextContaining(const std::string& text, double seconds = 30);
    // The first visible view that matches, of every window.
    std::shared_ptr<UIView> visibleView(const std::function<bool(const UIView&)>& matches);
    // Waits for the text, then taps it (or the nearest of its ancestors the tap reaches) as a
    // finger would, scrolling the list it is in to it first. False when it never shows or the
    // tap does not reach it.
    bool tapOn(const std::string& text, double seconds = 30);
    bool tapOnView(const std::shared_ptr<UIView>& view);
    // A tap on the segment of this title of a visible tab row (the rows draw their titles).
    bool tapSegment(const std::string& title);
    // Scrolls `list` a screen at a time until `text` shows in it; the view, or null at the end.
    std::shared_ptr<UIView> scrollTo(const std::shared_ptr<UIScrollView>& list, const std::string& text);
    // The screen in front once it is a T (the selected tab's stack or a presented screen).
    template <class T>
    std::shared_ptr<T> waitForScreen(double seconds = 30) {
        std::shared_ptr<T> screen;
        runUntil([&] { return (screen = top<T>()) != nullptr; }, seconds);
        if (screen) settleScreen();
        return screen;
    }
    // Closes what a screen shows over itself on a first visit, as a person would: an
    // activity's pop-up (a tap beside its picture) and the first-visit guides (a tap on each).
    void closePopUps();
    // The bar's back button of the screen in front, tapped.
    bool tapBack();
    // Lets the screen's answers and pictures arrive and its transitions end.
    void settleScreen();
    // The picture of the screen now, into Screenshots::path(name).
    void picture(const std::string& name);

    std::shared_ptr<AppDelegate> app;
};
