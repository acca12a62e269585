#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImage+Enhanced.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>

TEST(ImageCategories, OneColourImagesKeepTheColoursAlpha) {
    auto image = UIImage_Color::imageWithColor(UIColor::colorWithRed(1, 0, 0, 0.5), CGSizeMake(4, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(4, 3));
    EXPECT_NEAR(image->CGImage()->pixelAt(3, 2).a, 128, 1);
    EXPECT_EQ(UIImage_Color::createImageWithHexColor("#00FF00")->CGImage()->pixelAt(0, 0).g, 255);
}

TEST(ImageCategories, AspectFitHalvesAndMerges) {
    auto wide = ImageOps::imageWithColor(UIColor::redColor(), CGSizeMake(200, 100));
    auto fitted = UIImage_Color::scaleToSize(wide, CGSizeMake(100, 100));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->CGImage()->pixelAt(50, 10).a, 0);     // band above the picture
    EXPECT_EQ(fitted->CGImage()->pixelAt(50, 50).a, 255);
    EXPECT_EQ(fitted->CGImage()->pixelAt(50, 80).a, 0);     // band below

    auto retina = ImageOps::imageWithColor(UIColor::redColor(), CGSizeMake(100, 100), 2);
    auto half = UIImage_Enhanced::scaleToHalf(retina);
    EXPECT_EQ(half->size(), CGSizeMake(50, 50));
    EXPECT_EQ(half->scale(), 1);

    auto left = ImageOps::imageWithColor(UIColor::redColor(), CGSizeMake(30, 20));
    auto right = ImageOps::imageWithColor(UIColor::blueColor(), CGSizeMake(40, 50));
    auto merged = UIImage_Enhanced::mergeHorizontalImage(left, right, 10);
    EXPECT_EQ(merged->size(), CGSizeMake(80, 20));
    EXPECT_EQ(merged->CGImage()->pixelAt(35, 10).a, 0);      // the gap
    EXPECT_EQ(merged->CGImage()->pixelAt(45, 10).b, 255);
}

TEST(ImageCategories, TwoColourGradientRunsFromTopToBottomWhateverTheDirection) {
    for (int direction : {0, 1, 7}) {
        auto image = UIImage_Enhanced::imageWithGradualColor1(UIColor::redColor(), UIColor::blueColor(), direction,
                                                              CGSizeMake(10, 40));
        ASSERT_TRUE(image) << direction;
        EXPECT_EQ(image->size(), CGSizeMake(10, 40)) << direction;
        EXPECT_EQ(image->scale(), UIGraphicsMainScreenScale()) << direction;
        const auto& bitmap = image->CGImage();
        const int bottom = static_cast<int>(40 * image->scale()) - 1;
        const int right = static_cast<int>(10 * image->scale()) - 1;
        EXPECT_GT(bitmap->pixelAt(0, 0).r, 240) << direction;       // colour 1 at the top
        EXPECT_LT(bitmap->pixelAt(right, 0).b, 15) << direction;
        EXPECT_GT(bitmap->pixelAt(right, bottom).b, 240) << direction;   // colour 2 at the bottom
        EXPECT_LT(bitmap->pixelAt(0, bottom).r, 15) << direction;
        EXPECT_EQ(bitmap->pixelAt(0, bottom / 2).a, 255) << direction;   // opaque
    }
}

TEST(ImageCategories, GreyConversionAndBarCache) {
    auto red = ImageOps::imageWithColor(UIColor::redColor(), CGSizeMake(2, 2));
    auto grey = UIImage_Enhanced::convertToGrayscale(red);
    EXPECT_EQ(grey->CGImage()->pixelAt(0, 0).r, 76);
    auto clear = ImageOps::imageWithColor(UIColor::clearColor(), CGSizeMake(2, 2));
    EXPECT_EQ(UIImage_Enhanced::convertToGrayscale(clear)->CGImage()->pixelAt(0, 0).a, 0);

    const UIColor bar = UIColor::colorWithRed(0.97, 0.97, 0.97, 1);
    EXPECT_EQ(UIImage_Enhanced::navigationBarBackgroundImage(bar, 64),
              UIImage_Enhanced::navigationBarBackgroundImage(UIColor::colorWithRed(0.97, 0.97, 0.97, 1), 64));
    EXPECT_NE(UIImage_Enhanced::navigationBarBackgroundImage(bar, 64),
              UIImage_Enhanced::navigationBarBackgroundImage(bar, 44));
}

TEST(ImageCategories, BlurRefusesTinyImagesAndTintsWithoutBlur) {
    // One pixel wide at scale 2: half a point.
    auto tiny = UIImage::imageWithCGImage(CGImage::create(1, 8), 2);
    ASSERT_DOUBLE_EQ(tiny->size().width, 0.5);
    EXPECT_FALSE(UIImage_ImageEffects::applyBlurWithRadius(tiny, 10, std::nullopt, 1, nullptr));
    auto image = ImageOps::imageWithColor(UIColor::whiteColor(), CGSizeMake(4, 4));
    auto tinted = UIImage_ImageEffects::applyBlurWithRadius(image, 0, UIColor::colorWithRed(0, 0, 0, 0.5), 1, nullptr);
    ASSERT_TRUE(tinted);
    EXPECT_NEAR(tinted->CGImage()->pixelAt(1, 1).r, 128, 2);
    EXPECT_TRUE(UIImage_ImageEffects::applyLightEffect(image));
}

TEST(ImageCategories, ImageAtRectShowsWhatTheUserSees) {
    // A 4 x 2 bitmap, left half red and right half blue, shown rotated to the right.
    auto canvas = CGImage::create(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) canvas->setPixelAt(x, y, x < 2 ? CGImage::RGBA{255, 0, 0, 255} : CGImage::RGBA{0, 0, 255, 255});
    auto shown = UIImage::imageWithCGImage(canvas, 1, UIImageOrientation::Right);
    ASSERT_EQ(shown->size(), CGSizeMake(2, 4));
    // Displayed upright the image is 2 wide and 4 high; its top half is the bitmap's left half.
    auto top = UIImage_Enhanced::imageAtRect(shown, CGRectMake(0, 0, 2, 2));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->imageOrientation(), UIImageOrientation::Right);
    EXPECT_EQ(top->CGImage()->pixelAt(0, 0).r, 255);
    EXPECT_FALSE(UIImage_Color::getSubImage(shown, CGRectMake(10, 10, 2, 2)));
}

TEST(ImageCategories, ACircleOfAPictureWithoutPixelsIsThePictureItself) {
    // A bundle name without a file gives a blank picture of no size: nothing to cut.
    auto blank = UIImage::imageNamed("no_such_picture_anywhere");
    ASSERT_TRUE(blank);
    EXPECT_EQ(UIImage_plus::circleImage(blank), blank);
}
