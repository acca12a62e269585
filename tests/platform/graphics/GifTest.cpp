#include "ImageTestSupport.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

using namespace imagetest;

namespace {

struct GifFrame {
    int left, top, width, height;
    std::optional<int> delayCentiseconds;   // nullopt: no graphic control block
    int transparent = -1;
    int disposal = DISPOSAL_UNSPECIFIED;
    std::vector<GifByteType> pixels;        // colour indices, width x height
};

int writeToBytes(GifFileType* gif, const GifByteType* data, int len) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + len);
    return len;
}

// A GIF written with giflib: palette 0 red, 1 green, 2 blue, 3 white.
Bytes makeGif(int w, int h, const std::vector<GifFrame>& frames, std::optional<int> loops) {
    Bytes out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, writeToBytes, &err);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, w, h, 2, 0, map);
    if (loops) {
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        unsigned char block[3] = {1, static_cast<unsigned char>(*loops & 0xFF), static_cast<unsigned char>(*loops >> 8)};
        EGifPutExtensionBlock(gif, 3, block);
        EGifPutExtensionTrailer(gif);
    }
    for (const auto& f : frames) {
        if (f.delayCentiseconds) {
            GraphicsControlBlock gcb{f.disposal, false, *f.delayCentiseconds, f.transparent};
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr);
        for (int y = 0; y < f.height; ++y)
            EGifPutLine(gif, const_cast<GifByteType*>(f.pixels.data()) + static_cast<size_t>(y) * f.width, f.width);
    }
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

std::vector<GifByteType> fill(int w, int h, GifByteType index) {
    return std::vector<GifByteType>(static_cast<size_t>(w) * h, index);
}

const CGImage::RGBA kGreen{0, 255, 0, 255};

}  // namespace

TEST(GifImageSource, FrameCountAndDelayRules) {
    Bytes gif = makeGif(4, 4,
                        {
                            {0, 0, 4, 4, std::nullopt, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 0)},   // no timing at all
                            {0, 0, 4, 4, 0, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 1)},              // delay 0
                            {0, 0, 4, 4, 1, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 2)},              // 0.01 s
                            {0, 0, 4, 4, 2, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 3)},              // 0.02 s
                            {0, 0, 4, 4, 50, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 0)},             // 0.5 s
                        },
                        0);
    auto source = CGImageSource::createWithData(gif);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->format(), ImageFormat::GIF);
    ASSERT_EQ(source->count(), 5u);
    EXPECT_EQ(source->canvasSize(), CGSizeMake(4, 4));
    EXPECT_EQ(source->loopCount(), 0);
    EXPECT_FALSE(source->unclampedDelayTime(0));
    EXPECT_FALSE(source->delayTime(0));
    struct Timing {
        size_t index;
        double unclamped, clamped;
    } timings[] = {{1, 0, 0.1}, {2, 0.01, 0.1}, {3, 0.02, 0.02}, {4, 0.5, 0.5}};
    for (const auto& t : timings) {
        EXPECT_DOUBLE_EQ(*source->unclampedDelayTime(t.index), t.unclamped) << t.index;
        EXPECT_DOUBLE_EQ(*source->delayTime(t.index), t.clamped) << t.index;
    }
    EXPECT_FALSE(source->delayTime(9));
    // As an animated image every frame lasts its delay, short or missing ones 0.1 s.
    auto animated = UIImage::animatedImageWithGIFData(gif);
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated->images().size(), 5u);
    EXPECT_NEAR(animated->duration(), 0.1 + 0.1 + 0.1 + 0.02 + 0.5, 1e-9);
    EXPECT_EQ(animated->size(), CGSizeMake(4, 4));
    EXPECT_FALSE(UIImage::animatedImageWithGIFData(Bytes{1, 2, 3}));
}

