#include "tools/demo-server/DemoIm.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/im/RCIMLoopback.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/store/FileIO.h"
#include "tools/demo-server/DemoStore.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <queue>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr long long kImTokenLifetime = 30LL * 24 * 3600;
using Steady = std::chrono::steady_clock;

long long nowSeconds() { return demo_reply::now(); }

// The host of this process, for the API handlers' notices.
std::mutex& runningMutex() {
    static std::mutex m;
    return m;
}
DemoIm*& running() {
    static DemoIm* im = nullptr;
    return im;
}

std::string textOf(const Json& json, const char* key) {
    return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
}

// Runs espeak-ng on one of our own fixed sentences (never text from a message) and returns its
// WAV, or nothing. The words go as one argument, without a shell.
Bytes speak(const std::string& sentence, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string out = folder + "/answer-" + std::to_string(::getpid()) + ".wav";
    std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", "150", "-w", out, "--", sentence};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::ifstream in(out, std::ios::binary);
    Bytes wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out, ec);
    return wav;
}

}  // namespace

struct DemoIm::Impl {
    DemoStore* store = nullptr;
    std::function<void(const std::string&)> log;
    std::string baseURL;
    std::unique_ptr<RCIMLoopbackService> service;
    std::unique_ptr<JPushLoopbackService> push;
    std::map<long long, long long> badges;   // pushes each user has had (his icon badge)

    // Answers to send later, by due time.
    struct Answer {
        Steady::time_point due;
        std::function<void()> send;
        bool operator<(const Answer& other) const { return due > other.due; }
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::priority_queue<Answer> answers;
    bool stopping = false;
    double delay = 1.5;
    std::thread answering;

    void say(const std::string& line) {
        if (log) log(line);
    }

