#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioMix.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/AudioDevice.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace media_fixtures;

namespace {

class AVPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1700000000);
        RunLoop::main().reset();
        VideoParams params;
        params.seconds = 2;
        writeVideo(dir.file("clip.mp4"), params);
    }
    void TearDown() override { RunLoop::main().reset(); }

    // A player on the clip, ready to play.
    std::shared_ptr<AVPlayer> readyPlayer(const std::string& path) {
        auto item = AVPlayerItem::playerItemWithURL(path);
        auto player = AVPlayer::playerWithPlayerItem(item);
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
        return player;
    }

    static int lumaOf(const VideoFramePtr& f) { return f ? f->pixelAt(4, 4).g : -1; }
    // The grey level a video luma becomes in RGB (video range 16...235 to 0...255).
    static double rgbOf(int luma) { return (luma - 16) * 255.0 / 219.0; }

    TempDir dir;
};

}  // namespace

TEST_F(AVPlayerTest, ReportsReadyThenPlaysOnTheClock) {
    auto item = AVPlayerItem::playerItemWithURL(dir.file("clip.mp4"));
    int statusChanges = 0, rangeChanges = 0;
    auto o1 = item->observe("status", [&] { ++statusChanges; });
    auto o2 = item->observe("loadedTimeRanges", [&] { ++rangeChanges; });
    EXPECT_TRUE(CMTIME_IS_INDEFINITE(item->duration()));
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
    EXPECT_EQ(item->status(), AVPlayerItemStatus::ReadyToPlay);
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(rangeChanges, 1);
    EXPECT_NEAR(CMTimeGetSeconds(item->duration()), 2.0, 0.05);
    ASSERT_EQ(item->loadedTimeRanges().size(), 1u);
    EXPECT_EQ(item->presentationSize(), (CGSize{160, 120}));

    player->play();
    RunLoop::main().advance(1.2);
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 1.2, 1e-6);
    player->pause();
    RunLoop::main().advance(5);
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 1.2, 1e-6);
    EXPECT_EQ(player->rate(), 0.0f);
}

TEST_F(AVPlayerTest, PeriodicObserverFiresOnTheClockAndStopsWhenRemoved) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    std::vector<double> seen;
    auto token = player->addPeriodicTimeObserverForInterval(CMTimeMake(1, 4), nullptr,
                                                            [&](CMTime t) { seen.push_back(CMTimeGetSeconds(t)); });
    player->play();
    RunLoop::main().advance(1.0);
    // The start of playback, then every quarter second of media time.
    std::vector<double> expected{0, 0.25, 0.5, 0.75, 1.0};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6);
    player->removeTimeObserver(token);
    RunLoop::main().advance(0.5);
    EXPECT_EQ(seen.size(), expected.size());

    bool crossed = false;
    auto boundary = player->addBoundaryTimeObserverForTimes({CMTimeMake(18, 10)}, nullptr, [&] { crossed = true; });
    RunLoop::main().advance(0.25);
    EXPECT_FALSE(crossed);
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(crossed);
}

TEST_F(AVPlayerTest, ZeroToleranceSeekLandsOnTheExactFrameTime) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    struct Case {
        double seconds;
        int frame;  // the picture shown at that time (25 frames a second)
    } cases[] = {{1.0, 25}, {0.98, 24}, {0.5, 12}, {1.6, 40}, {0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        bool finished = false;
        player->seekToTime(CMTimeMakeWithSeconds(c.seconds, 600), kCMTimeZero, kCMTimeZero, [&](bool f) { finished = f; });
        RunLoop::main().runUntilIdle();
        EXPECT_TRUE(finished);
        EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), c.seconds, 1e-6);
        EXPECT_NEAR(lumaOf(layer->currentFrame()), rgbOf(markerLuma(c.frame)), 3);
    }
    // With the default tolerance the seek lands on the key frame (one a second).
    player->seekToTime(CMTimeMakeWithSeconds(1.3, 600));
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 1.0, 1e-6);
}

// A picture asked for again while it shows (a paused video redrawn) is the one converted
// before; the next frame, and a seek back, bring their own pictures.
TEST_F(AVPlayerTest, ThePictureShowingIsConvertedOnceAndFollowsTheTime) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    auto seek = [&](double seconds) {
        player->seekToTime(CMTimeMakeWithSeconds(seconds, 600), kCMTimeZero, kCMTimeZero);
        RunLoop::main().runUntilIdle();
        return layer->currentFrame();
    };
    auto shown = seek(0.5);
    ASSERT_TRUE(shown);
    EXPECT_EQ(layer->currentFrame(), shown);
    auto next = seek(0.52);
    ASSERT_TRUE(next);
    EXPECT_NE(next, shown);
    EXPECT_NEAR(lumaOf(next), rgbOf(markerLuma(13)), 3);
    EXPECT_NEAR(lumaOf(seek(0.5)), rgbOf(markerLuma(12)), 3);
}

