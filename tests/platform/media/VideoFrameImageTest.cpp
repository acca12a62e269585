#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetImageGenerator.h"
#include "platform/media/VideoFrameImage.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

using namespace media_fixtures;

TEST(VideoFrameImage, FramesBecomeImagesAndBack) {
    TempDir dir;
    VideoParams params;
    params.seconds = 1;
    writeVideo(dir.file("clip.mp4"), params);
    auto gen = AVAssetImageGenerator::assetImageGeneratorWithAsset(AVURLAsset::URLAssetWithURL(dir.file("clip.mp4")));
    auto frame = gen->copyCGImageAtTime(CMTimeMake(10, 25), nullptr, nullptr);
    ASSERT_TRUE(frame);
    auto image = UIImageFromVideoFrame(*frame, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{80, 60}));  // points at scale 2
    auto back = VideoFrameFromUIImage(*image);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 160);
    EXPECT_EQ(back->pixelAt(5, 5), frame->pixelAt(5, 5));
    EXPECT_EQ(back->pixelAt(100, 70), frame->pixelAt(100, 70));

    // Transparency survives the trip (an overlay's clear parts stay clear).
    VideoFrame clear;
    clear.width = clear.height = 2;
    clear.rgba = {255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255};
    auto img = UIImageFromVideoFrame(clear);
    auto round = VideoFrameFromUIImage(*img);
    EXPECT_EQ(round->pixelAt(1, 0).a, 0);
    EXPECT_EQ(round->pixelAt(0, 0), (VideoFrame::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(round->pixelAt(0, 1).a, 128);
}
