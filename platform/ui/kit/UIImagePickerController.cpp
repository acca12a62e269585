#include "platform/ui/kit/UIImagePickerController.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"

#include <algorithm>

namespace {

// The picker's own screen: the library's or camera's title and a cancel button.
class ImagePickerBrowser : public UIViewController {
public:
    std::function<void()> cancel;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::whiteColor());
        auto hint = std::make_shared<UILabel>(view()->bounds());
        hint->setText(title());
        hint->setTextAlignment(NSTextAlignment::Center);
        hint->setTextColor(UIColor::colorWithWhite(0.5, 1));
        hint->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        view()->addSubview(hint);
        navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
            "取消", UIBarButtonItemStyle::Plain, TargetAction::withSender(shared_from_this(), [this](const std::shared_ptr<Object>&) {
                if (cancel) cancel();
            })));
    }
};

// The centred square of a picture, at the picture's scale.
std::shared_ptr<UIImage> pickerSquare(const std::shared_ptr<UIImage>& image) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    const CGFloat side = std::min(size.width, size.height);
    if (side <= 0) return image;
    UIGraphicsBeginImageContextWithOptions({side, side}, false, image->scale());
    image->drawInRect({(side - size.width) / 2, (side - size.height) / 2, size.width, size.height});
    auto square = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return square ? square : image;
}

}  // namespace

std::shared_ptr<UIImagePickerController> UIImagePickerController::create() {
    auto picker = std::make_shared<UIImagePickerController>();
    auto browser = std::make_shared<ImagePickerBrowser>();
    browser->cancel = [weak = std::weak_ptr<UIImagePickerController>(picker)] {
        if (auto p = weak.lock()) p->userCancels();
    };
    picker->browser_ = browser;
    picker->updateTitle();
    picker->setViewControllers({browser});
    return picker;
}

UIImagePickerController::UIImagePickerController() = default;

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType type) {
    return DeviceCamera::isSourceTypeAvailable(type);
}

bool UIImagePickerController::setSourceType(UIImagePickerControllerSourceType type) {
    if (!isSourceTypeAvailable(type)) return false;
    sourceType_ = type;
    updateTitle();
    return true;
}

void UIImagePickerController::setPickerTitle(const std::string& title) {
    title_ = title;
    updateTitle();
}

void UIImagePickerController::updateTitle() {
    if (!browser_) return;
    if (!title_.empty()) browser_->setTitle(title_);
    else browser_->setTitle(sourceType_ == UIImagePickerControllerSourceTypeCamera ? "拍照" : "照片");
}

void UIImagePickerController::userPicksImage(const std::shared_ptr<UIImage>& image, const std::shared_ptr<UIImage>& edited) {
    UIImagePickerMediaInfo info;
    info.originalImage = image;
    if (allowsEditing) info.editedImage = edited ? edited : pickerSquare(image);
    auto keep = std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    if (auto delegate = pickerDelegate.lock()) delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void UIImagePickerController::userCancels() {
    auto keep = std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    auto delegate = pickerDelegate.lock();
    if (!delegate || !delegate->imagePickerControllerDidCancel(*this)) dismissViewControllerAnimated(true);
}
