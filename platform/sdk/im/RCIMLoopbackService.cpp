// The host's side of the loopback IM connection: each remote client is a session of
// RCIMServer whose deliveries wait in an outbox until the client's poll takes them and its next
// poll confirms them.
#include "platform/sdk/im/RCIMLoopback.h"
#include "platform/core/JsonText.h"

#include "platform/core/Crypto.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/im/RCIMServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kMaxCallBytes = kRCIMMaxMediaBytes / 3 * 4 + (256u << 10);
using SteadyClock = std::chrono::steady_clock;

struct Frame {
    long long seq = 0;
    std::string kind;
    std::vector<RCIMWire> batch;
};

std::string newSessionId() {
    auto bytes = Crypto::randomBytes(16);
    return bytes ? Crypto::hex(*bytes) : std::string();
}

void reply(LoopbackResponse& response, int status, const Json& body) {
    response.status = status;
    response.contentType = "application/json";
    response.body = jsonText(body);
}

}  // namespace

// One remote client.
class LoopbackSession : public RCIMSession, public std::enable_shared_from_this<LoopbackSession> {
public:
    LoopbackSession(std::string id, std::weak_ptr<RCIMLoopbackService::Impl> owner) : id(std::move(id)), owner(std::move(owner)) {}

    const std::string id;
    std::weak_ptr<RCIMLoopbackService::Impl> owner;
    std::string userId;   // set once connected

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Frame> outbox;
    long long nextSeq = 1;
    bool ended = false;          // kicked, disconnected or expired: no more frames
    SteadyClock::time_point lastSeen = SteadyClock::now();

    void push(std::string kind, std::vector<RCIMWire> batch = {}) {
        {
            std::lock_guard lock(mutex);
            if (ended && kind == "deliver") {
                // Too late for this client: the messages wait for the user's next one.
                RCIMServer::shared().requeue(userId, std::move(batch));
                return;
            }
            outbox.push_back({nextSeq++, std::move(kind), std::move(batch)});
        }
        changed.notify_all();
    }

    void deliver(std::vector<RCIMWire> batch) override { push("deliver", std::move(batch)); }
    void kicked() override { push("kicked"); }
    void networkLost() override { push("networkLost"); }
    void networkBack() override { push("networkBack"); }
    bool confirmsDelivery() const override { return true; }

    // Confirms the frames up to `ack`: their messages are forgotten by the service.
    void confirm(long long ack) {
        std::vector<std::string> uids;
        {
            std::lock_guard lock(mutex);
            lastSeen = SteadyClock::now();
            while (!outbox.empty() && outbox.front().seq <= ack) {
                for (const auto& w : outbox.front().batch) uids.push_back(w.messageUId);
                outbox.pop_front();
            }
        }
        if (!uids.empty()) RCIMServer::shared().acknowledge(userId, uids);
    }

    // Ends the session; what it had not confirmed waits again for the user.
    void end() {
        // Out of the service's online table first, so nothing routed later comes back here.
        RCIMService::disconnect(userId, this);
        std::vector<RCIMWire> unconfirmed;
        {
            std::lock_guard lock(mutex);
            if (ended) return;
            ended = true;
            for (auto& f : outbox)
                for (auto& w : f.batch) unconfirmed.push_back(std::move(w));
            outbox.clear();
        }
        changed.notify_all();
        RCIMServer::shared().requeue(userId, std::move(unconfirmed));
    }
};

struct RCIMLoopbackService::Impl : std::enable_shared_from_this<RCIMLoopbackService::Impl> {
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::condition_variable stopWake;
    std::map<std::string, std::shared_ptr<LoopbackSession>> sessions;
    std::atomic<bool> stopping{false};
    double sessionTimeout = 60;
    double pollHold = 20;
    std::thread reaper;

    void say(const std::string& line) {
        if (log) log(line);
    }

    std::shared_ptr<LoopbackSession> session(const LoopbackRequest& request) {
        auto id = request.header("X-RCIM-Session");
        if (!id) id = request.queryValue("session");
        if (!id || id->empty()) return nullptr;
        std::lock_guard lock(mutex);
        auto it = sessions.find(*id);
        return it == sessions.end() ? nullptr : it->second;
    }

