// The sentence cell of the recording screen in a small host table: binding, the take over the
// muted clip with its cues, playback, the headset monitor, the backup of a take, live scores
// from the speech engine's test handle, the coloured words and the word lookup; the recording
// progress bar and the monitor unit on their own.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioUnit.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/ui/UIAlertView.h"

#include <functional>
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "src/Utility/audioUtils/AudioController.h"
#include "src/foundation/categories/UITextView+Extras.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/media/QMAVAudioRecorder.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMDubbingWordModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "src/studio/recording/RecordPrograssBar.h"
#include "tests/src/studio/SentenceCellHost.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using CellHost = SentenceCellHost;

class SentenceCellTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        QMVideoPlayerView::resetForTests();
        QMAudioController::resetForTests();
        AiEngineTestHandle::reset();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("cell-test", 0, "test");
        CrashReporter::startWithAppId("cell-test");
        QMLoginUser::setUserID("1001");
        QMCommonTool::setFreeSpaceForTests(1024LL * 1024 * 1024);
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(true);
        AudioDevice::shared().setCaptureTone(300, 0.4);
        media_fixtures::AudioParams cue;
        cue.seconds = 0.2;
        media_fixtures::writeAudio(bundlePath() + "/begin.aiff", "aiff", cue);
        media_fixtures::writeAudio(bundlePath() + "/end.aiff", "aiff", cue);
        folder = std::make_shared<QMDiskDocumentsManager>("recordedAudio/301");
    }
    void TearDown() override {
        QMCommonTool::setFreeSpaceForTests(std::nullopt);
        QMAudioController::resetForTests();
        QMVideoPlayerView::resetForTests();
        ScreenTest::TearDown();
    }
    // The host with cells for the records, the clip loaded and ready in the shared player.
    void openHost(const std::vector<std::shared_ptr<QMRecodModel>>& records, bool withClip = true) {
        host = std::make_shared<CellHost>();
        for (const auto& record : records) {
            auto cell = QMDubbingTableViewCell::create("QMDubbingTableViewCell");
            cell->courseDubbingId = "301";
            cell->setRecordModel(record);
            cell->setFzDiskCacheManager(folder);
            cell->setDubbingData(record);
            host->cells.push_back(cell);
        }
        pushScreen(host);
        for (auto& cell : host->cells) cell->setRootTable(host->table);
        player = QMVideoPlayerView::sharedInstance();
        if (withClip) {
            const std::string clip = file("clip.mp4");
            media_fixtures::VideoParams params;
            params.seconds = 4;
            params.width = 64;
            params.height = 48;
            params.fps = 10;
            media_fixtures::writeVideo(clip, params);
            player->setSuperController(host);
            player->resetVideoStauts();
            player->setSourceFilePathSring(clip);
            ASSERT_TRUE(runUntil([&] { return player->statusModel->status != 0; }));
            ASSERT_EQ(player->statusModel->status, 1);
        }
        for (auto& cell : host->cells) cell->setFzVideoPlayView(player);
        host->table->reloadData();
        host->view()->layoutIfNeeded();
    }
    std::shared_ptr<QMDubbingTableViewCell> target(std::size_t row = 0) {
        auto cell = host->cells[row];
        cell->videoPlayerForViewController(player);
        cell->setFzDiskCacheManager(folder);
        cell->becomeTargetCell();
        cell->enableRecodeButton();
        return cell;
    }
    // Taps record and waits until the take runs.
    void startTake(const std::shared_ptr<QMDubbingTableViewCell>& cell) {
        ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
        driver().advance(0.1);
        ASSERT_TRUE(runUntil([&] { return cell->displayLink != nullptr; }));
    }
    std::string takePath(const std::string& index) { return folder->documentsDirectory + "/" + index + ".caf"; }
    static void writeBytes(const std::string& path, std::size_t size) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << std::string(size, '\0');
    }
    std::shared_ptr<CellHost> host;
    std::shared_ptr<QMVideoPlayerView> player;
    std::shared_ptr<QMDiskDocumentsManager> folder;
};

