// The client's side of the loopback IM connection: calls as HTTP requests, deliveries by a
// long-poll thread that confirms what it took with its next poll.
#include "platform/sdk/im/RCIMLoopback.h"
#include "platform/core/JsonText.h"

#include "platform/core/Log.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A poll reply is at most a batch of messages with their media, Base64 in JSON.
constexpr std::size_t kMaxReplyBytes = 64u << 20;
constexpr const char* kSessionHeader = "X-RCIM-Session";

struct Address {
    std::string host = "127.0.0.1";
    int port = 0;
};

Address parseBase(const std::string& baseURL) {
    Address a;
    std::string rest = baseURL;
    const std::string scheme = "http://";
    if (rest.rfind(scheme, 0) == 0) rest = rest.substr(scheme.size());
    auto slash = rest.find('/');
    if (slash != std::string::npos) rest = rest.substr(0, slash);
    auto colon = rest.rfind(':');
    if (colon != std::string::npos) {
        a.host = rest.substr(0, colon);
        a.port = std::atoi(rest.c_str() + colon + 1);
    } else {
        a.host = rest;
        a.port = 80;
    }
    return a;
}

std::unique_ptr<httplib::Client> makeClient(const Address& a, int readSeconds) {
    auto c = std::make_unique<httplib::Client>(a.host, a.port);
    c->set_connection_timeout(2, 0);
    c->set_read_timeout(readSeconds, 0);
    c->set_write_timeout(10, 0);
    c->set_keep_alive(true);
    // Headers and body go out in separate writes: without TCP_NODELAY the body would wait for
    // the host's delayed ACK.
    c->set_tcp_nodelay(true);
    return c;
}

}  // namespace

// The thread that holds one poll open at a time for one session.
struct Poller {
    Address address;
    std::string sessionId;
    std::string userId;
    std::weak_ptr<RCIMSession> session;
    std::atomic<bool> stopping{false};
    std::mutex mutex;   // the client, against stop() from another thread
    std::unique_ptr<httplib::Client> client;
    std::condition_variable wake;
    std::thread thread;

    void stop() {
        stopping = true;
        {
            std::lock_guard lock(mutex);
            if (client) client->stop();
        }
        wake.notify_all();
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
        else if (thread.joinable()) thread.detach();
    }

    // Waits `seconds` unless stopped meanwhile; false once stopping.
    bool pause(double seconds) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping.load(); });
        return !stopping;
    }

    void run() {
        long long ack = 0;
        {
            std::lock_guard lock(mutex);
            client = makeClient(address, 40);
        }
        while (!stopping) {
            std::string body;
            bool oversized = false;
            httplib::Headers headers{{kSessionHeader, sessionId}};
            const std::string path = "/rcim/poll?session=" + sessionId + "&ack=" + std::to_string(ack);
            httplib::Result res = [&] {
                httplib::Client* c;
                {
                    std::lock_guard lock(mutex);
                    c = client.get();
                }
                return c->Get(path, headers, [&](const char* data, size_t length) {
                    if (body.size() + length > kMaxReplyBytes) {
                        oversized = true;
                        return false;
                    }
                    body.append(data, length);
                    return true;
                });
            }();
            if (stopping) return;
            if (oversized) {
                Log::warn("IM connection: refused a reply over %@ bytes from the service", (long long)kMaxReplyBytes);
                if (!pause(0.1)) return;
                continue;
            }
            if (!res || res->status == 410) {
                // The service went away, or forgot this session (it restarted): wait until it
                // answers again, then the client connects anew.
                if (auto s = session.lock()) s->networkLost();
                double wait = 0.1;
                while (!stopping) {
                    if (!pause(wait)) return;
                    wait = std::min(wait * 2, 2.0);
                    auto probe = makeClient(address, 2);
                    auto ping = probe->Get("/rcim/ping");
                    if (ping && ping->status == 200) {
                        if (auto s = session.lock()) s->networkBack();
                        return;
                    }
                }
                return;
            }
            if (res->status != 200) {
                Log::warn("IM connection: the service answered a poll with %@", res->status);
                if (!pause(0.5)) return;
                continue;
            }
            Json reply = Json::parse(body, nullptr, false);
            if (!reply.is_object() || !reply.contains("frames") || !reply["frames"].is_array()) {
                Log::warn("IM connection: refused a malformed poll reply (%@ bytes)", (long long)body.size());
                continue;
            }
            bool ended = false;
            for (const auto& frame : reply["frames"]) {
                if (!frame.is_object() || !frame.contains("seq") || !frame["seq"].is_number_integer()) {
                    Log::warn("IM connection: refused a frame without a sequence number");
                    continue;
                }
                const long long seq = frame["seq"].get<long long>();
                if (seq <= ack) continue;   // seen before the last poll was confirmed
                ack = seq;
                const std::string kind = frame.contains("kind") && frame["kind"].is_string() ? frame["kind"].get<std::string>() : "";
                auto s = session.lock();
                if (!s) continue;
                if (kind == "deliver") {
                    const std::string to = frame.contains("to") && frame["to"].is_string() ? frame["to"].get<std::string>() : "";
                    if (to != userId) {
                        Log::warn("IM connection: refused a frame for another user");
                        continue;
                    }
                    if (!frame.contains("batch") || !frame["batch"].is_array()) {
                        Log::warn("IM connection: refused a delivery without messages");
                        continue;
                    }
                    std::vector<RCIMWire> batch;
                    for (const auto& item : frame["batch"]) {
                        std::string reason;
                        auto wire = RCIMWireCodec::fromJson(item, &reason);
                        if (!wire) {
                            Log::warn("IM connection: refused a message: %@", reason);
                            continue;
                        }
                        batch.push_back(std::move(*wire));
                    }
                    if (!batch.empty()) s->deliver(std::move(batch));
                } else if (kind == "kicked") {
                    s->kicked();
                    ended = true;
                } else if (kind == "networkLost") {
                    s->networkLost();
                } else if (kind == "networkBack") {
                    s->networkBack();
                    ended = true;   // the client connects anew
                } else {
                    Log::warn("IM connection: refused a frame of unknown kind \"%@\"", kind.substr(0, 40));
                }
            }
            if (ended) {
                // Confirm what was taken; the session is over on both ends.
                std::lock_guard lock(mutex);
                client->Get("/rcim/poll?session=" + sessionId + "&ack=" + std::to_string(ack) + "&final=1", headers);
                return;
            }
        }
    }
};

