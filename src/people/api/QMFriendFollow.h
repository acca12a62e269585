#pragma once
// The follow step the friend screens share: the row turns to its followed look at once and
// the request goes out; when the server refuses it or it fails, the flag goes back, the row
// shows its follow look again (ready for another tap) and the hint tells why ("关注失败"
// unless the server says more).
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMCommonViewController;
class QMULUserModel;

namespace QMFriendFollow {

// Follows `user` from `screen`: the flag is set at once; `redraw` runs after a success and
// after an undone failure while the screen lives.
void follow(QMCommonViewController& screen, const std::shared_ptr<QMULUserModel>& user, std::function<void()> redraw);

// The request itself for any id: `done` runs after a success, `undo` after a refusal or a
// failure (after the hint), both only while the screen lives.
void sendFollow(QMCommonViewController& screen, const std::string& uid, std::function<void()> done,
                std::function<void()> undo);

// The hint of a refused or failed follow.
std::string failureHint(const std::optional<std::string>& msg);

}  // namespace QMFriendFollow