TEST_F(SentenceCellTest, WordsSplitAtSpacesAndAfterHyphens) {
    struct Case { const char* text; std::vector<std::string> words; };
    const Case cases[] = {{"Hello, world", {"Hello,", "world"}},
                          {"a well-known man", {"a", "well-", "known", "man"}},
                          {"two  spaces", {"two", "spaces"}},
                          {"end ", {"end"}},
                          {"Stop! Now.", {"Stop!", "Now."}},
                          {"", {}}};
    for (const auto& c : cases) {
        auto words = QMDubbingTableViewCell::splitWords(c.text);
        std::vector<std::string> texts;
        for (const auto& w : words) texts.push_back(w->word);
        EXPECT_EQ(texts, c.words) << c.text;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i]->wordIndex, std::int64_t(i));
            EXPECT_EQ(words[i]->score, -100);
        }
    }
    auto words = QMDubbingTableViewCell::splitWords("a well-known");
    EXPECT_EQ(words[1]->wordRange.location, 2u);
    EXPECT_EQ(words[1]->wordRange.length, 5u);
    EXPECT_EQ(words[2]->wordRange.location, 7u);
}

TEST_F(SentenceCellTest, BadgesAndWordColoursFollowTheScores) {
    struct Case { long total; const char* image; const char* title; };
    const Case cases[] = {{59, "dubbing_img_fighting", ""}, {60, "dubbing_img_good", "60"}, {79, "dubbing_img_good", "79"},
                          {80, "dubbing_img_great", "80"}, {89, "dubbing_img_great", "89"}, {90, "dubbing_img_excellent", "90"}};
    openHost({sentence("1", 1, 2, "Hello, well-known world")}, false);
    auto cell = host->cells[0];
    auto badge = driver().find(QMDubbingCellIds::evaluationButton, cell);
    ASSERT_TRUE(badge);
    for (const auto& c : cases) {
        auto score = std::make_shared<QMDubEvaluationScoreModel>();
        score->totalScore = double(c.total);
        cell->setCellScore(score);
        EXPECT_EQ(badge->backgroundImageForState(UIControlStateDisabled)->name(), c.image) << c.total;
        EXPECT_EQ(badge->titleForState(UIControlStateDisabled).value_or(""), c.title) << c.total;
        EXPECT_FALSE(badge->isHidden());
        EXPECT_FALSE(badge->isEnabled());
        // Each verdict's digits read on its badge.
        if (c.total == 79 || c.total == 89 || c.total == 90) screenshot("sentence_cell_badge_" + std::string(c.title));
    }
    // Fewer word scores than words: the others stay unscored and red.
    auto score = std::make_shared<QMDubEvaluationScoreModel>();
    score->totalScore = 85;
    score->wordScoreArray = std::vector<std::shared_ptr<QMDubEvaluationWordScoreModel>>{};
    for (double s : {95.0, 40.0, 70.0}) {
        auto w = std::make_shared<QMDubEvaluationWordScoreModel>();
        w->score = s;
        score->wordScoreArray->push_back(w);
    }
    cell->setCellScore(score);
    auto css = QMStyleSheet::currentStyleSheet();
    const auto text = driver().find(QMDubbingCellIds::subtitleText, cell)->attributedText();
    ASSERT_TRUE(text);
    auto colourAt = [&](unsigned long index) { return text->attributesAtIndex(index, nullptr).foregroundColor; };
    EXPECT_EQ(colourAt(0), css->color_1);    // "Hello," 95
    EXPECT_EQ(colourAt(7), css->color_10);   // "well-" 40
    EXPECT_EQ(colourAt(12), css->color_3);   // "known" 70
    EXPECT_EQ(colourAt(18), css->color_10);  // "world" unscored
    ASSERT_EQ(cell->recordModel->rangedWordScoreArray.size(), 4u);
    EXPECT_EQ(cell->recordModel->rangedWordScoreArray[3]->score, -100);
    EXPECT_NE(text->string().find("你好，世界"), std::string::npos);
    screenshot("sentence_cell_scored");
}

