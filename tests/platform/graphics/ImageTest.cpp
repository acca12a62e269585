#include "ImageTestSupport.h"

#include "platform/core/Log.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <zlib.h>

using namespace imagetest;
using RGBA = CGImage::RGBA;

namespace {
void expectNear(RGBA a, RGBA b, int tolerance) {
    EXPECT_NEAR(a.r, b.r, tolerance);
    EXPECT_NEAR(a.g, b.g, tolerance);
    EXPECT_NEAR(a.b, b.b, tolerance);
    EXPECT_NEAR(a.a, b.a, tolerance);
}
}  // namespace

TEST(UIImage, PngRoundTripKeepsEveryPixelIncludingAlpha) {
    auto src = bitmap(7, 5, [](int x, int y) {
        return RGBA{static_cast<std::uint8_t>(x * 36), static_cast<std::uint8_t>(y * 60), 200,
                    static_cast<std::uint8_t>(x == 0 ? 0 : 255)};
    });
    auto png = UIImagePNGRepresentation(UIImage::imageWithCGImage(src, 2));
    ASSERT_TRUE(png);
    auto back = UIImage::imageWithData(*png, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format(), ImageFormat::PNG);
    EXPECT_EQ(back->size(), CGSizeMake(3.5, 2.5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back->CGImage()->argbAt(x, y), src->argbAt(x, y)) << x << "," << y;
}

TEST(UIImage, JpegRoundTripIsCloseAndQualityMatters) {
    auto src = bitmap(32, 16, [](int x, int) { return x < 16 ? kRed : kBlue; });
    auto img = UIImage::imageWithCGImage(src);
    auto high = UIImageJPEGRepresentation(img, 0.95);
    auto low = UIImageJPEGRepresentation(img, 0.05);
    ASSERT_TRUE(high && low);
    EXPECT_LT(low->size(), high->size());
    auto back = UIImage::imageWithData(*high);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format(), ImageFormat::JPEG);
    EXPECT_EQ(back->size(), CGSizeMake(32, 16));
    expectNear(back->CGImage()->pixelAt(4, 8), kRed, 12);
    expectNear(back->CGImage()->pixelAt(28, 8), kBlue, 12);
    // Encoders refuse an image without a bitmap instead of writing an empty file.
    EXPECT_FALSE(UIImagePNGRepresentation(std::make_shared<UIImage>()));
    EXPECT_FALSE(UIImageJPEGRepresentation(nullptr, 1));
}

TEST(UIImage, ExifOrientationIsReadAndMadeUpright) {
    // Stored 16 x 8: red left half, blue right half. Orientation 6 means "turn right to view".
    auto src = bitmap(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
    auto jpeg = UIImageJPEGRepresentation(UIImage::imageWithCGImage(src), 0.95);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(ImageCodec::readExifOrientation(*jpeg), 1);
    Bytes tagged = withExifOrientation(*jpeg, 6);
    EXPECT_EQ(ImageCodec::readExifOrientation(tagged), 6);
    auto img = UIImage::imageWithData(tagged);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->imageOrientation(), UIImageOrientation::Right);
    EXPECT_EQ(img->size(), CGSizeMake(8, 16));
    auto up = ImageOps::upright(img);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->imageOrientation(), UIImageOrientation::Up);
    ASSERT_EQ(up->CGImage()->width(), 8);
    ASSERT_EQ(up->CGImage()->height(), 16);
    expectNear(up->CGImage()->pixelAt(4, 3), kRed, 12);    // the stored left half is on top
    expectNear(up->CGImage()->pixelAt(4, 12), kBlue, 12);
    // A JPEG re-encoded from an oriented image is written upright.
    auto reencoded = UIImage::imageWithData(*UIImageJPEGRepresentation(img, 0.95));
    EXPECT_EQ(reencoded->imageOrientation(), UIImageOrientation::Up);
    EXPECT_EQ(reencoded->size(), CGSizeMake(8, 16));
}