TEST_F(AVPlayerTest, ALaterSeekOvertakesAnEarlierOne) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    std::vector<std::pair<int, bool>> done;
    player->seekToTime(CMTimeMake(1, 2), kCMTimeZero, kCMTimeZero, [&](bool f) { done.push_back({1, f}); });
    player->seekToTime(CMTimeMake(3, 2), kCMTimeZero, kCMTimeZero, [&](bool f) { done.push_back({2, f}); });
    player->currentItem()->seekToTime(CMTimeMake(1, 1), kCMTimeZero, kCMTimeZero, [&](bool f) { done.push_back({3, f}); });
    player->currentItem()->cancelPendingSeeks();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(done, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}}));
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 1.0, 1e-6);
}

TEST_F(AVPlayerTest, PostsPlayedToEndOnceAndStops) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    int ends = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, [&](const NSNotification& n) {
            EXPECT_EQ(n.object, player->currentItem());
            ++ends;
        });
    player->play();
    RunLoop::main().advance(1.9);
    EXPECT_EQ(ends, 0);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->rate(), 0.0f);
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), CMTimeGetSeconds(player->currentItem()->duration()), 1e-6);
    player->play();
    RunLoop::main().advance(3);
    EXPECT_EQ(ends, 1);
    // Replaying from the start ends again.
    player->seekToTime(kCMTimeZero, kCMTimeZero, kCMTimeZero);
    player->play();
    RunLoop::main().advance(3);
    EXPECT_EQ(ends, 2);
}

TEST_F(AVPlayerTest, MissingOrCorruptFilesFailWithAnError) {
    writeFile(dir.file("junk.mp4"), std::vector<uint8_t>(5000, 0x17));
    auto bytes = readFile(dir.file("clip.mp4"));
    // Keep the index, damage the media.
    for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 31);
    writeFile(dir.file("damaged.mp4"), bytes);
    for (const char* name : {"missing.mp4", "junk.mp4"}) {
        SCOPED_TRACE(name);
        auto item = AVPlayerItem::playerItemWithURL(dir.file(name));
        int changes = 0;
        auto o = item->observe("status", [&] { ++changes; });
        auto player = AVPlayer::playerWithPlayerItem(item);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
        EXPECT_EQ(item->status(), AVPlayerItemStatus::Failed);
        EXPECT_EQ(item->error().domain, AVFoundationErrorDomain);
        EXPECT_EQ(changes, 1);
        player->play();
        RunLoop::main().advance(1);
        EXPECT_TRUE(item->loadedTimeRanges().empty());
    }
    // A damaged file either fails or plays what it can: it never hangs the loop.
    auto item = AVPlayerItem::playerItemWithURL(dir.file("damaged.mp4"));
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
}

TEST_F(AVPlayerTest, VolumeMuteAndAudioMixSetTheTrackGain) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    auto item = player->currentItem();
    auto track = item->asset()->tracksWithMediaType(AVMediaTypeAudio).at(0);
    EXPECT_FLOAT_EQ(player->effectiveVolumeForTrack(track->trackID), 1.0f);
    auto params = AVMutableAudioMixInputParameters::audioMixInputParametersWithTrack(track);
    params->setVolume(0, kCMTimeZero);
    auto mix = AVMutableAudioMix::audioMix();
    mix->inputParameters = {params};
    item->audioMix = mix;
    player->setVolume(0);
    EXPECT_FLOAT_EQ(player->effectiveVolumeForTrack(track->trackID), 0.0f);
    params->setVolume(1, kCMTimeZero);
    player->setVolume(1);
    EXPECT_FLOAT_EQ(player->effectiveVolumeForTrack(track->trackID), 1.0f);
    player->setMuted(true);
    EXPECT_FLOAT_EQ(player->effectiveVolumeForTrack(track->trackID), 0.0f);
}

TEST_F(AVPlayerTest, ReplacingTheItemReusesThePlayer) {
    auto player = readyPlayer(dir.file("clip.mp4"));
    player->play();
    RunLoop::main().advance(0.5);
    auto second = AVPlayerItem::playerItemWithURL(dir.file("clip.mp4"));
    player->replaceCurrentItemWithPlayerItem(second);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return second->status() == AVPlayerItemStatus::ReadyToPlay; }, 30));
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 0.0, 1e-6);
    RunLoop::main().advance(0.5);
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 0.5, 1e-6);
}

