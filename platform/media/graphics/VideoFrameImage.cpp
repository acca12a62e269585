#include "platform/media/VideoFrameImage.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"

std::shared_ptr<UIImage> UIImageFromVideoFrame(const VideoFrame& frame, double scale) {
    if (frame.empty()) return nullptr;
    auto bitmap = CGImage::create(frame.width, frame.height);
    if (!bitmap) return nullptr;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            auto p = frame.pixelAt(x, y);
            bitmap->setPixelAt(x, y, CGImage::RGBA{p.r, p.g, p.b, p.a});
        }
    return UIImage::imageWithCGImage(bitmap, scale > 0 ? scale : 1);
}

VideoFramePtr VideoFrameFromUIImage(const UIImage& image) {
    const CGImageRef& bitmap = image.CGImage();
    if (!bitmap) return nullptr;
    auto out = std::make_shared<VideoFrame>();
    out->width = bitmap->width();
    out->height = bitmap->height();
    out->time = kCMTimeZero;
    out->rgba.resize(size_t(out->width) * size_t(out->height) * 4);
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x) {
            auto c = bitmap->pixelAt(x, y);
            std::uint8_t* d = &out->rgba[(size_t(y) * size_t(out->width) + size_t(x)) * 4];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
            d[3] = c.a;
        }
    return out;
}
