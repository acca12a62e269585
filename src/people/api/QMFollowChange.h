#pragma once
// Who the viewer follows, as it changes: every follow or unfollow the server accepted, from
// whichever screen sent it, is posted once under kQMFollowDidChangeNotification, so every list
// showing that user (the hot feed, user lists, search results) shows the new state without a
// reload. Posted on the main thread, where the request callbacks run.
#include "platform/core/NSNotificationCenter.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMULUserModel;

// userInfo: {"uid": the user's id as text, "is_following": 1 followed, 0 no longer}.
inline constexpr const char* kQMFollowDidChangeNotification = "QMFollowDidChangeNotification";

namespace QMFollowChange {

// Tells every list that the viewer follows `uid` now (or no longer).
void post(const std::string& uid, bool following);

// A follow request's success callback that posts the change first when the server accepted
// the request (a refusal posts nothing), then hands the reply on.
QMSuccess<QMRawData> announcing(std::vector<std::string> uids, bool following, QMSuccess<QMRawData> success);

// Gives the users of a list with that id the new state; whether any of them changed.
bool apply(const std::vector<std::shared_ptr<QMULUserModel>>& users, const std::string& uid, bool following);

// The block hears each change while the returned token lives.
[[nodiscard]] NSNotificationToken observe(std::function<void(const std::string& uid, bool following)> block);

}  // namespace QMFollowChange
