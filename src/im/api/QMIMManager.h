#pragma once
// The IM manager: the app's one road to the IM cloud client. Screens ask it for conversations,
// clear and remove them, mute groups (the muted-group list lives per user in the user defaults
// under "blockedGroups" followed by the user id), send messages built as QMIMMessageModel, and
// keep the pending-matters count; it connects with the stored IM token (or a phone re-login),
// logs out, reports the client's connection status to one delegate and sums the unread counts
// the shell shows on the icon badge.
// Conversation types and states pass through QMIMUtil's tables both ways; errors reach callers
// as QMIMUtil's codes. The muted list is read and changed under the manager's one lock.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct NSNotification;
class QMHotGroupModel;
class QMIMConversationModel;
class QMIMMessageModel;
class RCMessage;
class UIImage;

// Told about every connection change of the IM client: 0 to 12 passed through (6: taken off
// line by a login on another device), 31004 and 31011 passed through, anything else -1.
class QMIMConnectionStatusChangeDelegate {
public:
    virtual ~QMIMConnectionStatusChangeDelegate() = default;
    virtual void onConnectionStatusChanged(int status) = 0;
};

// The screen showing one conversation: gets that conversation's arriving messages on the main
// queue (`left`: messages the IM client still has to deliver in the batch).
class QMIMReceiveMessageDelegate {
public:
    virtual ~QMIMReceiveMessageDelegate() = default;
    virtual void onReceived(const std::shared_ptr<QMIMMessageModel>& message, int left,
                            const std::shared_ptr<Object>& object) = 0;
};

// One registration of the receivers table; a receiver that went away counts as none.
class QMReceiveMessageDelegateModel : public Object {
public:
    std::string targetId;
    std::weak_ptr<QMIMReceiveMessageDelegate> receiveDelegate;
    unsigned long conversationType = 1;
};

// The text a notice carries as its object (the quit notice's group id).
class QMIMNoticeText : public Object {
public:
    explicit QMIMNoticeText(std::string text) : text(std::move(text)) {}
    std::string text;
};

// Posted on the main queue, without object unless stated.
inline constexpr const char* kQMIMPrivateMessageNotification = "QM_IM_PRIVATE_MESSAGE_NOTIFICATION";
inline constexpr const char* kQMIMGroupMessageNotification = "QM_IM_GROUP_MESSAGE_NOTIFICATION";
inline constexpr const char* kQMIMQuitGroupNotification = "QM_IM_QUIT_GROUP_NOTIFICATION";   // the group id
// Posted to clear a chat; userInfo names it: {"targetId", "conversationType"}.
inline constexpr const char* kQMGroupChatClearMessageNotification = "kQMGroupChatClearMessageNotification";
inline constexpr const char* kNoticeTagGroupWaitProcess = "Notice_Tag_GroupWaitProcess";
inline constexpr const char* kNoticeTagMipoMan = "Notice_Tag_MipoMan";
inline constexpr const char* kNoticeTagAddMessageNum = "Notice_Tag_AddMessageNum";
inline constexpr const char* kNoticeTagRecieveComment = "Notice_Tag_RecieveComment";

class QMIMManager : public Object {
public:
    // (0 on success, else the mapped error code; the message id; "发送成功" or "发送失败")
    using SendResponse = std::function<void(long code, long messageId, const std::string& text)>;

    static std::shared_ptr<QMIMManager> shareManager();

    using ErrorBlock = std::function<void(long errorCode)>;
    using MessageList = std::vector<std::shared_ptr<QMIMMessageModel>>;

    // --- Conversations and stored messages ---
    // The conversations of one type, in the IM client's order.
    std::vector<std::shared_ptr<QMIMConversationModel>> getConversationList(unsigned long conversationType);
    // The conversation of that type and target id, or nothing.
    std::shared_ptr<QMIMConversationModel> getConversation(unsigned long conversationType, const std::string& targetId);
    std::shared_ptr<QMIMMessageModel> getMessage(long long messageId);
    // Newest first; empty when none.
    MessageList getLatestMessages(unsigned long conversationType, const std::string& targetId, int count);
    MessageList getHistoryMessages(unsigned long conversationType, const std::string& targetId,
                                   long long oldestMessageId, int count);
    // Messages of one kind ("RC:ImgMsg", ...) around a base message.
    MessageList getHistoryMessages(unsigned long conversationType, const std::string& targetId,
                                   const std::string& messageType, long long baseMessageId, bool isForward, int count);
    // Callbacks on the IM client's thread.
    void getRemoteHistoryMessages(unsigned long conversationType, const std::string& targetId, long long recordTime,
                                  int count, std::function<void(const MessageList&)> success, ErrorBlock error);
    bool setMessageSentStatus(long long messageId, unsigned long sentStatus);
    bool setMessageReceivedStatus(long long messageId, unsigned long receivedStatus);
    bool deleteMessages(const std::vector<long long>& messageIds);
    bool setConversationToTop(unsigned long conversationType, const std::string& targetId, bool isTop);
    std::optional<std::string> getTextMessageDraft(unsigned long conversationType, const std::string& targetId);
    bool saveTextMessageDraft(unsigned long conversationType, const std::string& targetId, const std::string& content);

