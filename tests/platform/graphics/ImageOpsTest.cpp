#include "ImageTestSupport.h"

#include "platform/core/Log.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageOps.h"

#include <gtest/gtest.h>

using namespace imagetest;
using RGBA = CGImage::RGBA;

TEST(ImageOps, BoxBlurAveragesWithEdgesExtended) {
    // One white pixel in the middle of a transparent 5 x 5: a 3 x 3 box spreads it evenly.
    auto src = bitmap(5, 5, [](int x, int y) { return x == 2 && y == 2 ? RGBA{255, 255, 255, 255} : kClear; });
    auto dst = CGImage::create(5, 5);
    ImageOps::boxConvolve(*src, *dst, 3);
    EXPECT_EQ(dst->argbAt(1, 1), 0x1C1C1C1Cu);   // round(255 / 9) = 28 in every channel
    EXPECT_EQ(dst->argbAt(2, 2), 0x1C1C1C1Cu);
    EXPECT_EQ(dst->argbAt(0, 0), 0u);
    // At the edge the outermost pixels repeat: [red, clear, clear] -> (2 x 255) / 3 = 170 at x = 0.
    auto row = bitmap(3, 1, [](int x, int) { return x == 0 ? kRed : kClear; });
    auto out = CGImage::create(3, 1);
    ImageOps::boxConvolve(*row, *out, 3);
    EXPECT_EQ(out->argbAt(0, 0), 0xAAAA0000u);
    EXPECT_EQ(out->argbAt(1, 0), 0x55550000u);
    EXPECT_EQ(out->argbAt(2, 0), 0u);
}

TEST(ImageOps, BlurKernelSizeAndSaturationMatrix) {
    EXPECT_EQ(ImageOps::blurBoxSize(20), 39);   // floor(20 x 3 x 2.5066 / 4 + 0.5) = 38, made odd
    EXPECT_EQ(ImageOps::blurBoxSize(2 * 40), 151);
    auto identity = ImageOps::saturationMatrix(1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(identity[static_cast<size_t>(r * 4 + c)], r == c ? 256 : 0);
    auto grey = ImageOps::saturationMatrix(0);
    EXPECT_EQ(grey[0], 18);   // 0.0722 x 256
    EXPECT_EQ(grey[4], 183);  // 0.7152 x 256
    EXPECT_EQ(grey[8], 54);   // 0.2126 x 256
}

TEST(ImageOps, BlurWithSaturationOfAKnownBitmap) {
    // A uniform red picture stays uniform under the blur; saturation 0 turns it into the
    // luminance grey: 255 x 54 / 256 = 53 in every channel.
    auto red = UIImage::imageWithCGImage(solid(6, 6, kRed));
    auto out = ImageOps::applyBlur(red, 2, std::nullopt, 0, nullptr, 1);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), CGSizeMake(6, 6));
    for (auto [x, y] : {std::pair{0, 0}, {3, 3}, {5, 5}}) EXPECT_EQ(out->CGImage()->pixelAt(x, y), (RGBA{53, 53, 53, 255}));
    // Half red, half blue: the blur mixes the colours across the seam but not at the far edges.
    auto halves = UIImage::imageWithCGImage(bitmap(40, 4, [](int x, int) { return x < 20 ? kRed : kBlue; }));
    auto blurred = ImageOps::applyBlur(halves, 2, std::nullopt, 1, nullptr, 1);
    ASSERT_TRUE(blurred);
    RGBA seam = blurred->CGImage()->pixelAt(20, 2);
    EXPECT_GT(seam.r, 60);
    EXPECT_GT(seam.b, 60);
    EXPECT_EQ(blurred->CGImage()->pixelAt(0, 2), kRed);
    EXPECT_EQ(blurred->CGImage()->pixelAt(39, 2), kBlue);
}

