// The strategy audio player: whole-second progress, the end and failure reports, and items
// named by a local path that merely contains "http".
#include "src/media/QMAudioPlayerManager.h"

#include "platform/media/AVPlayer.h"
#include "tests/support/AppTest.h"
#include "tests/support/media/MediaFixtures.h"

#include <cmath>
#include <filesystem>

using namespace media_fixtures;

namespace {

class QMAudioPlayerManagerTest : public AppTest {
protected:
    std::string audio(const std::string& name, double seconds) {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        writeAudio(file(name), "ipod", {seconds, 44100, 2, Signal::Tone, 500});
        return file(name);
    }
    void waitReady() { ASSERT_TRUE(runUntil([&] { return manager->isReady || manager->statusModel->status == 6; }, 30)); }
    std::shared_ptr<QMAudioPlayerManager> manager = std::make_shared<QMAudioPlayerManager>();
};

}  // namespace

TEST_F(QMAudioPlayerManagerTest, ProgressMovesInWholeSecondsAndTheEndIsReportedAsFive) {
    // A local folder named "http-cache" does not make the path a network URL.
    const std::string path = audio("http-cache/seven.m4a", 7);
    std::vector<double> progress;
    std::vector<long long> statuses;
    manager->playerProgressBlock = [&](double p) { progress.push_back(p); };
    manager->audioPlayerItemStatusBlock = [&](const std::shared_ptr<QMAudioPlayerStatusModel>& m) { statuses.push_back(m->status); };
    manager->setAudioPlayerWithUrl(path);
    EXPECT_EQ(manager->statusModel->status, 0);
    manager->startPlay();
    EXPECT_EQ(manager->statusModel->status, 3);   // before the item is even ready
    waitReady();
    ASSERT_TRUE(manager->isReady);
    advance(7.5);
    ASSERT_FALSE(progress.empty());
    for (double p : progress) EXPECT_NEAR(p * 7, std::round(p * 7), 1e-9) << p;
    EXPECT_NEAR(progress[progress.size() / 2] * 7, std::round(progress[progress.size() / 2] * 7), 1e-9);
    EXPECT_EQ(statuses, (std::vector<long long>{5}));
    // At ten ticks a second a single observer gives about 75 reports in 7.5 s.
    EXPECT_LT(progress.size(), 90u);

    // After the end startPlay alone does not start again from the beginning.
    const double at = CMTimeGetSeconds(manager->audioPlayer->currentTime());
    manager->startPlay();
    advance(0.5);
    EXPECT_NEAR(CMTimeGetSeconds(manager->audioPlayer->currentTime()), at, 0.01);
}

TEST_F(QMAudioPlayerManagerTest, PauseAndStopKeepThePositionAndANewItemReplacesTheOld) {
    manager->setAudioPlayerWithUrl(audio("a.m4a", 5));
    waitReady();
    manager->startPlay();
    advance(2);
    manager->pause();
    EXPECT_EQ(manager->statusModel->status, 4);
    advance(1);
    EXPECT_NEAR(CMTimeGetSeconds(manager->audioPlayer->currentTime()), 2, 0.01);
    manager->stop();
    EXPECT_EQ(manager->statusModel->status, 5);
    EXPECT_NEAR(CMTimeGetSeconds(manager->audioPlayer->currentTime()), 2, 0.01);

    // The second item: one progress report per tick, not one per item ever set.
    int reports = 0;
    manager->playerProgressBlock = [&](double) { ++reports; };
    manager->setAudioPlayerWithUrl(audio("b.m4a", 5));
    waitReady();
    manager->startPlay();
    reports = 0;
    advance(1.0);
    EXPECT_LE(reports, 12);
    EXPECT_GE(reports, 1);
}

TEST_F(QMAudioPlayerManagerTest, AnItemThatFailsToLoadIsReportedAsSix) {
    writeFile(file("broken.m4a"), {'b', 'a', 'd'});
    std::vector<long long> statuses;
    manager->audioPlayerItemStatusBlock = [&](const std::shared_ptr<QMAudioPlayerStatusModel>& m) { statuses.push_back(m->status); };
    manager->setAudioPlayerWithUrl(file("broken.m4a"));
    waitReady();
    EXPECT_EQ(statuses, (std::vector<long long>{6}));
    EXPECT_FALSE(manager->isReady);
}
