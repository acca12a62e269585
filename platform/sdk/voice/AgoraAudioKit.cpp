#include "platform/sdk/voice/AgoraAudioKit.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/sdk/voice/AgoraAudioKitTestHandle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

struct AgoraAudioKit::State {
    AgoraAudioKitTestHandle::Record record;
    Json profile;   // null before any setProfile
    std::string logFile;

    std::function<void(const AgoraRtcStats&)> leaveChannel, rtcStats;
    std::function<void(AgoraRtcQuality)> networkQuality;
    std::function<void(NSUInteger, NSInteger)> userJoined;
    std::function<void(NSUInteger, AgoraRtcUserOfflineReason)> userOffline;
    std::function<void(NSUInteger, bool)> userMuteAudio, userMuteVideo;
    std::function<void(const std::string&, NSUInteger, NSInteger)> joinSuccess;

    // Each join and leave starts a new stay; reports of an earlier stay are dropped.
    unsigned long stay = 0;
    double joinedAt = 0;       // uptime of the join request
    double recordingSince = 0;
};

namespace {

constexpr int kSampleRate = 16000;

struct Registry {
    std::mutex mutex;
    std::set<AgoraAudioKit*> engines;
    std::map<std::string, std::vector<NSUInteger>> users;   // users of each channel, in order of joining
    NSUInteger nextUid = 100001;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool isAppId(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

void appendLog(const std::string& file, const std::string& line) {
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    out << format("%.3f ", Clock::now()) << line << '\n';
}

// Little-endian WAV of `seconds` of silence, 16 kHz mono 16-bit.
Bytes silentWav(double seconds) {
    const auto samples = static_cast<std::uint32_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
    const std::uint32_t dataSize = samples * 2;
    Bytes out;
    out.reserve(44 + dataSize);
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataSize);
    out.resize(out.size() + dataSize, 0);
    return out;
}

}  // namespace

// Runs an engine's callback on the main queue, unless the engine has gone or (for reports that
// belong to one stay in a channel) has left that stay since.
struct AgoraAudioKitAccess {
    template <class Pick, class... Args>
    static void post(AgoraAudioKit& engine, std::optional<unsigned long> stay, Pick pick, Args... args) {
        std::weak_ptr<Object> weak = engine.weak_from_this();
        dispatch_async(dispatch_get_main_queue(), [weak, stay, pick, args...] {
            auto alive = std::static_pointer_cast<AgoraAudioKit>(weak.lock());
            if (!alive) return;
            decltype(pick(*alive->state_)) callback;
            {
                std::lock_guard lock(registry().mutex);
                auto& state = *alive->state_;
                if (stay && (*stay != state.stay || !state.record.inChannel)) return;
                callback = pick(state);
            }
            if (callback) callback(args...);
        });
    }

    // Every engine in `channel` (any channel when empty), with its state; the registry is locked.
    template <class F> static void eachInChannel(const std::string& channel, F f) {
        for (auto* engine : registry().engines) {
            auto& state = *engine->state_;
            if (state.record.inChannel && (channel.empty() || state.record.channel == channel)) f(*engine, state);
        }
    }

    static void deliverJoin(AgoraAudioKit& engine, unsigned long stay) {
        std::weak_ptr<Object> weak = engine.weak_from_this();
        dispatch_async(dispatch_get_main_queue(), [weak, stay] {
            auto alive = std::static_pointer_cast<AgoraAudioKit>(weak.lock());
            if (!alive) return;
            std::function<void(const std::string&, NSUInteger, NSInteger)> success;
            std::string channel, log;
            NSUInteger uid = 0;
            NSInteger elapsed = 0;
            std::vector<NSUInteger> present;
            {
                std::lock_guard lock(registry().mutex);
                auto& state = *alive->state_;
                if (state.stay != stay || !state.record.joining) return;
                state.record.joining = false;
                state.record.inChannel = true;
                state.record.uid = state.record.requestedUid ? state.record.requestedUid : registry().nextUid++;
                channel = state.record.channel;
                uid = state.record.uid;
                elapsed = static_cast<NSInteger>(std::llround((Clock::uptime() - state.joinedAt) * 1000));
                success = std::move(state.joinSuccess);
                state.joinSuccess = nullptr;
                present = registry().users[channel];
                log = state.logFile;
            }
            appendLog(log, format("joined channel %@ as %lu", channel, uid));
            if (success) success(channel, uid, elapsed);
            for (auto user : present)
                post(*alive, stay, [](AgoraAudioKit::State& s) { return s.userJoined; }, user, NSInteger(0));
        });
    }