    void drop(const std::shared_ptr<LoopbackSession>& s, const std::string& why) {
        {
            std::lock_guard lock(mutex);
            sessions.erase(s->id);
        }
        s->end();
        say("IM session of user " + s->userId + " ended (" + why + ")");
    }

    void reap() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            stopWake.wait_for(lock, std::chrono::seconds(1));
            if (stopping) break;
            std::vector<std::shared_ptr<LoopbackSession>> stale;
            const auto now = SteadyClock::now();
            for (auto& [id, s] : sessions) {
                std::lock_guard l(s->mutex);
                if (std::chrono::duration<double>(now - s->lastSeen).count() > sessionTimeout) stale.push_back(s);
            }
            lock.unlock();
            for (auto& s : stale) drop(s, "not polled");
            lock.lock();
        }
    }

    void refuse(LoopbackResponse& response, int status, const std::string& why, const std::string& user = {}) {
        say("IM request refused" + (user.empty() ? std::string() : " (user " + user + ")") + ": " + why);
        reply(response, status, Json{{"code", int(INVALID_PARAMETER)}, {"error", why}});
    }

    void connect(const LoopbackRequest& request, LoopbackResponse& response) {
        if (request.body.size() > 64 * 1024) return refuse(response, 413, "an oversized connect request");
        Json body = Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("token") || !body["token"].is_string())
            return refuse(response, 400, "a malformed connect request");
        const std::string token = body["token"].get<std::string>();
        const std::string device =
            body.contains("deviceToken") && body["deviceToken"].is_string() ? body["deviceToken"].get<std::string>() : "";
        auto s = std::make_shared<LoopbackSession>(newSessionId(), weak_from_this());
        if (s->id.empty()) return refuse(response, 500, "no session id could be made");
        {
            std::lock_guard lock(mutex);
            if (stopping) return reply(response, 503, Json{{"code", int(RC_NET_UNAVAILABLE)}});
            sessions[s->id] = s;
        }
        auto result = RCIMService::connect(token, device, s);
        if (result.code != 0) {
            std::lock_guard lock(mutex);
            sessions.erase(s->id);
            say("IM connect refused with code " + std::to_string(int(result.code)));
            return reply(response, 200, Json{{"code", int(result.code)}});
        }
        s->userId = result.userId;
        if (!result.queued.empty()) s->deliver(std::move(result.queued));
        say("IM session of user " + result.userId + " started");
        reply(response, 200, Json{{"code", 0}, {"userId", result.userId}, {"session", s->id}});
    }

    void poll(const LoopbackRequest& request, LoopbackResponse& response) {
        auto s = session(request);
        if (!s) return reply(response, 410, Json{{"error", "no such session"}});
        long long ack = 0;
        if (auto a = request.queryValue("ack")) ack = std::atoll(a->c_str());
        s->confirm(ack);
        if (request.queryValue("final")) {
            drop(s, "closed by the client");
            return reply(response, 200, Json{{"frames", Json::array()}});
        }
        Json frames = Json::array();
        bool over = false;
        {
            std::unique_lock lock(s->mutex);
            auto ready = [&] {
                if (s->ended) return true;
                for (const auto& f : s->outbox)
                    if (f.seq > ack) return true;
                return stopping.load();
            };
            s->changed.wait_for(lock, std::chrono::duration<double>(pollHold), ready);
            for (const auto& f : s->outbox) {
                if (f.seq <= ack) continue;
                Json frame{{"seq", f.seq}, {"kind", f.kind}};
                if (f.kind == "deliver") {
                    frame["to"] = s->userId;
                    Json batch = Json::array();
                    for (const auto& w : f.batch) batch.push_back(RCIMWireCodec::toJson(w));
                    frame["batch"] = std::move(batch);
                }
                frames.push_back(std::move(frame));
            }
            s->lastSeen = SteadyClock::now();
            over = s->ended;
        }
        if (over && frames.empty()) return reply(response, 410, Json{{"error", "session ended"}});
        reply(response, 200, Json{{"frames", std::move(frames)}});
    }

    void media(const LoopbackRequest& request, LoopbackResponse& response) {
        auto s = session(request);
        if (!s) return reply(response, 410, Json{{"code", int(RC_NET_UNAVAILABLE)}});
        if (request.body.empty()) return refuse(response, 400, "an empty picture", s->userId);
        if (request.body.size() > kRCIMMaxUploadBytes) return refuse(response, 413, "an oversized picture", s->userId);
        const std::string suffix = request.queryValue("suffix").value_or(".jpg");
        if (suffix != ".jpg" && suffix != ".png") return refuse(response, 400, "an unknown picture kind", s->userId);
        std::string url = RCIMService::storeMedia(Bytes(request.body.begin(), request.body.end()), suffix);
        if (url.empty()) return reply(response, 200, Json{{"code", int(ERRORCODE_TIMEOUT)}});
        reply(response, 200, Json{{"code", 0}, {"url", url}});
    }

    void serveMedia(const LoopbackRequest& request, LoopbackResponse& response) {
        const std::string name = request.path.substr(std::string("/rcim/media/").size());
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
            response.status = 404;
            return;
        }
        std::ifstream in(std::filesystem::path(RCIMServer::shared().mediaFolder()) / name, std::ios::binary);
        if (!in) {
            response.status = 404;
            return;
        }
        response.contentType = name.size() > 4 && name.substr(name.size() - 4) == ".png" ? "image/png" : "image/jpeg";
        response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void call(const LoopbackRequest& request, LoopbackResponse& response) {
        auto s = session(request);
        if (!s) return reply(response, 410, Json{{"code", int(RC_NET_UNAVAILABLE)}});
        const std::string& me = s->userId;
        if (request.body.size() > kMaxCallBytes) return refuse(response, 413, "an oversized request", me);
        Json body = Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("op") || !body["op"].is_string())
            return refuse(response, 400, "a malformed request", me);
        const std::string op = body["op"].get<std::string>();
        // Every operation acts as the session's user; a request naming another one is refused.
        if (body.contains("from") && (!body["from"].is_string() || body["from"].get<std::string>() != me))
            return refuse(response, 403, "a request for another user", me);
        auto text = [&](const char* key) {
            return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
        };
        auto number = [&](const char* key, long long fallback) {
            return body.contains(key) && body[key].is_number_integer() ? body[key].get<long long>() : fallback;
        };
        const auto ctype = static_cast<RCConversationType>(number("ctype", 1));
        if (op == "route") {
            std::string reason;
            auto wire = body.contains("wire") ? RCIMWireCodec::fromJson(body["wire"], &reason) : std::nullopt;
            if (!wire) return refuse(response, 400, "a malformed message: " + (reason.empty() ? "none" : reason), me);
            if (wire->objectName == kRCIMReadReceiptObjectName)
                return refuse(response, 400, "a receipt sent as a message", me);
            int code = RCIMService::route(me, ctype, text("target"), *wire);
            Json out{{"code", code}};
            if (code == 0) {
                out["uid"] = wire->messageUId;
                out["time"] = wire->sentTime;
            }
            return reply(response, 200, out);
        }
        if (op == "readReceipt")
            return reply(response, 200, Json{{"code", RCIMService::readReceipt(me, text("target"), number("time", 0))}});
        if (op == "blacklist") {
            std::vector<std::string> list;
            const int kind = static_cast<int>(number("kind", 3));
            if (kind < 0 || kind > 3) return refuse(response, 400, "an unknown blacklist operation", me);
            int code = RCIMService::blacklist(me, text("other"), kind, &list);
            return reply(response, 200, Json{{"code", code}, {"list", list}});
        }
        if (op == "notification") {
            bool blocked = false;
            const int set = static_cast<int>(number("set", -1));
            int code = RCIMService::notificationStatus(me, ctype, text("target"), set < -1 || set > 1 ? -1 : set, &blocked);
            return reply(response, 200, Json{{"code", code}, {"blocked", blocked}});
        }
        if (op == "quietHours") {
            std::string start = text("start");
            int span = static_cast<int>(number("span", 0));
            const int kind = static_cast<int>(number("kind", 2));
            if (kind < 0 || kind > 2) return refuse(response, 400, "an unknown quiet-hours operation", me);
            int code = RCIMService::quietHours(me, kind, &start, &span);
            return reply(response, 200, Json{{"code", code}, {"start", start}, {"span", span}});
        }
        if (op == "history") {
            std::vector<RCIMWire> wires;
            const long long count = number("count", 0);
            int code = RCIMService::remoteHistory(me, ctype, text("target"), number("before", 0),
                                                  static_cast<int>(std::clamp(count, -1LL, 200LL)), &wires);
            Json messages = Json::array();
            for (const auto& w : wires) messages.push_back(RCIMWireCodec::toJson(w));
            return reply(response, 200, Json{{"code", code}, {"messages", std::move(messages)}});
        }
        if (op == "sync") {
            std::vector<RCIMWire> wires;
            int code = RCIMService::syncHistory(me, std::max(0LL, number("since", 0)), &wires);
            Json messages = Json::array();
            for (const auto& w : wires) messages.push_back(RCIMWireCodec::toJson(w));
            return reply(response, 200, Json{{"code", code}, {"messages", std::move(messages)}});
        }
        if (op == "disconnect") {
            drop(s, "disconnected");
            return reply(response, 200, Json{{"code", 0}});
        }
        refuse(response, 400, "an unknown operation \"" + op.substr(0, 40) + "\"", me);
    }
};