TEST(GifImageSource, FramesAreComposedOneAtATimeInAnyOrder) {
    TempDir dir;
    // Frame 0 fills red; frame 1 paints a green 2 x 2 patch with a transparent corner and is
    // disposed to the background; frame 2 paints one blue pixel.
    std::vector<GifByteType> patch = {1, 1, 1, 3};
    Bytes gif = makeGif(4, 4,
                        {
                            {0, 0, 4, 4, 10, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 0)},
                            {1, 1, 2, 2, 10, 3, DISPOSE_BACKGROUND, patch},
                            {3, 3, 1, 1, 10, -1, DISPOSAL_UNSPECIFIED, fill(1, 1, 2)},
                        },
                        std::nullopt);
    writeFile(dir.file("anim.gif"), gif);
    auto source = CGImageSource::createWithURL(dir.file("anim.gif"));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->loopCount());
    auto f1 = source->createImageAtIndex(1);
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->pixelAt(0, 0), kRed);
    EXPECT_EQ(f1->pixelAt(1, 1), kGreen);
    EXPECT_EQ(f1->pixelAt(2, 2), kRed);   // transparent index shows the frame below
    auto f2 = source->createImageAtIndex(2);
    ASSERT_TRUE(f2);
    EXPECT_EQ(f2->pixelAt(1, 1).a, 0);    // the patch was disposed to the background
    EXPECT_EQ(f2->pixelAt(0, 0), kRed);
    EXPECT_EQ(f2->pixelAt(3, 3), kBlue);
    // Going back restarts from the first frame.
    auto f0 = source->createImageAtIndex(0);
    ASSERT_TRUE(f0);
    EXPECT_EQ(f0->pixelAt(1, 1), kRed);
    EXPECT_EQ(f0->pixelAt(3, 3), kRed);
    EXPECT_FALSE(source->createImageAtIndex(3));
    // The first frame is what UIImage shows of a GIF.
    auto image = UIImage::imageWithContentsOfFile(dir.file("anim.gif"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->format(), ImageFormat::GIF);
    EXPECT_EQ(image->CGImage()->pixelAt(2, 2), kRed);
}

TEST(GifImageSource, TruncatedFileKeepsTheFramesThatAreWhole) {
    Bytes gif = makeGif(8, 8,
                        {
                            {0, 0, 8, 8, 10, -1, DISPOSAL_UNSPECIFIED, fill(8, 8, 0)},
                            {0, 0, 8, 8, 10, -1, DISPOSAL_UNSPECIFIED, fill(8, 8, 1)},
                        },
                        std::nullopt);
    Bytes cut(gif.begin(), gif.end() - 12);
    auto source = CGImageSource::createWithData(cut);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->count(), 1u);
    auto frame = source->createImageAtIndex(0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixelAt(4, 4), kRed);
    EXPECT_FALSE(source->createImageAtIndex(1));
    // Not a GIF at all: no frames, no crash.
    auto junk = CGImageSource::createWithData(Bytes{'G', 'I', 'F', '8', '9', 'a', 1});
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->count(), 0u);
    EXPECT_FALSE(junk->createImageAtIndex(0));
    EXPECT_FALSE(CGImageSource::createWithURL("/nonexistent/file.gif"));
}

TEST(GifImageSource, AnAnimationTooLargeToDecodeWholeShowsItsFirstFrameOnly) {
    // Thousands of one-pixel frames on a large canvas: a small file whose frames would decode
    // to gigabytes.
    struct Case {
        int canvas;
        int frames;
        bool animated;
    } cases[] = {{2000, 3000, false}, {1500, 40, false}, {64, 12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.canvas) + " x " + std::to_string(c.frames));
        std::vector<GifFrame> frames;
        frames.push_back({0, 0, 4, 4, 5, -1, DISPOSAL_UNSPECIFIED, fill(4, 4, 1)});
        for (int i = 1; i < c.frames; ++i)
            frames.push_back({i % c.canvas, (i / c.canvas) % c.canvas, 1, 1, 5, -1, DISPOSAL_UNSPECIFIED, fill(1, 1, 2)});
        const Bytes gif = makeGif(c.canvas, c.canvas, frames, 0);
        auto image = UIImage::animatedImageWithGIFData(gif);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->format(), ImageFormat::GIF);
        std::uint64_t pixels = 0;
        if (image->CGImage()) pixels += std::uint64_t(image->CGImage()->width()) * image->CGImage()->height();
        for (const auto& frame : image->images())
            pixels += std::uint64_t(frame->CGImage()->width()) * frame->CGImage()->height();
        if (c.animated) {
            EXPECT_EQ(image->images().size(), std::size_t(c.frames));
        } else {
            // The first frame, as a still picture: one canvas of pixels, not one per frame.
            EXPECT_TRUE(image->images().empty());
            ASSERT_TRUE(image->CGImage());
            EXPECT_EQ(pixels, std::uint64_t(c.canvas) * c.canvas);
            EXPECT_EQ(image->CGImage()->pixelAt(1, 1), kGreen);
        }
        EXPECT_LE(pixels, std::uint64_t(1) << 25);
    }
}
