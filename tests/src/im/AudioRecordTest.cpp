// The press-and-hold voice recorder: its display, the too-short rule, the 60-second cap and
// cancelling.
#include "platform/graphics/UIImage.h"
#include "platform/core/Json.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AVAudioSession.h"
#include "platform/store/Sandbox.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFile.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/media/AudioRecord.h"
#include "tests/support/AppTest.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"
#include "tests/support/ui/ScreenTest.h"

#include <cstring>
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

// Mono 16-bit samples at full scale (a constant), in WAV: 0 dB on the meter.
void writeFullScaleWav(const std::string& path, double seconds) {
    const std::uint32_t rate = 8000, frames = std::uint32_t(seconds * rate), bytes = frames * 2;
    std::vector<std::uint8_t> out(44 + bytes);
    auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i)); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { out[at] = std::uint8_t(v); out[at + 1] = std::uint8_t(v >> 8); };
    std::memcpy(&out[0], "RIFF", 4); put32(4, 36 + bytes); std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16); put16(20, 1); put16(22, 1); put32(24, rate); put32(28, rate * 2); put16(32, 2); put16(34, 16);
    std::memcpy(&out[36], "data", 4); put32(40, bytes);
    for (std::uint32_t i = 0; i < frames; ++i) put16(44 + 2 * i, 32767);
    media_fixtures::writeFile(path, out);
}

std::string imageNameOf(const std::shared_ptr<UIImageView>& view) {
    return view->image() ? view->image()->name() : "";
}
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

TEST_F(VoiceRecordTest, IMVoiceIsLinearPCMInACafFileOfItsOwn) {
    AudioDevice::shared().setCaptureTone(440, 0.3);
    Report report;
    auto record = recorder(report);
    record->recordBeginWithRongyunSetting();
    advance(2.5);
    record->recordComplete();
    ASSERT_EQ(report.calls, 1);
    EXPECT_TRUE(report.success);
    EXPECT_EQ(std::filesystem::path(report.file).filename(), "tmpAudioRecordFileUrl.caf");
    EXPECT_EQ(record->audioPath(), report.file);
    EXPECT_EQ(record->mediaLenth, "2.5");
    AudioFileID file = nullptr;
    ASSERT_EQ(AudioFileOpenURL(report.file, kAudioFileReadPermission, 0, &file), 0);
    AudioStreamBasicDescription format;
    UInt32 size = sizeof(format);
    ASSERT_EQ(AudioFileGetProperty(file, kAudioFilePropertyDataFormat, &size, &format), 0);
    AudioFileClose(file);
    EXPECT_EQ(format.mFormatID, kAudioFormatLinearPCM);
    EXPECT_EQ(format.mSampleRate, 8000);
    EXPECT_EQ(format.mChannelsPerFrame, 1u);
    EXPECT_EQ(format.mBitsPerChannel, 16u);
    EXPECT_FALSE(format.mFormatFlags & kAudioFormatFlagIsBigEndian);
    EXPECT_FALSE(AVAudioSession::sharedInstance()->isActive());
}

TEST_F(VoiceRecordTest, LengthsFrom59SecondsOnReadAs60) {
    // Released at 58.9 s: read as it is.
    Report report;
    auto record = recorder(report);
    record->recordBeginWithRongyunSetting();
    advance(58.9);
    record->recordComplete();
    EXPECT_EQ(record->mediaLenth, "58.9");
    // A recorder that cannot be made leaves the file to whatever lies there: 59.3 s reads 60.0.
    record->recordBeginWithSettings({{AVFormatIDKey, FourCC("none")}});
    media_fixtures::writeAudio(record->tmpFileUrl, "caf", {.seconds = 59.3, .sampleRate = 8000, .channels = 1});
    advance(2);
    record->recordComplete();
    EXPECT_EQ(report.calls, 2);
    EXPECT_TRUE(report.success);
    EXPECT_EQ(record->mediaLenth, "60.0");
    // Nothing readable there: too short, reported as NO.
    record->recordBeginWithSettings({{AVFormatIDKey, FourCC("none")}});
    advance(2);
    record->recordComplete();
    EXPECT_EQ(report.calls, 3);
    EXPECT_FALSE(report.success);
    EXPECT_EQ(record->mediaLenth, "0.0");
    EXPECT_EQ(record->voiceRecordView->tipsLabel->text(), "说话时间太短");
    advance(1);
    EXPECT_FALSE(record->voiceRecordView->isShowing());
}

