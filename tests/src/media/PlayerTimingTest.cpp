// The shared player's clock on real decoding: the sentence loop, muting, leaving the layout,
// and a work played as a muted clip under its own audio, kept within 0.3 s of the picture.
#include "tests/src/media/PlayerFixture.h"

#include "platform/media/AVAsset.h"
#include "platform/media/AVPlayer.h"
#include "platform/ui/UIControls.h"
#include "src/media/player/QMPlayControlBar.h"
#include "src/media/player/QMmixAudioPlayer.h"

#include <cmath>

using namespace media_fixtures;

namespace {

class PlayerTimingTest : public PlayerTest {
protected:
    void seekTo(double seconds) {
        bool done = false;
        player->getPlayer()->seekToTime(CMTimeMakeWithSeconds(seconds, 1000), kCMTimeZero, kCMTimeZero, [&](bool) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }, 10));
    }
    std::shared_ptr<AVPlayer> workAudio() const { return player->mixAudioPlayer ? player->mixAudioPlayer->audioPlayer : nullptr; }
    double audioNow() const { return CMTimeGetSeconds(workAudio()->currentItem()->currentTime()); }
    // Starts a work: the audio file and the clip served over loopback, both 25 s.
    void startWork() {
        writeAudio(file("work.m4a"), "ipod", {25.0, 44100, 2, Signal::Tone, 600});
        const std::string url = serve(clip("work-clip.mp4", 25, 5), "work-clip.mp4");
        player->setIsMixPlay(true);
        player->playerVoiceToMute(true);
        player->initAudioPlayer(file("work.m4a"), url, "9");
        // The clip loads only once the work audio is ready.
        EXPECT_EQ(player->playerItem, nullptr);
        ASSERT_TRUE(runUntil([&] { return player->statusModel->status == 1; }, 60));
        ASSERT_TRUE(player->isPlaying());
    }
};

}  // namespace

TEST_F(PlayerTimingTest, SegmentLoopJumpsBackOutsideItsSpanAndKillTimeLetsTheClipPlayOn) {
    loadLocal(clip("long.mp4", 17, 5, false));
    player->pauseAction();
    player->makeSegementPlay(true, 12.0f, 15.5f);
    // Cases: where the clip stands, and whether the next check sends it back to 12.0 s.
    struct Case { double at; bool jumps; };
    for (Case c : {Case{11.7, false}, Case{11.5, true}, Case{15.5, false}, Case{15.6, true}}) {
        SCOPED_TRACE(c.at);
        seekTo(c.at);
        advance(0.1);   // two checks at a third of the 60 Hz refresh
        runUntil([&] { return std::fabs(now() - 12.0) < 0.01; }, c.jumps ? 10 : 0.3);
        if (c.jumps) EXPECT_NEAR(now(), 12.0, 0.01);
        else EXPECT_NEAR(now(), c.at, 0.01);
    }

    // A second loop replaces the first; the player seeks to its start and plays.
    player->seekWithTimeBeginTime(12.0f, 15.5f);
    player->seekWithTimeBeginTime(2.0f, 4.0f);
    ASSERT_TRUE(runUntil([&] { return player->isPlaying() && player->segementPlayFrom == 2.0f; }, 10));
    advance(2.2);
    runUntil([&] { return now() < 3; }, 10);
    EXPECT_LT(now(), 3.0);
    EXPECT_TRUE(player->isSegmentLoopRunning());

    player->killTime();
    EXPECT_FALSE(player->isSegmentLoopRunning());
    seekTo(3.9);
    advance(1.0);
    EXPECT_NEAR(now(), 4.9, 0.05);
}

TEST_F(PlayerTimingTest, MuteActsOnlyOnAReadyItemAndSilencesEveryTrack) {
    player->setSourceFilePathSring(clip("clip.mp4", 2));
    player->playerVoiceToMute(true);   // not ready yet: nothing
    EXPECT_EQ(player->playerItem->audioMix, nullptr);
    waitReady();
    auto tracks = player->getPlayerAsset()->tracksWithMediaType(AVMediaTypeAudio);
    ASSERT_FALSE(tracks.empty());
    for (bool mute : {true, false}) {
        player->playerVoiceToMute(mute);
        EXPECT_EQ(player->getPlayer()->volume(), mute ? 0.f : 1.f);
        for (auto& track : tracks) EXPECT_EQ(player->getPlayer()->effectiveVolumeForTrack(track->trackID), mute ? 0.f : 1.f);
    }
}

