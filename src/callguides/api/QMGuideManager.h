#pragma once
// Whether the call screen's first-use guide has been shown on this device. The flag belongs to
// the installation, not to a user: it lives in the standard user defaults under a fixed key and
// survives logout, another user's login and new calls. Each store is written to disk at once,
// so a guide dismissed just before the application is killed stays dismissed.
#include "platform/core/JsonFwd.h"

#include <string>

class QMGuideManager {
public:
    // The call screen's guide to the lesson-card button.
    static void guideTeacherShowOpenFlash(bool shown);
    static bool getGuideOpenFlashShow();

    static long integerFromUserDefaultsKey(const std::string& key);
    static void saveToUserDefaultsInteger(long value, const std::string& key);
    static Json objectFromUserDefaultsKey(const std::string& key);
    // Nothing (null) removes the key.
    static void saveToUserDefaultsObject(const Json& object, const std::string& key);
    // These keep their values in the standard user defaults too.
    static void saveToKeyChainObject(const Json& object, const std::string& key);
    static Json objectFromKeyChainKey(const std::string& key);
};
