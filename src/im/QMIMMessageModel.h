#pragma once
// One chat message: the payload every client of the IM service reads and writes (a JSON object
// in the IM message's extra field), plus what the IM client knows about it.
// Least form: the payload fields and their wire names; completed by the messages feature.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

class RCMessage;

class QMIMMessageModel : public Object {
public:
    // Payload ("type", "level", ... as written by messageJsonString).
    long long type = 0;
    long long level = 0;
    std::string levelName;
    long long dataSize = 0;
    long long senderdubbingRank = 0;
    long long receivedubbingRank = 0;
    std::string extraType;
    std::string withUsers;
    std::string senderUserName;
    std::string senderUserId;
    std::string senderAvadar;     // "senderAvatar"
    std::string receiveUserName;
    std::string receiveUserId;
    std::string receiveAvadar;    // "receiveAvatar"
    std::string content;
    std::string dataName;
    std::string dataUrl;
    std::string dataId;

    // Not in the payload.
    std::string targetId;
    unsigned long conversationType = 1;
    unsigned long messageDirection = 1;
    long long messageId = 0;
    long long createTime = 0;
    long sentStatus = 0;           // 10 sending, 20 failed (the IM client's sent status)

    // The payload as JSON: numbers always, texts only when set.
    Json messageJson() const;
    std::optional<std::string> messageJsonString() const;
    // Fills the payload fields from a payload text; nothing for an absent or broken text.
    void paserMessageBody(const std::optional<std::string>& body);
    static std::shared_ptr<QMIMMessageModel> initWithRCMessage(const RCMessage& message);
};

// A chat row: the message it shows. Least form: completed by the messages feature.
class QMMessageBaseModel : public Object {
public:
    QMMessageBaseModel();
    std::shared_ptr<QMIMMessageModel> imMessage;
};
