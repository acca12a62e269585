#include "src/foundation/model/QMABTest.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex flagsMutex;
bool enabled = false;
Json flags;   // null until loaded
std::atomic<bool> ready{false};
}  // namespace

void QMABTest::start() {
    const Json& abTest = NSBundle::mainBundle()->objectForInfoDictionaryKey("ABTest");
    {
        std::lock_guard<std::mutex> lock(flagsMutex);
        enabled = abTest.is_object() && abTest.contains("isEnable") && boolValue(abTest["isEnable"]);
        if (!enabled) return;
    }
    fetchAndStoreToUserDefaults();
}

void QMABTest::fetchAndStoreToUserDefaults() {
    const std::string versionCode = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("versionCode"));
    auto defaults = NSUserDefaults::standardUserDefaults();
    Json stored = defaults->dictionaryForKey(kAliABTestKeyInNSUserDefaults);
    std::lock_guard<std::mutex> lock(flagsMutex);
    if (stored.is_object() && stored.contains(versionCode) && stored[versionCode].is_object()) {
        const Json& entry = stored[versionCode];
        flags = entry.contains("data") ? entry["data"] : Json::object();
        if (flags.is_object() && flags.contains("isfinal") && boolValue(flags["isfinal"])) ready = true;
        return;
    }
    defaults->setObject(Json::object(), kAliABTestKeyInNSUserDefaults);
    flags = Json::object();
}

std::int64_t QMABTest::versionByKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(flagsMutex);
    if (!flags.is_object() || !flags.contains(key)) return 0;
    return static_cast<std::int64_t>(longLongValue(flags[key]));
}

bool QMABTest::isReady() { return ready; }

void QMABTest::setReady() { ready = true; }
