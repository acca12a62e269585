#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetImageGenerator.h"
#include "platform/media/MovieOverlayWriter.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

using namespace media_fixtures;

namespace {

// Red over the left half, transparent on the right.
VideoFramePtr halfRed(int w, int h) {
    auto f = std::make_shared<VideoFrame>();
    f->width = w;
    f->height = h;
    f->rgba.assign(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) {
            uint8_t* p = &f->rgba[(size_t(y) * w + x) * 4];
            p[0] = 255;
            p[3] = 255;
        }
    return f;
}

VideoFrame::Pixel pixelOf(const std::string& path, double seconds, int x, int y) {
    auto gen = AVAssetImageGenerator::assetImageGeneratorWithAsset(AVURLAsset::URLAssetWithURL(path));
    CMTime actual;
    NSError error;
    auto f = gen->copyCGImageAtTime(CMTimeMakeWithSeconds(seconds, 600), &actual, &error);
    EXPECT_TRUE(f) << error.localizedDescription;
    return f ? f->pixelAt(x, y) : VideoFrame::Pixel{};
}

}  // namespace

TEST(MovieOverlayWriter, OverlayAlphaChangesByFrameAndAudioIsCopied) {
    TempDir dir;
    VideoParams params;
    params.seconds = 2;
    writeVideo(dir.file("in.mp4"), params);
    writeFile(dir.file("out.mp4"), {1, 2, 3});  // an old file is replaced
    auto writer = std::make_shared<MovieOverlayWriter>(dir.file("in.mp4"), dir.file("out.mp4"));
    auto mark = halfRed(32, 32);
    std::vector<long> frames;
    // Invisible for the first second, then fully opaque, as a watermark that appears late.
    writer->overlayForFrame = [&](double seconds, long index) {
        frames.push_back(index);
        return MovieOverlayWriter::Overlay{mark, seconds >= 1.0 ? 1.0f : 0.0f};
    };
    std::atomic<bool> done{false};
    bool ok = false;
    writer->startWithCompletion([&](bool success, const NSError&) {
        ok = success;
        done = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 60));
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(writer->progress(), 1.0f);
    ASSERT_EQ(frames.size(), 50u);
    EXPECT_EQ(frames.back(), 49);
    EXPECT_TRUE(indexBeforeMedia(dir.file("out.mp4")));

    // Frame 10 (0.4 s): the picture as it was; frame 40 (1.6 s): red on the left only.
    auto before = pixelOf(dir.file("out.mp4"), 0.4, 40, 60);
    auto source = pixelOf(dir.file("in.mp4"), 0.4, 40, 60);
    EXPECT_NEAR(before.r, source.r, 12);
    EXPECT_NEAR(before.g, source.g, 12);
    auto after = pixelOf(dir.file("out.mp4"), 1.6, 40, 60);
    EXPECT_GT(after.r, 200);
    EXPECT_LT(after.g, 60);
    auto right = pixelOf(dir.file("out.mp4"), 1.6, 120, 60);
    auto sourceRight = pixelOf(dir.file("in.mp4"), 1.6, 120, 60);
    EXPECT_NEAR(right.g, sourceRight.g, 12);

    auto srcAudio = packetsOf(dir.file("in.mp4"), "audio");
    auto outAudio = packetsOf(dir.file("out.mp4"), "audio");
    ASSERT_EQ(outAudio.size(), srcAudio.size());
    for (size_t i = 0; i < srcAudio.size(); ++i) EXPECT_EQ(outAudio[i].data, srcAudio[i].data) << i;
    EXPECT_EQ(packetsOf(dir.file("out.mp4"), "video").size(), 50u);
}

TEST(MovieOverlayWriter, UnreadableInputFailsAndLeavesNoOutput) {
    TempDir dir;
    writeFile(dir.file("bad.mp4"), std::vector<uint8_t>(4000, 7));
    MovieOverlayWriter writer(dir.file("bad.mp4"), dir.file("out.mp4"));
    NSError error;
    EXPECT_FALSE(writer.run(&error));
    EXPECT_EQ(error.domain, AVFoundationErrorDomain);
    EXPECT_FALSE(std::ifstream(dir.file("out.mp4")).good());
}

TEST(AVAssetImageGenerator, GivesTheFrameShownAtATime) {
    TempDir dir;
    VideoParams params;
    params.seconds = 1;
    writeVideo(dir.file("clip.mp4"), params);
    auto gen = AVAssetImageGenerator::assetImageGeneratorWithAsset(AVURLAsset::URLAssetWithURL(dir.file("clip.mp4")));
    for (int frame : {0, 7, 20}) {
        CMTime actual;
        auto f = gen->copyCGImageAtTime(CMTimeMakeWithSeconds(frame / 25.0 + 0.01, 600), &actual, nullptr);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->width, 160);
        EXPECT_NEAR(CMTimeGetSeconds(actual), frame / 25.0, 1e-6);
        EXPECT_NEAR(f->pixelAt(3, 3).g, (markerLuma(frame) - 16) * 255.0 / 219.0, 3);
    }
    gen->maximumSize = CGSize{80, 80};
    auto small = gen->copyCGImageAtTime(kCMTimeZero, nullptr, nullptr);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 80);
    EXPECT_EQ(small->height, 60);
    NSError error;
    EXPECT_FALSE(gen->copyCGImageAtTime(CMTimeMakeWithSeconds(5, 600), nullptr, &error));
    EXPECT_EQ(error.code, AVErrorDecodeFailed);
}
