#include "src/teachers/api/QMAudioKit.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sdk/voice/AgoraAudioKit.h"
#include "platform/store/Sandbox.h"
#include "src/net/QMAppSettings.h"

namespace {
constexpr const char* kLogFolder = "QMAudioKit";
constexpr const char* kLogFile = "agorasdk.log";
constexpr const char* kAppIdSetting = "voiceServiceAppId";
}  // namespace

std::shared_ptr<QMAudioKit> QMAudioKit::create() { return create(nullptr); }

std::shared_ptr<QMAudioKit> QMAudioKit::create(std::shared_ptr<AgoraAudioKit> engine) {
    auto kit = std::make_shared<QMAudioKit>(std::move(engine));
    kit->createAudioKit();
    return kit;
}

QMAudioKit::QMAudioKit(std::shared_ptr<AgoraAudioKit> engine)
    : agoraAudio(engine ? std::move(engine) : std::make_shared<AgoraAudioKit>()) {}

std::string QMAudioKit::logFilePath() {
    return Sandbox::documentsPath() + "/" + kLogFolder + "/" + kLogFile;
}

void QMAudioKit::createAudioKit() {
    const Json profile{{"mediaSdk", {{"logFile", logFilePath()}}}};
    agoraAudio->setProfile(jsonText(profile), true);
    agoraAudio->leaveChannelBlock([](const AgoraRtcStats& stat) {
        Log::info("voice channel left after %lu s (sent %lu bytes, received %lu bytes)", stat.duration, stat.txBytes, stat.rxBytes);
    });
    agoraAudio->rtcStatsBlock([](const AgoraRtcStats& stat) {
        Log::info("voice channel: %lu s, sent %lu bytes, received %lu bytes", stat.duration, stat.txBytes, stat.rxBytes);
    });
    agoraAudio->networkQualityBlock([](AgoraRtcQuality quality) { Log::info("voice channel network quality %d", int(quality)); });
}

void QMAudioKit::joinChatRoomWithName(const std::string& name) { joinChannel(name); }

void QMAudioKit::joinChannel(const std::string& channelName) {
    // A join on its way counts as in the channel: asking again would only be refused.
    if (channelName.empty() || hasJoinedChannel || joining_) return;
    agoraAudio->userJoinedBlock(guarded(this, [](QMAudioKit& kit, NSUInteger uid, NSInteger) {
        if (auto d = kit.delegate.lock()) d->joinChatRoom(true, uid);
    }));
    agoraAudio->userOfflineBlock(guarded(this, [](QMAudioKit& kit, NSUInteger uid, AgoraRtcUserOfflineReason) {
        if (auto d = kit.delegate.lock()) d->leaveChatRoom(false, uid);
    }));
    agoraAudio->userMuteAudioBlock([](NSUInteger uid, bool muted) {
        Log::info("voice channel user %lu %@ audio", uid, muted ? "muted" : "unmuted");
    });
    agoraAudio->userMuteVideoBlock([](NSUInteger uid, bool muted) {
        Log::info("voice channel user %lu %@ video", uid, muted ? "muted" : "unmuted");
    });
    const auto appId = QMAppSettings::text(kAppIdSetting);
    const int result = agoraAudio->joinChannelByKey(
        appId, channelName, "", 0, guarded(this, [](QMAudioKit& kit, const std::string&, NSUInteger, NSInteger) {
            kit.joining_ = false;
            kit.hasJoinedChannel = true;
            if (auto d = kit.delegate.lock()) d->joinChatRoomSuccess();
        }));
    if (result == 0) joining_ = true;
    else Log::warn("voice channel %@ not joined (engine code %d)", channelName, result);
}

void QMAudioKit::leaveChatRoom() {
    stopRecording();
    // A join still on its way is called off too, so the microphone never goes live after a leave.
    if (hasJoinedChannel || joining_) {
        agoraAudio->leaveChannel();
        hasJoinedChannel = false;
        joining_ = false;
    }
}

void QMAudioKit::changeSpeakerEnableSpeaker(bool enableSpeaker) { agoraAudio->setEnableSpeaker(enableSpeaker); }

void QMAudioKit::startRecording(const std::string& filePath) { agoraAudio->startRecording(filePath); }

void QMAudioKit::stopRecording() { agoraAudio->stopRecording(); }
