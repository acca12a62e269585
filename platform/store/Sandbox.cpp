#include "platform/store/Sandbox.h"

#include "platform/store/StoreLog.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {

std::mutex homeMutex;
std::string homeOverride;

std::string environmentHome() {
    if (const char* h = std::getenv("LARKWELL_HOME"); h && *h) return h;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/larkwell";
    if (const char* u = std::getenv("HOME"); u && *u) return std::string(u) + "/.local/share/larkwell";
    return "/tmp/larkwell";
}

std::string ensure(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) StoreLog::error("cannot create folder " + path + ": " + ec.message());
    return path;
}

// The home's path, created or not.
std::string homePath() {
    std::string h;
    {
        std::lock_guard lock(homeMutex);
        h = homeOverride;
    }
    if (h.empty()) h = environmentHome();
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return h;
}

constexpr const char* kPreferencesFolder = "/Library/Preferences";

}  // namespace

std::string Sandbox::home() { return ensure(homePath()); }

void Sandbox::setHome(const std::string& path) {
    std::lock_guard lock(homeMutex);
    homeOverride = path;
}

std::string Sandbox::documentsPath() { return ensure(home() + "/Documents"); }
std::string Sandbox::libraryPath() { return ensure(home() + "/Library"); }
std::string Sandbox::cachesPath() { return ensure(home() + "/Library/Caches"); }
std::string Sandbox::preferencesPath() { return ensure(home() + kPreferencesFolder); }
std::string Sandbox::preferencesPathUncreated() { return homePath() + kPreferencesFolder; }
std::string Sandbox::tmpPath() { return ensure(home() + "/tmp"); }

std::string NSHomeDirectory() { return Sandbox::home(); }
std::string NSTemporaryDirectory() { return Sandbox::tmpPath() + "/"; }

std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domainMask, bool) {
    if (!(domainMask & NSUserDomainMask)) return {};
    switch (directory) {
    case NSDocumentDirectory: return {Sandbox::documentsPath()};
    case NSLibraryDirectory: return {Sandbox::libraryPath()};
    case NSCachesDirectory: return {Sandbox::cachesPath()};
    }
    return {};
}