TEST_F(SentenceCellTest, ProgressBarFillsByTheTakesShareOfTheSentence) {
    struct Case { float begin, end, take; double fraction; bool full; };
    const Case cases[] = {{2, 4, 1, 0.5, false}, {2, 4, 2, 1, true}, {2, 4, 3, 1, true}, {2, 4, 0, 0, false}, {3, 3, 1, 0, false}};
    for (const auto& c : cases) {
        RecordPrograssBar bar;
        bar.setFrame({0, 0, 200, 6});
        int calls = 0;
        bar.audioRecordCompleteBlock = [&] { ++calls; };
        bar.beginTime = c.begin;
        bar.endTime = c.end;
        bar.recordDuration = c.take;
        bar.redraw();
        bar.redraw();
        EXPECT_DOUBLE_EQ(bar.lastFillWidth(), 200 * c.fraction);
        EXPECT_EQ(calls, c.full ? 2 : 0);
        EXPECT_EQ(bar.recordAudioFull, c.full);
    }
}

TEST_F(SentenceCellTest, ADiskNearlyFullOrARefusedMicrophoneRecordsNothing) {
    openHost({sentence("1", 1, 2, "Hello world")});
    auto cell = target();
    QMCommonTool::setFreeSpaceForTests(229LL * 1024 * 1024);
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews()[0]->title, "磁盘快满啦!");
    UIAlertView::visibleAlertViews()[0]->buttonTapped(0);
    driver().advance(1);
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->stadus(), 0);

    QMCommonTool::setFreeSpaceForTests(230LL * 1024 * 1024);
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Denied);
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
    driver().runUntilIdle();
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews()[0]->message, "请在:设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开");
    UIAlertView::visibleAlertViews()[0]->buttonTapped(0);
    driver().advance(1);
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->stadus(), 0);
    EXPECT_FALSE(fs::exists(takePath("1")));
}

// Without an input device (or with one the system would not open) the take stays at digital
// silence. It is still a take: kept, scored when the sentence is scored, and played back; the
// microphone alert belongs to a refused permission alone.
TEST_F(SentenceCellTest, ASilentTakeIsKeptScoredAndReplayedWithoutTheMicrophoneAlert) {
    openHost({sentence("1", 1, 2, "Hello world", 1)});
    auto cell = target();
    const std::vector<std::pair<const char*, long>> cases = {{"scored sentence", 1}, {"unscored sentence", 0}};
    for (const auto& [name, evaluateType] : cases) {
        SCOPED_TRACE(name);
        // What the engine answers for silence: every word missed.
        AiEngineTestHandle::pushResult(Json{{"overall", 0}, {"details", Json::array({{{"char", "Hello"}, {"score", 0}}, {{"char", "world"}, {"score", 0}}})}});
        cell->recordModel->evaluateType = evaluateType;
        cell->recordModel->score = nullptr;
        AudioDevice::shared().setCaptureSilence();
        startTake(cell);
        driver().advance(1.05);
        ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
        driver().runUntilIdle();
        EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
        EXPECT_TRUE(fs::exists(takePath("1")));
        EXPECT_FALSE(driver().find(QMDubbingCellIds::playButton, cell)->isHidden());
        driver().advance(0.35);
        EXPECT_EQ(cell->fzplayStauts, 2);   // the take plays back
        if (evaluateType != 0) {
            ASSERT_TRUE(runUntil([&] { return cell->recordModel->score != nullptr; }));
            EXPECT_EQ(cell->recordModel->score->totalScore.value_or(-1), 0);
            EXPECT_TRUE(cell->evaluateResultOK);
            screenshot("sentence_cell_silent_take_scored");
        } else {
            EXPECT_FALSE(cell->recordModel->score);
        }
        EXPECT_TRUE(host->table->scrollEnabled());
        driver().advance(2);   // the playback ends
        driver().runUntilIdle();
        AiEngineTestHandle::reset();
    }
}

