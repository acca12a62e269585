#pragma once
// The IM service over a loopback connection: the client's transport (RCIMLoopbackTransport) and
// the host's side (RCIMLoopbackService), which serves the one service logic of RCIMServer to
// remote clients from a LoopbackHTTPServer.
//
// The protocol is JSON over HTTP on 127.0.0.1, under "/rcim/":
//   POST /rcim/connect  {"token", "deviceToken"}      -> {"code", "userId", "session"}
//   GET  /rcim/poll?session=S&ack=N                   -> {"frames": [{"seq", "kind", ...}]}
//        held until a frame newer than N waits (or about 20 s); N confirms every frame up to it.
//        Frame kinds: "deliver" {"to", "batch": [wire...]}, "kicked", "networkLost", "networkBack".
//   POST /rcim/call     {"op", ...} with header X-RCIM-Session -> {"code", ...}
//   POST /rcim/media?suffix=.jpg  (the picture's bytes) with X-RCIM-Session -> {"code", "url"}
//   GET  /rcim/media/<name>       the stored pictures
//   GET  /rcim/ping               -> {"ok": true}
// The user of every call is the session's; a call that names another user, a malformed or
// oversized body and an unknown operation are refused with a 4xx reply and logged, and the
// session stays.
#include "platform/sdk/im/RCIMWire.h"

#include <functional>
#include <memory>
#include <string>

class LoopbackHTTPServer;

class RCIMLoopbackTransport : public RCIMTransport, public std::enable_shared_from_this<RCIMLoopbackTransport> {
public:
    // `baseURL`: "http://127.0.0.1:<port>" of the host.
    static std::shared_ptr<RCIMLoopbackTransport> create(const std::string& baseURL);
    ~RCIMLoopbackTransport() override;

    RCIMConnectResult connect(const std::string& token, const std::string& deviceToken,
                              const std::shared_ptr<RCIMSession>& session) override;
    void disconnect(const std::string& userId, const RCIMSession* session) override;
    int route(const std::string& fromUserId, RCConversationType type, const std::string& targetId,
              RCIMWire& wire) override;
    int readReceipt(const std::string& fromUserId, const std::string& targetId, long long lastSentTime) override;
    std::string storeMedia(const Bytes& data, const std::string& suffix) override;
    int blacklist(const std::string& userId, const std::string& other, int op, std::vector<std::string>* list) override;
    int notificationStatus(const std::string& userId, RCConversationType type, const std::string& targetId, int set,
                           bool* blocked) override;
    int quietHours(const std::string& userId, int op, std::string* start, int* span) override;
    int remoteHistory(const std::string& userId, RCConversationType type, const std::string& targetId,
                      long long before, int count, std::vector<RCIMWire>* out) override;
    int syncHistory(const std::string& userId, long long since, std::vector<RCIMWire>* out) override;

    struct Impl;
private:
    RCIMLoopbackTransport() = default;
    std::shared_ptr<Impl> impl_;
};

class RCIMLoopbackService {
public:
    // Serves RCIMServer::shared() on `server` (routes under "/rcim/"). `log` gets one line per
    // refused request and per session start and end; nothing when empty.
    RCIMLoopbackService(LoopbackHTTPServer& server, std::function<void(const std::string&)> log);
    // Ends every session (their clients see the connection lost) and wakes held polls.
    ~RCIMLoopbackService();
    RCIMLoopbackService(const RCIMLoopbackService&) = delete;
    RCIMLoopbackService& operator=(const RCIMLoopbackService&) = delete;

    // Wakes every held poll and refuses new requests: call it before stopping the server.
    void shutdown();
    // A session not polled for this long ends, and what it had not confirmed waits again.
    void setSessionTimeout(double seconds);
    // How long a poll is held when nothing waits (tests shorten it).
    void setPollHold(double seconds);
    std::size_t sessionCount() const;

    struct Impl;
private:
    std::shared_ptr<Impl> impl_;
};
