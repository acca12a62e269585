#pragma once
// Pictures made upright (as their orientation says) and downscaled to limits before they are
// stored or sent. The limits apply to the stored bitmap: a landscape bitmap is held to the
// width limit, any other to the height limit, keeping its proportions.
#include <cstdint>
#include <memory>

class UIImage;

class BVIMChatGetImage {
public:
    static std::shared_ptr<UIImage> rotateImage(const std::shared_ptr<UIImage>& image, std::int64_t maxWidth,
                                                std::int64_t maxHeight);
    // 200 × 200.
    static std::shared_ptr<UIImage> rotateImage(const std::shared_ptr<UIImage>& image);
    // Both limits the screen's width in pixels.
    static std::shared_ptr<UIImage> rotateScreenImage(const std::shared_ptr<UIImage>& image);
};
