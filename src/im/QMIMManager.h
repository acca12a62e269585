#pragma once
// The IM manager: the app's one road to the IM cloud client. Screens ask it for conversations,
// clear and remove them, mute groups (the muted-group list lives per user in the user defaults
// under "blockedGroups" followed by the user id), send messages built as QMIMMessageModel, and
// keep the pending-matters count.
// Least form: the operations the group screens use; completed by the messages feature.
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMIMConversationModel;
class QMIMMessageModel;

inline constexpr const char* kNoticeTagGroupWaitProcess = "Notice_Tag_GroupWaitProcess";

class QMIMManager : public Object {
public:
    // (code 0 on success, else the IM error code; the message id; the text sent)
    using SendResponse = std::function<void(long code, long messageId, const std::string& text)>;

    static std::shared_ptr<QMIMManager> shareManager();

    // The conversation of that type and target id, or nothing.
    std::shared_ptr<QMIMConversationModel> getConversation(unsigned long conversationType, const std::string& targetId);

    // The stored mention reminder of a conversation ("remind" + user id + target id).
    void setRemindMessage(const std::string& targetId);
    bool hasRemindMessage(const std::string& targetId) const;
    void clearRemindMessage(const std::string& targetId);

    // For a group, first drops the mention reminder; then deletes the local messages.
    bool clearMessages(unsigned long conversationType, const std::string& targetId);
    // For a muted group, first takes it off the muted list; then removes the conversation.
    bool removeConversation(unsigned long conversationType, const std::string& targetId);

    // Whether the group id is on the logged-in user's muted-group list.
    bool isCloseGroupMessageTip(const std::string& targetId) const;
    std::vector<std::string> blockedGroups() const;
    // Asks the IM service to stop (blocked) or resume notifications. `success` gets YES when the
    // service reports the conversation muted; the muted list follows what the service
    // confirmed. Both blocks run on the main queue.
    void setConversationNotificationStatus(unsigned long conversationType, const std::string& targetId, bool isBlocked,
                                           std::function<void(bool blocked)> success,
                                           std::function<void(long errorCode)> error);

    // Fills the sender from the logged-in user and sends the message's JSON in the extra field
    // of a text message "test" to its targetId. Returns the stored message; `response` runs on
    // the main queue.
    std::shared_ptr<QMIMMessageModel> sendMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                  unsigned long conversationType, SendResponse response);

    // "PendingMsgCount" + user id.
    void savePendingMsgCount(long count);
    long pendingMsgCount() const;

    // A command of the IM service: "wait_proocess" posts "Notice_Tag_GroupWaitProcess" unless
    // its "is_quit" is 1.
    void handleCommandBody(const std::string& body);

private:
    void setBlocked(const std::string& targetId, bool blocked);
};
