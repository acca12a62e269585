#pragma once
// Texts and pictures between a student and a teacher over the call kit's instant messages, and
// the call records written into a conversation at the end of a call. Each outcome is written
// into the teacher-chat store and announced ("kTextChatSendEventNotification",
// "kTextChatRecvEventNotification"); while the application is in the background a sent or
// received message also raises a local notification.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class UIImage;
class BVUserTextExtraModel;
struct NSNotification;

inline constexpr const char* kTextChatSendEventNotification = "kTextChatSendEventNotification";
inline constexpr const char* kTextChatRecvEventNotification = "kTextChatRecvEventNotification";
inline constexpr const char* kTextChatStatusKey = "kTextChatStatusKey";
inline constexpr const char* kTextChatMessageObjectKey = "kTextChatMessageObjectKey";
inline constexpr const char* kTextChatUserIDKey = "kTextChatUserIDKey";

class BVTextChatManager : public Object {
public:
    static std::shared_ptr<BVTextChatManager> create();
    ~BVTextChatManager() override;

    void sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel);
    void sendPicture(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel);
    void saveVideoTalkMessageWithTime(long long seconds, long long talkCid, const std::string& courseContent,
                                      const std::shared_ptr<BVUserTextExtraModel>& extraModel);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};
