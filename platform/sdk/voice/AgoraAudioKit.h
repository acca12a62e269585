#pragma once
// The voice service's engine: joins a named voice channel of the service under an App ID,
// tells who else joins and leaves it, switches the loudspeaker and records the channel's
// sound to a file.
//
// Every report (the join, users joining, leaving and muting, statistics, network quality, the
// leave) arrives on the main queue, through the callback set at the time it is delivered.
// This engine talks to no server: the channel's other users are played by the test handle
// (AgoraAudioKitTestHandle.h), and the channel carries no sound, so a recording is silence
// (16 kHz mono 16-bit WAV) as long as it ran on the clock.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <string>

// Return codes of the engine's operations.
enum AgoraRtcErrorCode : int {
    AgoraRtc_Error_NoError = 0,
    AgoraRtc_Error_Failed = -1,
    AgoraRtc_Error_InvalidArgument = -2,   // empty channel name, malformed App ID or profile, empty path
    AgoraRtc_Error_NotReady = -3,          // already in (or joining) a channel; not recording
};

// Why a user left the channel.
enum AgoraRtcUserOfflineReason : int {
    AgoraRtc_UserOffline_Quit = 0,
    AgoraRtc_UserOffline_Dropped = 1,
};

// Quality of the network as the service measures it.
enum AgoraRtcQuality : int {
    AgoraRtc_Quality_Unknown = 0,
    AgoraRtc_Quality_Excellent = 1,
    AgoraRtc_Quality_Good = 2,
    AgoraRtc_Quality_Poor = 3,
    AgoraRtc_Quality_Bad = 4,
    AgoraRtc_Quality_VBad = 5,
    AgoraRtc_Quality_Down = 6,
};

// Totals of the current stay in a channel.
struct AgoraRtcStats {
    NSUInteger duration = 0;   // seconds since the join
    NSUInteger txBytes = 0;
    NSUInteger rxBytes = 0;
};

class AgoraAudioKit : public Object {
public:
    AgoraAudioKit();
    ~AgoraAudioKit() override;
    AgoraAudioKit(const AgoraAudioKit&) = delete;
    AgoraAudioKit& operator=(const AgoraAudioKit&) = delete;

    // Engine settings as JSON text; with `merge` the object is merged into the settings so far,
    // else it replaces them. {"mediaSdk": {"logFile": path}} makes the engine write its log to
    // that file (its folder is made when missing). Text that is not a JSON object is refused.
    int setProfile(const std::string& profile, bool merge);

    // Callbacks; an empty function stops the report.
    void leaveChannelBlock(std::function<void(const AgoraRtcStats& stat)> block);
    void rtcStatsBlock(std::function<void(const AgoraRtcStats& stat)> block);
    void networkQualityBlock(std::function<void(AgoraRtcQuality quality)> block);
    void userJoinedBlock(std::function<void(NSUInteger uid, NSInteger elapsed)> block);
    void userOfflineBlock(std::function<void(NSUInteger uid, AgoraRtcUserOfflineReason reason)> block);
    void userMuteAudioBlock(std::function<void(NSUInteger uid, bool muted)> block);
    void userMuteVideoBlock(std::function<void(NSUInteger uid, bool muted)> block);

    // Joins `channelName` with the service's App ID (`key`, 32 hexadecimal characters) as user
    // `uid` (0: the service picks one). On success `joinSuccessBlock` follows with the channel,
    // the user id and the milliseconds the join took, then one user-joined report for every
    // user already in the channel. Refused, with nothing reported, while in or joining a
    // channel, or for an empty name or a malformed App ID.
    int joinChannelByKey(const std::string& key, const std::string& channelName, const std::string& info, NSUInteger uid,
                         std::function<void(const std::string& channel, NSUInteger uid, NSInteger elapsed)> joinSuccessBlock);
    // Leaves the channel (a join still pending is dropped); a running recording ends and the
    // leave-channel callback follows with the stay's totals. Outside a channel: NotReady.
    int leaveChannel();

    int setEnableSpeaker(bool enableSpeaker);
    // Starts recording the channel's sound to `filePath` (a recording already running is
    // ended and written first). The file is written when the recording stops.
    int startRecording(const std::string& filePath);
    // Ends the recording and writes its file. NotReady when none runs.
    int stopRecording();

    // The engine's settings, channel, callbacks and recording (the test handle reads them).
    struct State;

private:
    friend struct AgoraAudioKitAccess;
    std::unique_ptr<State> state_;
};
