#pragma once
// The few stored user fields the studio reads, straight from where the login flow keeps them
// (user defaults "kUserInfoUserID", "kUserInfoArea"; the nickname in the keychain). Kept here
// until the account classes of the networking layer are available to every build.
#include <optional>
#include <string>

namespace StudioAccount {
// The user id; the guest id "-10" while nobody is logged in; nothing when never set.
std::optional<std::string> userID();
std::optional<std::string> area();
std::optional<std::string> nickname();
// A user id and an auth token are both stored.
bool hasLogin();
}  // namespace StudioAccount
