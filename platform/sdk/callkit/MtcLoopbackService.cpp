// The host's side of the call kit's loopback connection: one session per signed-in kit, whose
// frames wait in an outbox until the kit's poll takes them and its next poll confirms them.
#include "platform/sdk/callkit/MtcLoopback.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/JsonText.h"
#include "platform/net/LoopbackHTTPServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace {

// The information of a call and its in-call data are small; a whiteboard stroke is a few kB.
constexpr std::size_t kMtcMaxRequestBytes = 256u << 10;
constexpr std::size_t kMtcMaxOutbox = 600;
constexpr std::size_t kMtcReplyBudget = 512u << 10;
// An instant message's text and user data; longer ones are refused.
constexpr std::size_t kMtcMaxImTextBytes = 4096;
constexpr std::size_t kMtcMaxImUserDataBytes = 2048;
constexpr const char* kMtcSessionHeader = "X-Mtc-Session";

void mtcReply(LoopbackResponse& response, int status, const Json& body) {
    response.status = status;
    response.contentType = "application/json";
    response.body = jsonText(body);
}

std::string mtcNewSessionId() {
    auto bytes = Crypto::randomBytes(16);
    return bytes ? Crypto::hex(*bytes) : std::string();
}

struct KitSession {
    std::string account;
    std::deque<Json> outbox;
    long long nextSeq = 1;
    bool ended = false;
    bool overflowed = false;
};

}  // namespace

struct MtcLoopbackService::Impl {
    Handlers handlers;
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, KitSession> sessions;
    std::atomic<bool> stopping{false};
    double pollHold = 20;

    void say(const std::string& line) {
        if (log) log(line);
    }

    void refuse(LoopbackResponse& response, int status, const std::string& why, const std::string& account = {}) {
        say("call kit: refused " + why + (account.empty() ? std::string() : " from " + account));
        mtcReply(response, status, Json{{"code", status}, {"error", why}});
    }

    // The session of a request and its account; empty when the request names none we know.
    std::string sessionOf(const LoopbackRequest& request, std::string* account) {
        auto id = request.header(kMtcSessionHeader);
        if (!id || id->empty()) return {};
        std::lock_guard lock(mutex);
        auto it = sessions.find(*id);
        if (it == sessions.end() || it->second.ended) return {};
        if (account) *account = it->second.account;
        return *id;
    }

    std::optional<Json> body(const LoopbackRequest& request, LoopbackResponse& response, const std::string& account) {
        if (request.body.size() > kMtcMaxRequestBytes) {
            refuse(response, 413, "an oversized request", account);
            return std::nullopt;
        }
        Json parsed = Json::parse(request.body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            refuse(response, 400, "a malformed request", account);
            return std::nullopt;
        }
        return parsed;
    }

