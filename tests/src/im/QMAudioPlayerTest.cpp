// The voice-message player: clips by name from the cache or the message-file server, one
// clip at a time, and the rows it resets.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/UIDeviceProximity.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/AppTest.h"
#include "tests/support/TestResets.h"
#include "tests/support/media/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
const bool audioPlayerReset = TestResets::add("im-audio-player", [] { QMAudioPlayer::resetForTests(); });

class PlayerTestCell : public Object, public QMVoicePlayingCell {
public:
    int resets = 0;
    void resetVoicePlayStatus() override { ++resets; }
};

class VoicePlayerTest : public AppTest {
protected:
    std::string voiceBytes(double seconds = 1.0) {
        const std::string path = file("voice-" + std::to_string(seconds) + ".wav");
        media_fixtures::writeAudio(path, "wav", {.seconds = seconds, .sampleRate = 8000, .channels = 1});
        std::ifstream in(path, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        return data.str();
    }
    std::string cachePath(const std::string& name) { return Sandbox::cachesPath() + "/chatCacheDir/" + name; }
};
}  // namespace

TEST_F(VoicePlayerTest, ACachedVoicePlaysWithoutARequest) {
    auto player = QMAudioPlayer::sharedInstance();
    std::filesystem::create_directories(Sandbox::cachesPath() + "/chatCacheDir");
    std::ofstream(cachePath("AudioComment_1.wav"), std::ios::binary) << voiceBytes();
    QMLoginUser::setMessageLogURL(api().baseURL() + "/msg/");
    player->setRecordAudioWithFileName("AudioComment_1.wav");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->audioFileName, "AudioComment_1.wav");
    EXPECT_EQ(api().count(), 0u);
}

TEST_F(VoicePlayerTest, AVoiceNotCachedIsFetchedFromTheMessageFileBaseAndKept) {
    const std::string body = voiceBytes();
    api().on("/msg/AudioComment_2.wav", [body](const RecordedRequest&, LoopbackResponse& response) {
        response.contentType = "audio/wav";
        response.body = body;
    });
    QMLoginUser::setMessageLogURL(api().baseURL() + "/msg/");
    auto player = QMAudioPlayer::sharedInstance();
    player->setRecordAudioWithFileName("AudioComment_2.wav");
    ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
    EXPECT_EQ(api().count("/msg/AudioComment_2.wav"), 1u);
    EXPECT_TRUE(std::filesystem::exists(cachePath("AudioComment_2.wav")));
}

TEST_F(VoicePlayerTest, StartingAnotherVoiceStopsTheFirstAndResetsItsRow) {
    auto player = QMAudioPlayer::sharedInstance();
    auto first = std::make_shared<PlayerTestCell>();
    auto second = std::make_shared<PlayerTestCell>();
    const std::string bytes = voiceBytes(3.0);
    const Bytes data(bytes.begin(), bytes.end());

    player->resetLastAudioCellStopPlaying();
    player->setLastPlayCe(first);
    player->playRecordAudioWithData(data);
    ASSERT_TRUE(player->isPlaying());
    const auto firstClip = player->soundPlayer;

    player->resetLastAudioCellStopPlaying();
    EXPECT_EQ(first->resets, 1);
    EXPECT_FALSE(firstClip->isPlaying());
    player->setLastPlayCe(second);
    player->playRecordAudioWithData(data);
    EXPECT_TRUE(player->isPlaying());

    // The clip ends: its row goes back to still, the first row is not touched again.
    advance(4.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(second->resets, 1);
    EXPECT_EQ(first->resets, 1);
}

TEST_F(VoicePlayerTest, FailuresResetTheRowAndPlayNothing) {
    auto player = QMAudioPlayer::sharedInstance();
    auto cell = std::make_shared<PlayerTestCell>();
    player->setLastPlayCe(cell);
    std::vector<bool> completions;
    player->recordPlayCompletedBlock = [&](bool finished) { completions.push_back(finished); };

    // Bytes that are no audio: reset, told NO.
    player->playRecordAudioWithData(Bytes{'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(cell->resets, 1);

    // A failed download: reset, told YES, nothing cached.
    api().fail("/msg/AudioComment_3.wav", 404, "missing");
    QMLoginUser::setMessageLogURL(api().baseURL() + "/msg/");
    player->setRecordAudioWithFileName("AudioComment_3.wav");
    ASSERT_TRUE(runUntil([&] { return cell->resets == 2; }));
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
    EXPECT_FALSE(std::filesystem::exists(cachePath("AudioComment_3.wav")));

    // A name that would leave the cache folder is refused before any request.
    player->setRecordAudioWithFileName("../escape.wav");
    EXPECT_EQ(cell->resets, 3);
    EXPECT_EQ(api().count("/escape.wav"), 0u);
}

TEST_F(VoicePlayerTest, NamesThatAreNotPlainFileNamesAreRefusedLikeAFailedDownload) {
    auto player = QMAudioPlayer::sharedInstance();
    auto cell = std::make_shared<PlayerTestCell>();
    player->setLastPlayCe(cell);
    std::vector<bool> completions;
    player->recordPlayCompletedBlock = [&](bool finished) { completions.push_back(finished); };
    int finishedPosts = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(QMVoiceMessageDidPlayFinishedNotification,
                                                                   [&](const NSNotification&) { ++finishedPosts; });
    QMLoginUser::setMessageLogURL(api().baseURL() + "/msg/");
    std::filesystem::create_directories(Sandbox::cachesPath() + "/chatCacheDir");
    const std::string names[] = {"", ".", "..", "../escape.wav", "a/b.wav", std::string("a\0b", 3)};
    for (const auto& name : names) player->setRecordAudioWithFileName(name);
    advance(1);
    EXPECT_EQ(api().count(), 0u);
    EXPECT_EQ(cell->resets, 6);
    EXPECT_EQ(completions, std::vector<bool>(6, true));
    EXPECT_EQ(finishedPosts, 0);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VoicePlayerTest, AServerErrorFailsTheDownloadAndCachesNothing) {
    auto player = QMAudioPlayer::sharedInstance();
    auto cell = std::make_shared<PlayerTestCell>();
    player->setLastPlayCe(cell);
    std::vector<bool> completions;
    player->recordPlayCompletedBlock = [&](bool finished) { completions.push_back(finished); };
    const std::string body = voiceBytes();
    api().on("/msg/AudioComment_5.wav", [body](const RecordedRequest&, LoopbackResponse& response) {
        response.status = 500;
        response.body = body;   // audio in the body of an error is still no clip
    });
    QMLoginUser::setMessageLogURL(api().baseURL() + "/msg/");
    player->setRecordAudioWithFileName("AudioComment_5.wav");
    ASSERT_TRUE(runUntil([&] { return cell->resets == 1; }));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(std::filesystem::exists(cachePath("AudioComment_5.wav")));
}

TEST_F(VoicePlayerTest, ALaterRequestTakesOverFromADownloadStillRunning) {
    const std::string body = voiceBytes();
    for (const char* path : {"/msg/A.wav", "/msg/B.wav"})
        api().on(path, [body](const RecordedRequest&, LoopbackResponse& response) { response.body = body; });
    api().hold("/msg/A.wav");
    QMLoginUser::setMessageLogURL(api().baseURL() + "/msg/");
    auto player = QMAudioPlayer::sharedInstance();
    player->setRecordAudioWithFileName("A.wav");
    ASSERT_TRUE(runUntil([&] { return api().waiting("/msg/A.wav") == 1; }));
    player->setRecordAudioWithFileName("B.wav");
    ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
    const auto clipB = player->soundPlayer;
    api().release("/msg/A.wav");
    ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(cachePath("A.wav")); }));
    advance(0.1);
    EXPECT_EQ(player->soundPlayer, clipB);   // A is kept but not played
    EXPECT_EQ(player->audioFileName, "B.wav");
}

