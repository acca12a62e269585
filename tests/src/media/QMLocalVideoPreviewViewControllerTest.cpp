// The video preview screen: a local file wins over a URL, the user's own dubbing gets its end
// card, the screen turns to landscape, and leaving it in full screen returns the player to
// portrait before pausing it.
#include "src/media/QMLocalVideoPreviewViewController.h"

#include "platform/media/AVPlayer.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UILabel.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "tests/src/media/PlayerFixture.h"

#include <functional>

namespace {

class PreviewTest : public PlayerTest {
protected:
    std::shared_ptr<QMLocalVideoPreviewViewController> open(const std::function<void(QMLocalVideoPreviewViewController&)>& setUp) {
        auto screen = std::make_shared<QMLocalVideoPreviewViewController>();
        setUp(*screen);
        pushScreen(screen);
        return screen;
    }
    static bool hasLabel(const std::shared_ptr<UIView>& view, const std::string& text) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(view); label && label->text() == text) return true;
        for (auto& sub : view->subviews())
            if (hasLabel(sub, text)) return true;
        return false;
    }
};

}  // namespace

TEST_F(PreviewTest, ALocalFileWinsOverTheRemoteURL) {
    const std::string url = serve(clip("remote.mp4", 2), "remote.mp4");
    auto screen = open([&](QMLocalVideoPreviewViewController& s) {
        s.localVideoPath = clip("local.mp4", 2);
        s.remoteVideoPath = url;
        s.videoTitle = "Local";
    });
    waitReady();
    EXPECT_EQ(player->localSourcePath, file("local.mp4"));
    EXPECT_TRUE(player->lastLoadingStr.empty());
    EXPECT_EQ(player->videoTitleStr, "Local");
    EXPECT_EQ(player->superController(), screen);
    EXPECT_TRUE(player->isPlaying());
    // On the black of the video the bar's back arrow is white, and grey again once the screen goes.
    auto bar = screen->navigationController()->navigationBar();
    EXPECT_EQ(bar->tintColor(), std::optional<UIColor>(UIColor::whiteColor()));
    ASSERT_TRUE(bar->backIndicatorImage);
    EXPECT_EQ(bar->backIndicatorImage->name(), "all_icon_back_white");
    screenshot("preview-back-arrow");
    navigation()->popViewControllerAnimated(false);
    runUntilIdle();
    EXPECT_EQ(bar->backIndicatorImage->name(), "all_icon_back_gray");
}

TEST_F(PreviewTest, TheUsersOwnDubbingEndsWithItsCard) {
    auto screen = open([&](QMLocalVideoPreviewViewController& s) {
        s.localVideoPath = clip("mine.mp4", 2);
        s.isUserDubbing = true;
    });
    waitReady();
    ASSERT_NE(player->waterMarkView, nullptr);
    // No nickname stored: the slogan stands in for it.
    EXPECT_TRUE(hasLabel(player->waterMarkView, "配音·学口语就上英语Tovimo"));
    advance(2.5);
    advance(2.0);
    EXPECT_EQ(player->waterMarkView->superview(), player);
    screenshot("preview-user-end-card");
}

TEST_F(PreviewTest, TurnsToLandscapeAndLeavesFullScreenBeforePausing) {
    auto screen = open([&](QMLocalVideoPreviewViewController& s) { s.localVideoPath = clip("clip.mp4", 6); });
    waitReady();
    const CGFloat inlineTop = driver().find(QMVideoPreviewIds::container, screen)->frame().origin.y;
    EXPECT_NEAR(inlineTop, 667 / 2.0 - 100, 1e-6);
    player->toChangePlayerOritation();
    UIWindow::layoutAllWindows();
    EXPECT_TRUE(player->isFullScreen());
    EXPECT_EQ(driver().find(QMVideoPreviewIds::container, screen)->frame(), (CGRect{{0, 0}, {667, 375}}));
    screenshot("preview-full-screen");

    std::vector<std::string> order;
    player->setPlayerChangeOrientationToFull([&](bool full) { order.push_back(full ? "full" : player->isPlaying() ? "inline-playing" : "inline-paused"); });
    navigation()->popViewControllerAnimated(false);
    runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"inline-playing"}));
    EXPECT_EQ(UIDevice::currentDevice().orientation(), UIDeviceOrientation::Portrait);
    EXPECT_FALSE(player->isFullScreen());
    EXPECT_EQ(player->playerStatus, 0);
}
