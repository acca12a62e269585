#pragma once
// A screen that crops a picture: the picture can be moved and zoomed under a mask (a circle,
// a square, or a rectangle and outline the data source gives), the rest of the screen is
// dimmed, and "选取" hands the part under the mask to the delegate with the rectangle it
// was cut from (in upright pixels of the picture); "取消" cancels.
#include "platform/graphics/CGContext.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <optional>

class UIImage;
class UIImageView;
class UIButton;
class ImageCropViewController;

enum class ImageCropMode { Circle = 0, Square = 1, Custom = 2 };

class ImageCropViewControllerDelegate {
public:
    virtual ~ImageCropViewControllerDelegate() = default;
    virtual void imageCropViewControllerDidCancelCrop(ImageCropViewController& controller) = 0;
    virtual void imageCropViewControllerDidCropImage(ImageCropViewController& controller,
                                                     const std::shared_ptr<UIImage>& croppedImage, CGRect cropRect) = 0;
};

class ImageCropViewControllerDataSource {
public:
    virtual ~ImageCropViewControllerDataSource() = default;
    // The mask rectangle in the cropper's view (custom mode).
    virtual CGRect imageCropViewControllerCustomMaskRect(ImageCropViewController& controller) = 0;
    // The mask's outline; the rectangle when not answered.
    virtual std::optional<CGPath> imageCropViewControllerCustomMaskPath(ImageCropViewController& controller) {
        (void)controller; return std::nullopt;
    }
};

class ImageCropViewController : public UIViewController, public UIScrollViewDelegate {
public:
    static constexpr CGFloat kMaskInset = 15;        // circle and square masks keep this from the sides
    static constexpr CGFloat kMaximumZoom = 3;       // times the smallest scale that covers the mask

    ImageCropViewController(std::shared_ptr<UIImage> image, ImageCropMode mode = ImageCropMode::Circle);

    std::weak_ptr<ImageCropViewControllerDelegate> delegate;
    std::weak_ptr<ImageCropViewControllerDataSource> dataSource;
    // Circle mode: whether the delivered picture is clipped to the circle too.
    bool applyMaskToCroppedImage = false;
    std::shared_ptr<UIImage> originalImage() const { return image_; }
    ImageCropMode cropMode() const { return mode_; }

    CGRect maskRect() const { return maskRect_; }
    // The part of the picture under the mask now, in upright pixels.
    CGRect cropRect() const;
    std::shared_ptr<UIScrollView> imageScrollView() const { return scroll_; }
    std::shared_ptr<UIButton> chooseButton() const { return choose_; }
    std::shared_ptr<UIButton> cancelButton() const { return cancel_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    std::shared_ptr<UIView> viewForZoomingInScrollView(UIScrollView& scrollView) override;

    // What the two buttons do.
    void cropImage();
    void cancelCrop();

private:
    void layOutMask();
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> upright_;
    ImageCropMode mode_;
    CGRect maskRect_{};
    CGRect placedMask_{};   // the mask at the last layout
    std::shared_ptr<UIScrollView> scroll_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIView> overlay_;
    std::shared_ptr<UIButton> choose_, cancel_;
    bool placed_ = false;
};
