#pragma once
// The IM manager: the app's one road to the IM cloud client. Screens ask it for conversations,
// clear and remove them, mute groups (the muted-group list lives per user in the user defaults
// under "blockedGroups" followed by the user id), send messages built as QMIMMessageModel, and
// keep the pending-matters count; it connects with the stored IM token (or a phone re-login),
// logs out, reports the client's connection status to one delegate and sums the unread counts
// the shell shows on the icon badge.
// Least form: the operations the group screens and the shell use; completed by the messages
// feature.
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QMIMConversationModel;
class QMIMMessageModel;
class RCMessage;

// Told about every connection change of the IM client: 0 to 12 passed through (6: taken off
// line by a login on another device), 31004 and 31011 passed through, anything else -1.
class QMIMConnectionStatusChangeDelegate {
public:
    virtual ~QMIMConnectionStatusChangeDelegate() = default;
    virtual void onConnectionStatusChanged(int status) = 0;
};

// Receivers of IM messages.
class QMIMReceiveMessageDelegate {
public:
    virtual ~QMIMReceiveMessageDelegate() = default;
    virtual void onReceived(const std::shared_ptr<RCMessage>& message, int left, const std::shared_ptr<Object>& object) = 0;
};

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

    // --- Connection ---
    ~QMIMManager() override;
    // Held weakly.
    void setConnectionStatusChangeDelegate(std::weak_ptr<QMIMConnectionStatusChangeDelegate> delegate);
    std::shared_ptr<QMIMConnectionStatusChangeDelegate> connectionStatusChangeDelegate() const;
    void setMessageDelegate(std::weak_ptr<QMIMReceiveMessageDelegate> delegate);
    // Connects with the stored IM token. Without one, and with a stored phone, password and an
    // account type containing 1, logs in to the app server again (at most 5 tries per process)
    // and connects with the token that login brings; otherwise shows "消息服务器连接失败，请重新登录"
    // through the application delegate's HUD.
    void login();
    // Drops the message delegate, logs the IM client out and removes its status and message
    // delegates. (The muted-group list stays stored per user.)
    void logout();
    // The IM client's status code as the delegate sees it.
    static int mappedStatus(int clientStatus);
    // How many app-server re-logins this process has tried.
    int reloginTries() const { return reloginTries_; }

    // --- Counts ---
    int getTotalUnreadCount();
    // Sum of the unread counts of the muted groups.
    int getBlockedGroupsUnReadMsgCount();
    // The integer under "PendingMsgCount" followed by the user id.
    long getPendingMsgCount() const { return pendingMsgCount(); }

    // Drops the shared instance (tests).
    static void resetForTests();

private:
    void setBlocked(const std::string& targetId, bool blocked);

    class ClientBridge;
    void connectWithToken(const std::string& token);
    void showConnectFailure();
    void ensureBridge();
    mutable std::mutex mutex_;
    std::weak_ptr<QMIMConnectionStatusChangeDelegate> statusDelegate_;
    std::weak_ptr<QMIMReceiveMessageDelegate> messageDelegate_;
    std::shared_ptr<ClientBridge> bridge_;
    int reloginTries_ = 0;
};
