// The learner's voice of a desktop without a microphone: a take of a sentence cell begun with a
// tap hears its line said by espeak-ng, and the real speech engine scores that take above zero.
#include "platform/core/RunLoop.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "src/Utility/audioUtils/AudioController.h"
#include "src/app/window/LarkwellLearnerVoice.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "tests/src/studio/SentenceCellHost.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class LearnerVoiceTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        QMVideoPlayerView::resetForTests();
        QMAudioController::resetForTests();
        AiEngineTestHandle::reset();   // no scripted verdicts: the engine scores what it hears
        QMLoginUser::setUserID("1001");
        QMCommonTool::setFreeSpaceForTests(1024LL * 1024 * 1024);
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(true);
        AudioDevice::shared().setCaptureSilence();   // nobody at the microphone
        folder = std::make_shared<QMDiskDocumentsManager>("recordedAudio/401");
        voices = file("voices");
    }
    void TearDown() override {
        LarkwellLearnerVoice::stop();
        QMCommonTool::setFreeSpaceForTests(std::nullopt);
        QMAudioController::resetForTests();
        QMVideoPlayerView::resetForTests();
        ScreenTest::TearDown();
    }
    void openHost(const std::vector<std::shared_ptr<QMRecodModel>>& records) {
        host = std::make_shared<SentenceCellHost>();
        for (const auto& record : records) {
            auto cell = QMDubbingTableViewCell::create("QMDubbingTableViewCell");
            cell->courseDubbingId = "401";
            cell->setRecordModel(record);
            cell->setFzDiskCacheManager(folder);
            cell->setDubbingData(record);
            driver().find(QMDubbingCellIds::recordButton, cell)->tag = NSInteger(host->cells.size());   // its row, as the recording screen tags it
            host->cells.push_back(cell);
        }
        pushScreen(host);
        for (auto& cell : host->cells) cell->setRootTable(host->table);
        host->table->reloadData();
        host->view()->layoutIfNeeded();
    }
    // Line `row`'s take from the tap on its record button to the line's end.
    void recordTake(std::size_t row) {
        auto cell = host->cells[row];
        cell->setFzDiskCacheManager(folder);
        cell->becomeTargetCell();
        cell->enableRecodeButton();
        ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
        driver().advance(0.1);
        ASSERT_TRUE(runUntil([&] { return cell->displayLink != nullptr; }));
        driver().advance(double(cell->recordModel->endSeconds() - cell->recordModel->beginSeconds()) + 0.1);
        ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
    }
    std::shared_ptr<QMDubEvaluationScoreModel> scoreOf(std::size_t row) {
        auto record = host->cells[row]->recordModel;
        for (int i = 0; i < 20 && !record->score; ++i) {
            driver().advance(0.5);
            runUntil([&] { return record->score != nullptr; }, 3);
        }
        return record->score;
    }
    std::shared_ptr<SentenceCellHost> host;
    std::shared_ptr<QMDiskDocumentsManager> folder;
    std::string voices;
};

TEST_F(LearnerVoiceTest, ATakeHearsItsLineSaidAndTheEngineScoresItAboveZero) {
    openHost({sentence("1", 0, 3, "Where are you going today", 1), sentence("2", 3, 6, "I am going home with my friends", 1)});
    LarkwellLearnerVoice::speakEveryTake(voices);
    for (std::size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE("line " + std::to_string(row + 1));
        recordTake(row);
        // The line's speech, a man's voice on the first row and a woman's on the second.
        EXPECT_TRUE(fs::exists(fs::path(voices) / ("line-" + std::to_string(row + 1) + ".wav")));
        auto score = scoreOf(row);
        ASSERT_TRUE(score);
        ASSERT_TRUE(score->totalScore);
        EXPECT_GT(*score->totalScore, 0) << "line " << row + 1 << " heard as silence";
        EXPECT_EQ(AiEngineTestHandle::lastRequest()["request"]["refText"], host->cells[row]->recordModel->enText);
    }
}

TEST_F(LearnerVoiceTest, OnceStoppedATakeHearsTheMicrophoneAgain) {
    openHost({sentence("1", 0, 2, "Good morning everyone", 1)});
    LarkwellLearnerVoice::speakEveryTake(voices);
    LarkwellLearnerVoice::stop();
    recordTake(0);
    EXPECT_FALSE(fs::exists(fs::path(voices) / "line-1.wav"));
}

}  // namespace
