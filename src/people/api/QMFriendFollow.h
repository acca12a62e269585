#pragma once
// The follow step the friend screens share: the row's user turns to followed at once and the
// request goes out; when the server refuses it or it fails, the flag goes back and the outcome
// carries the hint that tells why ("关注失败" unless the server says more). The screen shows the
// hint and redraws; nothing here shows anything.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMULUserModel;

namespace QMFriendFollow {

// Nothing after a success; the hint to show after a refusal or a failure.
using Outcome = std::function<void(const std::optional<std::string>& failureHint)>;

// Follows `user`: the flag is set at once, and set back before `outcome` hears a refusal or a
// failure. A user already followed sends nothing.
void follow(const std::shared_ptr<QMULUserModel>& user, Outcome outcome);

// The request itself for any id.
void sendFollow(const std::string& uid, Outcome outcome);

// The hint of a refused or failed follow.
std::string failureHint(const std::optional<std::string>& msg);

}  // namespace QMFriendFollow
