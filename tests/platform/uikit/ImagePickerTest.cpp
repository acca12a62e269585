// The system image picker: library or camera (refused without one), the picked picture and
// its edited square, and cancelling with or without a delegate that handles it; the library's
// grid of the camera roll and the camera's shutter, as a person taps them.
#include "KitTestFixture.h"
#include "tests/support/DeviceResets.h"

#include "platform/device/ALAssetsSamplePhotos.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/UIImagePickerController.h"

namespace {

std::shared_ptr<UIImage> pickerTestPicture(double w, double h) {
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

class PickerTestDelegate : public Object, public UIImagePickerControllerDelegate {
public:
    std::vector<UIImagePickerMediaInfo> picked;
    int cancels = 0;
    bool handleCancel = false;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override {
        picked.push_back(info);
        picker.dismissViewControllerAnimated(false);
    }
    bool imagePickerControllerDidCancel(UIImagePickerController&) override {
        ++cancels;
        return handleCancel;
    }
};

using ImagePickerTest = KitTest;

TEST_F(ImagePickerTest, PicksTheOriginalOrTheEditedSquare) {
    auto delegate = std::make_shared<PickerTestDelegate>();
    struct Case {
        bool editing;
        bool givenEdit;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        auto picker = UIImagePickerController::create();
        picker->allowsEditing = c.editing;
        picker->setDelegate(delegate);
        root->presentViewController(picker, false);
        driver().runUntilIdle();
        EXPECT_TRUE(driver().findText("照片"));
        auto image = pickerTestPicture(300, 200);
        auto edited = c.givenEdit ? pickerTestPicture(50, 50) : nullptr;
        picker->userPicksImage(image, edited);
        driver().runUntilIdle();
        ASSERT_FALSE(delegate->picked.empty());
        const auto& info = delegate->picked.back();
        EXPECT_EQ(info.originalImage, image);
        EXPECT_EQ(info.mediaType, "public.image");
        if (!c.editing) EXPECT_FALSE(info.editedImage);
        else if (c.givenEdit) EXPECT_EQ(info.editedImage, edited);
        else {
            ASSERT_TRUE(info.editedImage);
            EXPECT_EQ(info.editedImage->size(), (CGSize{200, 200}));
        }
        EXPECT_FALSE(picker->presentingViewController());
    }
}

TEST_F(ImagePickerTest, CameraIsRefusedWithoutOneAndCancelDismissesUnlessTheDelegateDoes) {
    auto picker = UIImagePickerController::create();
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
    EXPECT_TRUE(picker->setSourceType(UIImagePickerControllerSourceTypeCamera));
    DeviceInfoTestHandle::setCameraAvailable(false);
    EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypePhotoLibrary));
    auto other = UIImagePickerController::create();
    EXPECT_FALSE(other->setSourceType(UIImagePickerControllerSourceTypeCamera));
    EXPECT_EQ(other->sourceType(), UIImagePickerControllerSourceTypePhotoLibrary);

    auto delegate = std::make_shared<PickerTestDelegate>();
    picker->setDelegate(delegate);
    picker->setPickerTitle("上传相册");
    root->presentViewController(picker, false);
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("上传相册"));
    delegate->handleCancel = true;   // the delegate keeps it open
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_TRUE(picker->presentingViewController());
    delegate->handleCancel = false;   // not handled: the picker goes
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(1.0);
    EXPECT_EQ(delegate->cancels, 2);
    EXPECT_FALSE(picker->presentingViewController());
}