struct RCIMLoopbackTransport::Impl {
    Address address;
    std::mutex mutex;   // calls, session and poller
    std::unique_ptr<httplib::Client> calls;
    std::string sessionId;
    std::string userId;
    std::shared_ptr<Poller> poller;

    void stopPoller() {
        std::shared_ptr<Poller> p;
        {
            std::lock_guard lock(mutex);
            p = std::move(poller);
        }
        if (p) p->stop();
    }

    // One call: the service's reply object, or nothing when it could not be reached.
    std::optional<Json> post(const std::string& path, const std::string& body, const std::string& contentType,
                             int* httpStatus = nullptr) {
        std::lock_guard lock(mutex);
        if (!calls) calls = makeClient(address, 15);
        httplib::Headers headers{{kSessionHeader, sessionId}};
        auto res = calls->Post(path, headers, body, contentType);
        if (!res) return std::nullopt;
        if (httpStatus) *httpStatus = res->status;
        Json reply = Json::parse(res->body, nullptr, false);
        if (!reply.is_object()) {
            if (res->status == 200) Log::warn("IM connection: the service's reply to %@ is not JSON", path);
            return Json::object();
        }
        return reply;
    }

    // An operation of the session: its code (network loss as RC_NET_UNAVAILABLE).
    int call(Json request, Json* reply = nullptr) {
        auto r = post("/rcim/call", jsonText(request), "application/json");
        if (!r) return RC_NET_UNAVAILABLE;
        if (!r->contains("code") || !(*r)["code"].is_number_integer()) return ERRORCODE_UNKNOWN;
        if (reply) *reply = *r;
        return (*r)["code"].get<int>();
    }
};

std::shared_ptr<RCIMLoopbackTransport> RCIMLoopbackTransport::create(const std::string& baseURL) {
    auto t = std::shared_ptr<RCIMLoopbackTransport>(new RCIMLoopbackTransport);
    t->impl_ = std::make_shared<Impl>();
    t->impl_->address = parseBase(baseURL);
    return t;
}

RCIMLoopbackTransport::~RCIMLoopbackTransport() { impl_->stopPoller(); }

RCIMConnectResult RCIMLoopbackTransport::connect(const std::string& token, const std::string& deviceToken,
                                                 const std::shared_ptr<RCIMSession>& session) {
    impl_->stopPoller();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->sessionId.clear();
    }
    RCIMConnectResult result;
    auto reply = impl_->post("/rcim/connect", jsonText(Json{{"token", token}, {"deviceToken", deviceToken}}),
                             "application/json");
    if (!reply) {
        result.code = RC_NET_UNAVAILABLE;
        return result;
    }
    const Json& r = *reply;
    const int code = r.contains("code") && r["code"].is_number_integer() ? r["code"].get<int>() : ERRORCODE_UNKNOWN;
    if (code != 0) {
        result.code = static_cast<RCErrorCode>(code);
        return result;
    }
    const std::string sessionId = r.contains("session") && r["session"].is_string() ? r["session"].get<std::string>() : "";
    const std::string userId = r.contains("userId") && r["userId"].is_string() ? r["userId"].get<std::string>() : "";
    if (sessionId.empty() || userId.empty()) {
        Log::warn("IM connection: refused a connect reply without session or user");
        result.code = ERRORCODE_UNKNOWN;
        return result;
    }
    auto poller = std::make_shared<Poller>();
    poller->address = impl_->address;
    poller->sessionId = sessionId;
    poller->userId = userId;
    poller->session = session;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->sessionId = sessionId;
        impl_->userId = userId;
        impl_->poller = poller;
    }
    // What waited arrives through the first poll, as one batch.
    poller->thread = std::thread([poller] { poller->run(); });
    result.code = static_cast<RCErrorCode>(0);
    result.userId = userId;
    return result;
}

