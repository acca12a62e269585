// The voice-message player: clips by name from the cache or the message-file server, one
// clip at a time, and the rows it resets.
#include "platform/core/Json.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/im/QMAudioPlayer.h"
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
