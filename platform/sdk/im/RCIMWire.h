#pragma once
// What travels between the IM clients of this process and their service (internal).
#include "platform/core/Json.h"
#include "platform/sdk/im/RCIMClient.h"

#include <memory>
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

// The service's view of a connected client.
class RCIMSession {
public:
    virtual ~RCIMSession() = default;
    virtual void deliver(std::vector<RCIMWire> batch) = 0;
    virtual void kicked() = 0;
    virtual void networkLost() = 0;
    virtual void networkBack() = 0;
};

struct RCIMConnectResult {
    RCErrorCode code = ERRORCODE_UNKNOWN;   // 0 on success
    std::string userId;
    std::vector<RCIMWire> queued;
};

// Service operations the client calls (on its own thread).
namespace RCIMService {
RCIMConnectResult connect(const std::string& token, const std::string& deviceToken,
                          const std::shared_ptr<RCIMSession>& session);
void disconnect(const std::string& userId, const RCIMSession* session);
// Returns 0 or an error code; fills the wire's id and time.
int route(const std::string& fromUserId, RCConversationType type, const std::string& targetId, RCIMWire& wire);
std::string storeMedia(const Bytes& data, const std::string& suffix);
int blacklist(const std::string& userId, const std::string& other, int op, std::vector<std::string>* list);
int notificationStatus(const std::string& userId, RCConversationType type, const std::string& targetId, int set,
                       bool* blocked);
int quietHours(const std::string& userId, int op, std::string* start, int* span);
int remoteHistory(const std::string& userId, RCConversationType type, const std::string& targetId,
                  long long before, int count, std::vector<RCIMWire>* out);
}  // namespace RCIMService
