// The hot-list player: what its blocks and notifications are told through a clip's life, the
// rewind at the end, and its four places on 375- and 320-point screens.
#include "src/media/HotPlayer.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/media/AVPlayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "tests/src/media/PlayerFixture.h"

#include "platform/core/Format.h"
#include <algorithm>
#include <map>

namespace {

class HotPlayerTest : public PlayerTest {
protected:
    // A row with a video area, as the hot list lays it out.
    std::shared_ptr<UIView> row() {
        if (!row_) {
            row_ = std::make_shared<UIView>(CGRect{{0, 80}, {screenW(), screenW() * 9 / 16}});
            host->view()->addSubview(row_);
        }
        return row_;
    }
    CGFloat screenW() const { return UIScreen::mainScreen()->bounds().size.width; }
    std::shared_ptr<HotPlayer> playInRow(const std::string& name, double seconds) {
        auto hot = HotPlayer::create(row()->bounds(), clip(name, seconds));
        row()->addSubview(hot);
        EXPECT_TRUE(runUntil([&] { return hot->alpha() == 1 || hot->playerStatus == 3; }, 30));
        advance(0.6);
        return hot;
    }
    int count(const std::string& name) const { return notices.count(name) ? notices.at(name) : 0; }
    void observe() {
        for (auto* name : {&kHotPlayerBeginPlayNotificationKey, &kHotPlayerFinishedPlayNotificationKey, &kHotPlayerCloseVideoNotificationKey})
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(*name, [this, name](const NSNotification&) { ++notices[*name]; }));
    }
    std::shared_ptr<UIView> row_;
    std::map<std::string, int> notices;
    std::vector<NSNotificationToken> tokens;
};

class HotPlayerWidthTest : public HotPlayerTest, public ::testing::WithParamInterface<CGFloat> {
protected:
    CGFloat screenWidth() const override { return GetParam(); }
};

}  // namespace

TEST_F(HotPlayerTest, StatusesAndBlocksThroughAClipsLife) {
    observe();
    std::vector<long long> changes, stages;
    auto hot = HotPlayer::create(row()->bounds());
    hot->playerStatusDidChangeBlock = [&](long long s) { changes.push_back(s); };
    hot->status = [&](long long s) { stages.push_back(s); };
    hot->setVideoURLStr(clip("clip.mp4", 2));
    row()->addSubview(hot);
    EXPECT_EQ(hot->alpha(), 0);   // hidden until the clip has buffered data
    ASSERT_TRUE(runUntil([&] { return stages.size() >= 3; }, 30));
    advance(0.6);
    EXPECT_EQ(hot->alpha(), 1);
    std::sort(stages.begin(), stages.end());   // ready and the first buffered data come in either order
    EXPECT_EQ(stages, (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(count(kHotPlayerBeginPlayNotificationKey), 1);

    // Cases: the user's taps on the play/pause button and what the block is told.
    const auto playPause = driver().find(HotPlayerIds::playPauseButton, hot);
    hot->PlayOrPause(playPause);   // pause
    hot->PlayOrPause(playPause);   // resume after a pause: 5
    hot->PlayOrPause(playPause);   // pause
    hot->playerStatus = 3;         // buffered ranges changed meanwhile
    hot->PlayOrPause(playPause);   // resume: 3
    hot->play();                   // on a playing view: pauses
    EXPECT_EQ(changes, (std::vector<long long>{1, 4, 5, 4, 3, 4}));

    // The end: status 6, a rewind to 0, then the finished notice and the play image.
    hot->play();
    advance(2.5);
    runUntil([&] { return count(kHotPlayerFinishedPlayNotificationKey) == 1; }, 10);
    EXPECT_EQ(changes.back(), 6);
    EXPECT_EQ(hot->playerStatus, 6);
    EXPECT_TRUE(playPause->isSelected());
    EXPECT_LT(hot->currentTime(), 0.01);
    hot->PlayOrPause(playPause);
    advance(1.0);
    EXPECT_NEAR(hot->currentTime(), 1.0, 0.05);

    EXPECT_EQ(HotPlayer::timeText(59), "00:59");
    EXPECT_EQ(HotPlayer::timeText(3600), "01:00:00");
    hot->releaseWMPlayer();
    EXPECT_EQ(hot->superview(), nullptr);
    hot->releaseWMPlayer();   // a second release finds nothing
}

TEST_F(HotPlayerTest, AFrameOfTheClipGoesToThePhotoAlbumAndAFailedCaptureSavesNothing) {
    PhotoLibraryTestHandle::reset();
    PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
    auto hot = HotPlayer::create(row()->bounds());
    hot->videoURLStr = clip("frames.mp4", 2);
    struct Case {
        double seconds;
        long saved;   // pictures in the album afterwards
    };
    for (const auto& c : std::vector<Case>{{1.0, 1}, {0.25, 2}, {30.0, 2}}) {
        SCOPED_TRACE(c.seconds);
        hot->thumbnailImageRequest(c.seconds);
        runUntil([&] { return PhotoLibraryTestHandle::savedCount() == c.saved; }, 10);
        runUntilIdle();
        EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), c.saved);
    }
    hot->videoURLStr = "/no/such/clip.mp4";
    hot->thumbnailImageRequest(1.0);
    runUntilIdle();
    EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 2);
}

