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
        enabled = boolValue(jsonAt(abTest, "isEnable"));
        if (!enabled) return;
    }
    fetchAndStoreToUserDefaults();
}

void QMABTest::fetchAndStoreToUserDefaults() {
    const std::string versionCode = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("versionCode"));
    auto defaults = NSUserDefaults::standardUserDefaults();
    Json stored = defaults->dictionaryForKey(kAliABTestKeyInNSUserDefaults);
    std::lock_guard<std::mutex> lock(flagsMutex);
    if (const Json& entry = jsonAt(stored, versionCode); entry.is_object()) {
        flags = entry.contains("data") ? jsonAt(entry, "data") : Json::object();
        if (boolValue(jsonAt(flags, "isfinal"))) ready = true;
        return;
    }
    defaults->setObject(Json::object(), kAliABTestKeyInNSUserDefaults);
    flags = Json::object();
}

std::int64_t QMABTest::versionByKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(flagsMutex);
    return static_cast<std::int64_t>(longLongValue(jsonAt(flags, key)));
}

bool QMABTest::isReady() { return ready; }

void QMABTest::resetForTests() {
    std::lock_guard<std::mutex> lock(flagsMutex);
    enabled = false;
    flags = Json();
    ready = false;
}

void QMABTest::setReady() { ready = true; }