RCIMLoopbackService::RCIMLoopbackService(LoopbackHTTPServer& server, std::function<void(const std::string&)> log)
    : impl_(std::make_shared<Impl>()) {
    impl_->log = std::move(log);
    // Pictures are stored where the service keeps them and served from here.
    if (server.isRunning())
        RCIMServer::shared().setMediaHost(RCIMServer::shared().mediaFolder(), server.baseURL() + "/rcim/media");
    std::weak_ptr<Impl> weak = impl_;
    auto bind = [weak](void (Impl::*f)(const LoopbackRequest&, LoopbackResponse&)) {
        return [weak, f](const LoopbackRequest& request, LoopbackResponse& response) {
            auto self = weak.lock();
            if (!self) {
                response.status = 503;
                return;
            }
            ((*self).*f)(request, response);
        };
    };
    server.route("POST", "/rcim/connect", bind(&Impl::connect));
    server.route("GET", "/rcim/poll", bind(&Impl::poll));
    server.route("POST", "/rcim/call", bind(&Impl::call));
    server.route("POST", "/rcim/media", bind(&Impl::media));
    server.routePrefix("GET", "/rcim/media/", bind(&Impl::serveMedia));
    server.route("GET", "/rcim/ping", [](const LoopbackRequest&, LoopbackResponse& response) {
        reply(response, 200, Json{{"ok", true}});
    });
    server.routePrefix("", "/rcim/", [weak](const LoopbackRequest& request, LoopbackResponse& response) {
        if (auto self = weak.lock()) self->say("IM request refused: unknown path " + request.path.substr(0, 60));
        reply(response, 404, Json{{"error", "unknown request"}});
    });
    impl_->reaper = std::thread([self = impl_.get()] { self->reap(); });
}

RCIMLoopbackService::~RCIMLoopbackService() {
    shutdown();
    if (impl_->reaper.joinable()) impl_->reaper.join();
    std::map<std::string, std::shared_ptr<LoopbackSession>> sessions;
    {
        std::lock_guard lock(impl_->mutex);
        sessions.swap(impl_->sessions);
    }
    for (auto& [id, s] : sessions) s->end();
}

void RCIMLoopbackService::shutdown() {
    std::vector<std::shared_ptr<LoopbackSession>> sessions;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        for (auto& [id, s] : impl_->sessions) sessions.push_back(s);
    }
    impl_->stopWake.notify_all();
    for (auto& s : sessions) s->changed.notify_all();
}

void RCIMLoopbackService::setSessionTimeout(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->sessionTimeout = seconds;
}

void RCIMLoopbackService::setPollHold(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->pollHold = seconds;
}

std::size_t RCIMLoopbackService::sessionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->sessions.size();
}
