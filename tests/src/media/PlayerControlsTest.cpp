// What the learner touches on the shared player: the control bar and its auto-hide, full
// screen by button and double tap, and scrubbing with the slider.
#include "tests/src/media/PlayerFixture.h"

#include "platform/graphics/UIImage.h"
#include "platform/media/AVPlayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/media/player/QMPlayControlBar.h"

namespace {

class PlayerControlsTest : public PlayerTest {
protected:
    std::shared_ptr<QMPlayControlBar> bar() { return driver().find(QMVideoPlayerViewIds::controlBar, player); }
    std::shared_ptr<QMVideoLoadingView> scrubber() { return driver().find(QMPlayControlBarIds::scrubber, bar()); }
};

}  // namespace

TEST_F(PlayerControlsTest, BarTimesAndButtons) {
    for (auto [seconds, text] : {std::pair{75LL, "00:01:15"}, {3725LL, "01:02:05"}, {360000LL, "100:00:00"}})
        EXPECT_EQ(QMPlayControlBar::elapsedText(seconds), text);
    EXPECT_EQ(QMPlayControlBar::makeTwoUnitStrWithNumber(9), "09");
    EXPECT_EQ(QMPlayControlBar::makeTwoUnitStrWithNumber(10), "10");

    auto standalone = std::make_shared<QMPlayControlBar>();
    int clicks = 0;
    const auto play = driver().find(QMPlayControlBarIds::playButton, standalone);
    ASSERT_TRUE(play);
    standalone->playButtonClickedBlock = [&](const std::shared_ptr<UIButton>& b) { ++clicks; EXPECT_EQ(b, play); };
    play->setSelected(true);
    standalone->playButtonTaped(play);
    EXPECT_FALSE(play->isSelected());
    EXPECT_EQ(play->imageForState(UIControlStateNormal)->name(), "dubbing_icon_play");
    EXPECT_EQ(clicks, 1);
    standalone->fullScreenBtnClicked();   // no block: nothing happens
}

TEST_F(PlayerControlsTest, BarHidesSevenSecondsAfterItWasLastShown) {
    std::vector<bool> reported;
    player->setPlayerControlBarBlock([&](bool hidden) { reported.push_back(hidden); });
    // No clip is loaded, so the bar is not in the player's views yet: it is reached as the
    // player holds it.
    const auto bar = player->playControlBar;
    bar->setHidden(false);
    advance(5);
    bar->setHidden(false);
    advance(6.9);
    EXPECT_FALSE(bar->isHidden());
    advance(0.6);   // the auto-hide fires, then the 0.4 s fade ends
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(player->isVideoToolbarHidden);
    EXPECT_EQ(reported, (std::vector<bool>{false, false, true}));

    // A tap on the picture shows the bar again and puts the title into the host.
    player->setVideoTitleStr("Clip title");
    driver().tapAt(player->convertPoint({100, 120}, nullptr));
    advance(0.5);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->alpha(), 1);
}

