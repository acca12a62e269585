// The strategy page playing its audio items, made by the test and served on loopback: pause,
// resume and restart after the end, switching items, moving on in a bought strategy (also off
// screen and past an item that fails), a free item that just stops, leaving the page, and the
// progress ring of the playing row only.
#include "platform/core/NSNotificationCenter.h"
#include "platform/media/AVPlayer.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "src/albums/QMDubbingStrategyHeaderView.h"
#include "src/albums/QMPayStrategyViewController.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMCircleProgressView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/media/QMAudioPlayerManager.h"
#include "tests/src/albums/StrategyFixture.h"
#include "tests/support/media/MediaFixtures.h"

#include <fstream>
#include <iterator>

namespace {

class StrategyPlaybackTest : public StrategyPageFixture {
protected:
    void SetUp() override {
        StrategyPageFixture::SetUp();
        ASSERT_TRUE(media.start());
        media.route("GET", "/broken.m4a", [](const LoopbackRequest&, LoopbackResponse& response) {
            response.status = 404;
            response.body = "not here";
        });
    }
    void TearDown() override {
        media.stop();
        StrategyPageFixture::TearDown();
    }
    // A tone of `seconds` in M4A, served with ranges; its address.
    std::string serveAudio(const std::string& name, double seconds, double frequency) {
        const std::string path = dir.file(name);
        media_fixtures::writeAudio(path, "ipod", {seconds, 22050, 1, media_fixtures::Signal::Tone, frequency});
        std::ifstream in(path, std::ios::binary);
        auto bytes = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        media.route("GET", "/" + name, [bytes](const LoopbackRequest&, LoopbackResponse& response) {
            response.contentType = "audio/mp4";
            response.contentLength = bytes->size();
            response.provider = [bytes](std::uint64_t offset, std::size_t max, std::string& out) {
                if (offset < bytes->size()) out.append(*bytes, offset, std::min<std::size_t>(max, bytes->size() - offset));
                return true;
            };
        });
        return media.baseURL() + "/" + name;
    }
    // Three items of 3, 2 and 2 seconds; `broken` replaces the second one's audio by a 404.
    Json playableItems(int tryListen, bool broken = false) {
        const std::string a = serveAudio("one.m4a", 3, 440), b = serveAudio("two.m4a", 2, 660), c = serveAudio("three.m4a", 2, 880);
        return strategyItems(1, 3, tryListen, [&](int i) {
            if (i == 1) return a;
            if (i == 2) return broken ? media.baseURL() + "/broken.m4a" : b;
            return c;
        });
    }
    long long status(const std::shared_ptr<QMDubbingStrategyViewController>& page) { return page->audioPlayerManager->statusModel->status; }
    double position(const std::shared_ptr<QMDubbingStrategyViewController>& page) {
        return CMTimeGetSeconds(page->audioPlayerManager->audioPlayer->currentTime());
    }
    bool waitReady(const std::shared_ptr<QMDubbingStrategyViewController>& page) {
        return runUntil([&] { return page->audioPlayerManager->isReady || status(page) == 6; }, 30);
    }
    // Plays on the clock until `done`, at most `seconds`; the item changing on the way is
    // waited for on the loopback server.
    bool playUntil(const std::shared_ptr<QMDubbingStrategyViewController>& page, const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (!waitReady(page)) return false;
            driver().advance(0.1);
            if (done()) return true;
        }
        return done();
    }
    bool tapPlay(const std::shared_ptr<QMDubbingStrategyViewController>& page, NSInteger row) {
        auto cell = itemRow(page, row);
        const bool tapped = cell && driver().tap(cell->playContentView);
        driver().runUntilIdle();
        return tapped;
    }
    TempDir dir;
    LoopbackHTTPServer media;
};

}  // namespace

TEST_F(StrategyPlaybackTest, AFreeItemPausesResumesWhereItWasAndStartsAgainAfterItsEnd) {
    auto page = openStrategy(strategyDetail(false, true), playableItems(1));
    showItems(page);
    ASSERT_TRUE(tapPlay(page, 0));
    EXPECT_EQ(status(page), 3);
    EXPECT_EQ(iconOf(itemRow(page, 0)), "guide_icon_bigpause");
    ASSERT_TRUE(waitReady(page));
    ASSERT_TRUE(playUntil(page, [&] { return itemRow(page, 0)->progressView->progress() > 0; }, 2));
    screenshot("strategy_playing");

    ASSERT_TRUE(tapPlay(page, 0));
    EXPECT_EQ(status(page), 4);
    EXPECT_EQ(iconOf(itemRow(page, 0)), "guide_icon_bigplay");
    const double pausedAt = position(page);
    driver().advance(1);
    EXPECT_NEAR(position(page), pausedAt, 0.01);

    ASSERT_TRUE(tapPlay(page, 0));
    EXPECT_EQ(status(page), 3);
    driver().advance(0.5);
    EXPECT_GT(position(page), pausedAt);
    EXPECT_LT(position(page), pausedAt + 1);

    // The end: the row shows the play icon and an empty ring, and nothing follows (not bought).
    ASSERT_TRUE(playUntil(page, [&] { return status(page) == 5; }, 4));
    EXPECT_EQ(iconOf(itemRow(page, 0)), "guide_icon_bigplay");
    EXPECT_EQ(itemRow(page, 0)->progressView->progress(), 0);
    driver().advance(1);
    EXPECT_EQ(page->currentPlayModel, page->items[0]);
    EXPECT_EQ(status(page), 5);

    // After the end a tap starts it from the beginning.
    ASSERT_TRUE(tapPlay(page, 0));
    EXPECT_EQ(status(page), 3);
    ASSERT_TRUE(waitReady(page));
    driver().advance(0.5);
    EXPECT_LT(position(page), 1);
    expectReleasedAfterPop(page);
}

