#include "platform/device/OtherApps.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct OtherAppsState {
    std::mutex mutex;
    std::map<std::string, OtherApps::Receiver> apps;
    std::vector<std::string> opened;
};

OtherAppsState& otherAppsState() {
    static OtherAppsState s;
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool openThroughDevice(const std::string& url) {
    const std::string scheme = OtherApps::schemeOf(url);
    if (OtherApps::isOwnScheme(scheme)) {
        // A link of this application's own comes back to it, as from another application.
        {
            std::lock_guard lock(otherAppsState().mutex);
            otherAppsState().opened.push_back(url);
        }
        const Json& id = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleIdentifier");
        OtherApps::returnToApplication(url, id.is_string() ? id.get<std::string>() : std::string());
        return true;
    }
    OtherApps::Receiver receiver;
    bool known = false;
    {
        std::lock_guard lock(otherAppsState().mutex);
        otherAppsState().opened.push_back(url);
        auto it = otherAppsState().apps.find(scheme);
        if (it != otherAppsState().apps.end()) {
            known = true;
            receiver = it->second;
        }
    }
    if (known) {
        // The other application runs after this one has left the foreground.
        if (receiver) RunLoop::main().post([receiver, url] { receiver(url); });
        return true;
    }
    // The browser, the system settings and the phone's call prompt are always there.
    return scheme == "http" || scheme == "https" || scheme == "app-settings" || scheme == "tel";
}

}  // namespace

std::string OtherApps::schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    return lower(url.substr(0, colon));
}

void OtherApps::install(const std::string& scheme, Receiver receiver) {
    {
        std::lock_guard lock(otherAppsState().mutex);
        otherAppsState().apps[lower(scheme)] = std::move(receiver);
    }
    installHook();
}

void OtherApps::uninstall(const std::string& scheme) {
    std::lock_guard lock(otherAppsState().mutex);
    otherAppsState().apps.erase(lower(scheme));
}

bool OtherApps::isInstalled(const std::string& scheme) {
    std::lock_guard lock(otherAppsState().mutex);
    return otherAppsState().apps.count(lower(scheme)) > 0;
}

std::vector<std::string> OtherApps::openedURLs() {
    std::lock_guard lock(otherAppsState().mutex);
    return otherAppsState().opened;
}

bool OtherApps::isOwnScheme(const std::string& scheme) {
    if (scheme.empty()) return false;
    const Json& types = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleURLTypes");
    if (!types.is_array()) return false;
    for (const auto& type : types) {
        if (!type.is_object() || !type.contains("CFBundleURLSchemes") || !type["CFBundleURLSchemes"].is_array()) continue;
        for (const auto& own : type["CFBundleURLSchemes"])
            if (own.is_string() && lower(own.get<std::string>()) == scheme) return true;
    }
    return false;
}

bool OtherApps::canOpen(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https" || scheme == "app-settings" || scheme == "tel") return true;
    if (isOwnScheme(scheme)) return true;
    return isInstalled(scheme);
}

void OtherApps::returnToApplication(const std::string& url, const std::string& sourceApplication, double delay) {
    auto deliver = [url, sourceApplication] {
        auto& app = UIApplication::sharedApplication();
        if (auto d = app.delegate()) d->applicationOpenURL(app, url, sourceApplication);
    };
    if (delay > 0) RunLoop::main().postAfter(delay, deliver);
    else RunLoop::main().post(deliver);
}

void OtherApps::installHook() {
    UIApplication::sharedApplication().setOpenURLHandler(&openThroughDevice, &OtherApps::canOpen);
}

void OtherApps::reset() {
    std::lock_guard lock(otherAppsState().mutex);
    otherAppsState().apps.clear();
    otherAppsState().opened.clear();
}
