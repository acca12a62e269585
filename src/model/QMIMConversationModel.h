#pragma once
// The summary of one IM conversation as the conversation lists show it.
// Least form: the summary the group screens read; completed by the messages feature.
#include "platform/core/Object.h"

#include <memory>
#include <string>

class QMIMMessageModel;
class RCConversation;

class QMIMConversationModel : public Object {
public:
    std::string targetId;
    std::string conversationTitle;
    unsigned long conversationType = 1;
    long unreadMessageCount = 0;
    bool isTop = false;
    std::shared_ptr<QMIMMessageModel> lastestMessage;

    static std::shared_ptr<QMIMConversationModel> initWithRCConversation(const RCConversation& conversation);
};
