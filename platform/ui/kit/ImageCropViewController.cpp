#include "platform/ui/kit/ImageCropViewController.h"

#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

#include <algorithm>
#include <cmath>

namespace {

// Dims everything but the mask and draws the mask's outline. Takes no touches, so drags and
// pinches reach the picture beneath.
class CropOverlayView : public UIView {
public:
    CropOverlayView() { userInteractionEnabled = false; }
    bool hasCustomDrawing() const override { return true; }
    CGPath outline;
    void drawRect(CGContext& c, CGRect) override {
        CGPath dim;
        dim.addRect(bounds());
        dim.addPath(outline);
        c.setGrayFillColor(0, 0.5);
        c.beginPath();
        c.addPath(dim);
        c.eoFillPath();
        c.setGrayStrokeColor(1, 0.8);
        c.setLineWidth(1);
        c.beginPath();
        c.addPath(outline);
        c.strokePath();
    }
};

}  // namespace

ImageCropViewController::ImageCropViewController(std::shared_ptr<UIImage> image, ImageCropMode mode)
    : image_(std::move(image)), mode_(mode) {}

void ImageCropViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto v = view();
    v->setBackgroundColor(UIColor::blackColor());
    v->setClipsToBounds(true);
    // Work on the upright picture, so the crop rectangle means what the user saw.
    upright_ = image_ ? ImageOps::upright(image_) : nullptr;
    if (!upright_) upright_ = image_;
    scroll_ = std::make_shared<UIScrollView>(v->bounds());
    scroll_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scroll_->showsHorizontalScrollIndicator = scroll_->showsVerticalScrollIndicator = false;
    scroll_->alwaysBounceHorizontal = scroll_->alwaysBounceVertical = true;
    scroll_->delegate = sharedAs<ImageCropViewController>();
    v->addSubview(scroll_);
    imageView_ = std::make_shared<UIImageView>(upright_);
    CGSize size = upright_ ? upright_->size() : CGSize{0, 0};
    imageView_->setFrame({{0, 0}, size});
    scroll_->addSubview(imageView_);
    overlay_ = std::make_shared<CropOverlayView>();
    overlay_->setFrame(v->bounds());
    overlay_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    v->addSubview(overlay_);

    std::weak_ptr<ImageCropViewController> weak = sharedAs<ImageCropViewController>();
    cancel_ = std::make_shared<UIButton>();
    cancel_->setTitle("取消");
    cancel_->setTitleColor(UIColor::whiteColor());
    cancel_->addAction([weak] { if (auto s = weak.lock()) s->cancelCrop(); }, UIControlEventTouchUpInside);
    choose_ = std::make_shared<UIButton>();
    choose_->setTitle("选取");
    choose_->setTitleColor(UIColor::whiteColor());
    choose_->addAction([weak] { if (auto s = weak.lock()) s->cropImage(); }, UIControlEventTouchUpInside);
    v->addSubview(cancel_);
    v->addSubview(choose_);
    layOutMask();
}

void ImageCropViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layOutMask();
}

std::shared_ptr<UIView> ImageCropViewController::viewForZoomingInScrollView(UIScrollView&) { return imageView_; }

