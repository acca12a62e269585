#pragma once
// The voice service's other side in tests: users of a channel joining, leaving and muting,
// the service's statistics and network-quality reports, and what the application told each
// engine.
#include "platform/core/Types.h"
#include "platform/sdk/voice/AgoraAudioKit.h"

#include <optional>
#include <string>
#include <vector>

namespace AgoraAudioKitTestHandle {

// What one engine was told.
struct Record {
    std::string profile;              // the settings JSON after every setProfile ("" before any)
    std::string key;                  // App ID of the last accepted join
    std::string channel;              // channel of the last accepted join
    std::string info;
    NSUInteger requestedUid = 0;
    NSUInteger uid = 0;               // the id the service gave (0 before a join succeeded)
    bool joining = false;             // a join is accepted and not yet reported
    bool inChannel = false;
    std::optional<bool> speakerEnabled;
    std::string recordingPath;        // of the running recording ("" when none runs)
    // Every operation in order: "setProfile", "joinChannelByKey <channel>", "leaveChannel",
    // "setEnableSpeaker 1", "startRecording <path>", "stopRecording", with " refused" added
    // when it returned an error.
    std::vector<std::string> calls;
    // Which callbacks are set now, by name ("leaveChannel", "rtcStats", "networkQuality",
    // "userJoined", "userOffline", "userMuteAudio", "userMuteVideo").
    std::vector<std::string> callbacksSet;
};
Record record(const AgoraAudioKit& engine);
long enginesAlive();

// A user enters or leaves a channel. Engines in that channel hear of it (on the main queue);
// an engine that joins later hears of the users still there.
void userJoined(const std::string& channel, NSUInteger uid);
void userOffline(const std::string& channel, NSUInteger uid, AgoraRtcUserOfflineReason reason = AgoraRtc_UserOffline_Quit);
void userMuteAudio(const std::string& channel, NSUInteger uid, bool muted);
void userMuteVideo(const std::string& channel, NSUInteger uid, bool muted);
std::vector<NSUInteger> usersIn(const std::string& channel);
// The periodic reports of the service, to every engine in a channel.
void reportStatistics();
void reportNetworkQuality(AgoraRtcQuality quality);

// Forgets the channels' users and the ids given so far.
void reset();

}  // namespace AgoraAudioKitTestHandle