TEST_F(VoicePlayerTest, NonAudioBytesTellTheRowAndTheChatOnce) {
    auto player = QMAudioPlayer::sharedInstance();
    int finishedPosts = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(QMVoiceMessageDidPlayFinishedNotification,
                                                                   [&](const NSNotification&) { ++finishedPosts; });
    std::vector<bool> completions;
    player->recordPlayCompletedBlock = [&](bool finished) { completions.push_back(finished); };
    player->playRecordAudioWithData(Bytes{'R', 'I', 'F', 'F', 0, 0});
    EXPECT_EQ(finishedPosts, 0);   // posted on the main queue after the callback
    advance(0.1);
    EXPECT_EQ(finishedPosts, 1);
    EXPECT_EQ(completions, std::vector<bool>{false});
    player->playRecordAudioWithData({});   // no bytes: nothing at all
    advance(0.1);
    EXPECT_EQ(finishedPosts, 1);
}

TEST_F(VoicePlayerTest, AClipPlaysToTheEndWithProgressWithinOneAndAStaleReportIsIgnored) {
    AudioDevice::shared().setKeepPlayback(true);
    auto player = QMAudioPlayer::sharedInstance();
    std::vector<float> progress;
    player->recordPlayProgressBlock = [&](float p) { progress.push_back(p); };
    int finishedPosts = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(QMVoiceMessageDidPlayFinishedNotification,
                                                                   [&](const NSNotification&) { ++finishedPosts; });
    const std::string bytes = voiceBytes(2.5);
    player->playRecordAudioWithData(Bytes(bytes.begin(), bytes.end()));
    EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayback);
    const auto first = player->soundPlayer;
    advance(4);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finishedPosts, 1);
    EXPECT_GE(AudioDevice::shared().playedSeconds(), 2.4);
    ASSERT_GE(progress.size(), 3u);
    for (float p : progress) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
    }
    // A clip that was replaced reports its end late: nothing happens.
    player->playRecordAudioWithData(Bytes(bytes.begin(), bytes.end()));
    player->audioPlayerDidFinishPlaying(*first, true);
    EXPECT_TRUE(player->isPlaying());
    advance(0.1);
    EXPECT_EQ(finishedPosts, 1);
}

TEST_F(VoicePlayerTest, TheEarMovesTheSoundToTheEarpieceAndAwayBack) {
    auto player = QMAudioPlayer::sharedInstance();
    auto session = AVAudioSession::sharedInstance();
    const std::string bytes = voiceBytes(3.0);
    UIDeviceProximity::setProximityMonitoringEnabled(true);
    player->playRecordAudioWithData(Bytes(bytes.begin(), bytes.end()));
    ProximityTestHandle::setNear(true);
    EXPECT_EQ(session->category(), AVAudioSessionCategoryPlayAndRecord);
    ProximityTestHandle::setNear(false);
    EXPECT_EQ(session->category(), AVAudioSessionCategoryPlayback);
    EXPECT_TRUE(UIDeviceProximity::proximityMonitoringEnabled());   // still playing
    ProximityTestHandle::setNear(true);
    advance(4);
    EXPECT_FALSE(player->isPlaying());
    ProximityTestHandle::setNear(false);
    EXPECT_EQ(session->category(), AVAudioSessionCategoryPlayback);
    EXPECT_FALSE(UIDeviceProximity::proximityMonitoringEnabled());
}