TEST(UIImage, EveryOrientationPlacesTheFirstRowWhereTheExifTableSays) {
    // Stored 3 x 2; the stored pixels (0,0) red and (1,0) blue mark the first row.
    auto src = bitmap(3, 2, [](int x, int y) {
        if (y == 0 && x == 0) return kRed;
        if (y == 0 && x == 1) return kBlue;
        return RGBA{0, 255, 0, 255};
    });
    struct Case {
        int exif;
        CGPoint red, blue;   // where they land in the upright picture
        CGSize size;
    } cases[] = {
        {1, {0, 0}, {1, 0}, {3, 2}}, {2, {2, 0}, {1, 0}, {3, 2}}, {3, {2, 1}, {1, 1}, {3, 2}},
        {4, {0, 1}, {1, 1}, {3, 2}}, {5, {0, 0}, {0, 1}, {2, 3}}, {6, {1, 0}, {1, 1}, {2, 3}},
        {7, {1, 2}, {1, 1}, {2, 3}}, {8, {0, 2}, {0, 1}, {2, 3}},
    };
    for (const auto& c : cases) {
        auto img = UIImage::imageWithCGImage(src, 1, ImageCodec::orientationFromExif(c.exif));
        EXPECT_EQ(img->size(), c.size) << c.exif;
        auto up = ImageOps::upright(img);
        ASSERT_TRUE(up);
        const auto& b = *up->CGImage();
        expectNear(b.pixelAt(static_cast<int>(c.red.x), static_cast<int>(c.red.y)), kRed, 2);
        expectNear(b.pixelAt(static_cast<int>(c.blue.x), static_cast<int>(c.blue.y)), kBlue, 2);
        // The transform to the stored bitmap maps the upright red pixel's centre onto (0.5, 0.5).
        CGPoint stored = CGPointApplyAffineTransform({c.red.x + 0.5, c.red.y + 0.5},
                                                     ImageOps::bitmapFromImageTransform(img));
        EXPECT_NEAR(stored.x, 0.5, 1e-9) << c.exif;
        EXPECT_NEAR(stored.y, 0.5, 1e-9) << c.exif;
    }
}

TEST(UIImage, CorruptDataGivesAnErrorNotACrash) {
    auto png = *UIImagePNGRepresentation(UIImage::imageWithCGImage(solid(20, 20, kRed)));
    Bytes truncatedPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    Bytes badJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 3, 4, 5, 6, 7, 0xFF, 0xC0, 0, 2};
    Bytes badGif = {'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0, 0x80, 0};
    Bytes text = {'h', 'e', 'l', 'l', 'o'};
    std::vector<std::string> errors;
    Log::setSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    for (const Bytes* data : {&truncatedPng, &badJpeg, &badGif, &text}) {
        errors.clear();
        EXPECT_FALSE(UIImage::imageWithData(*data));
        EXPECT_FALSE(UIImage::lastDecodeError().empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(UIImage::lastDecodeError()), std::string::npos) << errors[0];
    }
    Log::setSink(nullptr);
    EXPECT_FALSE(UIImage::imageWithData(Bytes{}));
    TempDir dir;
    writeFile(dir.file("broken.png"), truncatedPng);
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(dir.file("broken.png")));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(dir.file("absent.png")));
    // The file is left as it was.
    EXPECT_EQ(std::filesystem::file_size(dir.file("broken.png")), truncatedPng.size());
}

TEST(UIImage, ForgedHugeDimensionsAreRefusedBeforeAllocating) {
    // A valid 2 x 2 PNG whose header is rewritten to claim 40000 x 40000 pixels, CRC fixed.
    Bytes png = *UIImagePNGRepresentation(UIImage::imageWithCGImage(solid(2, 2, kRed)));
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, 40000);   // IHDR width
    put32(20, 40000);   // IHDR height
    put32(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    EXPECT_FALSE(UIImage::imageWithData(png));
    EXPECT_NE(UIImage::lastDecodeError().find("size"), std::string::npos) << UIImage::lastDecodeError();
    EXPECT_FALSE(CGImage::create(100000, 100000));
    EXPECT_FALSE(CGImage::create(0, 5));
}

