// The kit's side of the call service's loopback connection: requests as HTTP, the far end's
// frames by a long-poll thread that confirms what it took with its next poll.
#include "platform/sdk/callkit/MtcLoopbackClient.h"
#include "platform/sdk/callkit/MtcLoopback.h"

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/core/JsonText.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/common/LoopbackPoll.h"
#include "platform/sdk/common/SerialWorker.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <mutex>
#include <thread>

namespace MtcLoopbackClient {
namespace {

constexpr std::size_t kMaxReplyBytes = 1u << 20;
constexpr const char* kSessionHeader = "X-Mtc-Session";

// The whiteboard pictures the far end sent, while the kit runs.
std::filesystem::path fileFolder() {
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / ("mtc-loopback-" + std::to_string(::getpid()));
}

void refuse(const std::string& why) { Mtc_AnyLogInfoStr("MtcLoopback", "refused " + why); }

// The far end's frames for one signed-in account.
struct Frames {
    std::string account;
    unsigned long fileCounter = 0;

    // Hands one frame to the kit's call logic; false (logged) when it is refused.
    bool apply(const Json& f) {
        if (!f.is_object()) return refuse("a frame that is not an object"), false;
        const auto to = f.find("to");
        if (to == f.end() || !to->is_string()) return refuse("a frame without its account"), false;
        if (to->get<std::string>() != account) return refuse("a frame for another account"), false;
        const auto kindIt = f.find("kind");
        if (kindIt == f.end() || !kindIt->is_string()) return refuse("a frame without a kind"), false;
        const std::string kind = kindIt->get<std::string>();
        if (kind == "kicked") {
            MtcTestPeer::loginElsewhere();
            return true;
        }
        if (kind == "im") {
            // An instant message from another account, outside any call.
            auto from = f.find("from"), text = f.find("text"), userData = f.find("userData");
            if (from == f.end() || !from->is_string() || from->get<std::string>().empty() || text == f.end() || !text->is_string() ||
                text->get<std::string>().empty() || text->get<std::string>().size() > 4096 ||
                (userData != f.end() && !userData->is_string()))
                return refuse("a malformed message"), false;
            MtcTestPeer::sendText(from->get<std::string>(), text->get<std::string>(),
                                  userData != f.end() ? userData->get<std::string>() : std::string());
            return true;
        }
        const auto sessIt = f.find("sess");
        if (sessIt == f.end() || !sessIt->is_number_unsigned()) return refuse("a frame without a call"), false;
        const ZUINT sess = sessIt->get<ZUINT>();
        if (!MtcTestPeer::call(sess)) return refuse("a frame for an unknown call"), false;
        auto text = [&](const char* key) {
            auto it = f.find(key);
            return it != f.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (kind == "ring") MtcTestPeer::ring(sess);
        else if (kind == "answer") MtcTestPeer::answer(sess, f.value("video", true));
        else if (kind == "term") {
            auto st = f.find("status");
            MtcTestPeer::terminate(sess, st != f.end() && st->is_number_integer() ? st->get<int>() : EN_MTC_CALL_TERM_STATUS_NORMAL,
                                   text("desc"));
        } else if (kind == "info") MtcTestPeer::sendInfo(sess, text("text"));
        else if (kind == "data") {
            if (text("name").empty()) return refuse("in-call data without a name"), false;
            MtcTestPeer::sendStreamData(sess, text("name"), text("value"));
        } else if (kind == "video") {
            // A picture of the far end's video, while the call talks.
            auto call = MtcTestPeer::call(sess);
            if (!call || !call->answered || call->ended) return refuse("a video frame outside a talking call"), false;
            auto bytes = Base64::decode(text("png"));
            auto picture = bytes ? UIImage::imageWithData(*bytes) : nullptr;
            if (!picture) return refuse("a video frame that is no picture"), false;
            Zmf_VideoSourcePutFrame(SessGetRenderId(sess), picture->CGImage());
        } else if (kind == "file") {
            // A picture the far end puts on the call's whiteboard: kept in the kit's file folder
            // under a name of its own, never a path the frame names.
            auto call = MtcTestPeer::call(sess);
            if (!call || !call->answered || call->ended) return refuse("a file outside a talking call"), false;
            const std::string name = text("name");
            if (name.empty() || name.size() > 100 || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                name == "." || name == "..")
                return refuse("a file with a bad name"), false;
            auto bytes = Base64::decode(text("png"));
            if (!bytes || !UIImage::imageWithData(*bytes)) return refuse("a file that is no picture"), false;
            namespace fs = std::filesystem;
            std::error_code ec;
            const fs::path folder = fileFolder();
            fs::create_directories(folder, ec);
            const fs::path path = folder / (std::to_string(++fileCounter) + "-" + name);
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
            out.close();
            if (!out) return refuse("a file that cannot be kept"), false;
            MtcTestPeer::sendStreamFile(sess, name, path.string(), text("userData"));
        } else if (kind == "speech") {
            // The far end's voice: 16 kHz mono 16-bit little-endian samples.
            auto call = MtcTestPeer::call(sess);
            if (!call || !call->answered || call->ended) return refuse("speech outside a talking call"), false;
            auto bytes = Base64::decode(text("pcm"));
            if (!bytes || bytes->empty() || bytes->size() % 2) return refuse("speech that is no sound"), false;
            std::vector<float> samples(bytes->size() / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<float>(static_cast<std::int16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8))) / 32768.0f;
            peerSpeech(samples);
        } else {
            return refuse("a frame of an unknown kind \"" + kind.substr(0, 40) + "\""), false;
        }
        return true;
    }

};

struct Session {
    std::string id;
    std::shared_ptr<LoopbackPoller> poller;
};

struct Client {
    std::mutex mutex;
    std::string host;
    std::optional<Session> session;
    std::unique_ptr<SerialWorker> worker = std::make_unique<SerialWorker>("MtcLoopback");
};

Client& client() {
    static Client c;
    return c;
}

std::string currentSession() {
    std::lock_guard lock(client().mutex);
    return client().session ? client().session->id : std::string();
}

std::optional<Json> post(const std::string& path, const std::string& session, const Json& body) {
    LoopbackAddress a;
    {
        std::lock_guard lock(client().mutex);
        if (client().host.empty()) return std::nullopt;
        a = LoopbackAddress::parse(client().host);
    }
    auto c = a.client(10);
    httplib::Headers headers;
    if (!session.empty()) headers.emplace(kSessionHeader, session);
    auto res = c->Post(path, headers, jsonText(body), "application/json");
    if (!res) return std::nullopt;
    Json parsed = Json::parse(res->body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    parsed["status"] = res->status;
    return parsed;
}

}  // namespace
}  // namespace MtcLoopbackClient

void Mtc_SetServiceHost(const std::string& baseURL) {
    MtcLoopbackClient::stop();
    std::error_code ec;
    std::filesystem::remove_all(MtcLoopbackClient::fileFolder(), ec);
    std::lock_guard lock(MtcLoopbackClient::client().mutex);
    MtcLoopbackClient::client().host = baseURL;
}

std::string Mtc_ServiceHost() {
    std::lock_guard lock(MtcLoopbackClient::client().mutex);
    return MtcLoopbackClient::client().host;
}

namespace MtcLoopbackClient {

bool active() { return !Mtc_ServiceHost().empty(); }

namespace {

constexpr int kSignInAbandoned = -1;

// Signs in on the host and starts the poll of the new session. `replacing`: the session this one
// takes the place of after the host came back; when the kit was stopped or signed in anew
// meanwhile, nothing is installed (kSignInAbandoned).
int signIn(const std::string& account, const std::string& appKey, const std::string& replacing = {}) {
    auto answer = post("/mtc/login", {}, Json{{"account", account}, {"appKey", appKey}});
    if (!answer) return MTC_CLI_REG_ERR_NETWORK;
    if (answer->value("status", 0) != 200 || answer->value("code", 1) != 0) return MTC_CLI_REG_ERR_INVALID_USER;
    const std::string id = answer->value("session", "");
    LoopbackPoller::Setup poll;
    {
        std::lock_guard lock(client().mutex);
        poll.address = LoopbackAddress::parse(client().host);
    }
    poll.path = [](long long ack, bool skip) { return "/mtc/poll?ack=" + std::to_string(ack) + (skip ? "&skip=1" : ""); };
    poll.headers = {{kSessionHeader, id}};
    poll.maxReplyBytes = kMaxReplyBytes;
    poll.skipOversized = true;
    auto frames = std::make_shared<Frames>();
    frames->account = account;
    poll.frame = [frames](const Json& f) {
        frames->apply(f);
        return true;
    };
    // The host went away or forgot the session (it restarted): the calls hear the network gone;
    // once it answers again the kit signs in anew, and calls of the old session end.
    poll.lost = [] {
        Mtc_AnyLogInfoStr("MtcLoopback", "the service host is gone");
        hostLost();
    };
    poll.pingPath = "/mtc/ping";
    poll.back = [account, appKey, id] {
        Mtc_AnyLogInfoStr("MtcLoopback", "the service host is back");
        const int code = signIn(account, appKey, id);
        if (code == kSignInAbandoned) return true;
        if (code == MTC_CLI_REG_ERR_NETWORK) {
            // Answering its ping is not yet taking sign-ins (a host still starting, a slow
            // answer): not a refusal of the account. Try again after the next ping.
            Mtc_AnyLogInfoStr("MtcLoopback", "the service host did not answer the sign-in; trying again");
            return false;
        }
        if (code != 0) {
            Mtc_AnyLogInfoStr("MtcLoopback", "the service host did not take the kit again");
            MtcTestPeer::loginElsewhere();
        }
        hostBack();
        return true;
    };
    poll.log = [](const std::string& line) { Mtc_AnyLogInfoStr("MtcLoopback", line); };
    std::shared_ptr<LoopbackPoller> old;
    {
        std::lock_guard lock(client().mutex);
        if (!replacing.empty() && (!client().session || client().session->id != replacing)) return kSignInAbandoned;
        if (client().session) old = std::move(client().session->poller);
        client().session = Session{id, nullptr};
    }
    if (old) old->stop();
    auto poller = LoopbackPoller::start(std::move(poll));
    std::lock_guard lock(client().mutex);
    if (client().session && client().session->id == id) client().session->poller = poller;
    else poller->stop();
    return 0;
}

}  // namespace

int login(const std::string& account, const std::string& appKey) {
    stop();
    return signIn(account, appKey);
}

void logout() {
    const std::string session = currentSession();
    if (session.empty()) return;
    post("/mtc/call", session, Json{{"op", "logout"}});
    stop();
}

bool authorise(const std::string& nonce, const std::string& code) {
    auto answer = post("/mtc/auth", currentSession(), Json{{"nonce", nonce}, {"code", code}});
    return answer && answer->value("status", 0) == 200 && answer->value("code", 1) == 0;
}

void send(const std::string& op, ZUINT sess, const Json& fields) {
    const std::string session = currentSession();
    if (session.empty()) return;
    Json body = fields.is_object() ? fields : Json::object();
    body["op"] = op;
    body["sess"] = sess;
    client().worker->async([session, body] {
        auto answer = post("/mtc/call", session, body);
        if (!answer || answer->value("status", 0) != 200)
            Mtc_AnyLogInfoStr("MtcLoopback", "the service did not take \"" + body.value("op", "") + "\"");
    });
}

void sendIm(const std::string& uri, const std::string& text, const std::string& userData, std::function<void(bool)> done) {
    const std::string session = currentSession();
    const Json body = {{"uri", uri}, {"text", text}, {"userData", userData}};
    // Text that is not UTF-8 is not sent changed: the send fails.
    if (session.empty() || !jsonTextIfValid(body)) {
        refuse("a message that cannot be sent");
        return done(false);
    }
    client().worker->async([session, body, done = std::move(done)] {
        auto answer = post("/mtc/im", session, body);
        const bool ok = answer && answer->value("status", 0) == 200 && answer->value("code", 1) == 0;
        if (!ok) Mtc_AnyLogInfoStr("MtcLoopback", "the service did not take a message");
        done(ok);
    });
}

void stop() {
    std::shared_ptr<LoopbackPoller> p;
    {
        std::lock_guard lock(client().mutex);
        if (client().session) p = std::move(client().session->poller);
        client().session.reset();
    }
    if (p) p->stop();
}

}  // namespace MtcLoopbackClient