TEST_F(StrategyPlaybackTest, AnotherItemStopsTheFirstAndOnlyThePlayingRowsRingMoves) {
    auto page = openStrategy(strategyDetail(true, true), playableItems(0));
    showItems(page);
    ASSERT_TRUE(tapPlay(page, 0));
    ASSERT_TRUE(waitReady(page));
    ASSERT_TRUE(playUntil(page, [&] { return itemRow(page, 0)->progressView->progress() > 0; }, 2));
    EXPECT_EQ(itemRow(page, 1)->progressView->progress(), 0);

    ASSERT_TRUE(tapPlay(page, 1));
    EXPECT_EQ(page->currentPlayModel, page->items[1]);
    EXPECT_EQ(page->targetIndexPath->row, 1);
    EXPECT_EQ(iconOf(itemRow(page, 0)), "guide_icon_bigplay");
    EXPECT_EQ(itemRow(page, 0)->progressView->progress(), 0);
    EXPECT_EQ(iconOf(itemRow(page, 1)), "guide_icon_bigpause");
    ASSERT_TRUE(playUntil(page, [&] { return itemRow(page, 1)->progressView->progress() > 0; }, 2));
    EXPECT_EQ(itemRow(page, 0)->progressView->progress(), 0);

    // On the description tab the rings are not touched.
    showDescription(page);
    int reports = 0;
    auto original = page->audioPlayerManager->playerProgressBlock;
    page->audioPlayerManager->playerProgressBlock = [&](double p) { ++reports; original(p); };
    driver().advance(0.5);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(page->tabType, 0);
}

TEST_F(StrategyPlaybackTest, ABoughtStrategyMovesOnOffScreenAndPastAFailingItemThenStopsAfterTheLast) {
    auto page = openStrategy(strategyDetail(true, true), playableItems(0, true));
    showItems(page);
    ASSERT_TRUE(tapPlay(page, 0));
    ASSERT_TRUE(waitReady(page));
    // Off screen: the description tab is shown while the items move on.
    showDescription(page);
    ASSERT_TRUE(playUntil(page, [&] { return page->currentPlayModel == page->items[2]; }, 6));
    EXPECT_EQ(page->targetIndexPath->row, 2);
    EXPECT_EQ(status(page), 3);
    ASSERT_TRUE(playUntil(page, [&] { return status(page) == 5; }, 4));
    driver().advance(1);
    EXPECT_EQ(page->currentPlayModel, page->items[2]);
    EXPECT_EQ(status(page), 5);
    showItems(page);
    EXPECT_EQ(iconOf(itemRow(page, 2)), "guide_icon_bigplay");
}

TEST_F(StrategyPlaybackTest, AnItemWithoutAudioStopsTheCurrentOneAndLeavesNoTarget) {
    Json rows = playableItems(0);
    rows[1]["strate_audio"] = "";
    auto page = openStrategy(strategyDetail(true, true), rows);
    showItems(page);
    ASSERT_TRUE(tapPlay(page, 0));
    ASSERT_TRUE(waitReady(page));
    ASSERT_TRUE(tapPlay(page, 1));
    EXPECT_FALSE(page->currentPlayModel);
    EXPECT_FALSE(page->targetIndexPath);
    EXPECT_EQ(status(page), 4);
    EXPECT_EQ(iconOf(itemRow(page, 0)), "guide_icon_bigplay");
}

TEST_F(StrategyPlaybackTest, LeavingPausesAndTheSameItemResumesOnReturnUntilTheItemsAreReloaded) {
    auto page = openStrategy(strategyDetail(false, true), playableItems(1));
    showItems(page);
    ASSERT_TRUE(tapPlay(page, 0));
    ASSERT_TRUE(waitReady(page));
    driver().advance(1.2);
    auto web = std::make_shared<QMCommonWebViewController>();
    pushScreen(web);
    EXPECT_EQ(status(page), 4);
    EXPECT_FALSE(page->audioPlayerManager->audioPlayerItemStatusBlock);
    const double pausedAt = position(page);
    driver().advance(1);
    EXPECT_NEAR(position(page), pausedAt, 0.01);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_TRUE(page->audioPlayerManager->audioPlayerItemStatusBlock);
    EXPECT_EQ(iconOf(itemRow(page, 0)), "guide_icon_bigplay");
    ASSERT_TRUE(tapPlay(page, 0));
    EXPECT_EQ(status(page), 3);
    driver().advance(0.3);
    EXPECT_GT(position(page), pausedAt);

    // A login reloads the items: the same item is a new one and starts from the beginning.
    NSNotificationCenter::defaultCenter().post(kQMUserLoginDidSuccessNotification);
    ASSERT_TRUE(waitForRequest("album_strateCourse", 2));
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 3 && page->items[0] != page->currentPlayModel; }));
    driver().runUntilIdle();
    ASSERT_TRUE(tapPlay(page, 0));
    ASSERT_TRUE(waitReady(page));
    EXPECT_LT(position(page), 0.5);
    expectReleasedAfterPop(page);
}