TEST(UIImage, ImageNamedResolvesScalesAndKeepsTheNameOfMissingFiles) {
    TempDir root;   // the bundle is root/bundle, so a file beside it lies outside the bundle
    std::filesystem::create_directories(root.path() / "bundle");
    auto bundle = [&](const std::string& name) { return root.file("bundle/" + name); };
    UIImage::setBundleDirectory(root.file("bundle"));
    auto png = [](int side) { return *UIImagePNGRepresentation(UIImage::imageWithCGImage(solid(side, side, kRed))); };
    writeFile(bundle("icon@2x.png"), png(8));
    writeFile(bundle("icon@3x.png"), png(12));
    writeFile(bundle("plain.png"), png(5));
    writeFile(bundle("photo.jpg"), *UIImageJPEGRepresentation(UIImage::imageWithCGImage(solid(6, 6, kBlue)), 0.9));
    std::filesystem::create_directories(root.path() / "bundle" / "nested");
    writeFile(bundle("nested/deep@2x.png"), png(4));
    writeFile(bundle("corrupt.png"), Bytes{1, 2, 3});
    writeFile(bundle("two..dots.png"), png(3));
    std::filesystem::create_directories(root.path() / "bundle" / "emoticon" / "default");
    writeFile(bundle("emoticon/default/smile.png"), png(6));

    UIGraphicsSetMainScreenScale(2);
    auto icon = UIImage::imageNamed("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->scale(), 2);
    EXPECT_EQ(icon->size(), CGSizeMake(4, 4));
    EXPECT_EQ(icon->name(), "icon");
    EXPECT_EQ(UIImage::imageNamed("icon"), icon);   // cached by name
    EXPECT_EQ(UIImage::imageNamed("icon@3x")->size(), CGSizeMake(4, 4));
    EXPECT_EQ(UIImage::imageNamed("plain.png")->size(), CGSizeMake(5, 5));
    EXPECT_EQ(UIImage::imageNamed("photo")->format(), ImageFormat::JPEG);
    EXPECT_EQ(UIImage::imageNamed("deep")->size(), CGSizeMake(2, 2));
    EXPECT_EQ(UIImage::imageNamed("emoticon/default/smile")->size(), CGSizeMake(6, 6));
    EXPECT_EQ(UIImage::imageNamed("two..dots")->size(), CGSizeMake(3, 3));   // dots in a name are fine

    writeFile(root.file("outside.png"), png(2));
    for (const char* name : {"missing", "corrupt", "../outside", "emoticon/../../outside", "/etc/hosts"}) {
        auto blank = UIImage::imageNamed(name);
        ASSERT_TRUE(blank) << name;
        EXPECT_TRUE(blank->isBlank()) << name;
        EXPECT_EQ(blank->name(), name);
        EXPECT_EQ(blank->size(), CGSizeZero);
    }
    EXPECT_FALSE(UIImage::imageNamed(""));
    // Drawing a blank image draws nothing and does not fail.
    UIGraphicsBeginImageContext(CGSizeMake(2, 2));
    UIImage::imageNamed("missing")->drawInRect(CGRectMake(0, 0, 2, 2));
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext()->CGImage()->argbAt(0, 0), 0u);
    UIGraphicsEndImageContext();
}

TEST(UIImage, EveryMissedNameIsRecordedAndLoggedOnce) {
    TempDir root;
    UIImage::setBundleDirectory(root.path().string());
    writeFile(root.file("here@2x.png"), *UIImagePNGRepresentation(UIImage::imageWithCGImage(solid(4, 4, kRed))));
    writeFile(root.file("broken.png"), Bytes{1, 2, 3});
    UIImage::clearMissingNames();
    std::vector<std::string> warnings;
    Log::setSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warn && line.find("image not found") != std::string::npos) warnings.push_back(line);
    });
    UIGraphicsSetMainScreenScale(2);
    for (int pass = 0; pass < 2; ++pass)   // the second pass is answered from the cache
        for (const char* name : {"here", "gone-one", "broken", "../beyond", "gone-one"}) UIImage::imageNamed(name);
    UIImage::imageNamed("");   // no name is no miss
    EXPECT_EQ(UIImage::missingNames(), (std::vector<std::string>{"../beyond", "broken", "gone-one"}));
    // Logged once each, however often asked for.
    EXPECT_EQ(warnings.size(), 3u);
    for (const auto& line : warnings) EXPECT_EQ(std::count(warnings.begin(), warnings.end(), line), 1) << line;

    // A cleared record fills again from names still missing, cached or not, without new log lines.
    UIImage::clearMissingNames();
    EXPECT_TRUE(UIImage::missingNames().empty());
    UIImage::imageNamed("here");
    EXPECT_TRUE(UIImage::missingNames().empty());
    UIImage::imageNamed("gone-one");
    EXPECT_EQ(UIImage::missingNames(), (std::vector<std::string>{"gone-one"}));
    EXPECT_EQ(warnings.size(), 3u);
    Log::setSink(nullptr);
    UIImage::clearMissingNames();
}

