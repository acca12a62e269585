#include "src/CommonLib/api/BVIMChatGetImage.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIWindow.h"

#include <cmath>

std::shared_ptr<UIImage> BVIMChatGetImage::rotateImage(const std::shared_ptr<UIImage>& image, std::int64_t maxWidth,
                                                       std::int64_t maxHeight) {
    if (!image || !image->CGImage()) return nullptr;
    const double W = image->CGImage()->width(), H = image->CGImage()->height();
    if (W <= 0 || H <= 0) return nullptr;
    const double r = W / H;
    double w = W, h = H;
    if (!(W <= double(maxWidth) && H <= double(maxHeight))) {
        if (r > 1) {
            w = double(maxWidth);
            h = double(maxWidth) / r;
        } else {
            w = double(maxHeight) * r;
            h = double(maxHeight);
        }
    }
    bool sideways = false;
    switch (image->imageOrientation()) {
    case UIImageOrientation::Left:
    case UIImageOrientation::Right:
    case UIImageOrientation::LeftMirrored:
    case UIImageOrientation::RightMirrored: sideways = true; break;
    default: break;
    }
    const CGSize canvas = sideways ? CGSize{std::round(h), std::round(w)} : CGSize{std::round(w), std::round(h)};
    // The platform's drawing applies the orientation: the picture comes out upright, stretched
    // over the canvas, one pixel per point.
    UIGraphicsBeginImageContextWithOptions(canvas, false, 1);
    image->drawInRect(CGRect{0, 0, canvas.width, canvas.height});
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

std::shared_ptr<UIImage> BVIMChatGetImage::rotateImage(const std::shared_ptr<UIImage>& image) {
    return rotateImage(image, 200, 200);
}

std::shared_ptr<UIImage> BVIMChatGetImage::rotateScreenImage(const std::shared_ptr<UIImage>& image) {
    auto screen = UIScreen::mainScreen();
    const auto side = static_cast<std::int64_t>(screen->bounds().size.width * screen->scale());
    return rotateImage(image, side, side);
}
