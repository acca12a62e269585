// A dubbing from clip to composed work: the background track converted to the working format,
// subtitles parsed into sentences, one take recorded per sentence, the takes mixed onto the
// background at their sentence times, the mix converted to AAC and laid under the clip.
#include "src/Utility/audioUtils/AudioConvert.h"
#include "src/Utility/audioUtils/AudioCreateFiles.h"
#include "src/Utility/audioUtils/AudioOperater.h"
#include "src/Utility/audioUtils/BJIConverter.h"
#include "src/media/QMAVAudioRecorder.h"
#include "src/media/QMVideoEditProcess.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMParseSrtString.h"
#include "src/studio/api/QMRecodModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AudioDevice.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "tests/support/media/DecodedAudio.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace media_fixtures;

namespace {

// Level of the left channel over 10 ms windows.
std::vector<double> windowLevels(const std::vector<std::int16_t>& s) {
    std::vector<double> levels;
    const std::size_t window = 441;
    for (std::size_t start = 0; start + window <= s.size() / 2; start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i) sum += double(s[2 * i]) * s[2 * i];
        levels.push_back(std::sqrt(sum / window) / 32768.0);
    }
    return levels;
}

// Seconds at which the level first rises above `threshold` after `from` seconds.
double onsetAfter(const std::vector<double>& levels, double from, double threshold) {
    for (std::size_t w = static_cast<std::size_t>(from * 100); w < levels.size(); ++w)
        if (levels[w] > threshold) return w / 100.0;
    return -1;
}

}  // namespace