TEST_F(SentenceCellTest, ATakeRecordsOverTheMutedClipAndReplaysWhileStillTheTarget) {
    openHost({sentence("1", 1, 2, "Hello world"), sentence("2", 2.5, 3.5, "Good bye")});
    auto cell = target();
    startTake(cell);
    ASSERT_TRUE(cell->autoPlayerBegin && cell->autoPlayerEnd);
    EXPECT_TRUE(cell->autoPlayerBegin->isPlaying());   // the 0.2 s begin cue, 0.1 s in
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->stadus(), 1);
    EXPECT_FALSE(host->table->scrollEnabled());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->avVideoPlayer->volume(), 0);
    EXPECT_NEAR(player->currentTime(), 1.0, 0.15);
    EXPECT_TRUE(cell->fzAudioRecord->recorder && cell->fzAudioRecord->recorder->isRecording());
    EXPECT_FALSE(driver().find(QMDubbingCellIds::playButton, cell)->isEnabled());
    int guides = 0;
    cell->showPlayButtonBlcok = [&] { ++guides; };
    driver().advance(0.5);
    auto bar = driver().find(QMDubbingCellIds::progressBar, cell);
    EXPECT_NEAR(bar->lastFillWidth(), bar->bounds().size.width / 2, 5);
    screenshot("sentence_cell_recording");

    // The take ends when 1/60 s per refresh has passed the sentence's length.
    driver().advance(0.55);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
    EXPECT_TRUE(cell->autoPlayerEnd->isPlaying());
    EXPECT_TRUE(host->table->scrollEnabled());
    EXPECT_TRUE(fs::exists(takePath("1")));
    EXPECT_GE(NSFileManager::defaultManager()->fileSizeAtPath(takePath("1")), 8192u);
    EXPECT_FALSE(driver().find(QMDubbingCellIds::playButton, cell)->isHidden());
    EXPECT_EQ(player->avVideoPlayer->volume(), 1);
    EXPECT_GE(guides, 1);
    cell->showPlayButtonBlcok = nullptr;
    driver().advance(0.3);
    EXPECT_EQ(cell->fzplayStauts, 2);
    ASSERT_TRUE(cell->fzAudioRecord->player);
    EXPECT_TRUE(cell->fzAudioRecord->player->isPlaying());
    driver().advance(1.2);
    EXPECT_EQ(cell->fzplayStauts, 0);

    // A finished take that is no longer the target 0.3 s later does not replay.
    startTake(cell);
    driver().advance(1.05);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
    cell->resignTargetCell();
    driver().advance(0.4);
    EXPECT_EQ(cell->fzplayStauts, 0);
}

TEST_F(SentenceCellTest, ATapDuringTheTakeKeepsWhatWasRecorded) {
    openHost({sentence("1", 1, 3, "Hello world")});
    auto cell = target();
    startTake(cell);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->stadus(), 0);
    EXPECT_FALSE(cell->displayLink);
    EXPECT_TRUE(host->table->scrollEnabled());
    EXPECT_FALSE(driver().find(QMDubbingCellIds::playButton, cell)->isHidden());
    EXPECT_GT(NSFileManager::defaultManager()->fileSizeAtPath(takePath("1")), 8192u);
    EXPECT_FALSE(cell->autoPlayerEnd->isPlaying());
    driver().advance(0.5);
    EXPECT_EQ(cell->fzplayStauts, 0);
}

TEST_F(SentenceCellTest, ThePlayButtonShowsForTakesOfAtLeast8192Bytes) {
    openHost({sentence("1", 1, 2, "a"), sentence("2", 1, 2, "b")});
    writeBytes(takePath("1"), 8191);
    writeBytes(takePath("2"), 8192);
    host->cells[0]->setDubbingData(host->cells[0]->recordModel);
    host->cells[1]->setDubbingData(host->cells[1]->recordModel);
    EXPECT_TRUE(driver().find(QMDubbingCellIds::playButton, host->cells[0])->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingCellIds::playButton, host->cells[1])->isHidden());
    fs::remove(takePath("2"));
    host->cells[1]->setDubbingData(host->cells[1]->recordModel);
    EXPECT_TRUE(driver().find(QMDubbingCellIds::playButton, host->cells[1])->isHidden());
}

TEST_F(SentenceCellTest, WithAHeadsetTheSliceAndTheMonitorRunDuringTheTake) {
    media_fixtures::AudioParams slice;
    slice.seconds = 1;
    media_fixtures::writeAudio(folder->documentsDirectory + "/temp1.caf", "caf", slice);
    AVAudioSession::sharedInstance()->setHeadphonesPluggedForTests(true);
    openHost({sentence("1", 1, 2, "Hello world")});
    auto cell = target();
    ASSERT_TRUE(cell->autoBlackPlaer);
    startTake(cell);
    EXPECT_TRUE(cell->autoBlackPlaer->isPlaying());
    auto monitor = QMAudioController::sharedInstance()->audioController;
    EXPECT_EQ(AVAudioSession::sharedInstance()->preferredIOBufferDuration(), 0.005);
    driver().advance(1.05);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
    EXPECT_FALSE(cell->autoBlackPlaer->isPlaying());
    driver().advance(2);
    // A take cancelled by a second tap also ends the slice.
    startTake(cell);
    EXPECT_TRUE(cell->autoBlackPlaer->isPlaying());
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->stadus(), 0);
    EXPECT_FALSE(cell->autoBlackPlaer->isPlaying());
    AVAudioSession::sharedInstance()->setHeadphonesPluggedForTests(false);

    // Without a headset neither runs.
    QMAudioController::resetForTests();
    cell->becomeTargetCell();
    startTake(cell);
    EXPECT_FALSE(cell->autoBlackPlaer->isPlaying());
    cell->stopTimer();
}