    void runAnswers() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (answers.empty()) {
                wake.wait(lock);
                continue;
            }
            if (wake.wait_until(lock, answers.top().due) != std::cv_status::timeout && !stopping) continue;
            if (stopping) break;
            if (answers.empty() || answers.top().due > Steady::now()) continue;
            auto send = answers.top().send;
            answers.pop();
            lock.unlock();
            send();
            lock.lock();
        }
    }

    // The sample groups' first conversation: a few messages of their members, kept by the IM
    // service as the groups' history: every connection of a member's device that lacks them
    // brings them (the first one's from the waiting queue, later ones' through the sync).
    void seedGroupHistory() {
        if (store->row("SELECT value FROM meta WHERE key = 'im_history_seeded'", {})) return;
        const char* const lines[][2] = {
            {"欢迎大家来到%@！每天坚持配音打卡哦。", "[微笑]"},
            {"收到！今天的配音我已经完成啦[呲牙]", "加油"},
            {"这周的任务大家记得按时交，周五一起点评。", "好的"},
        };
        int routed = 0;
        for (const auto& group : store->query("SELECT id, name, image_key FROM study_groups ORDER BY id", {})) {
            const long long gid = longLongValue(jsonAt(group, "id"));
            const std::string name = stringValue(jsonAt(group, "name"));
            auto members = store->query("SELECT m.uid, m.level, m.rank, m.nickname AS group_nick, u.nickname, u.avatar_key FROM"
                                        " group_members m JOIN users u ON u.id = m.uid WHERE m.group_id = ? ORDER BY m.level, m.uid",
                                        {gid});
            if (members.size() < 2) continue;
            for (std::size_t i = 0; i < 3; ++i) {
                const Json& member = members[i % members.size()];
                std::string text = lines[i][0];
                if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, name);
                // A message's payload as the app's IM message model writes and reads it, by hand (it has no
                // field table), so its keys stay text.
                Json payload = Json::object();
                payload["type"] = 0;
                payload["level"] = longLongValue(jsonAt(member, "level"));
                payload["dataSize"] = 0;
                payload["senderdubbingRank"] = 0;
                payload["receivedubbingRank"] = 0;
                const std::string groupNick = stringValue(jsonAt(member, "group_nick"));
                payload["senderUserName"] = groupNick.empty() ? stringValue(jsonAt(member, "nickname")) : groupNick;
                payload["levelName"] = stringValue(jsonAt(member, "rank"));
                payload["senderUserId"] = std::to_string(longLongValue(jsonAt(member, "uid")));
                payload["senderAvatar"] = avatarURL(member);
                payload["receiveUserName"] = name;
                payload["receiveUserId"] = std::to_string(gid);
                payload["receiveAvatar"] = baseURL + "/files/" + stringValue(jsonAt(group, "image_key"));
                payload["content"] = text;
                auto content = RCTextMessage::messageWithContent("test");
                content->extra = payload.dump(2);
                if (RCIMServer::shared().sendMessage(payload["senderUserId"].get<std::string>(), ConversationType_GROUP,
                                                     std::to_string(gid), content) == 0)
                    ++routed;
            }
        }
        store->update("INSERT OR REPLACE INTO meta (key, value) VALUES ('im_history_seeded', ?)", {std::to_string(routed)});
        say("IM: " + std::to_string(routed) + " group messages wait for the sample users");
    }

    std::optional<Json> user(long long uid) {
        return store->row("SELECT id, nickname, avatar_key FROM users WHERE id = ?", {uid});
    }

    std::string avatarURL(const Json& user) {
        const std::string key = stringValue(jsonAt(user, "avatar_key"));
        return key.empty() ? std::string() : baseURL + "/files/" + key;
    }

    // A message of `toUser` that reached `from`'s account while nobody of `from` is at a window.
    void observe(const std::string& toUser, const RCIMWire& wire, bool online) {
        if (online || wire.conversationType != ConversationType_PRIVATE) return;
        if (wire.objectName != "RC:TxtMsg" && wire.objectName != "RC:ImgMsg" && wire.objectName != "RC:VcMsg") return;
        const long long me = longLongValue(std::string_view(toUser));
        const long long peer = longLongValue(std::string_view(wire.senderUserId));
        if (me <= 0 || peer <= 0 || me == peer) return;
        auto mine = user(me);
        auto theirs = user(peer);
        if (!mine || !theirs) return;
        Json payload = Json::parse(textOf(wire.content, "extra"), nullptr, false);
        const long long type = payload.is_object() ? longLongValue(jsonAt(payload, "type")) : 0;
        const std::string content = textOf(payload, "content");
        const std::string from = toUser, to = wire.senderUserId;
        // The answer's payload, read by hand as the message's above.
        Json answer = Json::object();
        answer["type"] = 0;
        answer["level"] = 0;
        answer["dataSize"] = 0;
        answer["senderdubbingRank"] = 0;
        answer["receivedubbingRank"] = 0;
        answer["senderUserName"] = stringValue(jsonAt(*mine, "nickname"));
        answer["senderUserId"] = from;
        answer["senderAvatar"] = avatarURL(*mine);
        answer["receiveUserName"] = stringValue(jsonAt(*theirs, "nickname"));
        answer["receiveUserId"] = to;
        answer["receiveAvatar"] = avatarURL(*theirs);
        std::shared_ptr<RCMessageContent> reply;
        if (type == 1 || wire.objectName == "RC:ImgMsg") {
            // A picture for a picture: the sample user's own.
            answer["type"] = 1;
            auto image = std::make_shared<RCImageMessage>();
            image->imageUrl = avatarURL(*mine);
            if (auto path = store->pathOfKey(stringValue(jsonAt(*mine, "avatar_key"))))
                if (auto bytes = FileIO::readFile(*path)) image->thumbnailImage = UIImage::imageWithData(*bytes);
            reply = image;
        } else if (type == 2 || wire.objectName == "RC:VcMsg") {
            Bytes wav = speak("Hello! Nice to hear your voice. Let's practise together.", store->folder() + "/im-media");
            if (!wav.empty()) {
                const long seconds = std::max(1L, static_cast<long>(wav.size() / 44100));
                answer["type"] = 2;
                answer["dataSize"] = seconds;
                reply = RCVoiceMessage::messageWithAudio(wav, seconds);
            } else {
                answer["content"] = "语音收到啦！";
                reply = RCTextMessage::messageWithContent("test");
            }
        } else if (type == 0) {
            const bool emoticon = content.find('[') != std::string::npos && content.find(']') != std::string::npos;
            answer["content"] = emoticon ? std::string("[呲牙][微笑]") : "收到！" + std::string("我也在练习配音，一起加油吧。");
            reply = RCTextMessage::messageWithContent("test");
        } else {
            answer["content"] = "谢谢分享，我去看看！";
            reply = RCTextMessage::messageWithContent("test");
        }
        reply->extra = answer.dump(2);
        std::lock_guard lock(mutex);
        if (stopping) return;
        answers.push({Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(delay)),
                      [this, from, to, reply] {
                          int code = RCIMServer::shared().sendMessage(from, ConversationType_PRIVATE, to, reply);
                          say("IM: sample user " + from + " answered " + to + (code ? " (failed " + std::to_string(code) + ")" : ""));
                      }});
        wake.notify_all();
    }
};

