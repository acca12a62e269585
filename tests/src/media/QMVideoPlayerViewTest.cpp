// The shared player as its hosts drive it: sources, the two state machines, the auto-play
// notice, background and foreground, the end card and replay, and recovery after a failure.
#include "tests/src/media/PlayerFixture.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVPlayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIWindow.h"
#include "src/media/player/QMPlayControlBar.h"

#include <filesystem>

namespace {

class QMVideoPlayerViewTest : public PlayerTest {};

}  // namespace

TEST_F(QMVideoPlayerViewTest, SameURLTwiceRewindsWithoutReloadingAndLocalPlayForgetsIt) {
    const std::string url = serve(clip("clip.mp4", 4), "clip.mp4");
    player->setSourceHttpURLString(url, "12");
    waitReady();
    ASSERT_EQ(player->statusModel->status, 1) << (player->statusModel->message ? player->statusModel->message->localizedDescription : "");
    EXPECT_TRUE(player->isPlaying());
    // The clip came through the caching loader into Documents/temp.mp4.
    EXPECT_EQ(std::filesystem::path(player->videoURLAsset->URL()).string().rfind("streaming://", 0), 0u);
    EXPECT_GT(std::filesystem::file_size(home() + "/Documents/temp.mp4"), 0u);
    advance(1.5);
    EXPECT_NEAR(now(), 1.5, 0.05);
    auto item = player->playerItem;
    player->setSourceHttpURLString(url, "12");
    runUntil([&] { return now() < 0.1; }, 10);
    EXPECT_EQ(player->playerItem, item);
    EXPECT_NEAR(now(), 0, 0.05);
    EXPECT_EQ(driver().find(QMPlayControlBarIds::slider, player)->value(), 0);

    // Local play clears the remembered URL: the same URL loads again afterwards.
    loadLocal(clip("clip.mp4", 4));
    EXPECT_TRUE(player->lastLoadingStr.empty());
    player->setSourceHttpURLString(url, "12");
    EXPECT_NE(player->playerItem, item);
    EXPECT_EQ(player->lastLoadingStr, url);
}

TEST_F(QMVideoPlayerViewTest, ATextThatIsNotAURLIsIgnored) {
    // Each one has something before "://" and something after it, but no scheme and host
    // a URL parser finds.
    for (const char* text : {"not a url", "http://cdn.example/my clip.mp4", "1http://cdn.example/clip.mp4",
                             "http://cdn.example/clip%zz.mp4", "http://user@/clip.mp4", "://cdn.example/clip.mp4"}) {
        SCOPED_TRACE(text);
        player->setSourceHttpURLString(text, "1");
        EXPECT_EQ(player->playerItem, nullptr);
        EXPECT_TRUE(player->lastLoadingStr.empty());
    }
}

TEST_F(QMVideoPlayerViewTest, APauseBeforeReadyStaysOtherwiseTheItemStarts) {
    for (bool pauseFirst : {true, false}) {
        SCOPED_TRACE(pauseFirst);
        host->takePlayer();
        player->setSourceFilePathSring(clip(pauseFirst ? "a.mp4" : "b.mp4", 2));
        if (pauseFirst) player->pauseAction();
        waitReady();
        EXPECT_EQ(player->playerStatus, pauseFirst ? 0 : 1);
        EXPECT_EQ(player->getPlayer()->rate(), pauseFirst ? 0.f : 1.f);
    }
}

TEST_F(QMVideoPlayerViewTest, NotWifiNoticeIsPostedOncePerReset) {
    int notices = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(QMNotWifiPlayNotification, [&](const NSNotification&) { ++notices; });
    QMVideoPlayerView::postWhetherAutoPlay(false);
    EXPECT_FALSE(player->isAutoPlay);
    loadLocal(clip("clip.mp4", 2));
    EXPECT_EQ(notices, 1);   // the ready item started through playAction
    player->playAction();
    player->pauseAction();
    player->playAction();
    EXPECT_EQ(notices, 1);
    host->takePlayer();
    player->playAction();
    EXPECT_EQ(notices, 2);
    // A host going away hides the spinner; YES allows playing again.
    QMVideoPlayerView::postWhetherAutoPlay(std::nullopt);
    QMVideoPlayerView::postWhetherAutoPlay(true);
    EXPECT_TRUE(player->isAutoPlay);
}

TEST_F(QMVideoPlayerViewTest, BackgroundPausesAndForegroundResumesWhatWasPlaying) {
    loadLocal(clip("clip.mp4", 4));
    ASSERT_TRUE(player->isPlaying());
    auto& app = UIApplication::sharedApplication();
    app.setApplicationState(UIApplicationState::Background);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getPlayer()->rate(), 0.f);
    player->playAction();   // in the background a play pauses
    EXPECT_EQ(player->getPlayer()->rate(), 0.f);
    app.setApplicationState(UIApplicationState::Active);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getPlayer()->rate(), 1.f);
}

