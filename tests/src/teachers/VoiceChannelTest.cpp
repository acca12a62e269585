// The voice channel wrapper against the voice service's engine stand-in: what it sends the
// engine, and what reaches its delegate as users join and leave.
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "platform/sdk/voice/AgoraAudioKit.h"
#include "platform/sdk/voice/AgoraAudioKitTestHandle.h"
#include "src/net/QMAppSettings.h"
#include "src/teachers/api/QMAudioKit.h"
#include "tests/support/AppTest.h"

#include <algorithm>
#include <mutex>
#include <regex>

namespace voice_channel_test {

namespace TH = AgoraAudioKitTestHandle;
using Calls = std::vector<std::string>;

// Writes down every event it receives.
class Recorder : public Object, public ChatRoomDelegate {
public:
    std::vector<std::string> events;
    void joinChatRoom(bool join, NSUInteger uid) override { events.push_back(format("join %d %lu", int(join), uid)); }
    void leaveChatRoom(bool join, NSUInteger uid) override { events.push_back(format("leave %d %lu", int(join), uid)); }
    void joinChatRoomSuccess() override { events.push_back("success"); }
};

// Implements none of the operations.
class Silent : public Object, public ChatRoomDelegate {};

class VoiceChannelTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        TH::reset();
        level = Log::minimumLevel();
        Log::setMinimumLevel(LogLevel::Debug);
        Log::setSink([this](LogLevel, const std::string& line) {
            std::lock_guard lock(consoleMutex);
            console.push_back(line);
        });
        kit = QMAudioKit::create(engine);
        kit->delegate = recorder;
    }
    void TearDown() override {
        Log::setSink(nullptr);
        Log::setMinimumLevel(level);
        QMAppSettings::resetForTests();
        AppTest::TearDown();
    }
    Calls calls() const { return TH::record(*engine).calls; }
    // Joins `channel` and lets the engine's report arrive.
    void joinNow(const std::string& channel = "room") {
        kit->joinChatRoomWithName(channel);
        runUntilIdle();
        ASSERT_TRUE(kit->hasJoinedChannel);
    }
    bool consoleHas(const std::string& fragment) {
        std::lock_guard lock(consoleMutex);
        return std::any_of(console.begin(), console.end(), [&](const auto& line) { return line.find(fragment) != std::string::npos; });
    }

    std::mutex consoleMutex;
    std::vector<std::string> console;
    LogLevel level = LogLevel::Debug;
    std::shared_ptr<AgoraAudioKit> engine = std::make_shared<AgoraAudioKit>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<QMAudioKit> kit;
};

TEST_F(VoiceChannelTest, SetUpGivesTheEngineItsLogFileAndConsoleCallbacks) {
    const auto logFile = Sandbox::documentsPath() + "/QMAudioKit/agorasdk.log";
    EXPECT_EQ(QMAudioKit::logFilePath(), logFile);
    const auto record = TH::record(*engine);
    EXPECT_EQ(record.calls, (Calls{"setProfile"}));
    EXPECT_EQ(Json::parse(record.profile), (Json{{"mediaSdk", {{"logFile", logFile}}}}));
    EXPECT_EQ(record.callbacksSet, (Calls{"leaveChannel", "rtcStats", "networkQuality"}));
    EXPECT_EQ(kit->agoraAudio, engine);

    // The engine writes its log there; the periodic reports and the leave only reach the console.
    joinNow();
    TH::reportStatistics();
    TH::reportNetworkQuality(AgoraRtc_Quality_Poor);
    TH::userMuteAudio("room", 5, true);
    runUntilIdle();
    kit->leaveChatRoom();
    runUntilIdle();
    EXPECT_TRUE(FileIO::readText(logFile).has_value());
    EXPECT_TRUE(consoleHas("network quality 3"));
    EXPECT_TRUE(consoleHas("user 5 muted audio"));
    EXPECT_TRUE(consoleHas("voice channel left after"));
    EXPECT_EQ(recorder->events, (Calls{"success"}));
    const auto appId = QMAppSettings::text("voiceServiceAppId");
    EXPECT_FALSE(consoleHas(appId));

    // Without an engine the wrapper makes the platform's own, set up the same way.
    const long before = TH::enginesAlive();
    auto own = QMAudioKit::create();
    ASSERT_TRUE(own->agoraAudio);
    EXPECT_NE(own->agoraAudio, engine);
    EXPECT_EQ(TH::enginesAlive(), before + 1);
    EXPECT_EQ(TH::record(*own->agoraAudio).profile, record.profile);
}

