#pragma once
// Bar backgrounds, stretched and merged copies, grey copies, gradients, masks, orientation
// transforms and the frosted-glass effects.
#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>

class UIImage;
class UIColor;

namespace UIImage_Enhanced {

// As wide as the main screen and `height` high, opaque, screen scale; made once per colour and
// height and then served from a cache.
std::shared_ptr<UIImage> navigationBarBackgroundImage(const UIColor& colour, CGFloat height);
std::shared_ptr<UIImage> scaledToSize(const std::shared_ptr<UIImage>& image, CGSize size);
std::shared_ptr<UIImage> scaleToHalf(const std::shared_ptr<UIImage>& image);
std::shared_ptr<UIImage> mergeHorizontalImage(const std::shared_ptr<UIImage>& image,
                                              const std::shared_ptr<UIImage>& other, CGFloat space = 0);
std::shared_ptr<UIImage> convertToGrayscale(const std::shared_ptr<UIImage>& image);
std::shared_ptr<UIImage> convertToGrayscaleWithSize(const std::shared_ptr<UIImage>& image, CGSize size);
// A top-to-bottom gradient from colour 1 to colour 2 (the direction is not read).
std::shared_ptr<UIImage> imageWithGradualColor1(const UIColor& color1, const UIColor& color2, int direction,
                                                CGSize size);
std::shared_ptr<UIImage> imageMaskedWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour);
// A progress-bar fill of `percent` of the image's width.
std::shared_ptr<UIImage> imageGradientFromOriengeToRedWithPercent(const std::shared_ptr<UIImage>& image,
                                                                  CGFloat percent);
CGAffineTransform bitmapFromImageTransform(const std::shared_ptr<UIImage>& image);
CGRect bitmapRectFromImageRect(const std::shared_ptr<UIImage>& image, CGRect rect);
CGRect imageRectFrombitmapRect(const std::shared_ptr<UIImage>& image, CGRect rect);
// The region the user sees in `rect` (upright pixels), keeping the image's orientation.
std::shared_ptr<UIImage> imageAtRect(const std::shared_ptr<UIImage>& image, CGRect rect);
// Page 1 of the bundle's "<name>.pdf"; a transparent image of the size when it cannot be drawn.
std::shared_ptr<UIImage> imageFromPDF(const std::string& name, CGSize size);

}  // namespace UIImage_Enhanced

namespace UIImage_ImageEffects {
std::shared_ptr<UIImage> applyLightEffect(const std::shared_ptr<UIImage>& image);
std::shared_ptr<UIImage> applyExtraLightEffect(const std::shared_ptr<UIImage>& image);
std::shared_ptr<UIImage> applyDarkEffect(const std::shared_ptr<UIImage>& image);
std::shared_ptr<UIImage> applyTintEffectWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour);
std::shared_ptr<UIImage> applyBlurWithRadius(const std::shared_ptr<UIImage>& image, CGFloat radius,
                                             const std::optional<UIColor>& tintColor, CGFloat saturationDeltaFactor,
                                             const std::shared_ptr<UIImage>& maskImage);
}  // namespace UIImage_ImageEffects