TEST_F(QMVideoPlayerViewTest, EndCardFadesInAtTheEndAndThePlayButtonReplaysFromZero) {
    auto card = std::make_shared<UIView>(CGRect{{0, 0}, {300, 150}});
    card->setBackgroundColor(UIColor::colorWithRed(0.9, 0.5, 0.1, 1));
    player->setNewWaterMarkView(card);
    int ends = 0;
    player->didPlayToEndBlock = [&](const std::shared_ptr<AVPlayer>&) { ++ends; };
    loadLocal(clip("clip.mp4", 2));
    advance(2.5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->playerStatus, 2);
    ASSERT_EQ(card->superview(), player);
    EXPECT_NEAR(card->transform().a, 0.6, 1e-9);
    advance(2.0);
    EXPECT_EQ(card->alpha(), 1);
    screenshot("player-end-card-inline");

    ASSERT_TRUE(driver().tap(driver().find(QMPlayControlBarIds::playButton, player)));
    runUntil([&] { return player->isPlaying(); }, 10);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(now(), 0.2);
    EXPECT_EQ(card->superview(), nullptr);
}

TEST_F(QMVideoPlayerViewTest, AfterAFailedItemTheNextSourcePlays) {
    std::optional<NSError> failure;
    player->playerErrorHandleBlock = [&](const NSError& e) { failure = e; };
    std::vector<long long> reported;
    player->playerItemStatusBlock = [&](const std::shared_ptr<PlayerStatusModel>& m) { reported.push_back(m->status); };
    media_fixtures::writeFile(file("broken.mp4"), {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'});
    loadLocal(file("broken.mp4"));
    EXPECT_EQ(player->statusModel->status, 2);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(player->getPlayer(), nullptr);
    EXPECT_EQ(reported, (std::vector<long long>{2}));

    loadLocal(clip("clip.mp4", 2));
    EXPECT_EQ(player->statusModel->status, 1);
    ASSERT_NE(player->getPlayer(), nullptr);
    EXPECT_TRUE(player->isPlaying());
    QMVideoPlayerView::postWhetherAutoPlay(false);
    EXPECT_FALSE(player->isAutoPlay);
}

TEST_F(QMVideoPlayerViewTest, AnUnknownStatusAlertsAndIsPassedOn) {
    std::vector<long long> reported;
    player->playerItemStatusBlock = [&](const std::shared_ptr<PlayerStatusModel>& m) { reported.push_back(m->status); };
    player->setSourceFilePathSring(clip("clip.mp4", 2));
    ASSERT_EQ(player->playerItem->status(), AVPlayerItemStatus::Unknown);
    player->playerItem->reportStatusForTests();
    EXPECT_EQ(player->statusModel->status, 0);
    EXPECT_EQ(reported, std::vector<long long>{0});
    ASSERT_NE(driver().findText("Unknown Error"), nullptr);
    EXPECT_NE(driver().findText("Unknown"), nullptr);
    ASSERT_TRUE(driver().tapText("确定"));
    EXPECT_EQ(driver().findText("Unknown Error"), nullptr);
    // The item goes on loading and then plays.
    waitReady();
    EXPECT_EQ(reported, (std::vector<long long>{0, 1}));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(QMVideoPlayerViewTest, AReadyAssetPlaysAndATimeChangeSeeksOnlyWhenReady) {
    player->videoChangetime(1.0f);   // nothing to seek yet
    player->playWithAssert(nullptr);
    EXPECT_EQ(player->playerItem, nullptr);

    auto asset = AVURLAsset::URLAssetWithURL(clip("clip.mp4", 4));
    player->playWithAssert(asset);
    ASSERT_NE(player->playerItem, nullptr);
    EXPECT_EQ(player->playerItem->asset(), asset);
    player->videoChangetime(2.0f);   // before ready: nothing
    waitReady();
    EXPECT_EQ(player->statusModel->status, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getPlayerAsset(), asset);
    EXPECT_LT(now(), 0.1);

    player->pauseAction();
    // Default tolerances: the seek lands on a key frame (one a second in the test clip).
    player->videoChangetime(2.0f);
    ASSERT_TRUE(runUntil([&] { return std::abs(now() - 2.0) < 0.001; }, 10)) << now();
    player->videoChangetime(1.25f);
    ASSERT_TRUE(runUntil([&] { return std::abs(now() - 1.0) < 0.001; }, 10)) << now();

    // A host that needs quiet posts the pause notice.
    player->playAction();
    ASSERT_TRUE(player->isPlaying());
    NSNotificationCenter::defaultCenter().post(QMVideoPlayerToPauseNotification);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getPlayer()->rate(), 0);
    const double pausedAt = now();
    advance(1.0);
    EXPECT_NEAR(now(), pausedAt, 1e-6);
}
