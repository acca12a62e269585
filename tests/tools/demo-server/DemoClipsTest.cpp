// The sample clips: their original speech track says the subtitle lines (the speech engine's
// own scorer hears the words in each line's time, and nothing between the lines), a man and a
// woman take turns, and the picture is a drawn scene, not a plain ground.
#include "tools/demo-server/DemoMedia.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/ExtAudioFile.h"
#include "platform/sdk/speech/PronunciationScorer.h"
#include "platform/store/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// A file's sound as 16 kHz mono samples (the rate the scorer takes).
std::vector<std::int16_t> speechSamples(const std::string& path) {
    ExtAudioFileRef file = nullptr;
    if (ExtAudioFileOpenURL(path, &file) != 0 || !file) return {};
    AudioStreamBasicDescription client;
    client.mFormatID = kAudioFormatLinearPCM;
    client.mSampleRate = 16000;
    client.mChannelsPerFrame = 1;
    client.mBitsPerChannel = 16;
    client.mBytesPerPacket = client.mBytesPerFrame = 2;
    client.mFramesPerPacket = 1;
    client.mFormatFlags = kLinearPCMFormatFlagIsPacked | kLinearPCMFormatFlagIsSignedInteger;
    std::vector<std::int16_t> out;
    if (ExtAudioFileSetProperty(file, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client) == 0) {
        std::vector<std::int16_t> buffer(4096);
        for (;;) {
            UInt32 frames = UInt32(buffer.size());
            AudioBufferList list;
            list.mNumberBuffers = 1;
            list.mBuffers[0] = {1, UInt32(buffer.size() * 2), buffer.data()};
            if (ExtAudioFileRead(file, &frames, &list) != 0 || frames == 0) break;
            out.insert(out.end(), buffer.begin(), buffer.begin() + frames);
        }
    }
    ExtAudioFileDispose(file);
    return out;
}

double loudness(const std::vector<std::int16_t>& samples, double from, double to) {
    const std::size_t a = std::min(samples.size(), std::size_t(from * 16000));
    const std::size_t b = std::min(samples.size(), std::size_t(to * 16000));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

class DemoClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = (std::filesystem::temp_directory_path() / ("demo-clips-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

TEST_F(DemoClipsTest, TheSpeechTrackSaysEachSubtitleLineInItsTime) {
    demo_media::ClipPlan plan;
    plan.title = "Two Friends";
    plan.seconds = 7;
    plan.lines = {{0.5, 2.8, "Good morning, how are you today?", "早上好，你今天好吗？"},
                  {3.6, 6.4, "I am very well, thank you.", "我很好，谢谢。"}};
    plan.scene = demo_media::Scene::Station;
    std::string error;
    demo_media::ClipFiles files;
    ASSERT_TRUE(demo_media::makeClip(plan, folder_, &files, &error)) << error;
    auto speech = speechSamples(files.speech);
    ASSERT_GT(speech.size(), std::size_t(6.5 * 16000));
    // Quiet before, between and after the lines; loud while each is said.
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{{0, 0.45}, {2.9, 3.5}, {6.5, 7}}) {
        EXPECT_LT(loudness(speech, from, to), 200) << from << "-" << to;
    }
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        const auto& line = plan.lines[i];
        EXPECT_GT(loudness(speech, line.begin, line.end), 1500) << line.english;
        const std::size_t a = std::size_t(line.begin * 16000), b = std::size_t(line.end * 16000);
        PronunciationScorer::Assessment heard;
        ASSERT_TRUE(PronunciationScorer::assess(line.english, speech.data() + a, b - a, heard, error)) << error;
        EXPECT_GE(heard.integrity, 70) << line.english;
        EXPECT_GE(heard.overall, 50) << line.english;
    }
    // The subtitles carry the same lines.
    auto srt = FileIO::readFile(files.subtitles);
    ASSERT_TRUE(srt);
    const std::string text(srt->begin(), srt->end());
    EXPECT_NE(text.find("Good morning, how are you today?"), std::string::npos);
    EXPECT_NE(text.find("I am very well, thank you."), std::string::npos);
}

TEST_F(DemoClipsTest, AManAndAWomanTakeTurnsAsThePlanSays) {
    demo_media::ClipPlan plan;
    plan.lines.resize(3);
    EXPECT_FALSE(demo_media::womanSays(plan, 0));
    EXPECT_TRUE(demo_media::womanSays(plan, 1));
    EXPECT_FALSE(demo_media::womanSays(plan, 2));
    plan.womanFirst = true;
    EXPECT_TRUE(demo_media::womanSays(plan, 0));
    EXPECT_FALSE(demo_media::womanSays(plan, 1));
}

TEST_F(DemoClipsTest, TheCoverIsADrawnScene) {
    demo_media::ClipPlan plan;
    plan.title = "A Rainy Morning";
    std::filesystem::create_directories(folder_);
    const std::string path = folder_ + "/scene.png";
    std::string error;
    for (auto scene : {demo_media::Scene::Kitchen, demo_media::Scene::Living, demo_media::Scene::Station}) {
        plan.scene = scene;
        ASSERT_TRUE(demo_media::makeScene(plan, path, 320, 180, &error)) << error;
        auto image = UIImage::imageWithContentsOfFile(path);
        ASSERT_TRUE(image && image->CGImage());
        // Many colours: a sky, a place and two people, not one ground.
        std::set<unsigned> colours;
        const CGImage& bitmap = *image->CGImage();
        for (int y = 0; y < bitmap.height(); y += 2) {
            for (int x = 0; x < bitmap.width(); x += 2) {
                auto p = bitmap.pixelAt(x, y);
                colours.insert((unsigned(p.r) >> 4) << 8 | (unsigned(p.g) >> 4) << 4 | (unsigned(p.b) >> 4));
            }
        }
        EXPECT_GT(colours.size(), 40u) << int(scene);
    }
}

// The line said is written in the clip's lower part, above the band at its bottom where the
// players lay their control bar (35 points of a clip 320 points wide): the bar hides no word.
TEST_F(DemoClipsTest, TheLineSaidIsWrittenAboveThePlayersControlBar) {
    demo_media::ClipPlan plan;
    plan.title = "A Rainy Morning";
    plan.lines = {{0.5, 2.8, "Good morning! Did you sleep well?", "早上好！你睡得好吗？"}};
    std::filesystem::create_directories(folder_);
    std::string error;
    const std::string quiet = folder_ + "/quiet.png", said = folder_ + "/said.png";
    ASSERT_TRUE(demo_media::makeScene(plan, quiet, 320, 180, &error)) << error;
    ASSERT_TRUE(demo_media::makeScene(plan, said, 320, 180, &error, 0)) << error;
    auto before = UIImage::imageWithContentsOfFile(quiet), during = UIImage::imageWithContentsOfFile(said);
    ASSERT_TRUE(before && before->CGImage() && during && during->CGImage());
    const CGImage &a = *before->CGImage(), &b = *during->CGImage();
    // Rows where the picture while the line is said differs from the quiet one, below the bubble.
    int lowest = -1, highest = -1;
    for (int y = 70; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            auto p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) {
                if (highest < 0) highest = y;
                lowest = y;
                break;
            }
        }
    }
    ASSERT_GE(highest, 0) << "the line is not written";
    EXPECT_LT(lowest, 180 - 35) << "the line runs under the control bar";
}

}  // namespace
