#include "src/CommonLib/api/UIImage+Tint.h"

#include "src/foundation/categories/UIImage+Color.h"

namespace UIImage_Tint {

std::shared_ptr<UIImage> coloredImage(const UIColor& colour, CGSize size) {
    return UIImage_Color::imageWithColor(colour, size);
}

std::shared_ptr<UIImage> imageWithColor(const std::shared_ptr<UIImage>& image, const UIColor& colour) {
    return UIImage_Color::imageWithColor(image, colour);
}

}  // namespace UIImage_Tint
