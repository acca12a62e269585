#pragma once
// A/B-test flags of the running build. When Info "ABTest"/"isEnable" is on, start() loads the
// flags stored for this build's "versionCode" from the user defaults member
// "kAliABTestKeyInNSUserDefaults" ({versionCode: {"data": {testKey: version, "isfinal": bool}}});
// entries of other versions are dropped. The app never fills the store itself.
#include <cstdint>
#include <string>

inline constexpr const char* kAliABTestKeyInNSUserDefaults = "kAliABTestKeyInNSUserDefaults";

class QMABTest {
public:
    static void start();
    static void fetchAndStoreToUserDefaults();
    // The flag as an integer; 0 without flags or for an absent key.
    static std::int64_t versionByKey(const std::string& key);
    static bool isReady();
    static void setReady();
    // Forgets the loaded flags and readiness (between tests).
    static void resetForTests();
};
