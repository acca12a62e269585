#include "src/media/QMVideoEditProcess.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ui/UIDriver.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace media_fixtures;

namespace {

class VideoCompositionTest : public ::testing::Test {
protected:
    void SetUp() override { Sandbox::setHome(home.path()); }
    void TearDown() override { Sandbox::setHome({}); }

    std::optional<bool> compose(const std::shared_ptr<AVAsset>& asset, const std::string& audio, const std::string& out) {
        std::optional<bool> result;
        QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(
            asset, audio, out, [&](bool ok) {
                EXPECT_TRUE(RunLoop::isMainThread());
                result = ok;
            });
        RunLoop::main().runUntil([&] { return result.has_value(); }, 120);
        return result;
    }
    static double audioSeconds(const std::string& path) {
        const auto packets = packetsOf(path, "audio");
        return packets.size() * 1024.0 / 44100.0;
    }
    TempDir home, dir;
};

}  // namespace

TEST_F(VideoCompositionTest, PictureIsCopiedAndTheNewSoundIsBoundedByTheClip) {
    writeVideo(dir.file("clip.mp4"), {2.0, 1280, 720, 10, true, {2.0, 44100, 2, Signal::Tone, 300}});
    writeAudio(dir.file("long.aac"), "adts", {3.0, 44100, 2, Signal::Tone, 880});
    ASSERT_EQ(compose(AVAsset::assetWithURL(dir.file("clip.mp4")), dir.file("long.aac"), dir.file("out.mp4")), true);

    auto out = AVAsset::assetWithURL(dir.file("out.mp4"));
    auto video = out->tracksWithMediaType(AVMediaTypeVideo);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0]->naturalSize.width, 1280);
    EXPECT_EQ(video[0]->naturalSize.height, 720);
    const auto clipPackets = packetsOf(dir.file("clip.mp4"), "video");
    const auto outPackets = packetsOf(dir.file("out.mp4"), "video");
    ASSERT_EQ(outPackets.size(), clipPackets.size());
    for (std::size_t i = 0; i < clipPackets.size(); ++i) EXPECT_TRUE(outPackets[i].data == clipPackets[i].data) << i;
    EXPECT_NEAR(audioSeconds(dir.file("out.mp4")), 2.0, 0.1);  // 3 s of sound cut to the 2 s clip
    EXPECT_TRUE(indexBeforeMedia(dir.file("out.mp4")));

    // A shorter sound leaves the rest of the work silent: its track simply ends.
    writeAudio(dir.file("short.aac"), "adts", {1.0, 44100, 2, Signal::Tone, 880});
    ASSERT_EQ(compose(AVAsset::assetWithURL(dir.file("clip.mp4")), dir.file("short.aac"), dir.file("out2.mp4")), true);
    EXPECT_NEAR(audioSeconds(dir.file("out2.mp4")), 1.0, 0.1);
}

TEST_F(VideoCompositionTest, ExistingOutputIsNotOverwritten) {
    writeVideo(dir.file("clip.mp4"), {1.0, 160, 120, 10, false});
    writeAudio(dir.file("a.aac"), "adts", {1.0});
    writeFile(dir.file("taken.mp4"), {'k', 'e', 'e', 'p'});
    EXPECT_EQ(compose(AVAsset::assetWithURL(dir.file("clip.mp4")), dir.file("a.aac"), dir.file("taken.mp4")), false);
    EXPECT_EQ(readFile(dir.file("taken.mp4")), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(VideoCompositionTest, NoVideoTrackOrNoAssetAnswersAtOnceWithoutAFile) {
    writeAudio(dir.file("a.m4a"), "ipod", {1.0});
    for (auto asset : {AVAsset::assetWithURL(dir.file("a.m4a")), std::shared_ptr<AVAsset>()}) {
        std::optional<bool> result;
        QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(
            asset, dir.file("a.m4a"), dir.file("none.mp4"), [&](bool ok) { result = ok; });
        EXPECT_EQ(result, false);  // before returning, on this thread
        EXPECT_FALSE(std::filesystem::exists(dir.file("none.mp4")));
    }
    std::optional<bool> result;
    QMVideoEditProcess::sharedInstance()->mergevideoFromMixComposition(nullptr, nullptr, dir.file("none.mp4"), nullptr,
                                                                       [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    QMVideoEditProcess::sharedInstance()->addVideoAudioTrack(dir.file("a.m4a"), 1.0f);  // nothing to edit: no crash
}

TEST_F(VideoCompositionTest, ReplacingTheClipsSoundFromATime) {
    writeVideo(dir.file("clip.mp4"), {3.0, 160, 120, 10, true, {3.0, 44100, 2, Signal::Tone, 300}});
    // Stream copies need pieces coded alike: the new line comes from the same encoder.
    writeVideo(dir.file("line.mp4"), {1.0, 160, 120, 10, true, {1.0, 44100, 2, Signal::Tone, 880}});
    std::optional<bool> result;
    QMVideoEditProcess::sharedInstance()->mergeVideofileAndAudiofileToMixVideofile(
        dir.file("clip.mp4"), dir.file("line.mp4"), 1.0f, dir.file("out.mp4"), [&](bool ok) { result = ok; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }, 120));
    EXPECT_TRUE(*result);
    EXPECT_NEAR(audioSeconds(dir.file("out.mp4")), 3.0, 0.15);
    EXPECT_EQ(packetsOf(dir.file("out.mp4"), "video").size(), packetsOf(dir.file("clip.mp4"), "video").size());
}

TEST_F(VideoCompositionTest, CallsWithoutWhatTheyNeedShowTheTipAlert) {
    Clock::useVirtual(1500000000);
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(std::make_shared<UIViewController>());
    window->makeKeyAndVisible();
    UIDriver driver(window);
    auto process = QMVideoEditProcess::sharedInstance();
    process->videoAsset = nullptr;
    process->audioTrack = nullptr;
    struct Case {
        std::string message;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"addVideoAudioTrack", [&] { process->addVideoAudioTrack(dir.file("a.m4a"), 1.0f); }},
        {"mergevideoFromMixComposition",
         [&] { process->mergevideoFromMixComposition(nullptr, nullptr, dir.file("none.mp4"), nullptr, nullptr); }},
    };
    for (const auto& c : cases) {
        c.call();
        driver.runUntilIdle();
        EXPECT_TRUE(driver.findText("提示")) << c.message;
        EXPECT_TRUE(driver.findText(c.message)) << c.message;
        ASSERT_TRUE(driver.tapText("确定")) << c.message;
        driver.advance(1.0);
        EXPECT_FALSE(driver.findText(c.message)) << c.message;
        EXPECT_FALSE(window->rootViewController()->presentedViewController()) << c.message;
    }
}
