// The voice service's engine: joins and their refusals, the channel's users as the test handle
// plays them, reports on the main queue, the profile's log file and recordings made on the clock.
#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/sdk/voice/AgoraAudioKit.h"
#include "platform/sdk/voice/AgoraAudioKitTestHandle.h"
#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace {

namespace TH = AgoraAudioKitTestHandle;

constexpr const char* kAppId = "0123456789abcdef0123456789abcdef";

class VoiceEngineTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        TH::reset();
    }

    // Every report of the engine, in order, as text.
    std::vector<std::string> events;
    std::shared_ptr<AgoraAudioKit> engine = std::make_shared<AgoraAudioKit>();

    void listen() {
        engine->userJoinedBlock([this](NSUInteger uid, NSInteger) { events.push_back("joined " + std::to_string(uid)); });
        engine->userOfflineBlock([this](NSUInteger uid, AgoraRtcUserOfflineReason reason) {
            events.push_back("offline " + std::to_string(uid) + " " + std::to_string(int(reason)));
        });
        engine->userMuteAudioBlock([this](NSUInteger uid, bool muted) {
            events.push_back("audio " + std::to_string(uid) + (muted ? " muted" : " on"));
        });
        engine->userMuteVideoBlock([this](NSUInteger uid, bool muted) {
            events.push_back("video " + std::to_string(uid) + (muted ? " muted" : " on"));
        });
        engine->leaveChannelBlock([this](const AgoraRtcStats& stats) { events.push_back("left " + std::to_string(stats.duration)); });
        engine->rtcStatsBlock([this](const AgoraRtcStats& stats) { events.push_back("stats " + std::to_string(stats.duration)); });
        engine->networkQualityBlock([this](AgoraRtcQuality quality) { events.push_back("quality " + std::to_string(int(quality))); });
    }
    int join(const std::string& channel, NSUInteger uid = 0, const std::string& key = kAppId) {
        return engine->joinChannelByKey(key, channel, "", uid, [this](const std::string& name, NSUInteger given, NSInteger) {
            events.push_back("in " + name + " as " + std::to_string(given));
        });
    }
};

TEST_F(VoiceEngineTest, RefusedJoinsReportNothing) {
    listen();
    EXPECT_EQ(join(""), AgoraRtc_Error_InvalidArgument);
    EXPECT_EQ(join("room", 0, ""), AgoraRtc_Error_InvalidArgument);
    EXPECT_EQ(join("room", 0, "0123456789abcdef"), AgoraRtc_Error_InvalidArgument);
    EXPECT_EQ(join("room"), AgoraRtc_Error_NoError);
    EXPECT_EQ(join("other"), AgoraRtc_Error_NotReady);   // still joining
    runUntilIdle();
    EXPECT_EQ(join("room"), AgoraRtc_Error_NotReady);    // in the channel
    runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"in room as 100001"}));
    const auto record = TH::record(*engine);
    EXPECT_EQ(record.channel, "room");
    EXPECT_EQ(record.key, kAppId);
    EXPECT_TRUE(record.inChannel);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"joinChannelByKey  refused", "joinChannelByKey room refused",
                                                      "joinChannelByKey room refused", "joinChannelByKey room",
                                                      "joinChannelByKey other refused", "joinChannelByKey room refused"}));
}

