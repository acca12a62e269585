#include "src/foundation/categories/UIImage+Color.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

namespace UIImage_Color {

std::shared_ptr<UIImage> createImageWithHexColor(const std::string& hex) {
    return imageWithColor(UIColor_Hex::colorWithHexString(hex));
}

std::shared_ptr<UIImage> imageWithColor(const UIColor& colour) { return ImageOps::imageWithColor(colour, {1, 1}); }

std::shared_ptr<UIImage> createImageWithColor(const UIColor& colour) { return imageWithColor(colour); }

std::shared_ptr<UIImage> imageWithColor(const UIColor& colour, CGSize size) {
    return ImageOps::imageWithColor(colour, size, 1, false);
}

std::shared_ptr<UIImage> imageWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour) {
    return ImageOps::tinted(image, colour, CGBlendMode::SourceIn);
}

std::shared_ptr<UIImage> imageWithImage(const std::shared_ptr<UIImage>& image, CGSize size) {
    return ImageOps::scaledToSize(image, size, UIGraphicsMainScreenScale(), false);
}

std::shared_ptr<UIImage> imageByDrawingCircleOnImage(const std::shared_ptr<UIImage>& image) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawAtPoint(CGPointMake(size.width / 2, size.height / 2));
    auto context = UIGraphicsGetCurrentContext();
    context->setStrokeColor(UIColor::redColor());
    context->setLineWidth(1);
    context->addEllipseInRect(CGRectInset(CGRectMake(0, 0, size.width, size.height), 5, 5));
    context->strokePath();
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

std::shared_ptr<UIImage> getSubImage(const std::shared_ptr<UIImage>& image, CGRect rect) {
    return ImageOps::croppedToBitmapRect(image, rect);
}

std::shared_ptr<UIImage> scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size) {
    return ImageOps::aspectFitToSize(image, size, 1);
}

}  // namespace UIImage_Color

namespace UIImage_plus {

std::shared_ptr<UIImage> circleImage(const std::shared_ptr<UIImage>& image) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    // A picture without pixels (a bundle name with no file) has nothing to cut: it stays as
    // it is rather than drawing into a context that cannot be made.
    if (size.width <= 0 || size.height <= 0) return image;
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    auto context = UIGraphicsGetCurrentContext();
    if (!context) {
        UIGraphicsEndImageContext();
        return image;
    }
    context->addEllipseInRect(CGRectMake(0, 0, size.width, size.height));
    context->clip();
    image->drawInRect(CGRectMake(0, 0, size.width, size.height));
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

std::shared_ptr<UIImage> imageCircleWithImage(const std::shared_ptr<UIImage>& image, CGFloat b,
                                              const UIColor& borderColor) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    const CGFloat side = std::min(size.width + 2 * b, size.height + 2 * b);
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), false, 0);
    auto context = UIGraphicsGetCurrentContext();
    context->setFillColor(borderColor);
    context->fillEllipseInRect(CGRectMake(0, 0, side, side));
    context->addEllipseInRect(CGRectMake(b, b, size.width, size.height));
    context->clip();
    image->drawInRect(CGRectMake(b, b, size.width, size.height));
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

}  // namespace UIImage_plus
