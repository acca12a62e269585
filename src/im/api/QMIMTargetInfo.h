#pragma once
// The target of a chat: another user (conversation type 1) or a group (type 3, target id the
// group id, title the group's name).
#include "platform/core/Object.h"

#include <string>

class QMIMTargetInfo : public Object {
public:
    QMIMTargetInfo() = default;
    QMIMTargetInfo(std::string targetId, std::string targetTitle, unsigned long conversationType)
        : targetId(std::move(targetId)), targetTitle(std::move(targetTitle)), conversationType(conversationType) {}

    std::string targetId;
    std::string targetTitle;
    std::string targetPic;
    unsigned long conversationType = 1;
    long targetdubbingRank = 0;
};
