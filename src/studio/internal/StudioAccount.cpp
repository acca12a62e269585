#include "src/studio/internal/StudioAccount.h"

#include "platform/store/Keychain.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"

namespace StudioAccount {

namespace {
std::optional<std::string> stored(const char* key) { return NSUserDefaults::standardUserDefaults()->stringForKey(key); }

// The keychain group of the login flow is named by the bundle identifier; a value written by an
// older version may still sit in the user defaults.
std::optional<std::string> secret(const char* key) {
    const std::string service = NSBundle::mainBundle()->bundleIdentifier().value_or("com.larkwell.app");
    if (auto v = Keychain::passwordForService(service, key)) return v;
    return stored(key);
}
}  // namespace

std::optional<std::string> userID() { return stored("kUserInfoUserID"); }
std::optional<std::string> area() { return stored("kUserInfoArea"); }
std::optional<std::string> nickname() { return secret("kUserInfoNickname"); }

bool hasLogin() {
    const auto id = userID();
    const auto token = secret("kUserInfoAuthToken");
    return id && !id->empty() && token && !token->empty();
}

}  // namespace StudioAccount