TEST(ImageOps, BlurRefusesImagesItCannotWorkOn) {
    std::vector<std::string> errors;
    Log::setSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    auto thin = UIImage::imageWithCGImage(solid(1, 10, kRed), 2);   // 0.5 points wide
    EXPECT_FALSE(ImageOps::applyBlur(thin, 10, std::nullopt, 1.8, nullptr, 2));
    EXPECT_FALSE(ImageOps::applyBlur(std::make_shared<UIImage>(), 10, std::nullopt, 1.8, nullptr, 2));
    auto fine = UIImage::imageWithCGImage(solid(4, 4, kRed));
    EXPECT_FALSE(ImageOps::applyBlur(fine, 10, std::nullopt, 1.8, std::make_shared<UIImage>(), 2));
    Log::setSink(nullptr);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("*** error: invalid size: (0.50 x 5.00). Both dimensions must be >= 1: <UIImage: ", 0), 0u)
        << errors[0];
    // A blank image (no bitmap) has no size either, so the size check refuses it first.
    EXPECT_EQ(errors[1].rfind("*** error: invalid size: (0.00 x 0.00)", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("*** error: maskImage must be backed by a CGImage: ", 0), 0u) << errors[2];
    // No blur and no saturation change: the picture with the tint filled over it.
    auto tinted = ImageOps::applyBlur(fine, 0, UIColor::colorWithWhite(1, 0.5), 1, nullptr, 1);
    ASSERT_TRUE(tinted);
    RGBA p = tinted->CGImage()->pixelAt(1, 1);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(ImageOps, GrayscaleUsesTheWeightedSumAndKeepsAlpha) {
    struct Case {
        RGBA in;
        std::uint8_t grey;
        std::uint8_t alpha;
    } cases[] = {
        {kRed, 76, 255},                // 255 x 0.3 = 76.5, truncated
        {{0, 255, 0, 255}, 150, 255},   // 255 x 0.59
        {kBlue, 28, 255},               // 255 x 0.11
        {{255, 255, 255, 255}, 255, 255},
        {kClear, 0, 0},
    };
    for (const auto& c : cases) {
        auto out = ImageOps::grayscale(UIImage::imageWithCGImage(solid(2, 2, c.in)));
        ASSERT_TRUE(out);
        std::uint32_t v = out->CGImage()->argbAt(1, 1);
        EXPECT_EQ(v >> 24, c.alpha);
        EXPECT_EQ((v >> 16) & 0xFF, c.grey);
        EXPECT_EQ(v & 0xFF, c.grey);
        EXPECT_EQ(out->scale(), 1);
    }
}

TEST(ImageOps, TintKeepsTheShape) {
    auto icon = UIImage::imageWithCGImage(bitmap(4, 2, [](int x, int) { return x < 2 ? kRed : kClear; }));
    for (CGBlendMode mode : {CGBlendMode::SourceIn, CGBlendMode::SourceAtop}) {
        auto out = ImageOps::tinted(icon, UIColor::blueColor(), mode);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->CGImage()->pixelAt(0, 0), kBlue);
        EXPECT_EQ(out->CGImage()->pixelAt(3, 0).a, 0);
    }
}

TEST(ImageOps, ScaleFitCropAndMerge) {
    auto wide = UIImage::imageWithCGImage(solid(200, 100, kRed));
    auto fit = ImageOps::aspectFitToSize(wide, CGSizeMake(100, 100));
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->size(), CGSizeMake(100, 100));
    EXPECT_EQ(fit->CGImage()->pixelAt(50, 10).a, 0);   // band above the picture
    EXPECT_EQ(fit->CGImage()->pixelAt(50, 30), kRed);
    EXPECT_EQ(fit->CGImage()->pixelAt(50, 80).a, 0);

    auto half = ImageOps::scaledToSize(UIImage::imageWithCGImage(solid(200, 200, kRed), 2), CGSizeMake(50, 50));
    EXPECT_EQ(half->size(), CGSizeMake(50, 50));
    EXPECT_EQ(half->scale(), 1);

    auto left = UIImage::imageWithCGImage(solid(30, 20, kRed));
    auto right = UIImage::imageWithCGImage(solid(40, 50, kBlue));
    auto merged = ImageOps::mergeHorizontal(left, right, 10);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->size(), CGSizeMake(80, 20));
    EXPECT_EQ(merged->CGImage()->pixelAt(10, 10), kRed);
    EXPECT_EQ(merged->CGImage()->pixelAt(35, 10).a, 0);   // the gap stays transparent
    EXPECT_EQ(merged->CGImage()->pixelAt(60, 19), kBlue);  // squeezed to 20 high

    auto crop = ImageOps::croppedToBitmapRect(merged, CGRectMake(40, 0, 40, 20));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->size(), CGSizeMake(40, 20));
    EXPECT_EQ(crop->CGImage()->pixelAt(0, 0), kBlue);
    EXPECT_FALSE(ImageOps::croppedToBitmapRect(merged, CGRectMake(200, 200, 10, 10)));
    EXPECT_FALSE(ImageOps::croppedToBitmapRect(merged, CGRectMake(NAN, 0, 10, 10)));
}

TEST(ImageOps, OneColourGradientAndClippedImages) {
    auto translucent = ImageOps::imageWithColor(UIColor::colorWithRed(0, 0, 1, 0.4), CGSizeMake(3, 2));
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->CGImage()->pixelAt(2, 1).a, 102);
    auto gradient = ImageOps::linearGradientImage(CGSizeMake(2, 50), 1, true, {UIColor::redColor(), UIColor::blueColor()},
                                                  {0, 1}, {0, 0}, {0, 50});
    EXPECT_GT(gradient->CGImage()->pixelAt(0, 0).r, 240);
    EXPECT_GT(gradient->CGImage()->pixelAt(0, 49).b, 240);
    auto square = UIImage::imageWithCGImage(solid(20, 20, kRed));
    auto circle = ImageOps::circleClipped(square);
    EXPECT_EQ(circle->CGImage()->pixelAt(0, 0).a, 0);
    EXPECT_EQ(circle->CGImage()->pixelAt(10, 10), kRed);
    auto rounded = ImageOps::roundedClipped(square, 5);
    EXPECT_EQ(rounded->CGImage()->pixelAt(0, 0).a, 0);
    EXPECT_EQ(rounded->CGImage()->pixelAt(10, 0), kRed);
}
