// The client's side of the loopback IM connection: calls as HTTP requests, deliveries by a
// long-poll thread that confirms what it took with its next poll.
#include "platform/sdk/im/RCIMLoopback.h"
#include "platform/core/JsonText.h"

#include "platform/core/Log.h"
#include "platform/sdk/common/LoopbackPoll.h"

#include <httplib.h>

#include <mutex>

namespace {

// A poll reply is at most a batch of messages with their media, Base64 in JSON.
constexpr std::size_t kMaxReplyBytes = 64u << 20;
constexpr const char* kSessionHeader = "X-RCIM-Session";

std::string text(const Json& frame, const char* key) {
    auto it = frame.find(key);
    return it != frame.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One frame of the session's poll for `userId`; false once the session is over.
bool takeFrame(const Json& frame, const std::string& userId, const std::weak_ptr<RCIMSession>& session) {
    const std::string kind = text(frame, "kind");
    auto s = session.lock();
    if (!s) return true;
    if (kind == "deliver") {
        if (text(frame, "to") != userId) {
            Log::warn("IM connection: refused a frame for another user");
            return true;
        }
        if (!frame.contains("batch") || !frame["batch"].is_array()) {
            Log::warn("IM connection: refused a delivery without messages");
            return true;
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
        return false;
    } else if (kind == "networkLost") {
        s->networkLost();
    } else if (kind == "networkBack") {
        s->networkBack();
        return false;   // the client connects anew
    } else {
        Log::warn("IM connection: refused a frame of unknown kind \"%@\"", kind.substr(0, 40));
    }
    return true;
}

}  // namespace

struct RCIMLoopbackTransport::Impl {
    LoopbackAddress address;
    std::mutex mutex;   // calls, session and poller
    std::unique_ptr<httplib::Client> calls;
    std::string sessionId;
    std::string userId;
    std::shared_ptr<LoopbackPoller> poller;

    void stopPoller() {
        std::shared_ptr<LoopbackPoller> p;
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
        if (!calls) calls = address.client(15);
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
    t->impl_->address = LoopbackAddress::parse(baseURL);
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
    // What waited arrives through the first poll, as one batch. When the service goes away (or
    // forgets this session on a restart) the client hears the network lost, and back once the
    // service answers again: then it connects anew.
    LoopbackPoller::Setup poll;
    poll.address = impl_->address;
    poll.path = [sessionId](long long ack, bool) { return "/rcim/poll?session=" + sessionId + "&ack=" + std::to_string(ack); };
    poll.headers = {{kSessionHeader, sessionId}};
    poll.maxReplyBytes = kMaxReplyBytes;
    std::weak_ptr<RCIMSession> weakSession = session;
    poll.frame = [userId, weakSession](const Json& frame) { return takeFrame(frame, userId, weakSession); };
    poll.finalQuery = "&final=1";
    poll.lost = [weakSession] {
        if (auto s = weakSession.lock()) s->networkLost();
    };
    poll.pingPath = "/rcim/ping";
    poll.back = [weakSession] {
        if (auto s = weakSession.lock()) s->networkBack();
        return true;   // the session connects again on its own, with its own retries
    };
    poll.log = [](const std::string& line) { Log::warn("IM connection: %@", line); };
    {
        std::lock_guard lock(impl_->mutex);
        impl_->sessionId = sessionId;
        impl_->userId = userId;
    }
    auto poller = LoopbackPoller::start(std::move(poll));
    {
        std::lock_guard lock(impl_->mutex);
        impl_->poller = poller;
    }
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

namespace {

// The well-formed messages of a history reply; the others are logged and left out.
void takeMessages(const Json& reply, std::vector<RCIMWire>* out) {
    if (!reply.contains("messages") || !reply["messages"].is_array()) return;
    for (const auto& item : reply["messages"]) {
        std::string reason;
        if (auto wire = RCIMWireCodec::fromJson(item, &reason)) out->push_back(std::move(*wire));
        else Log::warn("IM connection: refused a history message: %@", reason);
    }
}

}  // namespace

int RCIMLoopbackTransport::remoteHistory(const std::string& userId, RCConversationType type,
                                         const std::string& targetId, long long before, int count,
                                         std::vector<RCIMWire>* out) {
    Json reply;
    int code = impl_->call(Json{{"op", "history"}, {"from", userId}, {"ctype", int(type)}, {"target", targetId},
                                {"before", before}, {"count", count}},
                           &reply);
    if (code != 0 || !out) return code;
    takeMessages(reply, out);
    return 0;
}

int RCIMLoopbackTransport::syncHistory(const std::string& userId, long long since, std::vector<RCIMWire>* out) {
    Json reply;
    int code = impl_->call(Json{{"op", "sync"}, {"from", userId}, {"since", since}}, &reply);
    if (code != 0 || !out) return code;
    takeMessages(reply, out);
    return 0;
}