TEST_F(PlayerTimingTest, LeavingTheLayoutPausesClipAndWorkAudio) {
    startWork();
    advance(1.5);
    ASSERT_EQ(workAudio()->rate(), 1.f);
    player->removeFromSuperview();
    advance(0.3);
    EXPECT_EQ(player->getPlayer()->rate(), 0.f);
    EXPECT_EQ(workAudio()->rate(), 0.f);
}

TEST_F(PlayerTimingTest, WorkAudioStartsAlignedAndIsRealignedOnlyBeyondThreeTenths) {
    startWork();
    // The muted clip runs; the audio starts with the first correction, 0.04 s ahead.
    for (auto& track : player->getPlayerAsset()->tracksWithMediaType(AVMediaTypeAudio))
        EXPECT_EQ(player->getPlayer()->effectiveVolumeForTrack(track->trackID), 0.f);
    advance(0.6);
    runUntil([&] { return workAudio()->rate() == 1.f; }, 10);
    ASSERT_EQ(workAudio()->rate(), 1.f);
    EXPECT_NEAR(audioNow() - now(), 0.04, 0.1);

    // The audio moved ahead or behind the clip: left alone within 0.3 s, else realigned.
    struct Case { double offset; bool realigned; };
    for (Case c : {Case{0.25, false}, Case{-0.25, false}, Case{0.35, true}, Case{-0.35, true}}) {
        SCOPED_TRACE(c.offset);
        bool done = false;
        const double target = now() + c.offset;
        workAudio()->seekToTime(CMTimeMakeWithSeconds(target, 1000), kCMTimeZero, kCMTimeZero, [&](bool) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }, 10));
        advance(0.1);
        runUntil([&] { return player->audioSeekfinsh; }, 10);
        if (c.realigned) EXPECT_NEAR(audioNow() - now(), 0.04, 0.03);
        else EXPECT_NEAR(audioNow() - now(), c.offset, 0.03);
        // Back in step for the next case.
        workAudio()->seekToTime(CMTimeMakeWithSeconds(now() + 0.04, 1000), kCMTimeZero, kCMTimeZero);
        runUntil([&] { return std::fabs(audioNow() - now() - 0.04) < 0.02; }, 10);
    }

    // A slider release 20 s ahead: the clip seeks and the audio lands at its time + 0.04 s.
    const float value = float((now() + 20) / 25.0 * 100);
    const auto slider = driver().find(QMPlayControlBarIds::slider, player);
    slider->setValue(value);
    driver().find(QMPlayControlBarIds::scrubber, player)->sliderValueChangedEnd(slider);
    ASSERT_TRUE(runUntil([&] { return !player->isSeeking; }, 10));
    advance(0.1);
    runUntil([&] { return player->audioSeekfinsh && audioNow() > 15; }, 10);
    EXPECT_NEAR(audioNow() - now(), 0.04, 0.05);
}

TEST_F(PlayerTimingTest, ABadWorkAudioAlertsAndLoadsNoClip) {
    writeFile(file("bad.m4a"), {'x', 'y', 'z'});
    player->setIsMixPlay(true);
    player->initAudioPlayer(file("bad.m4a"), serve(clip("clip.mp4", 2), "clip.mp4"), "3");
    ASSERT_TRUE(runUntil([&] { return driver().findText("操作失败,无效音频") != nullptr; }, 30));
    EXPECT_NE(driver().findText("提示"), nullptr);
    EXPECT_EQ(player->playerItem, nullptr);
}

TEST_F(PlayerTimingTest, BufferedFractionIsZeroWhileTheDurationIsUnknownThenReachesOne) {
    std::vector<double> fractions;
    player->setPlayerLoadProgress([&](double f) { fractions.push_back(f); });
    loadLocal(clip("clip.mp4", 2));
    ASSERT_FALSE(fractions.empty());
    for (double f : fractions) EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(player->getVideoProgress(), 1.0, 0.05);
    EXPECT_EQ(QMVideoPlayerView::convertTime(3725), "01:02:05");
}