    static AgoraAudioKit::State& state(const AgoraAudioKit& engine) { return *engine.state_; }
};

AgoraAudioKit::AgoraAudioKit() : state_(std::make_unique<State>()) {
    std::lock_guard lock(registry().mutex);
    registry().engines.insert(this);
}

AgoraAudioKit::~AgoraAudioKit() {
    std::lock_guard lock(registry().mutex);
    registry().engines.erase(this);
}

int AgoraAudioKit::setProfile(const std::string& profile, bool merge) {
    std::lock_guard lock(registry().mutex);
    auto parsed = Json::parse(profile, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        state_->record.calls.push_back("setProfile refused");
        return AgoraRtc_Error_InvalidArgument;
    }
    if (merge && state_->profile.is_object()) state_->profile.merge_patch(parsed);
    else state_->profile = std::move(parsed);
    state_->record.profile = jsonText(state_->profile);
    state_->record.calls.push_back("setProfile");
    const auto sdk = state_->profile.find("mediaSdk");
    std::string logFile;
    if (sdk != state_->profile.end() && sdk->is_object()) {
        const auto file = sdk->find("logFile");
        if (file != sdk->end() && file->is_string()) logFile = file->get<std::string>();
    }
    state_->logFile = logFile;
    appendLog(logFile, "profile set");
    return AgoraRtc_Error_NoError;
}

namespace {
template <class F> void setCallback(AgoraAudioKit::State& state, F& slot, F block, const char* name) {
    slot = std::move(block);
    auto& names = state.record.callbacksSet;
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    if (slot) names.push_back(name);
}
}  // namespace

#define AGORA_CALLBACK(method, slot, name)                                        \
    void AgoraAudioKit::method(decltype(State::slot) block) {                     \
        std::lock_guard lock(registry().mutex);                                   \
        setCallback(*state_, state_->slot, std::move(block), name);               \
    }
AGORA_CALLBACK(leaveChannelBlock, leaveChannel, "leaveChannel")
AGORA_CALLBACK(rtcStatsBlock, rtcStats, "rtcStats")
AGORA_CALLBACK(networkQualityBlock, networkQuality, "networkQuality")
AGORA_CALLBACK(userJoinedBlock, userJoined, "userJoined")
AGORA_CALLBACK(userOfflineBlock, userOffline, "userOffline")
AGORA_CALLBACK(userMuteAudioBlock, userMuteAudio, "userMuteAudio")
AGORA_CALLBACK(userMuteVideoBlock, userMuteVideo, "userMuteVideo")
#undef AGORA_CALLBACK

int AgoraAudioKit::joinChannelByKey(const std::string& key, const std::string& channelName, const std::string& info,
                                    NSUInteger uid,
                                    std::function<void(const std::string&, NSUInteger, NSInteger)> joinSuccessBlock) {
    unsigned long stay = 0;
    {
        std::lock_guard lock(registry().mutex);
        auto& record = state_->record;
        if (channelName.empty() || !isAppId(key) || record.joining || record.inChannel) {
            record.calls.push_back("joinChannelByKey " + channelName + " refused");
            return channelName.empty() || !isAppId(key) ? AgoraRtc_Error_InvalidArgument : AgoraRtc_Error_NotReady;
        }
        record.calls.push_back("joinChannelByKey " + channelName);
        record.key = key;
        record.channel = channelName;
        record.info = info;
        record.requestedUid = uid;
        record.joining = true;
        state_->joinSuccess = std::move(joinSuccessBlock);
        state_->joinedAt = Clock::uptime();
        stay = ++state_->stay;
        appendLog(state_->logFile, "joining channel " + channelName);
    }
    AgoraAudioKitAccess::deliverJoin(*this, stay);
    return AgoraRtc_Error_NoError;
}

int AgoraAudioKit::leaveChannel() {
    bool wasRecording = false;
    AgoraRtcStats stats;
    {
        std::lock_guard lock(registry().mutex);
        auto& record = state_->record;
        if (!record.inChannel && !record.joining) {
            record.calls.push_back("leaveChannel refused");
            return AgoraRtc_Error_NotReady;
        }
        record.calls.push_back("leaveChannel");
        stats.duration = static_cast<NSUInteger>(std::max(0.0, Clock::uptime() - state_->joinedAt));
        record.inChannel = false;
        record.joining = false;
        record.uid = 0;
        state_->joinSuccess = nullptr;
        ++state_->stay;
        wasRecording = !record.recordingPath.empty();
        appendLog(state_->logFile, "left channel " + record.channel);
    }
    if (wasRecording) stopRecording();
    AgoraAudioKitAccess::post(*this, std::nullopt, [](State& s) { return s.leaveChannel; }, stats);
    return AgoraRtc_Error_NoError;
}

int AgoraAudioKit::setEnableSpeaker(bool enableSpeaker) {
    std::lock_guard lock(registry().mutex);
    state_->record.speakerEnabled = enableSpeaker;
    state_->record.calls.push_back(enableSpeaker ? "setEnableSpeaker 1" : "setEnableSpeaker 0");
    return AgoraRtc_Error_NoError;
}

int AgoraAudioKit::startRecording(const std::string& filePath) {
    if (filePath.empty()) {
        std::lock_guard lock(registry().mutex);
        state_->record.calls.push_back("startRecording refused");
        return AgoraRtc_Error_InvalidArgument;
    }
    bool running = false;
    {
        std::lock_guard lock(registry().mutex);
        running = !state_->record.recordingPath.empty();
    }
    if (running) stopRecording();
    std::lock_guard lock(registry().mutex);
    state_->record.calls.push_back("startRecording " + filePath);
    state_->record.recordingPath = filePath;
    state_->recordingSince = Clock::uptime();
    return AgoraRtc_Error_NoError;
}

int AgoraAudioKit::stopRecording() {
    std::string path;
    double seconds = 0;
    {
        std::lock_guard lock(registry().mutex);
        auto& record = state_->record;
        if (record.recordingPath.empty()) {
            record.calls.push_back("stopRecording refused");
            return AgoraRtc_Error_NotReady;
        }
        record.calls.push_back("stopRecording");
        path = std::exchange(record.recordingPath, std::string());
        seconds = Clock::uptime() - state_->recordingSince;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return FileIO::writeFileAtomically(path, silentWav(seconds)) ? AgoraRtc_Error_NoError : AgoraRtc_Error_Failed;
}

namespace AgoraAudioKitTestHandle {

Record record(const AgoraAudioKit& engine) {
    std::lock_guard lock(registry().mutex);
    return AgoraAudioKitAccess::state(engine).record;
}

long enginesAlive() {
    std::lock_guard lock(registry().mutex);
    return static_cast<long>(registry().engines.size());
}

void userJoined(const std::string& channel, NSUInteger uid) {
    std::lock_guard lock(registry().mutex);
    auto& users = registry().users[channel];
    if (std::find(users.begin(), users.end(), uid) != users.end()) return;
    users.push_back(uid);
    AgoraAudioKitAccess::eachInChannel(channel, [uid](AgoraAudioKit& engine, AgoraAudioKit::State& state) {
        const auto elapsed = static_cast<NSInteger>(std::llround((Clock::uptime() - state.joinedAt) * 1000));
        AgoraAudioKitAccess::post(engine, state.stay, [](AgoraAudioKit::State& s) { return s.userJoined; }, uid, elapsed);
    });
}

void userOffline(const std::string& channel, NSUInteger uid, AgoraRtcUserOfflineReason reason) {
    std::lock_guard lock(registry().mutex);
    auto& users = registry().users[channel];
    const auto found = std::find(users.begin(), users.end(), uid);
    if (found == users.end()) return;
    users.erase(found);
    AgoraAudioKitAccess::eachInChannel(channel, [uid, reason](AgoraAudioKit& engine, AgoraAudioKit::State& state) {
        AgoraAudioKitAccess::post(engine, state.stay, [](AgoraAudioKit::State& s) { return s.userOffline; }, uid, reason);
    });
}

void userMuteAudio(const std::string& channel, NSUInteger uid, bool muted) {
    std::lock_guard lock(registry().mutex);
    AgoraAudioKitAccess::eachInChannel(channel, [uid, muted](AgoraAudioKit& engine, AgoraAudioKit::State& state) {
        AgoraAudioKitAccess::post(engine, state.stay, [](AgoraAudioKit::State& s) { return s.userMuteAudio; }, uid, muted);
    });
}

void userMuteVideo(const std::string& channel, NSUInteger uid, bool muted) {
    std::lock_guard lock(registry().mutex);
    AgoraAudioKitAccess::eachInChannel(channel, [uid, muted](AgoraAudioKit& engine, AgoraAudioKit::State& state) {
        AgoraAudioKitAccess::post(engine, state.stay, [](AgoraAudioKit::State& s) { return s.userMuteVideo; }, uid, muted);
    });
}

std::vector<NSUInteger> usersIn(const std::string& channel) {
    std::lock_guard lock(registry().mutex);
    const auto found = registry().users.find(channel);
    return found == registry().users.end() ? std::vector<NSUInteger>{} : found->second;
}

void reportStatistics() {
    std::lock_guard lock(registry().mutex);
    AgoraAudioKitAccess::eachInChannel({}, [](AgoraAudioKit& engine, AgoraAudioKit::State& state) {
        AgoraRtcStats stats;
        stats.duration = static_cast<NSUInteger>(std::max(0.0, Clock::uptime() - state.joinedAt));
        AgoraAudioKitAccess::post(engine, state.stay, [](AgoraAudioKit::State& s) { return s.rtcStats; }, stats);
    });
}

void reportNetworkQuality(AgoraRtcQuality quality) {
    std::lock_guard lock(registry().mutex);
    AgoraAudioKitAccess::eachInChannel({}, [quality](AgoraAudioKit& engine, AgoraAudioKit::State& state) {
        AgoraAudioKitAccess::post(engine, state.stay, [](AgoraAudioKit::State& s) { return s.networkQuality; }, quality);
    });
}

void reset() {
    std::lock_guard lock(registry().mutex);
    registry().users.clear();
    registry().nextUid = 100001;
}

}  // namespace AgoraAudioKitTestHandle
