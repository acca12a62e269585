#include "platform/media/VideoFrameImage.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <cstdint>

std::shared_ptr<UIImage> UIImageFromVideoFrame(const VideoFrame& frame, double scale) {
    if (frame.empty()) return nullptr;
    auto bitmap = CGImage::create(frame.width, frame.height);
    if (!bitmap) return nullptr;
    // Straight RGBA bytes to premultiplied ARGB words, rounded as CGImage::setPixelAt does.
    std::uint8_t* data = bitmap->data();
    const int stride = bitmap->bytesPerRow();
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* in = &frame.rgba[size_t(y) * size_t(frame.width) * 4];
        auto* out = reinterpret_cast<std::uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < frame.width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            out[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    bitmap->markDirty();
    return UIImage::imageWithCGImage(bitmap, scale > 0 ? scale : 1);
}

std::shared_ptr<UIImage> VideoFrameImageCache::imageFor(const VideoFramePtr& frame) {
    if (!frame || frame->empty()) return nullptr;
    if (frame != frame_ || !image_) {
        image_ = UIImageFromVideoFrame(*frame);
        frame_ = image_ ? frame : nullptr;
    }
    return image_;
}

VideoFramePtr VideoFrameFromUIImage(const UIImage& image) {
    const CGImageRef& bitmap = image.CGImage();
    if (!bitmap) return nullptr;
    auto out = std::make_shared<VideoFrame>();
    out->width = bitmap->width();
    out->height = bitmap->height();
    out->time = kCMTimeZero;
    out->rgba.resize(size_t(out->width) * size_t(out->height) * 4);
    // Premultiplied ARGB words to straight RGBA bytes, rounded as CGImage::pixelAt does.
    const ::CGImage& source = *bitmap;
    const std::uint8_t* data = source.data();
    for (int y = 0; y < out->height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(source.bytesPerRow()));
        std::uint8_t* d = &out->rgba[size_t(y) * size_t(out->width) * 4];
        for (int x = 0; x < out->width; ++x, d += 4) {
            const std::uint32_t v = in[x], a = v >> 24;
            d[3] = std::uint8_t(a);
            if (a == 0) {
                d[0] = d[1] = d[2] = 0;
                continue;
            }
            auto un = [a](std::uint32_t c) { return std::uint8_t(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
            d[0] = un((v >> 16) & 0xFF);
            d[1] = un((v >> 8) & 0xFF);
            d[2] = un(v & 0xFF);
        }
    }
    return out;
}

void VideoFrameImageCache::drawAspectFit(const VideoFramePtr& frame, const CGRect& box) {
    auto image = imageFor(frame);
    if (!image) return;
    const double scale = std::min(box.size.width / frame->width, box.size.height / frame->height);
    const CGSize size{frame->width * scale, frame->height * scale};
    image->drawInRect({{box.origin.x + (box.size.width - size.width) / 2, box.origin.y + (box.size.height - size.height) / 2}, size});
}
