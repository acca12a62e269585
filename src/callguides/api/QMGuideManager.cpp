#include "src/callguides/api/QMGuideManager.h"

#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"

namespace {
const char* const kOpenFlashGuideKey = "kUserInfoTeacherShowOpenFlashGuide";
}

void QMGuideManager::guideTeacherShowOpenFlash(bool shown) { saveToUserDefaultsInteger(shown ? 1 : 0, kOpenFlashGuideKey); }

bool QMGuideManager::getGuideOpenFlashShow() { return integerFromUserDefaultsKey(kOpenFlashGuideKey) != 0; }

long QMGuideManager::integerFromUserDefaultsKey(const std::string& key) {
    return NSUserDefaults::standardUserDefaults()->integerForKey(key);
}

void QMGuideManager::saveToUserDefaultsInteger(long value, const std::string& key) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(value, key);
    defaults->synchronize();
}

Json QMGuideManager::objectFromUserDefaultsKey(const std::string& key) {
    return NSUserDefaults::standardUserDefaults()->objectForKey(key);
}

void QMGuideManager::saveToUserDefaultsObject(const Json& object, const std::string& key) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (object.is_null()) defaults->removeObjectForKey(key);
    else defaults->setObject(object, key);
    defaults->synchronize();
}

void QMGuideManager::saveToKeyChainObject(const Json& object, const std::string& key) { saveToUserDefaultsObject(object, key); }
Json QMGuideManager::objectFromKeyChainKey(const std::string& key) { return objectFromUserDefaultsKey(key); }
