#pragma once
// The system image picker: the photo library or the camera, shown modally by the caller. The
// user picks a picture (with editing allowed, also its edited, square-cut form) or cancels;
// the delegate hears either and dismisses the picker itself. A delegate that does not handle
// cancelling gets the standard answer: the picker dismisses itself.
//
// There is no real library or camera here. The library's screen shows the photo library's
// camera roll (ALAssetsLibrary) as a grid, a tap on a photo picking it; the camera's screen
// shows what the camera stand-in sees (DeviceCamera::picture) with a shutter that takes it and
// "取消". Whether the device has a camera is the device's fact (DeviceCamera; tests change it
// through DeviceInfoTestHandle).
#include "platform/device/DeviceInfo.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIButton;
class UIImage;
class UIImagePickerController;
class UIImageView;
class UIScrollView;

// The picker's views, for those who drive it.
namespace UIImagePickerIds {
inline constexpr UIViewId<UIScrollView> photoGrid{"imagePicker.photoGrid"};
inline constexpr UIViewId<UIButton> photo{"imagePicker.photo"};   // each photo of the grid
inline constexpr UIViewId<UIImageView> viewfinder{"imagePicker.viewfinder"};
inline constexpr UIViewId<UIButton> shutter{"imagePicker.shutter"};
inline constexpr UIViewId<UIButton> cameraCancel{"imagePicker.cameraCancel"};
}  // namespace UIImagePickerIds

// What the picker hands over (the info dictionary's image keys).
struct UIImagePickerMediaInfo {
    std::string mediaType = "public.image";          // UIImagePickerControllerMediaType
    std::shared_ptr<UIImage> originalImage;          // UIImagePickerControllerOriginalImage
    std::shared_ptr<UIImage> editedImage;            // UIImagePickerControllerEditedImage (editing only)
};

class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                    const UIImagePickerMediaInfo& info) = 0;
    // Not handled: the picker dismisses itself.
    virtual bool imagePickerControllerDidCancel(UIImagePickerController& picker) {
        (void)picker;
        return false;
    }
};

class UIImagePickerController : public UINavigationController {
public:
    // A picker with its own browsing screen as the root (the constructor cannot do this).
    static std::shared_ptr<UIImagePickerController> create();
    UIImagePickerController();

    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType type);

    UIImagePickerControllerSourceType sourceType() const { return sourceType_; }
    // The camera is refused (an exception on the phone) when the device has none: the
    // type stays as it was and false is returned.
    bool setSourceType(UIImagePickerControllerSourceType type);
    bool allowsEditing = false;
    std::weak_ptr<UIImagePickerControllerDelegate> pickerDelegate;
    template <class T> void setDelegate(const std::shared_ptr<T>& delegate) {
        pickerDelegate = std::static_pointer_cast<UIImagePickerControllerDelegate>(delegate);
    }
    // The browsing screen's title ("照片" for the library, "拍照" for the camera, unless set).
    void setPickerTitle(const std::string& title);

    // The user picks `image`; with editing allowed the edited picture is `edited`, or the
    // image's centred square when none is given.
    void userPicksImage(const std::shared_ptr<UIImage>& image, const std::shared_ptr<UIImage>& edited = nullptr);
    // The user taps "取消".
    void userCancels();

private:
    void updateTitle();
    UIImagePickerControllerSourceType sourceType_ = UIImagePickerControllerSourceTypePhotoLibrary;
    std::string title_;
    std::shared_ptr<UIViewController> browser_;
};
