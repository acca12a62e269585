#include "src/foundation/categories/UIImage+Enhanced.h"

#include "platform/core/Log.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"
#include "src/foundation/categories/UIImage+Color.h"

#include <map>
#include <utility>

namespace UIImage_Enhanced {
namespace {

struct BarKey {
    double r, g, b, a, height;
    bool operator<(const BarKey& o) const {
        return std::tie(r, g, b, a, height) < std::tie(o.r, o.g, o.b, o.a, o.height);
    }
};

}  // namespace

std::shared_ptr<UIImage> navigationBarBackgroundImage(const UIColor& colour, CGFloat height) {
    // Bars of one colour and height are drawn once per process (main thread only).
    static std::map<BarKey, std::shared_ptr<UIImage>> cache;
    const BarKey key{colour.red(), colour.green(), colour.blue(), colour.alpha(), height};
    auto& slot = cache[key];
    if (!slot) {
        slot = ImageOps::imageWithColor(colour, CGSizeMake(UIGraphicsMainScreenSize().width, height),
                                        UIGraphicsMainScreenScale(), true);
    }
    return slot;
}

std::shared_ptr<UIImage> scaledToSize(const std::shared_ptr<UIImage>& image, CGSize size) {
    return ImageOps::scaledToSize(image, size, 1);
}

std::shared_ptr<UIImage> scaleToHalf(const std::shared_ptr<UIImage>& image) {
    if (!image) return nullptr;
    return UIImage_Color::scaleToSize(image, CGSizeMake(image->size().width / 2, image->size().height / 2));
}

std::shared_ptr<UIImage> mergeHorizontalImage(const std::shared_ptr<UIImage>& image,
                                              const std::shared_ptr<UIImage>& other, CGFloat space) {
    return ImageOps::mergeHorizontal(image, other, space);
}

std::shared_ptr<UIImage> convertToGrayscale(const std::shared_ptr<UIImage>& image) { return ImageOps::grayscale(image); }

std::shared_ptr<UIImage> convertToGrayscaleWithSize(const std::shared_ptr<UIImage>& image, CGSize) {
    // Only the image's own size is meaningful here, so every size converts the whole image.
    return ImageOps::grayscale(image);
}

std::shared_ptr<UIImage> imageWithGradualColor1(const UIColor& color1, const UIColor& color2, int, CGSize size) {
    return ImageOps::linearGradientImage(size, UIGraphicsMainScreenScale(), true, {color1, color2}, {0, 1},
                                         CGPointMake(0, 0), CGPointMake(0, size.height));
}

std::shared_ptr<UIImage> imageMaskedWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour) {
    return ImageOps::tinted(image, colour, CGBlendMode::SourceIn);
}

std::shared_ptr<UIImage> imageGradientFromOriengeToRedWithPercent(const std::shared_ptr<UIImage>& image,
                                                                  CGFloat percent) {
    if (!image) return nullptr;
    const CGSize size = CGSizeMake(image->size().width * percent, image->size().height);
    if (size.width <= 0 || size.height <= 0) return nullptr;
    UIGraphicsBeginImageContextWithOptions(size, false, image->scale());
    auto context = UIGraphicsGetCurrentContext();
    const CGRect rect = CGRectMake(0, 0, size.width, size.height);
    image->drawInRect(rect);
    context->setBlendMode(CGBlendMode::SourceIn);
    context->setFillColor(UIColor::colorWithRed(1, 0.8, 0, 1));
    context->fillRect(rect);
    context->setBlendMode(CGBlendMode::SourceAtop);
    CGGradient gradient;
    gradient.colors = {UIColor::colorWithRed(255 / 255.0, 204 / 255.0, 0, 0.2),
                       UIColor::colorWithRed(217 / 255.0, 80 / 255.0, 81 / 255.0, 0.2),
                       UIColor::colorWithRed(215 / 255.0, 59 / 255.0, 95 / 255.0, 0.3),
                       UIColor::colorWithRed(249 / 255.0, 45 / 255.0, 103 / 255.0, 0.5)};
    gradient.locations = {0, 0.33, 0.66, 1};
    context->drawLinearGradient(gradient, CGPointMake(0, 0), CGPointMake(size.width, size.height), 0);
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

CGAffineTransform bitmapFromImageTransform(const std::shared_ptr<UIImage>& image) {
    return image ? ImageOps::bitmapFromImageTransform(image) : CGAffineTransformIdentity;
}

CGRect bitmapRectFromImageRect(const std::shared_ptr<UIImage>& image, CGRect rect) {
    return CGRectApplyAffineTransform(rect, bitmapFromImageTransform(image));
}

CGRect imageRectFrombitmapRect(const std::shared_ptr<UIImage>& image, CGRect rect) {
    return CGRectApplyAffineTransform(rect, CGAffineTransformInvert(bitmapFromImageTransform(image)));
}

std::shared_ptr<UIImage> imageAtRect(const std::shared_ptr<UIImage>& image, CGRect rect) {
    if (!image) return nullptr;
    return ImageOps::croppedToBitmapRect(image, bitmapRectFromImageRect(image, rect), image->imageOrientation());
}

std::shared_ptr<UIImage> imageFromPDF(const std::string& name, CGSize size) {
    // No PDF reader ships with the app: the picture stays transparent, as for a missing file.
    Log::warn("PDF page %@ not drawn", name);
    return ImageOps::imageWithColor(UIColor::clearColor(), size, UIGraphicsMainScreenScale(), false);
}

}  // namespace UIImage_Enhanced

namespace UIImage_ImageEffects {

std::shared_ptr<UIImage> applyBlurWithRadius(const std::shared_ptr<UIImage>& image, CGFloat radius,
                                             const std::optional<UIColor>& tintColor, CGFloat saturationDeltaFactor,
                                             const std::shared_ptr<UIImage>& maskImage) {
    return ImageOps::applyBlur(image, radius, tintColor, saturationDeltaFactor, maskImage, UIGraphicsMainScreenScale());
}

std::shared_ptr<UIImage> applyLightEffect(const std::shared_ptr<UIImage>& image) {
    return applyBlurWithRadius(image, 40, UIColor::colorWithWhite(1.0, 0.3), 1.8, nullptr);
}

std::shared_ptr<UIImage> applyExtraLightEffect(const std::shared_ptr<UIImage>& image) {
    return applyBlurWithRadius(image, 20, UIColor::colorWithWhite(0.97, 0.85), 1.8, nullptr);
}

std::shared_ptr<UIImage> applyDarkEffect(const std::shared_ptr<UIImage>& image) {
    return applyBlurWithRadius(image, 20, UIColor::colorWithWhite(0.11, 0.73), 1.8, nullptr);
}

std::shared_ptr<UIImage> applyTintEffectWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour) {
    UIColor tint = colour;
    CGFloat white = 0, alpha = 0, r = 0, g = 0, b = 0;
    if (colour.numberOfComponents() == 2 && colour.getWhite(&white, &alpha)) {
        tint = UIColor::colorWithWhite(white, 0.6);
    } else if (colour.getRed(&r, &g, &b, &alpha)) {
        tint = UIColor::colorWithRed(r, g, b, 0.6);
    }
    return applyBlurWithRadius(image, 10, tint, -1, nullptr);
}

}  // namespace UIImage_ImageEffects
