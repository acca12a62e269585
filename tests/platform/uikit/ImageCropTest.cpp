#include "platform/ui/kit/ImageCropViewController.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

// 400 x 300 pixels: red on the left half, blue on the right.
std::shared_ptr<UIImage> halves() {
    auto bitmap = CGImage::create(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            bitmap->setPixelAt(x, y, x < 200 ? CGImage::RGBA{255, 0, 0, 255} : CGImage::RGBA{0, 0, 255, 255});
    return UIImage::imageWithCGImage(bitmap);
}

class CropRecorder : public ImageCropViewControllerDelegate, public ImageCropViewControllerDataSource {
public:
    void imageCropViewControllerDidCancelCrop(ImageCropViewController&) override { ++cancels; }
    void imageCropViewControllerDidCropImage(ImageCropViewController&, const std::shared_ptr<UIImage>& image, CGRect rect) override {
        cropped = image;
        cropRect = rect;
    }
    CGRect imageCropViewControllerCustomMaskRect(ImageCropViewController&) override { return {{0, 233.5}, {375, 200}}; }
    int cancels = 0;
    std::shared_ptr<UIImage> cropped;
    CGRect cropRect{};
};

class ImageCropTest : public KitTest {
protected:
    std::shared_ptr<ImageCropViewController> open(ImageCropMode mode) {
        auto crop = std::make_shared<ImageCropViewController>(halves(), mode);
        crop->delegate = recorder;
        crop->dataSource = recorder;
        window->setRootViewController(crop);
        window->layoutIfNeeded();
        return crop;
    }
    std::shared_ptr<CropRecorder> recorder = std::make_shared<CropRecorder>();
};

}  // namespace

TEST_F(ImageCropTest, SquareMaskStartsCentredAndDeliversThePartUnderIt) {
    auto crop = open(ImageCropMode::Square);
    EXPECT_EQ(crop->maskRect().size, (CGSize{345, 345}));
    EXPECT_EQ(crop->cropRect(), (CGRect{{50, 0}, {300, 300}}));
    ASSERT_TRUE(driver().tap(crop->chooseButton()));
    ASSERT_NE(recorder->cropped, nullptr);
    EXPECT_EQ(recorder->cropRect, (CGRect{{50, 0}, {300, 300}}));
    EXPECT_EQ(recorder->cropped->size(), (CGSize{300, 300}));
    EXPECT_EQ(recorder->cropped->CGImage()->pixelAt(0, 0), (CGImage::RGBA{255, 0, 0, 255}));
    EXPECT_EQ(recorder->cropped->CGImage()->pixelAt(299, 299), (CGImage::RGBA{0, 0, 255, 255}));
}

TEST_F(ImageCropTest, AViewResizedAfterThePictureWasPlacedKeepsTheSameSquareUnderTheMask) {
    auto crop = open(ImageCropMode::Square);
    ASSERT_EQ(crop->cropRect(), (CGRect{{50, 0}, {300, 300}}));
    // A navigation bar takes 64 points of the view's height.
    const CGRect b = crop->view()->frame();
    crop->view()->setFrame({{b.origin.x, b.origin.y + 64}, {b.size.width, b.size.height - 64}});
    window->layoutIfNeeded();
    EXPECT_EQ(crop->cropRect(), (CGRect{{50, 0}, {300, 300}}));
    ASSERT_TRUE(driver().tap(crop->chooseButton()));
    ASSERT_NE(recorder->cropped, nullptr);
    EXPECT_EQ(recorder->cropped->size(), (CGSize{300, 300}));
}

TEST_F(ImageCropTest, MovingThePictureStopsAtItsEdge) {
    auto crop = open(ImageCropMode::Square);
    driver().dragScrollView(crop->imageScrollView(), {300, 0}, 1.0);
    EXPECT_EQ(crop->cropRect().origin.x, 0);
    crop->cropImage();
    EXPECT_EQ(recorder->cropped->CGImage()->pixelAt(199, 10), (CGImage::RGBA{255, 0, 0, 255}));
    EXPECT_EQ(recorder->cropped->CGImage()->pixelAt(200, 10), (CGImage::RGBA{0, 0, 255, 255}));
    driver().dragScrollView(crop->imageScrollView(), {-300, 0}, 1.0);
    driver().dragScrollView(crop->imageScrollView(), {-300, 0}, 1.0);
    EXPECT_EQ(CGRectGetMaxX(crop->cropRect()), 400);
}

TEST_F(ImageCropTest, CircleMaskCanClipTheResultAndCancelIsReported) {
    auto crop = open(ImageCropMode::Circle);
    crop->applyMaskToCroppedImage = true;
    crop->cropImage();
    ASSERT_NE(recorder->cropped, nullptr);
    EXPECT_EQ(recorder->cropped->CGImage()->pixelAt(0, 0).a, 0);     // outside the circle
    EXPECT_EQ(recorder->cropped->CGImage()->pixelAt(150, 150).a, 255);
    ASSERT_TRUE(driver().tap(crop->cancelButton()));
    EXPECT_EQ(recorder->cancels, 1);
}

TEST_F(ImageCropTest, CustomMaskComesFromTheDataSource) {
    auto crop = open(ImageCropMode::Custom);
    EXPECT_EQ(crop->maskRect(), (CGRect{{0, 233.5}, {375, 200}}));
    CGRect r = crop->cropRect();
    EXPECT_NEAR(r.size.width / r.size.height, 375.0 / 200.0, 0.02);
    EXPECT_EQ(r.size.width, 400);   // the picture's full width covers the wide mask
}
