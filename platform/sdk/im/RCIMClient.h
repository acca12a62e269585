#pragma once
// The IM cloud client. One client per process (sharedRCIMClient()); tests make more with
// create() to play other users. Every callback and delegate call runs on the client's own
// thread; the synchronous queries read the user's local store (SQLite, one file per user).
#include "platform/sdk/im/RCMessage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum RCConnectionStatus : int {
    ConnectionStatus_UNKNOWN = -1,
    ConnectionStatus_Connected = 0,
    ConnectionStatus_NETWORK_UNAVAILABLE = 1,
    ConnectionStatus_AIRPLANE_MODE = 2,
    ConnectionStatus_Cellular_2G = 3,
    ConnectionStatus_Cellular_3G_4G = 4,
    ConnectionStatus_WIFI = 5,
    ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT = 6,
    ConnectionStatus_LOGIN_ON_WEB = 7,
    ConnectionStatus_SERVER_INVALID = 8,
    ConnectionStatus_VALIDATE_INVALID = 9,
    ConnectionStatus_Connecting = 10,
    ConnectionStatus_Unconnected = 11,
    ConnectionStatus_SignOut = 12,   // after logout
    ConnectionStatus_TOKEN_INCORRECT = 31004,
    ConnectionStatus_DISCONN_EXCEPTION = 31011,
};

// Error codes of the client and the service.
enum RCErrorCode : int {
    ERRORCODE_UNKNOWN = -1,
    REJECTED_BY_BLACKLIST = 405,
    ERRORCODE_TIMEOUT = 5004,
    SEND_MSG_FREQUENCY_OVERRUN = 20604,
    NOT_IN_DISCUSSION = 21406,
    NOT_IN_GROUP = 22406,
    FORBIDDEN_IN_GROUP = 22408,
    NOT_IN_CHATROOM = 23406,
    FORBIDDEN_IN_CHATROOM = 23408,
    KICKED_FROM_CHATROOM = 23409,
    RC_CHATROOM_NOT_EXIST = 23410,
    RC_CHATROOM_IS_FULL = 23411,
    RC_NET_UNAVAILABLE = 30002,
    RC_CONN_TOKEN_INCORRECT = 31004,
    RC_CONN_USER_BLOCKED = 31009,
    CLIENT_NOT_INIT = 33001,
    DATABASE_ERROR = 33002,
    INVALID_PARAMETER = 33003,
    MSG_ROAMING_SERVICE_UNAVAILABLE = 33007,
};

class RCIMClientReceiveMessageDelegate {
public:
    virtual ~RCIMClientReceiveMessageDelegate() = default;
    // `nLeft`: messages still to come in this batch (0 for the last one, and for live ones).
    virtual void onReceived(const std::shared_ptr<RCMessage>& message, int nLeft,
                            const std::shared_ptr<Object>& object) = 0;
};

class RCConnectionStatusChangeDelegate {
public:
    virtual ~RCConnectionStatusChangeDelegate() = default;
    virtual void onConnectionStatusChanged(RCConnectionStatus status) = 0;
};

class RCIMClient : public Object {
public:
    using ErrorBlock = std::function<void(RCErrorCode)>;
    using SendSuccess = std::function<void(long messageId)>;
    using SendError = std::function<void(RCErrorCode, long messageId)>;

    static std::shared_ptr<RCIMClient> sharedRCIMClient();
    // Where the service lives: "" (the default) is the service of this process (RCIMServer);
    // "http://127.0.0.1:<port>" a host serving it over the loopback connection. Clients that
    // connect afterwards use it.
    static void setServiceHost(const std::string& baseURL);
    static std::string serviceHost();
    // Another client (another user in the same process), for tests.
    static std::shared_ptr<RCIMClient> create();
    ~RCIMClient() override;

    void initWithAppKey(const std::string& appKey);
    void setDeviceToken(const std::string& deviceToken);
    std::string deviceToken() const;

    // Connection.
    void connectWithToken(const std::string& token, std::function<void(const std::string& userId)> successBlock,
                          ErrorBlock errorBlock, std::function<void()> tokenIncorrectBlock);
    void setRCConnectionStatusChangeDelegate(std::weak_ptr<RCConnectionStatusChangeDelegate> delegate);
    void setReceiveMessageDelegate(std::weak_ptr<RCIMClientReceiveMessageDelegate> delegate,
                                   std::shared_ptr<Object> object);
    RCConnectionStatus getConnectionStatus() const;
    std::string currentUserId() const;
    void disconnect(bool isReceivePush = true);
    void logout();