TEST_F(PlayerControlsTest, FullScreenByButtonAndByDoubleTapOnlyWhereOffered) {
    loadLocal(clip("clip.mp4", 4));
    player->pauseAction();
    player->setShowFullScreen(true);
    std::vector<bool> turns;
    player->setPlayerChangeOrientationToFull([&](bool full) { turns.push_back(full); });
    UIWindow::layoutAllWindows();
    screenshot("player-inline");

    ASSERT_TRUE(driver().tap(driver().find(QMPlayControlBarIds::fullScreenButton, bar())));
    EXPECT_EQ(UIDevice::currentDevice().orientation(), UIDeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(player->isFullScreen());
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_EQ(player->frame(), (CGRect{{0, 0}, {667, 375}}));
    EXPECT_EQ(driver().find(QMPlayControlBarIds::fullScreenButton, bar())->imageForState(UIControlStateNormal)->name(), "player_smallScreen");
    UIWindow::layoutAllWindows();
    screenshot("player-full-screen");

    ASSERT_TRUE(driver().tap(driver().find(QMPlayControlBarIds::fullScreenButton, bar())));
    EXPECT_FALSE(player->isFullScreen());
    EXPECT_NEAR(player->frame().size.height, 375 / 1.777777777, 1e-6);
    EXPECT_EQ(turns, (std::vector<bool>{true, false}));

    // Double tap: full screen where offered, nothing otherwise.
    driver().tapAt(player->convertPoint({100, 120}, nullptr), 2);
    advance(0.5);
    EXPECT_TRUE(player->isFullScreen());
    driver().tapAt(player->convertPoint({100, 120}, nullptr), 2);
    advance(0.5);
    EXPECT_FALSE(player->isFullScreen());
    player->setShowFullScreen(false);
    EXPECT_TRUE(driver().find(QMPlayControlBarIds::fullScreenButton, bar())->isHidden());
    driver().tapAt(player->convertPoint({100, 120}, nullptr), 2);
    advance(0.5);
    EXPECT_FALSE(player->isFullScreen());

    // Turning while the player is in no superview changes nothing.
    player->removeFromSuperview();
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::LandscapeLeft);
    EXPECT_FALSE(player->isFullScreen());
}

TEST_F(PlayerControlsTest, ThePlayButtonAnswersAFingerAndTheSliderShowsItsThumb) {
    loadLocal(clip("clip.mp4", 4));
    player->pauseAction();
    player->setShowFullScreen(true);
    bar()->setHidden(false);
    UIWindow::layoutAllWindows();
    // The play button plays, and a while later pauses again.
    ASSERT_TRUE(driver().isVisible(driver().find(QMPlayControlBarIds::playButton, bar())));
    ASSERT_TRUE(driver().tap(driver().find(QMPlayControlBarIds::playButton, bar())));
    EXPECT_TRUE(player->isPlaying());
    advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMPlayControlBarIds::playButton, bar())));
    EXPECT_FALSE(player->isPlaying());
    advance(1);
    // The slider shows its thumb, on the track where a finger finds it (scrubbing itself:
    // ReleasingTheSliderSeeksAndPlaysButNotBeforeReady).
    auto slider = driver().find(QMPlayControlBarIds::slider, bar());
    ASSERT_TRUE(slider->thumbImageForState(UIControlStateNormal));
    const CGRect track = slider->trackRectForBounds(slider->bounds());
    const CGRect thumb = slider->thumbRectForBounds(slider->bounds(), track, slider->value());
    EXPECT_GT(thumb.size.width, 0);
    EXPECT_GT(thumb.size.height, 0);
    EXPECT_TRUE(CGRectContainsPoint(slider->bounds(), {CGRectGetMidX(thumb), CGRectGetMidY(thumb)}));
    EXPECT_TRUE(driver().isVisible(slider));
}

TEST_F(PlayerControlsTest, ReleasingTheSliderSeeksAndPlaysButNotBeforeReady) {
    // Before the item is ready a release seeks nothing.
    player->setSourceFilePathSring(clip("long.mp4", 120, 1, false));
    player->setShowFullScreen(true);
    scrubber()->sliderValueChangedBlock(50);
    EXPECT_FALSE(player->isSeeking);
    waitReady();
    player->pauseAction();

    // Dragging pauses where full screen is offered; the release at 50 of 120 s plays from 60 s.
    scrubber()->sliderValueChangingBlock(40);
    EXPECT_EQ(player->playerStatus, 0);
    scrubber()->sliderValueChangedBlock(50);
    ASSERT_TRUE(runUntil([&] { return !player->isSeeking; }, 10));
    EXPECT_NEAR(now(), 60, 0.01);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getPlayer()->rate(), 1.f);

    // Without full screen (the recording screen) dragging does not pause.
    player->setShowFullScreen(false);
    scrubber()->sliderValueChangingBlock(30);
    EXPECT_TRUE(player->isPlaying());
}
