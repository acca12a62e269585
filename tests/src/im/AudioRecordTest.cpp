// The press-and-hold voice recorder: its display, the too-short rule, the 60-second cap and
// cancelling.
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/im/AudioRecord.h"
#include "tests/support/AppTest.h"

#include <filesystem>

namespace {
class VoiceRecordTest : public AppTest {
protected:
    struct Report {
        int calls = 0;
        bool success = false;
        std::string file;
    };
    std::shared_ptr<AudioRecord> recorder(Report& report) {
        auto record = std::make_shared<AudioRecord>();
        record->setCompleteBlock([&report](bool success, const std::string& fileUrl) {
            ++report.calls;
            report.success = success;
            report.file = fileUrl;
        });
        return record;
    }
};
}  // namespace

TEST_F(VoiceRecordTest, AHeldRecordingReportsItsFileAndLength) {
    Report report;
    auto record = recorder(report);
    record->recordBegin();
    EXPECT_TRUE(record->voiceRecordView->isShowing());
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "手指上滑  取消发送");
    advance(3.0);
    record->recordComplete();
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.success);
    EXPECT_EQ(report.file, record->tmpFileUrl);
    EXPECT_EQ(std::filesystem::path(report.file).filename(), "tmpAudioRecordFileUrl.aac");
    EXPECT_TRUE(std::filesystem::exists(report.file));
    // AAC frames of 1024 samples at 8000 Hz round the length up a little.
    EXPECT_NEAR(std::stod(record->mediaLenth), 3.0, 0.3);
    EXPECT_FALSE(record->voiceRecordView->isShowing());
}

TEST_F(VoiceRecordTest, ShortRecordingsShowTheTooShortSign) {
    // Released before the first count: the sign, no report.
    Report report;
    auto record = recorder(report);
    record->recordBegin();
    record->recordComplete();
    EXPECT_EQ(report.calls, 0);
    EXPECT_EQ(record->voiceRecordView->state(), 2);
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "说话时间太短");
    advance(1.0);
    EXPECT_FALSE(record->voiceRecordView->isShowing());

    // Released after half a second: reported as NO with its length.
    record->recordBegin();
    advance(0.5);
    record->recordComplete();
    EXPECT_EQ(report.calls, 1);
    EXPECT_FALSE(report.success);
    EXPECT_GE(std::stod(record->mediaLenth), 0.5);
    EXPECT_LT(std::stod(record->mediaLenth), 1.0);
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "说话时间太短");
}

TEST_F(VoiceRecordTest, SixtySecondsEndTheRecordingAndTheReleaseDoesNothingMore) {
    Report report;
    auto record = recorder(report);
    record->recordBegin();
    advance(54.0);
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "5s");
    advance(16.0);
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.success);
    EXPECT_EQ(record->mediaLenth, "60.0");
    record->recordComplete();
    EXPECT_EQ(report.calls, 1);
}

TEST_F(VoiceRecordTest, SlidingOffSwitchesToCancelAndReleasingThereReportsNothing) {
    Report report;
    auto record = recorder(report);
    record->recordBegin();
    advance(2.0);
    record->removeMicIconAndAddDeleteIcon();
    EXPECT_EQ(record->recordStatus, 2u);
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "松开手指  取消发送");
    EXPECT_FALSE(record->voiceRecordView->warningView->isHidden());
    record->removeDeleteIconAndAddMicIcon();
    EXPECT_EQ(record->recordStatus, 1u);
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "手指上滑  取消发送");
    record->removeMicIconAndAddDeleteIcon();
    record->recordCancel();
    advance(2.0);
    EXPECT_EQ(report.calls, 0);
    EXPECT_FALSE(record->voiceRecordView->isShowing());
}