    // Sending: returns the stored message at once (sending state), then success or error.
    std::shared_ptr<RCMessage> sendMessage(RCConversationType type, const std::string& targetId,
                                           std::shared_ptr<RCMessageContent> content, const std::string& pushContent,
                                           const std::string& pushData, SendSuccess successBlock, SendError errorBlock);
    std::shared_ptr<RCMessage> sendImageMessage(RCConversationType type, const std::string& targetId,
                                                std::shared_ptr<RCImageMessage> content,
                                                const std::string& pushContent, const std::string& pushData,
                                                std::function<void(int progress, long messageId)> progressBlock,
                                                SendSuccess successBlock, SendError errorBlock);

    // Local store.
    std::vector<std::shared_ptr<RCConversation>> getConversationList(const std::vector<int>& conversationTypes);
    std::shared_ptr<RCConversation> getConversation(RCConversationType type, const std::string& targetId);
    std::shared_ptr<RCMessage> getMessage(long messageId);
    std::vector<std::shared_ptr<RCMessage>> getLatestMessages(RCConversationType type, const std::string& targetId,
                                                              int count);
    std::vector<std::shared_ptr<RCMessage>> getHistoryMessages(RCConversationType type, const std::string& targetId,
                                                               long oldestMessageId, int count);
    std::vector<std::shared_ptr<RCMessage>> getHistoryMessages(RCConversationType type, const std::string& targetId,
                                                               const std::string& objectName, long baseMessageId,
                                                               bool isForward, int count);
    void getRemoteHistoryMessages(RCConversationType type, const std::string& targetId, long long recordTime,
                                  int count,
                                  std::function<void(const std::vector<std::shared_ptr<RCMessage>>&)> successBlock,
                                  ErrorBlock errorBlock);
    bool setMessageSentStatus(long messageId, RCSentStatus sentStatus);
    bool setMessageReceivedStatus(long messageId, RCReceivedStatus receivedStatus);
    bool deleteMessages(const std::vector<long>& messageIds);
    bool clearMessages(RCConversationType type, const std::string& targetId);
    bool removeConversation(RCConversationType type, const std::string& targetId);
    bool setConversationToTop(RCConversationType type, const std::string& targetId, bool isTop);
    std::string getTextMessageDraft(RCConversationType type, const std::string& targetId);
    bool saveTextMessageDraft(RCConversationType type, const std::string& targetId, const std::string& content);
    int getTotalUnreadCount();
    int getUnreadCount(RCConversationType type, const std::string& targetId);
    int getUnreadCount(const std::vector<int>& conversationTypes);
    bool clearMessagesUnreadStatus(RCConversationType type, const std::string& targetId);

    // Blacklist (kept by the service).
    void addToBlacklist(const std::string& userId, std::function<void()> successBlock, ErrorBlock errorBlock);
    void removeFromBlacklist(const std::string& userId, std::function<void()> successBlock, ErrorBlock errorBlock);
    // Success with 0 when the user is on the blacklist, 101 when not.
    void getBlacklistStatus(const std::string& userId, std::function<void(int bizStatus)> successBlock,
                            ErrorBlock errorBlock);
    void getBlacklist(std::function<void(const std::vector<std::string>& blockUserIds)> successBlock,
                      ErrorBlock errorBlock);

    // Notifications (kept by the service).
    void setConversationNotificationStatus(RCConversationType type, const std::string& targetId, bool isBlocked,
                                           std::function<void(RCConversationNotificationStatus)> successBlock,
                                           ErrorBlock errorBlock);
    void getConversationNotificationStatus(RCConversationType type, const std::string& targetId,
                                           std::function<void(RCConversationNotificationStatus)> successBlock,
                                           ErrorBlock errorBlock);
    // `startTime` is "HH:mm:ss"; `spanMins` between 1 and 1439.
    void setNotificationQuietHours(const std::string& startTime, int spanMins, std::function<void()> successBlock,
                                   ErrorBlock errorBlock);
    void removeNotificationQuietHours(std::function<void()> successBlock, ErrorBlock errorBlock);
    void getNotificationQuietHours(std::function<void(const std::string& startTime, int spanMins)> successBlock,
                                   ErrorBlock errorBlock);

    // The thread callbacks run on (tests).
    bool isClientThread() const;

    struct Impl;
    std::shared_ptr<Impl> impl() const { return impl_; }
private:
    RCIMClient();
    std::shared_ptr<Impl> impl_;
};