TEST_F(VoiceRecordTest, TheLevelPictureFollowsTheMicrophone) {
    auto& device = AudioDevice::shared();
    const std::string fullScale = (std::filesystem::path(Sandbox::cachesPath()) / "full.wav").string();
    writeFullScaleWav(fullScale, 3);
    struct Case {
        const char* name;
        std::function<void()> feed;
        const char* picture;
        long rings;
    } cases[] = {
        {"silence", [&] { device.setCaptureSilence(); }, "sms_voice_record_0", 2},
        {"-20 dB", [&] { device.setCaptureTone(440, 0.1 * std::sqrt(2.0)); }, "sms_voice_record_3", 5},
        {"full scale", [&] { ASSERT_TRUE(device.setCaptureFromFile(fullScale, true)); }, "sms_voice_record_8", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Report report;
        auto record = recorder(report);
        c.feed();
        record->recordBeginWithRongyunSetting();
        advance(0.5);
        EXPECT_EQ(imageNameOf(record->voiceRecordView->audioMeterBackgroundView), c.picture);
        EXPECT_EQ(record->recordIconView->ringCount(), c.rings);
        record->recordCancel();
    }
}

TEST(RecordIconViewRings, AtLeastTwoAndOneMorePerTenthOfTheCurve) {
    RecordIconView view({0, 0, 164, 164});
    struct Case {
        float level;
        long rings;
    } cases[] = {{0, 2}, {0.05f, 4}, {0.5f, 9}, {1, 11}};
    for (const auto& c : cases) {
        view.updateRecordMeterLevel(c.level);
        EXPECT_EQ(view.ringCount(), c.rings) << c.level;
    }
    EXPECT_NEAR(RecordIconView::lineDataToCurve(0.5f), 0.866f, 0.001f);
}

TEST(VoiceRecordViewSteps, TheDisplayLevelChoosesOneOfTenPictures) {
    auto display = QMVoiceRecordView::create();
    struct Case {
        float value;
        int step;
    } cases[] = {{0, 0}, {15, 1}, {15.01f, 2}, {37.9f, 3}, {85, 6}, {120, 8}, {120.5f, 9}, {135, 9}, {136, 0}, {-1, 0}};
    for (const auto& c : cases) {
        display->setAudioMeterProgress(c.value);
        EXPECT_EQ(imageNameOf(display->audioMeterBackgroundView), "sms_voice_record_" + std::to_string(c.step)) << c.value;
    }
}

namespace {
class VoiceRecordDisplayTest : public ScreenTest {};
}  // namespace

TEST_F(VoiceRecordDisplayTest, TheRecordingDisplayInEachState) {
    AudioDevice::shared().setCaptureTone(440, 0.3);
    auto record = std::make_shared<AudioRecord>();
    int calls = 0;
    record->setCompleteBlock([&](bool, const std::string&) { ++calls; });
    record->recordBeginWithRongyunSetting();
    advance(1.5);
    ASSERT_TRUE(driver().findText("手指上滑  取消发送"));
    screenshot("voice-record-recording");
    // The overlay with its rings, as a caller may show it.
    window->addSubview(record->recordView);
    record->voiceRecordView->setHidden(true);
    screenshot("voice-record-rings");
    record->voiceRecordView->setHidden(false);
    record->removeMicIconAndAddDeleteIcon();
    advance(0.5);
    ASSERT_TRUE(driver().findText("松开手指  取消发送"));
    screenshot("voice-record-cancel");
    record->removeDeleteIconAndAddMicIcon();
    advance(52.5);   // the 55th count
    ASSERT_TRUE(driver().findText("5s"));
    screenshot("voice-record-countdown");
    advance(4);
    EXPECT_TRUE(driver().findText("说话时间超长"));
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(record->recordView->superview());
    EXPECT_FALSE(record->voiceRecordView->isShowing());

    record->recordBeginWithRongyunSetting();
    record->recordComplete();
    ASSERT_TRUE(driver().findText("说话时间太短"));
    screenshot("voice-record-too-short");
    advance(1);
    EXPECT_FALSE(record->voiceRecordView->isShowing());
}