TEST(DubbingEndToEndTest, TakesLandAtTheirSentenceTimesUnderTheClipsOwnPicture) {
    TempDir home, fixtures;
    Sandbox::setHome(home.path());
    Clock::useVirtual(1500000000);
    AudioDevice::shared().resetForTests();
    auto fm = NSFileManager::defaultManager();

    QMDubbingModel model;
    model.couserDubbingId = "9001";
    const std::string course = model.couserDubbingId;
    fm->createDirectoryAtPath(*QMDubbingFiles::courseSourceDir(), true);
    fm->createDirectoryAtPath(*QMDubbingFiles::recordingFolder(course), true);

    // The material: a 4 s clip, its quiet background track and its subtitles.
    writeVideo(fixtures.file("clip.mp4"), {4.0, 160, 120, 10, true, {4.0, 44100, 2, Signal::Tone, 330, 0.3}});
    writeAudio(*QMDubbingFiles::backgroundMp3(course), "mp3", {4.0, 44100, 2, Signal::Tone, 220, 0.02});
    const std::string srtFolder = Sandbox::cachesPath() + "/srt/" + course;
    std::filesystem::create_directories(srtFolder);
    const std::string srt =
        "1\r\n00:00:00,500 --> 00:00:01,200\r\nI see.\r\n我明白。\r\n\r\n"
        "2\r\n00:00:01,800 --> 00:00:02,400\r\nNo way!\r\n不可能！\r\n\r\n"
        "3\r\n00:00:03,000 --> 00:00:03,600\r\nLet's go.\r\n走吧。\r\n";
    writeFile(srtFolder + "/en.srt", std::vector<std::uint8_t>(srt.begin(), srt.end()));
    model.enSubtitleSrtUrl = "/old/Caches/srt/" + course + "/en.srt";

    ASSERT_TRUE(BJIConverter::convertFile(*QMDubbingFiles::backgroundMp3(course), *QMDubbingFiles::backgroundCaf(course)));

    std::vector<std::shared_ptr<QMRecodModel>> records;
    QMParseSrtString::getSrtString(model.enSubtitleSrtUrl, [&](const std::vector<SrtBlock>& blocks) {
        for (const auto& b : blocks) records.push_back(QMRecodModel::recordFromBlock(b, model, blocks.size()));
    });
    ASSERT_EQ(records.size(), 3u);

    // One take per sentence from the microphone (a loud tone); sentence 2's take is too short
    // to be used and stays out of the mix.
    AudioDevice::shared().setCaptureTone(1000, 0.6);
    const double takeSeconds[] = {0.4, 0.05, 0.4};
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto takes = std::make_shared<QMAVAudioRecorder>();
        takes->prepareToRecorder({}, *QMDubbingFiles::takeFile(course, records[i]->index));
        takes->beginRecorder();
        RunLoop::main().advance(takeSeconds[i]);
        takes->stopRecorder();
    }

    std::vector<AudioOperaterPath> files = {*QMDubbingFiles::backgroundCaf(course)};
    std::vector<float> times = {0.f};
    for (const auto& r : records) {
        const std::string take = *QMDubbingFiles::takeFile(course, r->index);
        files.push_back(fm->fileSizeAtPath(take) < 10241 ? AudioOperaterPath() : AudioOperaterPath(take));
        times.push_back(r->beginSeconds());
    }
    ASSERT_FALSE(files[2]);
    const std::string mix = *QMDubbingFiles::mixFile(course);
    std::atomic<OSStatus> mixed{-1};
    dispatch_async(dispatch_get_global_queue(DispatchPriority::High), [&] {
        mixed = AudioOperater::mixFiles(files, times, mix, nullptr);
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return mixed != -1; }, 60));
    ASSERT_EQ(mixed.load(), 0);

    auto aac = AudioConvert::sharedInstance();
    std::optional<bool> converted;
    aac->completeBlock = [&](bool ok) { converted = ok; };
    aac->willBeginBlock = [] {};
    aac->convertAudioSourcePath(mix, *QMDubbingFiles::aacFile(course));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return converted.has_value(); }, 60));
    ASSERT_TRUE(*converted);

    model.mergeVideoName = QMDubbingModel::mergeVideoNameFor(1500000000, "123");
    model.mergeVideoSavePath = *QMDubbingFiles::recordingFolder(course) + "/" + model.mergeVideoName;
    std::optional<bool> composed;
    QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(
        AVAsset::assetWithURL(fixtures.file("clip.mp4")), *QMDubbingFiles::aacFile(course), model.mergeVideoSavePath,
        [&](bool ok) { composed = ok; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return composed.has_value(); }, 120));
    ASSERT_TRUE(*composed);

    // The picture is the clip's, packet for packet.
    const auto clipVideo = packetsOf(fixtures.file("clip.mp4"), "video");
    const auto workVideo = packetsOf(model.mergeVideoSavePath, "video");
    ASSERT_EQ(workVideo.size(), clipVideo.size());
    for (std::size_t i = 0; i < clipVideo.size(); ++i) EXPECT_TRUE(workVideo[i].data == clipVideo[i].data) << i;

    // The sound: quiet background, each usable take rising at its sentence time (the mixer
    // enters a take up to 256 frames plus one 1024-frame offset unit late; AAC adds its delay).
    bool opened = false;
    const auto levels = windowLevels(decodedStereo(model.mergeVideoSavePath, &opened));
    EXPECT_TRUE(opened) << model.mergeVideoSavePath;
    ASSERT_GT(levels.size(), 350u);
    EXPECT_LT(levels[20], 0.05);  // 0.2 s: background only
    for (std::size_t i : {0u, 2u}) {
        const double t = records[i]->beginSeconds();
        const double onset = onsetAfter(levels, t - 0.2, 0.2);
        EXPECT_GE(onset, t - 0.03) << "take " << records[i]->index;
        EXPECT_LE(onset, t + 0.08) << "take " << records[i]->index;
        EXPECT_GT(levels[static_cast<std::size_t>((t + 0.2) * 100)], 0.2);  // still sounding mid-take
    }
    EXPECT_LT(levels[static_cast<std::size_t>((records[1]->beginSeconds() + 0.2) * 100)], 0.05);  // unused take
    Sandbox::setHome({});
}