std::unique_ptr<DemoIm> DemoIm::start(DemoStore& store, LoopbackHTTPServer& http,
                                      std::function<void(const std::string&)> log, std::string* error) {
    auto im = std::unique_ptr<DemoIm>(new DemoIm);
    im->impl_ = std::make_shared<Impl>();
    Impl& impl = *im->impl_;
    impl.store = &store;
    impl.log = log;
    impl.baseURL = http.baseURL();
    auto& service = RCIMServer::shared();
    service.reset();
    if (!service.openStore(store.folder() + "/im.sqlite")) {
        if (error) *error = "the IM store " + store.folder() + "/im.sqlite cannot be opened";
        return nullptr;
    }
    const std::string media = store.folder() + "/im-media";
    std::error_code ec;
    std::filesystem::create_directories(media, ec);
    service.setMediaHost(media, http.baseURL() + "/rcim/media");
    service.setRoamingEnabled(true);
    // The service syncs a user's devices: a second window or a fresh app folder shows his
    // conversations (the sample groups' first messages among them) too.
    service.setMultiDeviceSyncEnabled(true);
    DemoStore* s = &store;
    service.setTokenResolver([s](const std::string& token) {
        long long uid = demoTokenOwner(*s, token, "im");
        return uid > 0 ? std::to_string(uid) : std::string();
    });
    service.setGroupResolver([s](const std::string& groupId) -> std::optional<std::vector<std::string>> {
        const long long gid = longLongValue(std::string_view(groupId));
        if (gid <= 0 || !s->row("SELECT id FROM study_groups WHERE id = ?", {gid})) return std::nullopt;
        std::vector<std::string> members;
        for (const auto& m : s->query("SELECT uid FROM group_members WHERE group_id = ?", {gid}))
            members.push_back(std::to_string(longLongValue(jsonAt(m, "uid"))));
        return members;
    });
    Impl* p = &impl;
    impl.seedGroupHistory();
    service.setRouteObserver([p](const std::string& to, const RCIMWire& wire, bool online) { p->observe(to, wire, online); });
    impl.service = std::make_unique<RCIMLoopbackService>(http, log);
    impl.push = std::make_unique<JPushLoopbackService>(http, log);
    {
        std::lock_guard lock(runningMutex());
        running() = im.get();
    }
    impl.answering = std::thread([p] { p->runAnswers(); });
    return im;
}

DemoIm::~DemoIm() { shutdown(); }

void DemoIm::shutdown() {
    if (!impl_) return;
    {
        std::lock_guard lock(runningMutex());
        if (running() == this) running() = nullptr;
    }
    if (impl_->push) impl_->push->shutdown();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->answering.joinable()) impl_->answering.join();
    if (impl_->service) impl_->service->shutdown();
    // The service outlives this host in the process: nothing of it may reach the store after.
    RCIMServer::shared().setRouteObserver(nullptr);
    RCIMServer::shared().setTokenResolver(nullptr);
    RCIMServer::shared().setGroupResolver(nullptr);
}

void DemoIm::setAnswerDelay(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->delay = seconds;
}

bool DemoIm::pushToUser(long long uid, const Json& payload) {
    const std::string device = RCIMServer::shared().deviceTokenOf(std::to_string(uid));
    if (device.empty() || !impl_->push) return false;
    Json p = payload;
    {
        std::lock_guard lock(impl_->mutex);
        p["aps"]["badge"] = ++impl_->badges[uid];
    }
    if (!p["aps"].contains("sound")) p["aps"]["sound"] = "default";
    const bool pushed = impl_->push->push(device, p);
    if (pushed) impl_->say("push to user " + std::to_string(uid) + ": " + textOf(p["aps"], "alert"));
    return pushed;
}

void demoNotify(DemoStore& store, long long toUid, long long fromUid, DemoNotice notice, long long showId,
                const std::string& text) {
    if (toUid <= 0 || toUid == fromUid) return;
    auto from = store.row("SELECT nickname FROM users WHERE id = ?", {fromUid});
    const std::string name = from ? stringValue(jsonAt(*from, "nickname")) : std::string("有人");
    // A push notice as the push service carries it: the app reads it by hand, so its keys stay text.
    Json payload = Json::object();
    payload["aps"] = Json::object();
    switch (notice) {
    case DemoNotice::Comment: {
        // A short quote: whole characters only, so the alert stays valid UTF-8.
        std::string quote;
        for (std::size_t i = 0, chars = 0; i < text.size() && chars < 20; ++chars) {
            const unsigned char lead = static_cast<unsigned char>(text[i]);
            const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            quote += text.substr(i, n);
            i += n;
        }
        payload["aps"]["alert"] = name + " 评论了你的作品" + (quote.empty() ? std::string() : "：" + quote);
        payload["type"] = "comments";
        break;
    }
    case DemoNotice::Like:
        payload["aps"]["alert"] = name + " 赞了你的作品";
        payload["type"] = "shows";
        payload["data"] = Json{{"tyid", std::to_string(showId)}};
        break;
    case DemoNotice::Follow:
        payload["aps"]["alert"] = name + " 关注了你";
        payload["type"] = "fans";
        break;
    }
    std::lock_guard lock(runningMutex());
    if (running()) running()->pushToUser(toUid, payload);
}

std::string demoImToken(DemoStore& store, long long uid) {
    const std::string token = demoNewToken();
    store.update("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'im', ?)", {token, uid, nowSeconds() + kImTokenLifetime});
    return token;
}

// The IM service itself is reached over "/rcim/" (RCIMLoopbackService); the app's API requests
// about messaging are answered by the message centre's and the groups' handlers.
std::map<std::string, DemoApiEntry> demoImApis() { return {}; }