    // --- Mention texts ("remind" + user id + target id), written on the main queue ---
    // Stores "[有人@你]" followed by the text.
    void setRemindMessage(const std::string& targetId, const std::string& message = "");
    std::optional<std::string> getRemindMessage(const std::string& targetId) const;
    bool hasRemindMessage(const std::string& targetId) const;
    void clearRemindMessage(const std::string& targetId);

    // For a group, first drops the mention reminder; then deletes the local messages.
    bool clearMessages(unsigned long conversationType, const std::string& targetId);
    // For a muted group, first takes it off the muted list; then removes the conversation.
    bool removeConversation(unsigned long conversationType, const std::string& targetId);

    // --- Muted groups ("blockedGroups" + user id, loaded on first use, dropped at logout) ---
    bool isCloseGroupMessageTip(const std::string& targetId) const;
    std::vector<std::string> blockedGroups() const;
    void closeGroupMessageTip(const std::string& groupId);
    void openGroupMessageTip(const std::string& groupId);
    void saveGroupsMessageTip();
    // Once per installation: old per-group mute flags ("%lld%@%@" of type, user id and group id)
    // become entries of the muted list.
    void resetOldBlockedGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups);
    // Re-reads every group's switch from the service, one after another, and saves the list.
    void updateMyGroupsNotificationStatus(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups);
    // True for every type but private; for private when "receiveMessage" is not set.
    bool refuseReceiveMessageWithConverccationType(unsigned long conversationType, const std::string& targetId) const;

    // Asks the IM service to stop (blocked) or resume notifications. `success` gets YES when the
    // service reports the conversation muted; the muted list follows what the service
    // confirmed. Both blocks run on the main queue.
    void setConversationNotificationStatus(unsigned long conversationType, const std::string& targetId, bool isBlocked,
                                           std::function<void(bool blocked)> success,
                                           std::function<void(long errorCode)> error);
    // Callbacks on the IM client's thread.
    void getConversationNotificationStatus(unsigned long conversationType, const std::string& targetId,
                                           std::function<void(bool blocked)> success, ErrorBlock error);
    // Daily quiet hours from the time of day of `startTime` (seconds since 1970; now when none).
    void setConversationNotificationQuietHours(std::optional<double> startTime, int spanMins,
                                               std::function<void()> success, ErrorBlock error);
    void removeConversationNotificationQuietHours(std::function<void()> success, ErrorBlock error);
    void getNotificationQuietHours(std::function<void(const std::string& startTime, int spanMins)> success,
                                   ErrorBlock error);

    // --- Blacklist of private chats (callbacks on the IM client's thread) ---
    void addToBlacklist(const std::string& userId, std::function<void()> success, ErrorBlock error);
    void removeFromBlacklist(const std::string& userId, std::function<void()> success, ErrorBlock error);
    void getBlacklistStatus(const std::string& userId, std::function<void(int bizStatus)> success, ErrorBlock error);
    void getBlacklist(std::function<void(const std::vector<std::string>&)> success, ErrorBlock error);

    // --- Sending ---
    // Each fills the sender from the logged-in user (a sender name the caller set stays), sends
    // the payload in the carrier's extra field with a push text, and returns the message as the
    // IM client stored it (sending); `response`, when given, runs on the main queue.
    std::shared_ptr<QMIMMessageModel> sendMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                  unsigned long conversationType, SendResponse response);
    // `progress` (percent, message id) runs on the IM client's thread.
    std::shared_ptr<QMIMMessageModel> sendImageMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                       const std::shared_ptr<UIImage>& image,
                                                       unsigned long conversationType,
                                                       std::function<void(int progress, long messageId)> progress,
                                                       SendResponse response);
    // WAV audio lasting the model's dataSize seconds.
    std::shared_ptr<QMIMMessageModel> sendVoiceMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                       const Bytes& wavData, unsigned long conversationType,
                                                       SendResponse response);
    // The text the service shows an offline receiver.
    static std::string pushContentWithMessageModel(const QMIMMessageModel& message);

    // --- Receiving ---
    // One receiver per conversation (target id and type); a later one replaces it.
    void setReceiveMessageDelegate(std::weak_ptr<QMIMReceiveMessageDelegate> receiver,
                                   unsigned long conversationType, const std::string& targetId);
    void removeReceiveMessageDelegateForTargetId(const std::string& targetId, unsigned long conversationType);
    void removeAllReceiveMessageDelegates();
    // An arriving message (IM client's thread): to its conversation's receiver, else counted,
    // with the arrival sound, the mention text and, in the background, a local notification;
    // the conversation lists are told after every 8 private or 9 group messages of a batch and
    // at its end. Server commands become notifications.
    void onReceived(const std::shared_ptr<RCMessage>& message, int left, const std::shared_ptr<Object>& object);
    void imManagerHandleReceivedNoticeficationWithMessage(const RCMessage& message, int left);
    // Shows a local notification now (body "您收到一条新消息" when empty) and adds one to the
    // icon badge; its user information is `params`, else {"type": type} for a type.
    static void applicationPushLocalNotification(const std::string& type, const std::string& body, long unreadCount,
                                                 std::shared_ptr<const Json> params);

    // "PendingMsgCount" + user id.
    void savePendingMsgCount(long count);
    long pendingMsgCount() const;

    // --- Connection ---
    ~QMIMManager() override;
    // Held weakly.
    void setConnectionStatusChangeDelegate(std::weak_ptr<QMIMConnectionStatusChangeDelegate> delegate);
    std::shared_ptr<QMIMConnectionStatusChangeDelegate> connectionStatusChangeDelegate() const;
    // Kept for whoever wants it; no operation consults it.
    void setMessageDelegate(std::weak_ptr<QMIMReceiveMessageDelegate> delegate);
    // Connects with the stored IM token. Without one, and with a stored phone, password and an
    // account type containing 1, logs in to the app server again and connects with the token
    // that login brings; otherwise shows "消息服务器连接失败，请重新登录" through the application
    // delegate's HUD.
    void login();
    // "user_login" with the stored account; a refusal or failure tries again 60 s later on the
    // main queue. From the sixth try in a row on, shows the HUD instead. The count restarts
    // after a connection succeeds and at logout, so a passing outage does not silence messaging
    // for the rest of the run.
    void retryLoginQMServer();
    // Connects with the token; on success messages start to arrive. A refused token is cleared
    // and login starts again on the main queue.
    void connectIMServer(const std::string& token);
    int getConnectionStatus() const;
    // Drops the message delegate and the muted list, logs the IM client out and removes its
    // status and message delegates.
    void logout();
    // A login's notice needs nothing here: the shell calls login itself.
    void userLoginDidSussessNotification(const NSNotification&) {}
    // The IM client's status code as the delegate sees it.
    static int mappedStatus(int clientStatus);
    // How many app-server re-logins were tried since the last connection or logout.
    int reloginTries() const;

    // --- Counts ---
    int getTotalUnreadCount();
    int getUnreadCount(unsigned long conversationType, const std::string& targetId);
    int getUnreadCount(const std::vector<int>& conversationTypes);
    bool clearMessagesUnreadStatus(unsigned long conversationType, const std::string& targetId);
    // Sum of the unread counts of the muted groups.
    int getBlockedGroupsUnReadMsgCount();
    // The integer under "PendingMsgCount" followed by the user id.
    long getPendingMsgCount() const { return pendingMsgCount(); }

    // Drops the shared instance (tests).
    static void resetForTests();

private:
    void setBlocked(const std::string& targetId, bool blocked);
    // The muted list, loaded on first use; call with mutex_ held.
    std::vector<std::string>& blockedLocked() const;
    void saveBlockedLocked() const;
    void sweepNext();
    void fillSender(QMIMMessageModel& message) const;

    class ClientBridge;
    void showConnectFailure();
    void ensureBridge();
    mutable std::mutex mutex_;
    mutable std::optional<std::vector<std::string>> blockedGroups_;
    std::vector<std::string> groups_;   // groups still to ask in a notification sweep
    std::map<std::string, std::shared_ptr<QMReceiveMessageDelegateModel>> delegatesDict_;
    std::vector<std::string> offlinePrivateMessages_;
    std::vector<std::string> offlineGroupMessagees_;
    std::weak_ptr<QMIMConnectionStatusChangeDelegate> statusDelegate_;
    std::weak_ptr<QMIMReceiveMessageDelegate> messageDelegate_;
    std::shared_ptr<ClientBridge> bridge_;
    int reloginTries_ = 0;
};