TEST_F(VoiceEngineTest, TheChannelsUsersAreReportedOnTheMainQueueWhileTheEngineStays) {
    listen();
    TH::userJoined("room", 7);
    TH::userJoined("hall", 8);
    ASSERT_EQ(join("room", 42), 0);
    EXPECT_TRUE(events.empty());   // nothing before the main queue runs
    EXPECT_TRUE(TH::record(*engine).joining);
    runUntilIdle();
    // The join, then the user already there; the other channel's user is not heard of.
    EXPECT_EQ(events, (std::vector<std::string>{"in room as 42", "joined 7"}));
    events.clear();
    TH::userJoined("room", 9);
    TH::userJoined("room", 9);   // already there
    TH::userMuteAudio("room", 9, true);
    TH::userMuteVideo("room", 9, false);
    TH::userOffline("room", 7, AgoraRtc_UserOffline_Dropped);
    TH::userOffline("room", 7);   // gone already
    TH::userJoined("hall", 10);
    advance(3);
    TH::reportStatistics();
    TH::reportNetworkQuality(AgoraRtc_Quality_Good);
    runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"joined 9", "audio 9 muted", "video 9 on", "offline 7 1", "stats 3", "quality 2"}));
    EXPECT_EQ(TH::usersIn("room"), (std::vector<NSUInteger>{9}));

    // Reports queued before a leave are dropped; the leave reports the stay's length.
    events.clear();
    TH::userJoined("room", 11);
    EXPECT_EQ(engine->leaveChannel(), 0);
    runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"left 3"}));
    EXPECT_EQ(engine->leaveChannel(), AgoraRtc_Error_NotReady);
    // A callback set to nothing stops its report; a gone engine hears nothing.
    ASSERT_EQ(join("room"), 0);
    engine->userJoinedBlock(nullptr);
    runUntilIdle();
    EXPECT_EQ(TH::record(*engine).callbacksSet.size(), 6u);
    events.clear();
    TH::userOffline("room", 9);
    engine.reset();
    EXPECT_EQ(TH::enginesAlive(), 0);
    runUntilIdle();
    EXPECT_TRUE(events.empty());
}

TEST_F(VoiceEngineTest, ALeaveDropsAPendingJoin) {
    listen();
    ASSERT_EQ(join("room"), 0);
    EXPECT_EQ(engine->leaveChannel(), 0);
    runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"left 0"}));
    EXPECT_FALSE(TH::record(*engine).inChannel);
}

TEST_F(VoiceEngineTest, TheProfileMergesAndNamesTheLogFile) {
    TempDir dir;
    const auto log = (dir.path() / "logs" / "agorasdk.log").string();
    EXPECT_EQ(engine->setProfile("not json", true), AgoraRtc_Error_InvalidArgument);
    EXPECT_EQ(engine->setProfile(R"({"audio": {"rate": 16000}})", true), 0);
    EXPECT_EQ(engine->setProfile(Json{{"mediaSdk", {{"logFile", log}}}}.dump(), true), 0);
    EXPECT_EQ(Json::parse(TH::record(*engine).profile),
              (Json{{"audio", {{"rate", 16000}}}, {"mediaSdk", {{"logFile", log}}}}));
    ASSERT_EQ(join("room"), 0);
    runUntilIdle();
    engine->leaveChannel();
    const auto text = FileIO::readText(log);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("joined channel room"), std::string::npos);
    EXPECT_NE(text->find("left channel room"), std::string::npos);
    EXPECT_EQ(text->find(kAppId), std::string::npos);   // the App ID is not logged
    // Without merging the profile is replaced.
    EXPECT_EQ(engine->setProfile(R"({"b": 1})", false), 0);
    EXPECT_EQ(TH::record(*engine).profile, R"({"b":1})");
}

TEST_F(VoiceEngineTest, ARecordingIsWrittenWhenItStopsAndLastsAsLongAsItRan) {
    TempDir dir;
    const auto first = (dir.path() / "rec" / "a.wav").string();
    const auto second = (dir.path() / "b.wav").string();
    EXPECT_EQ(engine->stopRecording(), AgoraRtc_Error_NotReady);
    EXPECT_EQ(engine->startRecording(""), AgoraRtc_Error_InvalidArgument);
    ASSERT_EQ(engine->startRecording(first), 0);
    EXPECT_EQ(TH::record(*engine).recordingPath, first);
    advance(2);
    ASSERT_EQ(engine->startRecording(second), 0);   // the first ends here
    advance(0.5);
    ASSERT_EQ(engine->stopRecording(), 0);
    EXPECT_EQ(TH::record(*engine).recordingPath, "");
    const auto a = FileIO::readFile(first);
    const auto b = FileIO::readFile(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 44u + 2 * 16000 * 2);
    EXPECT_EQ(b->size(), 44u + 16000);
    EXPECT_EQ(std::string(a->begin(), a->begin() + 4), "RIFF");
    EXPECT_EQ(engine->setEnableSpeaker(true), 0);
    EXPECT_EQ(TH::record(*engine).speakerEnabled, true);
}

}  // namespace
