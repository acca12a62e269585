#pragma once
// The request layer's keys and small types that screens read without sending anything: the
// stored keys the request manager reads, the notification it posts on a 403 reply and what
// that notification carries, and a reply's message.
#include "platform/core/Object.h"

#include <optional>
#include <string>

inline constexpr const char* kPostLogoutNotification = "kPostLogoutNotification";
// Standard-user-defaults key of the server-minus-device clock offset in seconds.
inline constexpr const char* kSeverClientTimeStampKey = "KSeverClientTimeStamp";
// Standard-user-defaults key of the located city's id, sent as the "AREA" header.
inline constexpr const char* kQMUserLocationCityAreaIDKey = "kQMUserLocationCityAreaID";

// A text carried as a notification's object.
class QMTextObject : public Object {
public:
    explicit QMTextObject(std::string t) : text(std::move(t)) {}
    std::string text;
};

using QMNetMessage = std::optional<std::string>;   // "msg"; nothing when absent or null