TEST_F(VoiceChannelTest, AnEmptyNameOrASecondJoinSendsNothing) {
    kit->joinChatRoomWithName("");
    kit->joinChannel("");
    runUntilIdle();
    EXPECT_EQ(calls(), (Calls{"setProfile"}));
    EXPECT_TRUE(TH::record(*engine).callbacksSet.size() == 3u);   // no channel callbacks either

    kit->joinChatRoomWithName("room");
    kit->joinChatRoomWithName("room");   // its join is on the way
    runUntilIdle();
    kit->joinChatRoomWithName("hall");   // in a channel
    runUntilIdle();
    EXPECT_EQ(calls(), (Calls{"setProfile", "joinChannelByKey room"}));
    const auto record = TH::record(*engine);
    EXPECT_EQ(record.channel, "room");
    EXPECT_EQ(record.requestedUid, 0u);
    EXPECT_EQ(record.info, "");
    EXPECT_TRUE(std::regex_match(record.key, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(record.key, QMAppSettings::text("voiceServiceAppId"));
    EXPECT_EQ(recorder->events, (Calls{"success"}));
}

TEST_F(VoiceChannelTest, TheJoinSucceedsWithTheAppIdOfTheSettings) {
    const std::string deployed = "00112233445566778899aabbccddeeff";
    QMAppSettings::setValueForTests("voiceServiceAppId", deployed);
    kit->joinChannel("room");
    EXPECT_FALSE(kit->hasJoinedChannel);   // the engine reports on the main queue
    EXPECT_TRUE(recorder->events.empty());
    runUntilIdle();
    EXPECT_TRUE(kit->hasJoinedChannel);
    EXPECT_EQ(recorder->events, (Calls{"success"}));
    EXPECT_EQ(TH::record(*engine).key, deployed);
    EXPECT_TRUE(TH::record(*engine).inChannel);

    // A deployment without the App ID joins nothing and can join once it has one.
    auto other = std::make_shared<AgoraAudioKit>();
    auto second = QMAudioKit::create(other);
    second->delegate = recorder;
    QMAppSettings::setValueForTests("voiceServiceAppId", "");
    second->joinChannel("hall");
    runUntilIdle();
    EXPECT_FALSE(second->hasJoinedChannel);
    EXPECT_TRUE(consoleHas("voice channel hall not joined"));
    QMAppSettings::setValueForTests("voiceServiceAppId", deployed);
    second->joinChannel("hall");
    runUntilIdle();
    EXPECT_TRUE(second->hasJoinedChannel);
    EXPECT_EQ(recorder->events, (Calls{"success", "success"}));
}

TEST_F(VoiceChannelTest, UsersJoiningAndLeavingReachTheDelegate) {
    TH::userJoined("room", 7);   // there before us
    TH::userJoined("hall", 99);  // another channel
    joinNow("room");
    TH::userJoined("room", 8);
    TH::userOffline("room", 7);
    TH::userOffline("room", 8, AgoraRtc_UserOffline_Dropped);
    runUntilIdle();
    EXPECT_EQ(recorder->events, (Calls{"success", "join 1 7", "join 1 8", "leave 0 7", "leave 0 8"}));

    // A delegate that has gone hears nothing; a wrapper that has gone lets its engine report.
    recorder->events.clear();
    std::weak_ptr<Recorder> weak = recorder;
    auto keep = std::move(recorder);
    keep.reset();
    EXPECT_TRUE(weak.expired());
    TH::userJoined("room", 9);
    runUntilIdle();
    kit.reset();
    TH::userOffline("room", 9);
    runUntilIdle();
    EXPECT_EQ(TH::usersIn("room"), std::vector<NSUInteger>{});
}

TEST_F(VoiceChannelTest, LeavingOutsideAChannelOnlyStopsRecording) {
    const auto path = file("records/call.wav");
    kit->startRecording(path);
    advance(1);
    kit->leaveChatRoom();
    EXPECT_EQ(calls(), (Calls{"setProfile", "startRecording " + path, "stopRecording"}));
    EXPECT_EQ(FileIO::readFile(path)->size(), 44u + 32000);

    // In a channel the leave also leaves it, once.
    joinNow();
    kit->changeSpeakerEnableSpeaker(true);
    kit->leaveChatRoom();
    kit->leaveChatRoom();
    runUntilIdle();
    EXPECT_FALSE(kit->hasJoinedChannel);
    EXPECT_EQ(calls(), (Calls{"setProfile", "startRecording " + path, "stopRecording", "joinChannelByKey room",
                              "setEnableSpeaker 1", "stopRecording refused", "leaveChannel", "stopRecording refused"}));
    EXPECT_EQ(TH::record(*engine).speakerEnabled, true);
    EXPECT_FALSE(kit->enabledSpeaker);   // kept for the owner only
    EXPECT_EQ(recorder->events, (Calls{"success"}));
}

TEST_F(VoiceChannelTest, ALeaveWhileTheJoinIsOnItsWayCallsTheJoinOff) {
    kit->joinChannel("room");
    kit->leaveChatRoom();
    runUntilIdle();
    EXPECT_FALSE(kit->hasJoinedChannel);
    EXPECT_FALSE(TH::record(*engine).inChannel);   // the microphone is not in the channel
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(calls(), (Calls{"setProfile", "joinChannelByKey room", "stopRecording refused", "leaveChannel"}));
    // A join afterwards works again.
    joinNow("room");
    EXPECT_EQ(recorder->events, (Calls{"success"}));
}

TEST_F(VoiceChannelTest, ADelegateWithoutOperationsOrNoneReceivesNothingAndNothingFails) {
    auto silent = std::make_shared<Silent>();
    kit->delegate = silent;
    TH::userJoined("room", 3);
    joinNow();
    TH::userJoined("room", 4);
    TH::userOffline("room", 3);
    runUntilIdle();
    kit->delegate.reset();
    TH::userOffline("room", 4);
    runUntilIdle();
    kit->leaveChatRoom();
    runUntilIdle();
    EXPECT_FALSE(kit->hasJoinedChannel);
    EXPECT_TRUE(recorder->events.empty());
}

}  // namespace voice_channel_test
