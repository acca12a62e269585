#include "src/media/QMAVAudioRecorder.h"
#include "src/Utility/audioUtils/AudioOperater.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFile.h"
#include "platform/store/Sandbox.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <gtest/gtest.h>

#include <filesystem>

using media_fixtures::TempDir;

namespace {

struct Delegate : AVAudioRecorderDelegate, AVAudioPlayerDelegate {
    int recordFinished = 0;
    int playFinished = 0;
    void audioRecorderDidFinishRecording(AVAudioRecorder&, bool) override { ++recordFinished; }
    void audioPlayerDidFinishPlaying(AVAudioPlayer&, bool) override { ++playFinished; }
};

class TakeRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::setHome(home.path());
        Clock::useVirtual(1500000000);
        AudioDevice::shared().resetForTests();
    }
    TempDir home, dir;
};

}  // namespace

TEST_F(TakeRecorderTest, TakeIsInTheWorkingFormatAndMixesUnchanged) {
    AudioDevice::shared().setCaptureTone(440, 0.5);
    auto delegate = std::make_shared<Delegate>();
    auto takes = std::make_shared<QMAVAudioRecorder>();
    takes->prepareToRecorder(delegate, dir.file("3.caf"));
    ASSERT_TRUE(takes->recorder);
    takes->beginRecorder();
    RunLoop::main().advance(1.0);
    takes->beginRecorder();  // already recording: the take goes on
    RunLoop::main().advance(1.0);
    takes->stopRecorder();
    EXPECT_EQ(delegate->recordFinished, 1);

    AudioFileID f = nullptr;
    ASSERT_EQ(AudioFileOpenURL(dir.file("3.caf"), kAudioFileReadPermission, 0, &f), 0);
    AudioStreamBasicDescription d{};
    UInt32 size = sizeof d;
    AudioFileGetProperty(f, kAudioFilePropertyDataFormat, &size, &d);
    UInt64 packets = 0;
    size = sizeof packets;
    AudioFileGetProperty(f, kAudioFilePropertyAudioDataPacketCount, &size, &packets);
    AudioFileClose(f);
    EXPECT_EQ(d, (AudioStreamBasicDescription{44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0}));
    EXPECT_NEAR(static_cast<double>(packets), 2 * 44100.0, 4410.0);  // two seconds, not restarted

    ASSERT_EQ(AudioOperater::trimFile(dir.file("3.caf"), 0.f, 0.1f, dir.file("base.caf")), 0);
    EXPECT_EQ(AudioOperater::mixFiles({dir.file("base.caf"), dir.file("3.caf")}, {0.f, 0.f}, dir.file("mix.caf"), nullptr), 0);
}

TEST_F(TakeRecorderTest, MetersReadFullScaleAndSilence) {
    auto takes = std::make_shared<QMAVAudioRecorder>();
    AudioDevice::shared().setCaptureTone(440, 1.0);
    takes->prepareToRecorder({}, dir.file("loud.caf"));
    takes->beginRecorder();
    RunLoop::main().advance(0.2);
    takes->updateMeters();
    EXPECT_NEAR(takes->peakPowerForChannelForIndex(0), 0.f, 0.5f);
    takes->stopRecorder();

    AudioDevice::shared().setCaptureSilence();
    takes->prepareToRecorder({}, dir.file("quiet.caf"));
    takes->beginRecorder();
    RunLoop::main().advance(0.2);
    takes->updateMeters();
    EXPECT_LT(takes->avaragePowerForChannelForIndex(0), -100.f);
    takes->stopRecorder();
}

TEST_F(TakeRecorderTest, PlaybackStopsForGoodUntilPreparedAgain) {
    AudioDevice::shared().setCaptureTone(440, 0.5);
    auto delegate = std::make_shared<Delegate>();
    auto takes = std::make_shared<QMAVAudioRecorder>();
    takes->prepareToRecorder(delegate, dir.file("1.caf"));
    takes->beginRecorder();
    RunLoop::main().advance(0.5);
    takes->stopRecorder();

    takes->prepareToPlayer(delegate, dir.file("1.caf"));
    ASSERT_TRUE(takes->player);
    takes->beginPlayer();
    EXPECT_TRUE(takes->player->isPlaying());
    takes->pausePlayer();
    EXPECT_FALSE(takes->player->isPlaying());
    takes->stopPlayer();
    EXPECT_FALSE(takes->player);
    takes->beginPlayer();  // nothing to play
    RunLoop::main().advance(1.0);
    EXPECT_EQ(delegate->playFinished, 0);

    takes->prepareToPlayer(delegate, dir.file("1.caf"));
    takes->beginPlayer();
    RunLoop::main().advance(1.0);
    EXPECT_EQ(delegate->playFinished, 1);
}

TEST_F(TakeRecorderTest, UnusablePathsLeaveTheRecorderAndPlayerEmpty) {
    auto takes = std::make_shared<QMAVAudioRecorder>();
    takes->prepareToRecorder({}, dir.file("no/such/folder/x.caf"));
    takes->beginRecorder();
    takes->updateMeters();
    takes->stopRecorder();
    takes->prepareToPlayer({}, dir.file("missing.caf"));
    EXPECT_FALSE(takes->player);
    takes->beginPlayer();
    takes->pausePlayer();
    takes->stopPlayer();
    EXPECT_FALSE(std::filesystem::exists(dir.file("no/such/folder/x.caf")));
}