// The camera roll as a person sees it: its photos in a grid of four squares a row, two points
// apart, and a tap on one hands that photo over.
TEST_F(ImagePickerTest, TheLibraryShowsTheCameraRollAsAGridAndATapPicksThatPhoto) {
    PhotoLibraryTestHandle::restoreSamplePhotos();
    auto delegate = std::make_shared<PickerTestDelegate>();
    auto picker = UIImagePickerController::create();
    picker->setDelegate(delegate);
    root->presentViewController(picker, false);
    driver().runUntilIdle();
    auto photos = driver().findAll(UIImagePickerIds::photo);
    ASSERT_EQ(photos.size(), ALAssetsSamplePhotos::count());
    ASSERT_GE(photos.size(), 5u);
    const CGFloat side = photos[0]->frame().size.width;
    EXPECT_EQ(photos[0]->frame().size.height, side);
    EXPECT_EQ(side, std::floor((375 - 3 * 2) / 4.0));
    EXPECT_EQ(photos[1]->frame().origin.x - CGRectGetMaxX(photos[0]->frame()), 2);
    EXPECT_EQ(photos[4]->frame().origin.x, photos[0]->frame().origin.x);                  // the fifth starts a row
    EXPECT_EQ(photos[4]->frame().origin.y - CGRectGetMaxY(photos[0]->frame()), 2);
    for (const auto& photo : photos) EXPECT_TRUE(photo->backgroundImageForState(UIControlStateNormal));
    screenshot("image_picker_library");
    ASSERT_TRUE(driver().tap(photos[1]));
    driver().runUntilIdle();
    ASSERT_EQ(delegate->picked.size(), 1u);
    auto sample = ALAssetsSamplePhotos::picture(1);
    ASSERT_TRUE(delegate->picked[0].originalImage && sample);
    EXPECT_EQ(delegate->picked[0].originalImage->size(), sample->size());
    EXPECT_FALSE(picker->presentingViewController());
}

TEST_F(ImagePickerTest, AnEmptyOrRefusedLibrarySaysSoAndCancelStillCloses) {
    struct Case {
        bool photos;
        bool granted;
        const char* note;
    } cases[] = {{false, true, "没有照片或视频"}, {true, false, "此应用没有权限访问您的照片或视频"}};
    for (const auto& c : cases) {
        PhotoLibraryTestHandle::reset();
        if (c.photos) PhotoLibraryTestHandle::restoreSamplePhotos();
        PhotoLibraryTestHandle::setAccessAnswer(c.granted);
        auto delegate = std::make_shared<PickerTestDelegate>();
        auto picker = UIImagePickerController::create();
        picker->setDelegate(delegate);
        root->presentViewController(picker, false);
        driver().runUntilIdle();
        EXPECT_TRUE(driver().findText(c.note)) << c.note;
        EXPECT_TRUE(driver().findAll(UIImagePickerIds::photo).empty()) << c.note;
        ASSERT_TRUE(driver().tapText("取消"));
        driver().advance(1.0);
        EXPECT_EQ(delegate->cancels, 1);
        EXPECT_TRUE(delegate->picked.empty());
        EXPECT_FALSE(picker->presentingViewController()) << c.note;
    }
}

// The camera shows what it sees under its title, with a shutter and "取消": the shutter hands
// the picture over (with editing, also its square), "取消" hands nothing.
TEST_F(ImagePickerTest, TheCameraShowsWhatItSeesAndItsShutterHandsThePictureBack) {
    for (bool editing : {false, true}) {
        auto delegate = std::make_shared<PickerTestDelegate>();
        auto picker = UIImagePickerController::create();
        ASSERT_TRUE(picker->setSourceType(UIImagePickerControllerSourceTypeCamera));
        picker->allowsEditing = editing;
        picker->setDelegate(delegate);
        root->presentViewController(picker, false);
        driver().runUntilIdle();
        EXPECT_TRUE(driver().findText("拍照"));
        auto finder = driver().find(UIImagePickerIds::viewfinder);
        ASSERT_TRUE(finder && finder->image());
        EXPECT_TRUE(driver().isVisible(finder));
        auto shutter = driver().find(UIImagePickerIds::shutter);
        ASSERT_TRUE(shutter && driver().isVisible(shutter));
        if (!editing) screenshot("image_picker_camera");
        ASSERT_TRUE(driver().tap(shutter));
        driver().runUntilIdle();
        ASSERT_EQ(delegate->picked.size(), 1u);
        const auto& info = delegate->picked[0];
        ASSERT_TRUE(info.originalImage);
        EXPECT_EQ(info.originalImage->size(), (CGSize{480, 640}));
        EXPECT_EQ(bool(info.editedImage), editing);
        if (editing) {
            EXPECT_EQ(info.editedImage->size(), (CGSize{480, 480}));
        }
        EXPECT_FALSE(picker->presentingViewController());
    }
    auto delegate = std::make_shared<PickerTestDelegate>();
    auto picker = UIImagePickerController::create();
    ASSERT_TRUE(picker->setSourceType(UIImagePickerControllerSourceTypeCamera));
    picker->setDelegate(delegate);
    root->presentViewController(picker, false);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(driver().find(UIImagePickerIds::cameraCancel)));
    driver().advance(1.0);
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_TRUE(delegate->picked.empty());
    EXPECT_FALSE(picker->presentingViewController());
}

}  // namespace
