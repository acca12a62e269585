#pragma once
// What the phone shows of notifications while the app is not in the foreground: the newest
// push (JPushBanners) or local notification the app raised (a chat message while it was in the
// background) drops in as a banner at the top of the screen for a few seconds, above the app.
// A tap on it opens it, as the system does: the app becomes active and its delegate gets the
// notification as opened from it. The window host asks update() on every frame.
#include <memory>
#include <string>

class UIWindow;

class LarkwellBanner {
public:
    LarkwellBanner();
    ~LarkwellBanner();
    // Shows the newest notification not shown yet, and hides a banner whose time is up.
    void update();
    // The banner's window while one shows (tests look at it).
    std::shared_ptr<UIWindow> window() const;
    std::string text() const;
    // How long a banner stays (seconds of the clock).
    static constexpr double kShownFor = 5;

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};
