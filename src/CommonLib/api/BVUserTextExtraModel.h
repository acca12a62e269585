#pragma once
// Who sends to whom in a teacher chat message or call: one's own uid, ucid, name and avatar,
// and the partner's. The kit account IDs are formed from them (own: "tm_<uid>_<ucid>";
// partner: "<prefix>_<uid>_<ucid>", or "bv_<uid>_<ucid>" without a prefix).
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>

class BVUserTextExtraModel : public Object {
public:
    std::optional<std::string> uid, ucid, userName, avatarName, picMessageName;
    std::optional<std::string> targetUid, targetUcid, targetIDPrefix, targetUserName, targetAvatarName;
    bool isBlocked = false;

    void judgeNull();
    std::optional<std::string> identify() const;
    std::optional<std::string> targetIdentify() const;

    // The record as JSON (it travels in the call screen's end events), and back; nothing for
    // a value that is not an object.
    Json toJson() const;
    static std::shared_ptr<BVUserTextExtraModel> fromJson(const Json& json);
};