TEST_F(HotPlayerTest, FullScreenButtonActsOnlyWhileTheOverlayShowsAndDoubleTapDoesNotToggleIt) {
    auto hot = playInRow("clip.mp4", 4);
    int fullScreenNotices = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kHotPlayerFullScreenBtnNotificationKey, [&](const NSNotification&) { ++fullScreenNotices; });
    ASSERT_EQ(driver().find(HotPlayerIds::overlay, hot)->alpha(), 0);
    hot->fullScreenAction(driver().find(HotPlayerIds::fullScreenButton, hot));
    EXPECT_EQ(fullScreenNotices, 0);
    hot->handleSingleTap();
    advance(0.6);
    EXPECT_EQ(driver().find(HotPlayerIds::overlay, hot)->alpha(), 1);
    EXPECT_TRUE(hot->hasAutoHideTimer());
    hot->fullScreenAction(driver().find(HotPlayerIds::fullScreenButton, hot));
    EXPECT_EQ(fullScreenNotices, 1);
    EXPECT_TRUE(driver().find(HotPlayerIds::fullScreenButton, hot)->isSelected());
    advance(5.6);   // the auto-hide
    EXPECT_EQ(driver().find(HotPlayerIds::overlay, hot)->alpha(), 0);

    // A double tap toggles play/pause, not the overlay.
    const float rate = hot->player->rate();
    driver().tapAt(hot->convertPoint({50, 50}, nullptr), 2);
    advance(0.6);
    EXPECT_NE(hot->player->rate(), rate);
    EXPECT_EQ(driver().find(HotPlayerIds::overlay, hot)->alpha(), 0);
}

TEST_P(HotPlayerWidthTest, EachScreenModesFrames) {
    auto hot = playInRow("clip.mp4", 8);
    hot->setPlayTitle("Hot clip");
    const CGFloat w = screenW(), h = UIScreen::mainScreen()->bounds().size.height;
    screenshot(format("hot-player-row-%d", int(w)));

    hot->toSmallScreen();
    advance(0.6);
    EXPECT_EQ(hot->screenType, 1);
    EXPECT_EQ(hot->superview(), window);
    EXPECT_NEAR(hot->frame().size.width, w * 0.5, 1e-9);
    EXPECT_NEAR(hot->frame().size.height, w * 0.5 * 0.65, 1e-9);
    EXPECT_NEAR(hot->frame().origin.x, w - w * 0.5, 1e-9);
    EXPECT_NEAR(hot->frame().origin.y, h - w * 0.5 * 0.65 - 51, 1e-9);
    EXPECT_FALSE(driver().find(HotPlayerIds::closeButton, hot)->isHidden());
    screenshot(format("hot-player-floating-%d", int(w)));

    hot->toFullScreenWithInterfaceOrientation(4);
    advance(0.6);
    EXPECT_EQ(hot->screenType, 0);
    EXPECT_NEAR(hot->frame().origin.x, 0, 1e-9);
    EXPECT_NEAR(hot->frame().origin.y, 0, 1e-9);
    EXPECT_NEAR(hot->frame().size.width, w, 1e-9);
    EXPECT_NEAR(hot->frame().size.height, h, 1e-9);
    EXPECT_NEAR(hot->transform().b, 1, 1e-9);   // a quarter turn
    EXPECT_EQ(hot->playerLayer->frame, (CGRect{{0, 0}, {h, w}}));
    EXPECT_TRUE(driver().find(HotPlayerIds::fullScreenButton, hot)->isSelected());
    screenshot(format("hot-player-full-%d", int(w)));

    // Back into the row from full screen: animated, the overlay fades in and auto-hides later.
    hot->reductionWithInterfaceOrientation(row());
    advance(0.5);
    EXPECT_EQ(hot->superview(), row());
    EXPECT_EQ(hot->frame(), row()->bounds());
    advance(0.8);
    EXPECT_EQ(hot->screenType, 3);
    EXPECT_FALSE(driver().find(HotPlayerIds::fullScreenButton, hot)->isSelected());
    EXPECT_EQ(driver().find(HotPlayerIds::overlay, hot)->alpha(), 1);
    EXPECT_TRUE(hot->hasAutoHideTimer());

    // From the floating window: it slides out first, then sits in the row at once.
    hot->toSmallScreen();
    advance(0.6);
    hot->reductionWithInterfaceOrientation(row());
    advance(0.2);
    EXPECT_EQ(hot->superview(), window);
    advance(0.2);
    EXPECT_EQ(hot->superview(), row());
    EXPECT_EQ(hot->frame(), row()->bounds());

    // A left swipe closes the floating window without telling the list.
    int closes = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kHotPlayerCloseVideoNotificationKey, [&](const NSNotification&) { ++closes; });
    hot->toSmallScreen();
    advance(0.6);
    hot->handleSwipeFrom(hot->swipeRecognizer);
    EXPECT_EQ(hot->superview(), nullptr);
    EXPECT_EQ(hot->playerStatus, 4);
    EXPECT_EQ(closes, 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, HotPlayerWidthTest, ::testing::Values(CGFloat(375), CGFloat(320)));