TEST_F(SentenceCellTest, ANewerTakeIsNeverReplacedByAnOlderBackup) {
    openHost({sentence("1", 1, 2, "a"), sentence("2", 1, 2, "b"), sentence("3", 1, 2, "c")});
    // Take and an older backup: the take stays, the backup goes.
    writeBytes(takePath("1"), 9000);
    writeBytes(folder->documentsDirectory + "/old1.caf", 10000);
    // Only a backup: it comes back as the take.
    writeBytes(folder->documentsDirectory + "/old2.caf", 10000);
    // A short take and no backup: nothing is made.
    writeBytes(takePath("3"), 100);
    for (std::size_t row = 0; row < 3; ++row) target(row)->resignTargetCell();
    EXPECT_EQ(fs::file_size(takePath("1")), 9000u);
    EXPECT_EQ(fs::file_size(takePath("2")), 10000u);
    EXPECT_EQ(fs::file_size(takePath("3")), 100u);
    for (const char* backup : {"/old1.caf", "/old2.caf", "/old3.caf"}) EXPECT_FALSE(fs::exists(folder->documentsDirectory + backup));
}

TEST_F(SentenceCellTest, ScoresArriveForTheirSentenceAndTheNextTakeWaitsForThem) {
    AiEngineTestHandle::setLatency(0.3);
    AiEngineTestHandle::pushResult(Json{{"overall", 72}, {"details", Json::array({{{"char", "Hello"}, {"score", 90}}, {{"char", "world"}, {"score", 30}}})}});
    openHost({sentence("1", 1, 2, "Hello world", 1), sentence("2", 2, 3, "Good bye", 3)});
    auto cell = target();
    std::vector<std::shared_ptr<QMDubEvaluationScoreModel>> handedOver;
    cell->findRecordAndSetScoreBlock = [&](const auto& score) { handedOver.push_back(score); };
    startTake(cell);
    EXPECT_EQ(AiEngineTestHandle::lastRequest()["request"]["coreType"], "en.sent.score");
    EXPECT_FALSE(cell->evaluateResultOK);
    const std::string token = cell->recordModel->chivoxToken;
    EXPECT_FALSE(token.empty());

    // The take ends; before the score arrives a second take is not scored.
    driver().advance(1.05);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
    const Json firstRequest = AiEngineTestHandle::lastRequest();
    driver().advance(0.5);
    ASSERT_TRUE(runUntil([&] { return cell->recordModel->score != nullptr; }));
    EXPECT_TRUE(cell->evaluateResultOK);
    EXPECT_EQ(cell->recordModel->score->chivoxToken, token);
    EXPECT_FALSE(driver().find(QMDubbingCellIds::evaluationButton, cell)->isHidden());
    EXPECT_EQ(driver().find(QMDubbingCellIds::evaluationButton, cell)->titleForState(UIControlStateDisabled).value_or(""), "72");
    screenshot("sentence_cell_scored_by_engine");

    // A score for a sentence the cell no longer shows goes to the screen.
    auto late = std::make_shared<QMDubEvaluationScoreModel>();
    late->chivoxToken = "someone-else";
    late->totalScore = 50;
    cell->dubEvaluationSuccess(late);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0], late);

    // An exam sentence asks for the exam type; status 8 reaches the screen's hint.
    std::vector<std::string> hints;
    cell->evaluateStatusBlock = [&](unsigned long status, const std::string& message) { if (status == 8) hints.push_back(message); };
    cell->setDubbingData(sentence("2", 2, 3, "Good bye", 3));
    AiEngineTestHandle::pushError(41001, "no audio");
    startTake(cell);
    EXPECT_NE(AiEngineTestHandle::lastRequest(), firstRequest);
    EXPECT_EQ(AiEngineTestHandle::lastRequest()["request"]["coreType"], "en.pred.exam");
    driver().advance(1.05);
    driver().advance(0.5);
    ASSERT_TRUE(runUntil([&] { return !hints.empty(); }));
    EXPECT_EQ(hints[0], "no audio(41001)");
    EXPECT_TRUE(cell->evaluateResultOK);
    // The engine's error left a non-fatal report.
    const auto reports = AnalyticsRecorder::entries("CrashReporter", "exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "驰声打分错误");
}

