#pragma once
// Messages, contents and conversations of the IM cloud client.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

class UIImage;

enum RCConversationType : int {
    ConversationType_PRIVATE = 1,
    ConversationType_DISCUSSION = 2,
    ConversationType_GROUP = 3,
    ConversationType_CHATROOM = 4,
    ConversationType_CUSTOMERSERVICE = 5,
    ConversationType_SYSTEM = 6,
    ConversationType_APPSERVICE = 7,
    ConversationType_PUBLICSERVICE = 8,
    ConversationType_PUSHSERVICE = 9,
};

enum RCMessageDirection : int { MessageDirection_SEND = 1, MessageDirection_RECEIVE = 2 };

enum RCSentStatus : int {
    SentStatus_SENDING = 10,
    SentStatus_FAILED = 20,
    SentStatus_SENT = 30,
    SentStatus_RECEIVED = 40,
    SentStatus_READ = 50,
    SentStatus_DESTROYED = 60,
};

enum RCReceivedStatus : int {
    ReceivedStatus_UNREAD = 0,
    ReceivedStatus_READ = 1,
    ReceivedStatus_LISTENED = 2,
    ReceivedStatus_DOWNLOADED = 4,
};

enum RCConversationNotificationStatus : int { DO_NOT_DISTURB = 0, NOTIFY = 1 };

// A message's content; `extra` is free text carried with it.
class RCMessageContent : public Object {
public:
    virtual std::string objectName() const = 0;
    std::string extra;
    // Storage and wire form: a JSON object plus raw bytes (pictures, audio).
    virtual Json encode() const;
    virtual Bytes media() const { return {}; }
    // Builds the content of a stored or received message; nullptr for an unknown kind.
    static std::shared_ptr<RCMessageContent> decode(const std::string& objectName, const Json& json, const Bytes& media);
};

class RCTextMessage : public RCMessageContent {
public:
    static std::shared_ptr<RCTextMessage> messageWithContent(const std::string& content);
    std::string objectName() const override { return "RC:TxtMsg"; }
    Json encode() const override;
    std::string content;
};

class RCImageMessage : public RCMessageContent {
public:
    // The picture is sent as JPEG; a small thumbnail travels with the message.
    static std::shared_ptr<RCImageMessage> messageWithImage(const std::shared_ptr<UIImage>& image);
    static std::shared_ptr<RCImageMessage> messageWithImageURI(const std::string& imageURI);
    std::string objectName() const override { return "RC:ImgMsg"; }
    Json encode() const override;
    Bytes media() const override;   // the thumbnail's JPEG
    std::string imageUrl;           // the picture's address once uploaded
    std::string localPath;          // file the picture was read from, if any
    std::shared_ptr<UIImage> thumbnailImage;
    std::shared_ptr<UIImage> originalImage;
    Bytes originalData;             // JPEG to upload (sender side only)
};

class RCVoiceMessage : public RCMessageContent {
public:
    static std::shared_ptr<RCVoiceMessage> messageWithAudio(const Bytes& audioData, long duration);
    std::string objectName() const override { return "RC:VcMsg"; }
    Json encode() const override;
    Bytes media() const override { return wavAudioData; }
    Bytes wavAudioData;
    long duration = 0;   // seconds
};

// Sent by the server only: a command whose `data` is a body the application reads.
class RCCommandNotificationMessage : public RCMessageContent {
public:
    static std::shared_ptr<RCCommandNotificationMessage> notificationWithName(const std::string& name,
                                                                               const std::string& data);
    std::string objectName() const override { return "RC:CmdNtf"; }
    Json encode() const override;
    std::string name;
    std::string data;
};

class RCMessage : public Object {
public:
    RCConversationType conversationType = ConversationType_PRIVATE;
    std::string targetId;
    long messageId = 0;                       // local id in this user's store
    RCMessageDirection messageDirection = MessageDirection_SEND;
    std::string senderUserId;
    RCReceivedStatus receivedStatus = ReceivedStatus_UNREAD;
    RCSentStatus sentStatus = SentStatus_SENDING;
    long long receivedTime = 0;               // milliseconds since 1970
    long long sentTime = 0;                   // milliseconds since 1970
    std::string objectName;
    std::shared_ptr<RCMessageContent> content;
    std::string extra;
    std::string messageUId;                   // the server's id, shared by both ends
};

class RCConversation : public Object {
public:
    RCConversationType conversationType = ConversationType_PRIVATE;
    std::string targetId;
    std::string conversationTitle;
    int unreadMessageCount = 0;
    bool isTop = false;
    RCReceivedStatus receivedStatus = ReceivedStatus_UNREAD;
    RCSentStatus sentStatus = SentStatus_SENDING;
    long long receivedTime = 0;
    long long sentTime = 0;
    std::string draft;
    std::string objectName;
    std::string senderUserId;
    long lastestMessageId = 0;
    std::shared_ptr<RCMessageContent> lastestMessage;
    RCMessageDirection lastestMessageDirection = MessageDirection_SEND;
};
