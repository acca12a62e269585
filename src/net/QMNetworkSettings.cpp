#include "src/net/QMNetworkSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

#include <mutex>

namespace {

// The settings of the current main bundle. The file is read again when the main bundle is
// replaced (tests point it elsewhere), and kept otherwise: hosts and keys do not change while
// the app runs.
Json settings() {
    static std::mutex mutex;
    static std::weak_ptr<NSBundle> loadedFor;
    static Json cached = Json::object();
    auto bundle = NSBundle::mainBundle();
    std::lock_guard<std::mutex> lock(mutex);
    if (loadedFor.lock() == bundle) return cached;
    loadedFor = bundle;
    cached = Json::object();
    auto path = bundle->pathForResource("QMNetworkSettings", "json");
    if (!path) {
        Log::error("network settings missing from the bundle at %@", bundle->bundlePath());
        return cached;
    }
    auto text = FileIO::readText(*path);
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        Log::error("network settings at %@ are not a JSON object", *path);
        return cached;
    }
    cached = *parsed;
    return cached;
}

std::string host(const char* mode) { return stringValue(jsonAt(jsonAt(settings(), "apiHosts"), mode)); }

}  // namespace

std::string QMNetworkSettings::productionHost() { return host("production"); }
std::string QMNetworkSettings::productionHTTPHost() { return host("productionHTTP"); }
std::string QMNetworkSettings::testHost() { return host("test"); }
std::string QMNetworkSettings::testHTTPHost() { return host("testHTTP"); }
std::string QMNetworkSettings::preReleaseHost() { return host("preRelease"); }
std::string QMNetworkSettings::apiSigningKey() { return stringValue(jsonAt(settings(), "apiSigningKey")); }
std::string QMNetworkSettings::translationSigningKey() {
    return stringValue(jsonAt(settings(), "translationSigningKey"));
}
std::string QMNetworkSettings::keychainService() {
    std::string service = stringValue(jsonAt(settings(), "keychainService"));
    if (service.empty()) service = NSBundle::mainBundle()->bundleIdentifier().value_or("com.larkwell.app");
    return service;
}

std::string QMNetworkSettings::fileStoreUploadHost() { return stringValue(jsonAt(settings(), "fileStoreUploadHost")); }

std::string QMNetworkSettings::imServiceHost() { return stringValue(jsonAt(settings(), "imServiceHost")); }
std::string QMNetworkSettings::callServiceHost() { return stringValue(jsonAt(settings(), "callServiceHost")); }
std::string QMNetworkSettings::pushServiceHost() { return stringValue(jsonAt(settings(), "pushServiceHost")); }