    static std::string text(const Json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    void login(const LoopbackRequest& request, LoopbackResponse& response) {
        if (stopping) return refuse(response, 503, "a sign-in while stopping");
        auto in = body(request, response, {});
        if (!in) return;
        const std::string account = text(*in, "account"), appKey = text(*in, "appKey");
        if (account.empty() || account.size() > 128 || appKey.empty()) return refuse(response, 400, "a sign-in without account or key");
        std::string id = mtcNewSessionId();
        if (id.empty()) return refuse(response, 500, "a sign-in without a session id");
        {
            std::lock_guard lock(mutex);
            // One kit per account: a second sign-in puts the first out.
            for (auto& [other, s] : sessions) {
                if (s.ended || s.account != account) continue;
                s.outbox.push_back(Json{{"seq", s.nextSeq++}, {"to", account}, {"kind", "kicked"}});
            }
            sessions[id].account = account;
        }
        changed.notify_all();
        say("call kit: " + account + " signed in");
        mtcReply(response, 200, Json{{"code", 0}, {"session", id}});
    }

    void auth(const LoopbackRequest& request, LoopbackResponse& response) {
        std::string account;
        if (sessionOf(request, &account).empty()) return refuse(response, 403, "an authorisation of no session");
        auto in = body(request, response, account);
        if (!in) return;
        const bool good = handlers.authorise && handlers.authorise(account, text(*in, "nonce"), text(*in, "code"));
        if (!good) say("call kit: a wrong authorisation code from " + account);
        mtcReply(response, 200, Json{{"code", good ? 0 : 1}});
    }

    void call(const LoopbackRequest& request, LoopbackResponse& response) {
        std::string account;
        const std::string session = sessionOf(request, &account);
        if (session.empty()) return refuse(response, 403, "a call request of no session");
        auto in = body(request, response, account);
        if (!in) return;
        const std::string op = text(*in, "op");
        auto sessIt = in->find("sess");
        const bool hasSess = sessIt != in->end() && sessIt->is_number_unsigned();
        const ZUINT sess = hasSess ? sessIt->get<ZUINT>() : ZMAXUINT;
        if (op == "logout") {
            {
                std::lock_guard lock(mutex);
                sessions[session].ended = true;
            }
            changed.notify_all();
            if (handlers.hungUp) handlers.hungUp(session, ZMAXUINT, 0);
            say("call kit: " + account + " signed out");
            return mtcReply(response, 200, Json{{"code", 0}});
        }
        if (!hasSess) return refuse(response, 400, "a call request without a session number", account);
        if (op == "dial") {
            Dial d{session, account, sess, text(*in, "uri"), text(*in, "info")};
            if (d.uri.empty()) return refuse(response, 400, "a dial without a callee", account);
            if (handlers.dial) handlers.dial(d);
            return mtcReply(response, 200, Json{{"code", 0}});
        }
        if (op == "term") {
            auto st = in->find("status");
            const int status = st != in->end() && st->is_number_integer() ? st->get<int>() : 0;
            if (handlers.hungUp) handlers.hungUp(session, sess, status);
            return mtcReply(response, 200, Json{{"code", 0}});
        }
        if (op == "data") {
            if (handlers.data) handlers.data(session, sess, text(*in, "name"), text(*in, "value"));
            return mtcReply(response, 200, Json{{"code", 0}});
        }
        refuse(response, 400, "an unknown operation \"" + op.substr(0, 40) + "\"", account);
    }

    void im(const LoopbackRequest& request, LoopbackResponse& response) {
        std::string account;
        if (sessionOf(request, &account).empty()) return refuse(response, 403, "a message of no session");
        // The body parser refuses text that is not UTF-8.
        auto in = body(request, response, account);
        if (!in) return;
        const std::string uri = text(*in, "uri"), message = text(*in, "text"), userData = text(*in, "userData");
        const std::string head = "[username:";
        if (uri.rfind(head, 0) != 0 || uri.size() <= head.size() + 1 || uri.size() > 160 || uri.back() != ']')
            return refuse(response, 400, "a message without a recipient", account);
        const std::string to = uri.substr(head.size(), uri.size() - head.size() - 1);
        if (message.empty() || message.size() > kMtcMaxImTextBytes || userData.size() > kMtcMaxImUserDataBytes)
            return refuse(response, 413, "a message empty or too long", account);
        if (handlers.im && handlers.im(account, to, message, userData)) return mtcReply(response, 200, Json{{"code", 0}});
        if (!deliver(to, account, message, userData)) return refuse(response, 404, "a message to " + to + ", who is offline", account);
        mtcReply(response, 200, Json{{"code", 0}});
    }

    bool deliver(const std::string& to, const std::string& from, const std::string& message, const std::string& userData) {
        std::vector<std::string> targets;
        {
            std::lock_guard lock(mutex);
            for (const auto& [id, s] : sessions)
                if (!s.ended && s.account == to) targets.push_back(id);
        }
        bool any = false;
        for (const auto& id : targets)
            any = push(id, Json{{"kind", "im"}, {"from", from}, {"text", message}, {"userData", userData}}, true) || any;
        return any;
    }

    void poll(const LoopbackRequest& request, LoopbackResponse& response) {
        std::string account;
        const std::string session = sessionOf(request, &account);
        if (session.empty()) return refuse(response, 410, "a poll of no session");
        long long ack = 0;
        if (auto a = request.queryValue("ack")) ack = std::atoll(a->c_str());
        std::unique_lock lock(mutex);
        auto& s = sessions[session];
        while (!s.outbox.empty() && s.outbox.front().value("seq", 0LL) <= ack) s.outbox.pop_front();
        // The kit could not take the first frame after `ack` (its reply was too big): it goes.
        if (request.queryValue("skip") == std::optional<std::string>("1") && !s.outbox.empty()) {
            s.outbox.pop_front();
            say("call kit: dropped a frame " + account + " could not take");
        }
        changed.wait_for(lock, std::chrono::duration<double>(pollHold),
                         [&] { return stopping.load() || s.ended || !s.outbox.empty(); });
        // Frames up to about half the kit's limit a reply: a frame too big for the kit comes
        // alone, so the kit's skip drops only it.
        Json frames = Json::array();
        std::size_t bytes = 0;
        for (const auto& f : s.outbox) {
            const std::size_t size = jsonText(f).size();
            if (!frames.empty() && bytes + size > kMtcReplyBudget) break;
            bytes += size;
            frames.push_back(f);
        }
        lock.unlock();
        mtcReply(response, 200, Json{{"frames", frames}});
    }

    bool push(const std::string& session, Json frame, bool addressed) {
        {
            std::lock_guard lock(mutex);
            auto it = sessions.find(session);
            if (it == sessions.end() || it->second.ended) return false;
            frame["seq"] = it->second.nextSeq++;
            if (addressed) frame["to"] = it->second.account;
            auto& outbox = it->second.outbox;
            // A kit that stopped polling does not make the host hold its frames without end.
            if (outbox.size() >= kMtcMaxOutbox) {
                outbox.pop_front();
                if (!it->second.overflowed) say("call kit: " + it->second.account + " takes no frames; the oldest go");
                it->second.overflowed = true;
            }
            outbox.push_back(std::move(frame));
        }
        changed.notify_all();
        return true;
    }
};

MtcLoopbackService::MtcLoopbackService(LoopbackHTTPServer& server, Handlers handlers,
                                       std::function<void(const std::string&)> log)
    : impl_(std::make_shared<Impl>()) {
    impl_->handlers = std::move(handlers);
    impl_->log = std::move(log);
    std::weak_ptr<Impl> weak = impl_;
    auto bind = [weak](void (Impl::*f)(const LoopbackRequest&, LoopbackResponse&)) {
        return [weak, f](const LoopbackRequest& in, LoopbackResponse& out) {
            auto impl = weak.lock();
            if (!impl || impl->stopping) return mtcReply(out, 503, Json{{"code", 503}});
            ((*impl).*f)(in, out);
        };
    };
    server.route("POST", "/mtc/login", bind(&Impl::login));
    server.route("POST", "/mtc/auth", bind(&Impl::auth));
    server.route("POST", "/mtc/call", bind(&Impl::call));
    server.route("GET", "/mtc/poll", bind(&Impl::poll));
    server.route("POST", "/mtc/im", bind(&Impl::im));
    server.route("GET", "/mtc/ping", [weak](const LoopbackRequest&, LoopbackResponse& out) {
        auto impl = weak.lock();
        mtcReply(out, impl && !impl->stopping ? 200 : 503, Json{{"ok", impl && !impl->stopping}});
    });
}

MtcLoopbackService::~MtcLoopbackService() { shutdown(); }

void MtcLoopbackService::shutdown() {
    impl_->stopping = true;
    impl_->changed.notify_all();
}

void MtcLoopbackService::setPollHold(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->pollHold = seconds;
}

bool MtcLoopbackService::send(const std::string& session, ZUINT sess, const std::string& kind, const Json& fields) {
    Json frame = fields.is_object() ? fields : Json::object();
    frame["kind"] = kind;
    frame["sess"] = sess;
    return impl_->push(session, std::move(frame), true);
}

bool MtcLoopbackService::sendRaw(const std::string& session, const Json& frame) {
    return frame.is_object() && impl_->push(session, frame, false);
}

bool MtcLoopbackService::deliverIm(const std::string& to, const std::string& from, const std::string& text,
                                   const std::string& userData) {
    return impl_->deliver(to, from, text, userData);
}

std::string MtcLoopbackService::accountOf(const std::string& session) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->sessions.find(session);
    return it == impl_->sessions.end() ? std::string() : it->second.account;
}
