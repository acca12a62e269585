#pragma once
// The other applications on the device, reached through their URL schemes. Installing the
// hand-off hook makes UIApplication::openURL reach them: a URL whose scheme belongs to an
// installed application goes to it (on the main queue), web URLs go to the browser, and
// every URL opened is recorded; a URL of the application's own scheme comes back to it. An application answers by opening this application again
// with a URL of its scheme (returnToApplication), which reaches the application delegate.
#include <functional>
#include <string>
#include <vector>

class OtherApps {
public:
    using Receiver = std::function<void(const std::string& url)>;

    // Installs an application that handles `scheme` ("weixin", "alipay", ...).
    static void install(const std::string& scheme, Receiver receiver = {});
    static void uninstall(const std::string& scheme);
    static bool isInstalled(const std::string& scheme);

    // Every URL the application opened (through UIApplication::openURL), in order.
    static std::vector<std::string> openedURLs();
    // Whether the application may open `url`: an installed scheme, http and https, the
    // system settings ("app-settings:") or a phone number to call ("tel:").
    static bool canOpen(const std::string& url);

    // Another application opens this one with `url` after `delay` seconds of clock time:
    // the application delegate's applicationOpenURL receives it on the main thread.
    static void returnToApplication(const std::string& url, const std::string& sourceApplication, double delay = 0);

    // Puts the hand-off hook into UIApplication (done by install and by the vendor clients).
    static void installHook();
    static void reset();

    static std::string schemeOf(const std::string& url);
    // Whether `scheme` (lower case) is one of this application's own, as its Info dictionary
    // declares them ("CFBundleURLTypes" / "CFBundleURLSchemes"): a URL of its own that it
    // opens comes back to its delegate, as from another application.
    static bool isOwnScheme(const std::string& scheme);
};
