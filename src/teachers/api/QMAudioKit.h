#pragma once
// A voice channel of the voice service: join a named channel, follow other users joining and
// leaving it, switch the loudspeaker, record the channel to a file, leave. Events go to a
// delegate, straight from the engine's reports (which arrive on the main queue).
//
// The wrapper is given its engine; create() without one makes the platform's engine. The
// service's App ID is the deployment setting "voiceServiceAppId" (QMAppSettings).
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>

class AgoraAudioKit;

// Receives a channel's events; every operation is optional.
class ChatRoomDelegate {
public:
    virtual ~ChatRoomDelegate() = default;
    // Another user entered the channel (`join` YES).
    virtual void joinChatRoom(bool join, NSUInteger uid) { (void)join, (void)uid; }
    // Another user left it (`join` NO).
    virtual void leaveChatRoom(bool join, NSUInteger uid) { (void)join, (void)uid; }
    // This device is in the channel.
    virtual void joinChatRoomSuccess() {}
};

class QMAudioKit : public Object {
public:
    // The wrapper over the platform's engine, set up (init, then createAudioKit).
    static std::shared_ptr<QMAudioKit> create();
    // The wrapper over a given engine, set up; no engine means the platform's.
    static std::shared_ptr<QMAudioKit> create(std::shared_ptr<AgoraAudioKit> engine);
    explicit QMAudioKit(std::shared_ptr<AgoraAudioKit> engine);

    std::shared_ptr<AgoraAudioKit> agoraAudio;
    std::weak_ptr<ChatRoomDelegate> delegate;
    bool hasJoinedChannel = false;
    bool enabledSpeaker = false;   // kept for the owner; the wrapper does not read it

    // Gives the engine its log file and the callbacks that only write console lines.
    void createAudioKit();
    void joinChatRoomWithName(const std::string& name);
    // Nothing happens for an empty name or while in a channel.
    void joinChannel(const std::string& channelName);
    // Stops recording; leaves the channel when in one (or when a join is still on its way).
    void leaveChatRoom();
    void changeSpeakerEnableSpeaker(bool enableSpeaker);
    void startRecording(const std::string& filePath);
    void stopRecording();

    // "agorasdk.log" in the kit's log folder inside Documents.
    static std::string logFilePath();

private:
    bool joining_ = false;
};