void RCIMLoopbackTransport::disconnect(const std::string&, const RCIMSession*) {
    impl_->stopPoller();
    std::string sessionId;
    {
        std::lock_guard lock(impl_->mutex);
        sessionId = impl_->sessionId;
    }
    if (sessionId.empty()) return;
    impl_->call(Json{{"op", "disconnect"}});
    std::lock_guard lock(impl_->mutex);
    impl_->sessionId.clear();
}

int RCIMLoopbackTransport::route(const std::string& fromUserId, RCConversationType type, const std::string& targetId,
                                 RCIMWire& wire) {
    Json request{{"op", "route"}, {"from", fromUserId}, {"ctype", int(type)}, {"target", targetId},
                 {"wire", RCIMWireCodec::toJson(wire)}};
    Json reply;
    int code = impl_->call(request, &reply);
    if (code != 0) return code;
    if (reply.contains("uid") && reply["uid"].is_string()) wire.messageUId = reply["uid"].get<std::string>();
    if (reply.contains("time") && reply["time"].is_number_integer()) wire.sentTime = reply["time"].get<long long>();
    wire.senderUserId = fromUserId;
    wire.conversationType = type;
    return 0;
}

int RCIMLoopbackTransport::readReceipt(const std::string& fromUserId, const std::string& targetId,
                                       long long lastSentTime) {
    return impl_->call(Json{{"op", "readReceipt"}, {"from", fromUserId}, {"target", targetId}, {"time", lastSentTime}});
}

std::string RCIMLoopbackTransport::storeMedia(const Bytes& data, const std::string& suffix) {
    auto reply = impl_->post("/rcim/media?suffix=" + (suffix == ".jpg" || suffix == ".png" ? suffix : std::string(".bin")),
                             std::string(data.begin(), data.end()), "application/octet-stream");
    if (!reply || !reply->contains("url") || !(*reply)["url"].is_string()) return {};
    return (*reply)["url"].get<std::string>();
}

int RCIMLoopbackTransport::blacklist(const std::string& userId, const std::string& other, int op,
                                     std::vector<std::string>* list) {
    Json reply;
    int code = impl_->call(Json{{"op", "blacklist"}, {"from", userId}, {"other", other}, {"kind", op}}, &reply);
    if (code == 0 && list && reply.contains("list") && reply["list"].is_array())
        for (const auto& item : reply["list"])
            if (item.is_string()) list->push_back(item.get<std::string>());
    return code;
}

int RCIMLoopbackTransport::notificationStatus(const std::string& userId, RCConversationType type,
                                              const std::string& targetId, int set, bool* blocked) {
    Json reply;
    int code = impl_->call(
        Json{{"op", "notification"}, {"from", userId}, {"ctype", int(type)}, {"target", targetId}, {"set", set}}, &reply);
    if (code == 0 && blocked) *blocked = reply.contains("blocked") && reply["blocked"].is_boolean() && reply["blocked"].get<bool>();
    return code;
}

int RCIMLoopbackTransport::quietHours(const std::string& userId, int op, std::string* start, int* span) {
    Json reply;
    int code = impl_->call(Json{{"op", "quietHours"}, {"from", userId}, {"kind", op}, {"start", start ? *start : ""},
                                {"span", span ? *span : 0}},
                           &reply);
    if (code == 0 && op == 2) {
        if (start) *start = reply.contains("start") && reply["start"].is_string() ? reply["start"].get<std::string>() : "";
        if (span) *span = reply.contains("span") && reply["span"].is_number_integer() ? reply["span"].get<int>() : 0;
    }
    return code;
}

int RCIMLoopbackTransport::remoteHistory(const std::string& userId, RCConversationType type,
                                         const std::string& targetId, long long before, int count,
                                         std::vector<RCIMWire>* out) {
    Json reply;
    int code = impl_->call(Json{{"op", "history"}, {"from", userId}, {"ctype", int(type)}, {"target", targetId},
                                {"before", before}, {"count", count}},
                           &reply);
    if (code != 0 || !out) return code;
    if (reply.contains("messages") && reply["messages"].is_array())
        for (const auto& item : reply["messages"]) {
            std::string reason;
            if (auto wire = RCIMWireCodec::fromJson(item, &reason)) out->push_back(std::move(*wire));
            else Log::warn("IM connection: refused a history message: %@", reason);
        }
    return 0;
}
