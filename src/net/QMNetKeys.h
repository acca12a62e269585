#pragma once
// The request layer's keys and small types that screens read without sending anything: the
// stored keys the request manager reads, the notification it posts on a 403 reply and what
// that notification carries, a reply's message, and the notices of the login life cycle that
// the application posts.
#include "platform/core/Object.h"

#include <optional>
#include <string>

inline constexpr const char* kPostLogoutNotification = "kPostLogoutNotification";
// Notices of the login life cycle (object nil), posted by the application delegate.
inline constexpr const char* kQMUserLoginDidChangeNotification = "QMUserLoginDidChangeNotification";
inline constexpr const char* kQMUserLoginDidSuccessNotification = "QMUserLoginDidSuccessNotification";
inline constexpr const char* kQMUserLoginDidFailNotification = "QMUserLoginDidFailNotification";
inline constexpr const char* kQMUserLoginoutDidChangeNotification = "QMUserLoginoutDidChangeNotification";
// Posted after half an hour of use, when the comment tip is due.
inline constexpr const char* kAppUseTimeCommentTipDidShowNotification = "kAppUseTimeCommentTipDidShowNotification";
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
