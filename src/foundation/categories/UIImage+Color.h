#pragma once
// One-colour images, icon tinting and simple scaled copies. Every operation returns a new image.
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

class UIImage;
class UIColor;

namespace UIImage_Color {

// 1 x 1 images at scale 1.
std::shared_ptr<UIImage> createImageWithHexColor(const std::string& hex);
std::shared_ptr<UIImage> imageWithColor(const UIColor& colour);
std::shared_ptr<UIImage> createImageWithColor(const UIColor& colour);
// An image of `size` points at scale 1, not opaque, filled with the colour.
std::shared_ptr<UIImage> imageWithColor(const UIColor& colour, CGSize size);
// The image's shape painted in the colour (same size, scale and alpha).
std::shared_ptr<UIImage> imageWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour);
// Stretched into `size` at screen scale.
std::shared_ptr<UIImage> imageWithImage(const std::shared_ptr<UIImage>& image, CGSize size);
// The image with its top-left corner at the canvas centre and a red ellipse inset by 5 points.
std::shared_ptr<UIImage> imageByDrawingCircleOnImage(const std::shared_ptr<UIImage>& image);
// The part of the bitmap inside `rect` (pixels) at scale 1; nothing when they do not meet.
std::shared_ptr<UIImage> getSubImage(const std::shared_ptr<UIImage>& image, CGRect rect);
// Fitted into `size` keeping the aspect ratio, centred, transparent margins, scale 1.
std::shared_ptr<UIImage> scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size);

}  // namespace UIImage_Color

namespace UIImage_plus {
// The image clipped to its inscribed ellipse, at one pixel per point.
std::shared_ptr<UIImage> circleImage(const std::shared_ptr<UIImage>& image);
// A round image inside a ring of `borderWidth` in `borderColor`, at the screen's scale.
std::shared_ptr<UIImage> imageCircleWithImage(const std::shared_ptr<UIImage>& image, CGFloat borderWidth,
                                              const UIColor& borderColor);
}  // namespace UIImage_plus
