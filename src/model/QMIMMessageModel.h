#pragma once
// One chat message: the payload every client of the IM service reads and writes (a JSON object
// in the IM message's extra field), plus what the IM client knows about it.
// A received message's sender is the one the IM service authenticated: where the payload claims
// another sender, the claimed name, avatar, rank, level and title are dropped and the
// authenticated id stands as the name.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <string>

class NSAttributedString;
class QMHotGroupModel;
class RCConversation;
class RCMessage;
class RCMessageContent;
class UIImage;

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
    long sentStatus = 0;           // 10 sending, 20 failed, 30 sent, 40 received, 50 read
    unsigned long receivedStatus = 0;   // 0 unread, 1 read, 2 listened, 4 downloaded
    bool isRmindMe = false;        // the logged-in user is mentioned ("withUsers")
    std::shared_ptr<UIImage> thumbnailImage;   // local preview, never sent
    CGSize thumbnailImageSize{};   // display size of a picture message's thumbnail
    Bytes audioData;               // a voice message's WAV audio

    // The payload as JSON: numbers always, texts only when set.
    Json messageJson() const;
    std::optional<std::string> messageJsonString() const;
    // Fills the payload fields from a payload text; nothing for an absent or broken text.
    // Absent keys and nulls leave their fields as they were.
    void paserMessageBody(const std::optional<std::string>& body);
    // A server command's body: "tyid" to receiveUserId, "message" to content.
    void paserCommandNotificationMessageBody(const std::optional<std::string>& body);
    static std::shared_ptr<QMIMMessageModel> initWithRCMessage(const RCMessage& message);
    // The conversation's latest message (always read as received).
    static std::shared_ptr<QMIMMessageModel> initWithRCConversation(const RCConversation& conversation);

private:
    void readContent(const std::shared_ptr<RCMessageContent>& content);
    void keepAuthenticatedSender(const std::string& senderUserId);
};

// A chat row: the message it shows (never absent) and what the chat screen worked out for
// showing it. Features that share into a chat only fill `imMessage`.
class QMMessageBaseModel : public Object {
public:
    QMMessageBaseModel();
    // A row of that message; without one the row keeps its own new empty message.
    static std::shared_ptr<QMMessageBaseModel> initWithIMMessage(const std::shared_ptr<QMIMMessageModel>& message);
    // A message of that type from the logged-in user to a chat (target, id, name and picture);
    // the caller fills what it shows. groupCard addresses a group chat.
    static std::shared_ptr<QMMessageBaseModel> cardTo(const std::string& targetId, const std::string& name,
                                                      const std::string& avatar, long long type);
    static std::shared_ptr<QMMessageBaseModel> groupCard(const QMHotGroupModel& group, long long type);

    std::shared_ptr<QMIMMessageModel> imMessage;
    std::shared_ptr<NSAttributedString> attributedContent;   // the row's text laid out for drawing
    double width = 0;        // the bubble's content, in points
    double height = 0;
    double textHeight = 0;   // the laid-out text of a text row
    bool needShowTime = false;   // a time line above the row
    std::string dateString;      // its text
    long long audioPlayStatus = 0;   // voice rows: 0 not playing, 1 playing, 2 stopped
};
