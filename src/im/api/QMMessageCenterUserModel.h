#pragma once
// One row of the private message list, made on the device from a private conversation.
#include "platform/core/Object.h"

#include <string>

class QMMessageCenterUserModel : public Object {
public:
    std::string targetId;        // the conversation's target: the other user's IM id
    std::string senderGotyeId;   // the other user's id as the last message names it
    std::string senderName;      // the other user's name
    std::string senderAvatar;    // full picture address
    std::string sendTime;        // the last message's time in seconds, decimal text
    std::string lastMessage;     // the summary shown
    long long unreadCount = 0;
    long long dubbingRank = 0;   // the other user's rank
};
