#pragma once
// A decoded picture as straight (not premultiplied) RGBA bytes, top row first, with the media
// time it belongs to. The player layer hands it to the renderer; the image generator returns it.
#include "platform/media/CoreMedia.h"

#include <cstdint>
#include <memory>
#include <vector>

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // width * height * 4
    CMTime time = kCMTimeInvalid;     // presentation time of the picture

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    Pixel pixelAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const std::uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    }
    bool empty() const { return width == 0 || height == 0; }
};
using VideoFramePtr = std::shared_ptr<const VideoFrame>;