TEST(UIImage, CapInsetsKeepCornersWhenStretched) {
    // 10 x 10: a red 3-point frame around a blue centre.
    auto src = bitmap(10, 10, [](int x, int y) { return (x < 3 || y < 3 || x >= 7 || y >= 7) ? kRed : kBlue; });
    auto img = UIImage::imageWithCGImage(src)->resizableImageWithCapInsets(UIEdgeInsetsMake(3, 3, 3, 3),
                                                                           UIImageResizingMode::Stretch);
    EXPECT_TRUE(img->isResizable());
    UIGraphicsBeginImageContext(CGSizeMake(40, 20));
    img->drawInRect(CGRectMake(0, 0, 40, 20));
    auto out = UIGraphicsGetImageFromCurrentImageContext()->CGImage();
    UIGraphicsEndImageContext();
    // The frame stays 3 points wide; the centre stretches.
    expectNear(out->pixelAt(1, 10), kRed, 2);
    expectNear(out->pixelAt(38, 10), kRed, 2);
    expectNear(out->pixelAt(5, 10), kBlue, 2);
    expectNear(out->pixelAt(34, 10), kBlue, 2);
    expectNear(out->pixelAt(20, 1), kRed, 2);
    expectNear(out->pixelAt(20, 18), kRed, 2);

    // Tiled: the 4-pixel centre repeats instead of stretching.
    auto stripes = bitmap(6, 1, [](int x, int) { return x == 2 ? kBlue : x == 3 ? RGBA{0, 255, 0, 255} : kRed; });
    auto tiled = UIImage::imageWithCGImage(stripes)->resizableImageWithCapInsets(UIEdgeInsetsMake(0, 2, 0, 2));
    EXPECT_EQ(tiled->resizingMode(), UIImageResizingMode::Tile);
    UIGraphicsBeginImageContext(CGSizeMake(10, 1));
    tiled->drawInRect(CGRectMake(0, 0, 10, 1));
    auto row = UIGraphicsGetImageFromCurrentImageContext()->CGImage();
    UIGraphicsEndImageContext();
    for (int x : {2, 4, 6}) expectNear(row->pixelAt(x, 0), kBlue, 2);
    for (int x : {3, 5, 7}) expectNear(row->pixelAt(x, 0), (RGBA{0, 255, 0, 255}), 2);
    expectNear(row->pixelAt(9, 0), kRed, 2);

    auto stretchable = UIImage::imageWithCGImage(src)->stretchableImageWithLeftCapWidth(4, 0);
    EXPECT_EQ(stretchable->capInsets(), UIEdgeInsetsMake(0, 4, 0, 5));
}

TEST(UIImage, AStretchedPictureShowsNoSeamsWhereverItLands) {
    // A solid 2x picture stretched around its middle, as chat bubbles are, at positions and
    // sizes that put the slices' edges between device pixels.
    const auto picture = UIImage::imageWithCGImage(solid(80, 80, kBlue), 2)->stretchableImageWithLeftCapWidth(20, 30);
    for (const CGRect r : {CGRectMake(0.3, 0.25, 90.4, 43.3), CGRectMake(1.7, 2.1, 61.15, 50.05), CGRectMake(0, 0, 55.25, 41.65)}) {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(100, 60), false, 2);
        picture->drawInRect(r);
        auto out = UIGraphicsGetImageFromCurrentImageContext()->CGImage();
        UIGraphicsEndImageContext();
        // Every device pixel wholly inside the target is the picture's colour.
        int seams = 0;
        for (int y = int(std::ceil(r.origin.y * 2)); y < int(std::floor(CGRectGetMaxY(r) * 2)); ++y)
            for (int x = int(std::ceil(r.origin.x * 2)); x < int(std::floor(CGRectGetMaxX(r) * 2)); ++x)
                seams += out->pixelAt(x, y).a != 255 || out->pixelAt(x, y).b != 255;
        EXPECT_EQ(seams, 0) << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
    }
}
