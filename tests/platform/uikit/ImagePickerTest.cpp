// The system image picker: library or camera (refused without one), the picked picture and
// its edited square, and cancelling with or without a delegate that handles it.
#include "KitTestFixture.h"
#include "tests/support/DeviceResets.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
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

}  // namespace
