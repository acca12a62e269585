#include "platform/ui/kit/UIImagePickerController.h"

#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The picker's own screen. From the library: the camera roll's photos in a grid of squares,
// newest last, each tap picking that photo. From the camera: what the camera sees, a shutter
// that takes it and "取消".
class ImagePickerBrowser : public UIViewController {
public:
    std::function<void()> cancel;
    std::function<void(const std::shared_ptr<UIImage>&)> pick;
    bool camera = false;

    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        build();
    }
    void viewWillAppear(bool animated) override {
        UIViewController::viewWillAppear(animated);
        if (auto nav = navigationController()) nav->setNavigationBarHidden(camera, false);
        layOut();
    }
    void viewDidLayoutSubviews() override {
        UIViewController::viewDidLayoutSubviews();
        layOut();
    }
    // Builds the screen again for the other source (when the picker's type changes after load).
    void setCamera(bool on) {
        if (camera == on) return;
        camera = on;
        if (isViewLoaded()) build();
    }

private:
    std::shared_ptr<UIScrollView> grid_;
    std::shared_ptr<UILabel> note_;
    std::vector<std::shared_ptr<UIButton>> cells_;
    std::shared_ptr<UIImageView> finder_;
    std::shared_ptr<UIView> cameraTop_;
    std::shared_ptr<UILabel> cameraTitle_;
    std::shared_ptr<UIView> cameraBar_;
    std::shared_ptr<UIButton> shutter_, cameraCancel_;

    void build() {
        for (const auto& v : view()->subviews()) v->removeFromSuperview();
        grid_.reset();
        note_.reset();
        cells_.clear();
        finder_.reset();
        cameraTop_.reset();
        cameraTitle_.reset();
        cameraBar_.reset();
        shutter_.reset();
        cameraCancel_.reset();
        navigationItem()->setRightBarButtonItem(nullptr);
        if (camera) buildCamera();
        else buildLibrary();
        layOut();
    }

    void buildLibrary() {
        view()->setBackgroundColor(UIColor::whiteColor());
        navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
            "取消", UIBarButtonItemStyle::Plain, TargetAction::withSender(shared_from_this(), [this](const std::shared_ptr<Object>&) {
                if (cancel) cancel();
            })));
        grid_ = std::make_shared<UIScrollView>(view()->bounds());
        grid_->accessibilityIdentifier = UIImagePickerIds::photoGrid.name;
        grid_->alwaysBounceVertical = true;
        view()->addSubview(grid_);
        note_ = std::make_shared<UILabel>();
        note_->setTextAlignment(NSTextAlignment::Center);
        note_->setNumberOfLines(0);
        note_->setTextColor(UIColor::colorWithWhite(0.55, 1));
        note_->setHidden(true);
        view()->addSubview(note_);
        auto library = std::make_shared<ALAssetsLibrary>();
        std::weak_ptr<ImagePickerBrowser> weak = std::static_pointer_cast<ImagePickerBrowser>(shared_from_this());
        auto photos = std::make_shared<std::vector<std::shared_ptr<ALAsset>>>();
        library->enumerateGroupsWithTypes(
            ALAssetsGroupSavedPhotos,
            [weak, photos, library](std::shared_ptr<ALAssetsGroup> group, bool&) {
                auto me = weak.lock();
                if (!me) return;
                if (group) {
                    group->setAssetsFilter(ALAssetsFilter::allPhotos);
                    for (auto& asset : group->assets()) photos->push_back(asset);
                    return;
                }
                me->showPhotos(*photos);
            },
            [weak, library](const NSError&) {
                if (auto me = weak.lock()) me->showNote("此应用没有权限访问您的照片或视频");
            });
    }

    void showNote(const std::string& text) {
        if (!note_) return;
        note_->setText(text);
        note_->setHidden(false);
        layOut();
    }

    void showPhotos(const std::vector<std::shared_ptr<ALAsset>>& photos) {
        if (!grid_) return;
        if (photos.empty()) {
            showNote("没有照片或视频");
            return;
        }
        std::weak_ptr<ImagePickerBrowser> weak = std::static_pointer_cast<ImagePickerBrowser>(shared_from_this());
        for (const auto& asset : photos) {
            auto cell = UIButton::buttonWithType(UIButtonType::Custom);
            cell->accessibilityIdentifier = UIImagePickerIds::photo.name;
            cell->setBackgroundImage(asset->thumbnail());
            cell->setClipsToBounds(true);
            cell->addAction([weak, asset] {
                auto me = weak.lock();
                auto representation = asset->defaultRepresentation();
                auto image = representation ? representation->fullScreenImage() : nullptr;
                if (me && image && me->pick) me->pick(image);
            }, UIControlEventTouchUpInside);
            grid_->addSubview(cell);
            cells_.push_back(cell);
        }
        layOut();
        // The newest photos, at the end, are in view, as the camera roll opens.
        const CGFloat bottom = grid_->contentSize().height - grid_->bounds().size.height;
        if (bottom > 0) grid_->setContentOffset({0, bottom});
    }

    void buildCamera() {
        view()->setBackgroundColor(UIColor::blackColor());
        finder_ = std::make_shared<UIImageView>();
        finder_->accessibilityIdentifier = UIImagePickerIds::viewfinder.name;
        finder_->contentMode = UIViewContentMode::ScaleAspectFill;
        finder_->setClipsToBounds(true);
        if (auto picture = DeviceCamera::picture(false)) finder_->setImage(UIImage::imageWithCGImage(picture, 1));
        view()->addSubview(finder_);
        cameraTop_ = std::make_shared<UIView>();
        cameraTop_->setBackgroundColor(UIColor::blackColor());
        view()->addSubview(cameraTop_);
        cameraTitle_ = std::make_shared<UILabel>();
        cameraTitle_->setTextColor(UIColor::whiteColor());
        cameraTitle_->setFont(UIFont::systemFontOfSize(17));
        cameraTitle_->setTextAlignment(NSTextAlignment::Center);
        cameraTop_->addSubview(cameraTitle_);
        cameraBar_ = std::make_shared<UIView>();
        cameraBar_->setBackgroundColor(UIColor::blackColor());
        view()->addSubview(cameraBar_);
        // The shutter: a white disc in a white ring.
        shutter_ = UIButton::buttonWithType(UIButtonType::Custom);
        shutter_->accessibilityIdentifier = UIImagePickerIds::shutter.name;
        shutter_->accessibilityLabel = "拍照";
        shutter_->setImage(shutterImage());
        shutter_->addAction([this] { takePicture(); }, UIControlEventTouchUpInside);
        cameraBar_->addSubview(shutter_);
        cameraCancel_ = UIButton::buttonWithType(UIButtonType::Custom);
        cameraCancel_->accessibilityIdentifier = UIImagePickerIds::cameraCancel.name;
        cameraCancel_->setTitle("取消");
        cameraCancel_->setTitleColor(UIColor::whiteColor());
        cameraCancel_->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        cameraCancel_->addAction([this] {
            if (cancel) cancel();
        }, UIControlEventTouchUpInside);
        cameraBar_->addSubview(cameraCancel_);
    }

    static std::shared_ptr<UIImage> shutterImage() {
        constexpr CGFloat side = 66;
        UIGraphicsBeginImageContextWithOptions({side, side}, false, 0);
        if (auto c = UIGraphicsGetCurrentContext()) {
            c->setStrokeColor(UIColor::whiteColor());
            c->setLineWidth(4);
            c->strokeEllipseInRect({2, 2, side - 4, side - 4});
            c->setFillColor(UIColor::whiteColor());
            c->fillEllipseInRect({8, 8, side - 16, side - 16});
        }
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }

    void takePicture() {
        auto picture = DeviceCamera::picture(false);
        if (picture && pick) pick(UIImage::imageWithCGImage(picture, 1));
    }

    void layOut() {
        const CGRect b = view()->bounds();
        if (grid_) {
            grid_->setFrame(b);
            // Four squares a row with two points between them, as the phone's photo grid.
            constexpr int columns = 4;
            constexpr CGFloat gap = 2;
            const CGFloat side = std::floor((b.size.width - gap * (columns - 1)) / columns);
            for (std::size_t i = 0; i < cells_.size(); ++i) {
                const auto column = CGFloat(i % columns), row = CGFloat(i / columns);
                cells_[i]->setFrame({column * (side + gap), gap + row * (side + gap), side, side});
            }
            const std::size_t rows = (cells_.size() + columns - 1) / columns;
            grid_->setContentSize({b.size.width, gap + CGFloat(rows) * (side + gap)});
        }
        if (note_) note_->setFrame({20, b.size.height / 2 - 40, b.size.width - 40, 80});
        if (cameraBar_) {
            // A black bar under the status bar with the picker's title, the view between.
            constexpr CGFloat barHeight = 110, topBar = 64, statusBar = 20;
            cameraTop_->setFrame({0, 0, b.size.width, topBar});
            cameraTitle_->setText(title());
            cameraTitle_->setFrame({60, statusBar, b.size.width - 120, topBar - statusBar});
            finder_->setFrame({0, topBar, b.size.width, b.size.height - topBar - barHeight});
            cameraBar_->setFrame({0, b.size.height - barHeight, b.size.width, barHeight});
            shutter_->setFrame({b.size.width / 2 - 33, (barHeight - 66) / 2, 66, 66});
            cameraCancel_->setFrame({10, (barHeight - 44) / 2, 70, 44});
        }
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
    std::weak_ptr<UIImagePickerController> weak = picker;
    browser->cancel = [weak] {
        if (auto p = weak.lock()) p->userCancels();
    };
    browser->pick = [weak](const std::shared_ptr<UIImage>& image) {
        if (auto p = weak.lock()) p->userPicksImage(image);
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
    if (auto browser = std::dynamic_pointer_cast<ImagePickerBrowser>(browser_))
        browser->setCamera(sourceType_ == UIImagePickerControllerSourceTypeCamera);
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