TEST_F(SentenceCellTest, AnOutstandingScoreKeepsTheNextTakeUnscored) {
    AiEngineTestHandle::setLatency(100);
    openHost({sentence("1", 1, 2, "Hello world", 2)});
    auto cell = target();
    startTake(cell);
    driver().advance(1.05);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
    const Json request = AiEngineTestHandle::lastRequest();
    const std::string token = cell->recordModel->chivoxToken;
    driver().advance(1.5);
    startTake(cell);
    EXPECT_EQ(cell->recordModel->chivoxToken, token);
    EXPECT_EQ(AiEngineTestHandle::lastRequest(), request);
    cell->stopTimer();
}

TEST_F(SentenceCellTest, ATappedWordIsLookedUpOnlyWhenItIsNotChinese) {
    auto record = sentence("1", 1, 2, "Hello world");
    openHost({record}, false);
    auto cell = host->cells[0];
    cell->isTargetCell = true;
    std::vector<std::string> looked;
    int dismissed = 0;
    auto lookup = NSNotificationCenter::defaultCenter().addObserver(kWordToTransNote, [&](const NSNotification& n) {
        looked.push_back(stringValue(jsonAt(n.userInfo(), "word")));
    });
    auto dismiss = NSNotificationCenter::defaultCenter().addObserver(kSelectedBlockDismiss, [&](const NSNotification&) { ++dismissed; });
    const CGRect world = UITextView_Extras::boundingRectForRange(*driver().find(QMDubbingCellIds::subtitleText, cell), NSRange{6, 5});
    cell->handleTap({CGRectGetMidX(world), CGRectGetMidY(world)});
    driver().advance(0.1);
    EXPECT_EQ(looked, std::vector<std::string>{"world"});
    EXPECT_GT(driver().find(QMDubbingCellIds::wordSelection, cell)->frame().size.width, 0);
    screenshot("sentence_cell_selection");

    const CGRect chinese = UITextView_Extras::boundingRectForRange(*driver().find(QMDubbingCellIds::subtitleText, cell), NSRange{12, 2});
    cell->handleTap({CGRectGetMidX(chinese), CGRectGetMidY(chinese)});
    driver().advance(0.1);
    EXPECT_EQ(looked.size(), 1u);
    EXPECT_EQ(dismissed, 1);
    // Below the visible text: dismissed.
    cell->handleTap({10, driver().find(QMDubbingCellIds::subtitleText, cell)->bounds().size.height + 50});
    driver().advance(0.1);
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(driver().find(QMDubbingCellIds::wordSelection, cell)->frame().size.width, 0);

    // Another row's tap asks the screen to make it the target; during a take taps do nothing.
    int chosen = 0;
    cell->isTargetCell = false;
    cell->backgroundBlock = [&] { ++chosen; };
    cell->tapAction({20, 20});
    EXPECT_EQ(chosen, 1);
    host->table->setScrollEnabled(false);
    cell->tapAction({20, 20});
    EXPECT_EQ(chosen, 1);
    host->table->setScrollEnabled(true);
}

