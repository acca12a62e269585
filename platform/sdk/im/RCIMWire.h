#pragma once
// What travels between the IM clients and their service (internal): the wire form of a message,
// the service's view of a connected client, and the transports that carry the client's calls
// to the one service logic (RCIMServer): in this process, or over a loopback connection to a
// process that hosts it (RCIMLoopbackService).
#include "platform/core/Json.h"
#include "platform/sdk/im/RCIMClient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct RCIMWire {
    std::string messageUId;
    std::string senderUserId;
    RCConversationType conversationType = ConversationType_PRIVATE;
    std::string targetId;   // as the receiver sees it: the sender (private) or the group
    std::string objectName;
    Json content;
    Bytes media;
    long long sentTime = 0;
};

// Read receipts travel as wires of this kind: never stored or shown, they mark the reader's
// peer's sent messages up to "lastMessageSendTime" as read.
inline constexpr const char* kRCIMReadReceiptObjectName = "RC:ReadNtf";

// Limits of the wire: a message's media (thumbnail or voice clip) and a picture upload.
inline constexpr std::size_t kRCIMMaxMediaBytes = 4u << 20;
inline constexpr std::size_t kRCIMMaxUploadBytes = 8u << 20;
inline constexpr std::size_t kRCIMMaxTextBytes = 64u << 10;
// A client's store that holds nothing of the user's history yet is handed at most this many of
// the newest messages of each conversation when it connects.
inline constexpr int kRCIMSyncPerConversation = 20;

namespace RCIMWireCodec {
Json toJson(const RCIMWire& wire);
// Nothing, with the reason, for anything that is not a well-formed wire within the limits.
std::optional<RCIMWire> fromJson(const Json& json, std::string* reason);
}  // namespace RCIMWireCodec

// The service's view of a connected client.
class RCIMSession {
public:
    virtual ~RCIMSession() = default;
    virtual void deliver(std::vector<RCIMWire> batch) = 0;
    virtual void kicked() = 0;
    virtual void networkLost() = 0;
    virtual void networkBack() = 0;
    // True when the session confirms deliveries itself (RCIMServer::acknowledge); the
    // service forgets an in-process delivery as soon as it is handed over.
    virtual bool confirmsDelivery() const { return false; }
};

struct RCIMConnectResult {
    RCErrorCode code = ERRORCODE_UNKNOWN;   // 0 on success
    std::string userId;
    std::vector<RCIMWire> queued;
};

// Service operations the client calls (on its own thread), whatever carries them.
class RCIMTransport {
public:
    virtual ~RCIMTransport() = default;
    virtual RCIMConnectResult connect(const std::string& token, const std::string& deviceToken,
                                      const std::shared_ptr<RCIMSession>& session) = 0;
    virtual void disconnect(const std::string& userId, const RCIMSession* session) = 0;
    // Returns 0 or an error code; fills the wire's id and time.
    virtual int route(const std::string& fromUserId, RCConversationType type, const std::string& targetId,
                      RCIMWire& wire) = 0;
    virtual int readReceipt(const std::string& fromUserId, const std::string& targetId, long long lastSentTime) = 0;
    // The picture's address, or nothing when it could not be stored.
    virtual std::string storeMedia(const Bytes& data, const std::string& suffix) = 0;
    virtual int blacklist(const std::string& userId, const std::string& other, int op, std::vector<std::string>* list) = 0;
    virtual int notificationStatus(const std::string& userId, RCConversationType type, const std::string& targetId,
                                   int set, bool* blocked) = 0;
    virtual int quietHours(const std::string& userId, int op, std::string* start, int* span) = 0;
    virtual int remoteHistory(const std::string& userId, RCConversationType type, const std::string& targetId,
                              long long before, int count, std::vector<RCIMWire>* out) = 0;
    // The user's messages sent at or after `since` (ms; 0 for a store that holds none), oldest first.
    virtual int syncHistory(const std::string& userId, long long since, std::vector<RCIMWire>* out) = 0;

    // The transport a client connecting now uses: the loopback one when a service host is
    // set (RCIMClient::setServiceHost), else the service of this process.
    static std::shared_ptr<RCIMTransport> make();
};

// The service logic itself (RCIMServer), called directly in this process, and by the loopback
// service for its remote clients.
namespace RCIMService {
RCIMConnectResult connect(const std::string& token, const std::string& deviceToken,
                          const std::shared_ptr<RCIMSession>& session);
void disconnect(const std::string& userId, const RCIMSession* session);
int route(const std::string& fromUserId, RCConversationType type, const std::string& targetId, RCIMWire& wire);
int readReceipt(const std::string& fromUserId, const std::string& targetId, long long lastSentTime);
std::string storeMedia(const Bytes& data, const std::string& suffix);
int blacklist(const std::string& userId, const std::string& other, int op, std::vector<std::string>* list);
int notificationStatus(const std::string& userId, RCConversationType type, const std::string& targetId, int set,
                       bool* blocked);
int quietHours(const std::string& userId, int op, std::string* start, int* span);
int remoteHistory(const std::string& userId, RCConversationType type, const std::string& targetId,
                  long long before, int count, std::vector<RCIMWire>* out);
int syncHistory(const std::string& userId, long long since, std::vector<RCIMWire>* out);
}  // namespace RCIMService