namespace {
double rms(const std::vector<float>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < v.size(); ++i) sum += double(v[i]) * v[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}
}  // namespace

TEST_F(AVPlayerTest, SoundReachesTheDeviceAtTheTrackVolume) {
    AudioDevice::shared().resetForTests();
    AudioDevice::shared().setKeepPlayback(true);
    auto player = readyPlayer(dir.file("clip.mp4"));  // a 440 Hz tone at half scale
    auto track = player->currentItem()->asset()->tracksWithMediaType(AVMediaTypeAudio).at(0);
    player->play();
    RunLoop::main().advance(0.5);
    player->setMuted(true);
    RunLoop::main().advance(0.5);
    player->setMuted(false);
    auto params = AVMutableAudioMixInputParameters::audioMixInputParametersWithTrack(track);
    params->setVolume(0.5f, kCMTimeZero);
    auto mix = AVMutableAudioMix::audioMix();
    mix->inputParameters = {params};
    player->currentItem()->audioMix = mix;
    RunLoop::main().advance(0.5);
    player->pause();
    auto played = AudioDevice::shared().playedSamples();
    EXPECT_NEAR(double(played.size()), 1.5 * 44100, 2);
    EXPECT_NEAR(rms(played, 4410, 22050), 0.5 / std::sqrt(2.0), 0.03);   // full volume
    EXPECT_NEAR(rms(played, 22050 + 100, 44100), 0.0, 1e-6);               // muted
    EXPECT_NEAR(rms(played, 44100 + 100, 66150), 0.25 / std::sqrt(2.0), 0.03);  // the mix halves it
}

TEST_F(AVPlayerTest, ACompositionShowsThePictureOfThePiecePlayingNow) {
    auto clip = AVURLAsset::URLAssetWithURL(dir.file("clip.mp4"));
    auto comp = AVMutableComposition::composition();
    auto v = comp->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid);
    auto track = clip->tracksWithMediaType(AVMediaTypeVideo).at(0);
    // Second 1 to 2 of the clip first, then second 0 to 1.
    ASSERT_TRUE(v->insertTimeRange(CMTimeRangeMake(CMTimeMake(1, 1), CMTimeMake(1, 1)), track, kCMTimeZero));
    ASSERT_TRUE(v->insertTimeRange(CMTimeRangeMake(kCMTimeZero, CMTimeMake(1, 1)), track, CMTimeMake(1, 1)));
    auto item = AVPlayerItem::playerItemWithAsset(comp);
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
    ASSERT_EQ(item->status(), AVPlayerItemStatus::ReadyToPlay);
    EXPECT_NEAR(CMTimeGetSeconds(item->duration()), 2.0, 1e-6);
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    struct Case {
        double at;
        int frame;
    } cases[] = {{0.2, 30}, {1.2, 5}, {0.6, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        player->seekToTime(CMTimeMakeWithSeconds(c.at, 600), kCMTimeZero, kCMTimeZero);
        EXPECT_NEAR(lumaOf(layer->currentFrame()), rgbOf(markerLuma(c.frame)), 3);
    }
}

TEST_F(AVPlayerTest, ACompositionPlaysTheSoundOfItsPiecesWithGapsSilent) {
    AudioDevice::shared().resetForTests();
    AudioDevice::shared().setKeepPlayback(true);
    AudioParams tone;
    tone.seconds = 1;
    tone.amplitude = 0.5;
    writeAudio(dir.file("tone.m4a"), "ipod", tone);
    auto src = AVURLAsset::URLAssetWithURL(dir.file("tone.m4a"))->tracksWithMediaType(AVMediaTypeAudio).at(0);
    auto comp = AVMutableComposition::composition();
    auto t = comp->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    // Half a second of tone, half a second of nothing, half a second of tone.
    ASSERT_TRUE(t->insertTimeRange(CMTimeRangeMake(kCMTimeZero, CMTimeMake(1, 2)), src, kCMTimeZero));
    ASSERT_TRUE(t->insertTimeRange(CMTimeRangeMake(CMTimeMake(1, 2), CMTimeMake(1, 2)), src, CMTimeMake(1, 1)));
    auto item = AVPlayerItem::playerItemWithAsset(comp);
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
    player->play();
    RunLoop::main().advance(2);
    auto played = AudioDevice::shared().playedSamples();
    ASSERT_GE(played.size(), 66150u);
    EXPECT_NEAR(rms(played, 4410, 22050), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(rms(played, 22050 + 100, 44100 - 100), 0.0, 1e-6);
    EXPECT_NEAR(rms(played, 44100 + 100, 66150 - 100), 0.5 / std::sqrt(2.0), 0.03);
}