TEST_F(SentenceCellTest, PullingALongTextPastItsEndsMovesToTheNeighbouringRow) {
    std::string longText;
    for (int i = 0; i < 6; ++i) longText += "It is a long way to the top if you wanna rock and roll. ";
    auto record = sentence("1", 1, 2, longText);
    record->needScrollText = true;
    openHost({record}, false);
    auto cell = host->cells[0];
    auto text = driver().find(QMDubbingCellIds::subtitleText, cell);
    ASSERT_TRUE(text);
    EXPECT_FALSE(driver().find(QMDubbingCellIds::tooLongHint, cell)->isHidden());
    EXPECT_TRUE(text->scrollEnabled());
    std::vector<bool> moves;
    cell->scrollBlock = [&](bool next) { moves.push_back(next); };
    ASSERT_GT(text->contentSize().height, text->bounds().size.height);
    // Pulled up past the text's end: the next row.
    // (Short drags: the text view is 50 points high and each drag starts on it.)
    const double end = text->contentSize().height - text->bounds().size.height;
    while (text->contentOffset().y < end - 1) driver().dragScrollView(text, {0, -40}, 0.3, true);
    EXPECT_TRUE(moves.empty());
    driver().dragScrollView(text, {0, -48}, 0.3, true);
    ASSERT_EQ(moves, std::vector<bool>{true});
    // Pulled down past its top: the previous row.
    text->setContentOffset({0, -30});
    cell->scrollViewDidEndDragging(*text, true);
    ASSERT_EQ(moves, (std::vector<bool>{true, false}));
    // While a take runs (the table cannot scroll) pulling does nothing.
    host->table->setScrollEnabled(false);
    cell->scrollViewDidEndDragging(*text, true);
    EXPECT_EQ(moves.size(), 2u);
    host->table->setScrollEnabled(true);
}

TEST_F(SentenceCellTest, IdleCellLooksAsBound) {
    openHost({sentence("1", 1.25, 3.5, "It is a long way to the top if you wanna rock and roll"), sentence("2", 4, 5, "Hi")}, false);
    EXPECT_EQ(driver().find(QMDubbingCellIds::number, host->cells[0])->text(), "1/3");
    EXPECT_EQ(driver().find(QMDubbingCellIds::duration, host->cells[0])->text(), "2.25 s");
    EXPECT_TRUE(driver().find(QMDubbingCellIds::playButton, host->cells[0])->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingCellIds::recordButton, host->cells[0])->isEnabled());
    screenshot("sentence_cell_idle");
}

TEST_F(SentenceCellTest, TheMonitorRemovesAConstantLevelAndRestartsAfterAnInterruption) {
    DCRejectionFilter filter;
    std::vector<float> samples(44100, 0.5f);
    DCRejectionFilterProcess(filter, samples.data(), UInt32(samples.size()));
    EXPECT_NEAR(samples[0], 0.5f, 1e-6);
    EXPECT_LT(std::abs(samples[400]), 1e-4);
    EXPECT_LT(std::abs(samples.back()), 1e-6);

    // Through the unit: a constant microphone level comes out as silence after a moment.
    // One second of a constant 0.25 of full scale, 16-bit mono WAV written here.
    const std::string level = file("level.wav");
    {
        const std::uint32_t frames = 44100, dataBytes = frames * 2;
        std::ofstream f(level, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        u32(36 + dataBytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(44100);
        u32(44100 * 2);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(dataBytes);
        for (std::uint32_t i = 0; i < frames; ++i) u16(8192);
    }
    ASSERT_TRUE(AudioDevice::shared().setCaptureFromFile(level, true));
    AudioDevice::shared().setKeepPlayback(true);
    auto monitor = QMAudioController::sharedInstance();
    EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayAndRecord);
    monitor->startIOUnit();
    RunLoop::main().advance(0.3);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return AudioDevice::shared().playedSeconds() >= 0.25; }, 10));
    auto played = AudioDevice::shared().playedSamples();
    ASSERT_GT(played.size(), 4000u);
    EXPECT_GT(std::abs(played[0]), 0.1f);
    EXPECT_LT(std::abs(played[played.size() - 1]), 1e-3f);

    // A phone call stops it; its end starts it again.
    AVAudioSession::sharedInstance()->injectInterruption(AVAudioSessionInterruptionType::Began);
    const double before = AudioDevice::shared().playedSeconds();
    RunLoop::main().advance(0.2);
    EXPECT_NEAR(AudioDevice::shared().playedSeconds(), before, 0.02);
    AVAudioSession::sharedInstance()->injectInterruption(AVAudioSessionInterruptionType::Ended);
    RunLoop::main().advance(0.2);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return AudioDevice::shared().playedSeconds() > before + 0.1; }, 10));
    monitor->stopIOUnit();
}

}  // namespace
