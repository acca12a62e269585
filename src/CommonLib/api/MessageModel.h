#pragma once
// One teacher-chat message carried by the call kit, or a call record. The "target" fields
// describe the conversation partner, the "by" fields this application's user.
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// The transport's announcements of a message's progress: the status and the message itself.
inline constexpr const char* kTextChatSendEventNotification = "kTextChatSendEventNotification";
inline constexpr const char* kTextChatRecvEventNotification = "kTextChatRecvEventNotification";
inline constexpr const char* kTextChatStatusKey = "kTextChatStatusKey";
inline constexpr const char* kTextChatMessageObjectKey = "kTextChatMessageObjectKey";
inline constexpr const char* kTextChatUserIDKey = "kTextChatUserIDKey";

class MessageModel : public Object {
public:
    std::string msgText;
    std::optional<std::string> msgByIdentify;       // own kit account ID
    std::optional<std::string> msgByUserName;
    std::optional<std::string> headPicUrlName;
    std::optional<std::string> msgTargetIdentify;   // the partner's kit account ID
    std::optional<std::string> msgByTargetUserName;
    std::optional<std::string> targetHeadPicUrlName;
    std::string msgStatus;                          // "Sending...", "Sended", "Send fail!", "Received", "Fetch failed!"
    unsigned long msgType = 0;                      // 1 text, 2 picture, 3 call record, 4 draft
    unsigned long messageStatus = 0;                // 0 accepted .. 6 download failed
    std::string msgId;                              // the kit's message id
    float progress = 0;
    bool msgFromMe = false;
    std::string thumbnailPicPath;
    std::string originPicPath;
    std::int64_t videoTalkServerID = 0;
    bool isFailed = false;
    std::int64_t timestamp = 0;                     // whole seconds; the key in the chat store
    std::int64_t noReadMsgCount = 0;
    std::string courseContent;
    std::string fileUri;                            // a received file's address in the kit

    bool isMsgFromMe() const { return msgFromMe; }
    std::optional<std::string> userID() const;
    std::optional<std::string> userUCID() const;
    std::optional<std::string> userTargetID() const;
    std::optional<std::string> userTargetUCID() const;
    std::optional<std::string> targetIDPrefix() const;
    // The picture's file name without its "origin_"/"thumbnail_" prefix.
    std::optional<std::string> picFileName() const;

    // The folder of chat pictures (Caches/.picmessage), created when missing.
    static std::string pictureFolder();
    // The next stamp of the message clock: now in whole seconds, or one more than the last.
    static std::int64_t nextTimestamp();
    // Moves the clock's last stamp up to at least `stamp` (the chat store's newest key), so the
    // next message gets a later one.
    static void raiseTimestampAbove(std::int64_t stamp);
    static void resetClockForTests();
};
