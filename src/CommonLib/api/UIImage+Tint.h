#pragma once
// The call library's image helpers: plain-colour backgrounds for its round buttons and icons
// painted in one colour. They draw through the application's colour-image helpers, so both
// give the same pixels.
#include "platform/graphics/Geometry.h"

#include <memory>

class UIImage;
class UIColor;

namespace UIImage_Tint {

// An image of `size` points at scale 1, filled with the colour.
std::shared_ptr<UIImage> coloredImage(const UIColor& colour, CGSize size);
// The image's shape in the colour: the colour takes the image's outline and transparency.
std::shared_ptr<UIImage> imageWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour);

}  // namespace UIImage_Tint