void ImageCropViewController::layOutMask() {
    if (!scroll_) return;
    CGRect b = view()->bounds();
    CGPath outline;
    switch (mode_) {
    case ImageCropMode::Circle:
    case ImageCropMode::Square: {
        CGFloat side = std::max<CGFloat>(1, std::min(b.size.width, b.size.height) - 2 * kMaskInset);
        maskRect_ = {{std::round((b.size.width - side) / 2), std::round((b.size.height - side) / 2)}, {side, side}};
        if (mode_ == ImageCropMode::Circle) outline.addEllipseInRect(maskRect_);
        else outline.addRect(maskRect_);
        break;
    }
    case ImageCropMode::Custom: {
        auto ds = dataSource.lock();
        maskRect_ = ds ? ds->imageCropViewControllerCustomMaskRect(*this) : CGRectInset(b, kMaskInset, kMaskInset);
        auto path = ds ? ds->imageCropViewControllerCustomMaskPath(*this) : std::nullopt;
        if (path) outline = *path;
        else outline.addRect(maskRect_);
        break;
    }
    }
    static_cast<CropOverlayView&>(*overlay_).outline = outline;
    overlay_->setNeedsDisplay();
    cancel_->setFrame({{10, b.size.height - 54}, {70, 44}});
    choose_->setFrame({{b.size.width - 80, b.size.height - 54}, {70, 44}});

    // The picture can move until an edge of it meets the mask's edge, never further.
    scroll_->setContentInset({maskRect_.origin.y, maskRect_.origin.x, b.size.height - CGRectGetMaxY(maskRect_),
                              b.size.width - CGRectGetMaxX(maskRect_)});
    CGSize size = upright_ ? upright_->size() : CGSize{0, 0};
    if (size.width <= 0 || size.height <= 0 || maskRect_.size.width <= 0 || maskRect_.size.height <= 0) return;
    CGFloat cover = std::max(maskRect_.size.width / size.width, maskRect_.size.height / size.height);
    scroll_->minimumZoomScale = cover;
    scroll_->maximumZoomScale = cover * kMaximumZoom;
    if (!placed_) {
        placed_ = true;
        scroll_->setZoomScale(cover);
        // Centre the picture on the mask.
        CGSize content = scroll_->contentSize();
        scroll_->setContentOffset({(content.width - maskRect_.size.width) / 2 - maskRect_.origin.x,
                                   (content.height - maskRect_.size.height) / 2 - maskRect_.origin.y});
    } else {
        if (scroll_->zoomScale() < cover) scroll_->setZoomScale(cover);
        // The view changed size after the picture was placed (a navigation bar took its
        // height): the same part of the picture stays under the moved mask, and the mask
        // never reaches past the picture's edges, so a square crop stays square.
        CGPoint offset = scroll_->contentOffset();
        offset.x -= maskRect_.origin.x - placedMask_.origin.x;
        offset.y -= maskRect_.origin.y - placedMask_.origin.y;
        CGSize content = scroll_->contentSize();
        offset.x = std::clamp(offset.x, -maskRect_.origin.x, std::max(-maskRect_.origin.x, content.width - CGRectGetMaxX(maskRect_)));
        offset.y = std::clamp(offset.y, -maskRect_.origin.y, std::max(-maskRect_.origin.y, content.height - CGRectGetMaxY(maskRect_)));
        if (offset.x != scroll_->contentOffset().x || offset.y != scroll_->contentOffset().y) scroll_->setContentOffset(offset);
    }
    placedMask_ = maskRect_;
}

CGRect ImageCropViewController::cropRect() const {
    if (!upright_ || !scroll_) return CGRectZero;
    CGFloat zoom = scroll_->zoomScale() > 0 ? scroll_->zoomScale() : 1;
    CGPoint offset = scroll_->contentOffset();
    CGFloat pixels = upright_->scale();
    CGRect r{{(maskRect_.origin.x + offset.x) / zoom * pixels, (maskRect_.origin.y + offset.y) / zoom * pixels},
             {maskRect_.size.width / zoom * pixels, maskRect_.size.height / zoom * pixels}};
    // Whole pixels inside the picture.
    CGFloat w = upright_->CGImage() ? upright_->CGImage()->width() : 0;
    CGFloat h = upright_->CGImage() ? upright_->CGImage()->height() : 0;
    CGFloat x0 = std::clamp<CGFloat>(std::round(r.origin.x), 0, w), y0 = std::clamp<CGFloat>(std::round(r.origin.y), 0, h);
    CGFloat x1 = std::clamp<CGFloat>(std::round(CGRectGetMaxX(r)), 0, w), y1 = std::clamp<CGFloat>(std::round(CGRectGetMaxY(r)), 0, h);
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

void ImageCropViewController::cropImage() {
    auto self = sharedAs<ImageCropViewController>();
    CGRect rect = cropRect();
    std::shared_ptr<UIImage> cropped;
    if (upright_ && rect.size.width > 0 && rect.size.height > 0) cropped = ImageOps::croppedToBitmapRect(upright_, rect);
    if (cropped && mode_ == ImageCropMode::Circle && applyMaskToCroppedImage) cropped = ImageOps::circleClipped(cropped);
    if (auto d = delegate.lock()) d->imageCropViewControllerDidCropImage(*this, cropped, rect);
}

void ImageCropViewController::cancelCrop() {
    auto self = sharedAs<ImageCropViewController>();
    if (auto d = delegate.lock()) d->imageCropViewControllerDidCancelCrop(*this);
}
