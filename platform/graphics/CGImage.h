#pragma once
// A decoded bitmap: width × height pixels of 32 bits, premultiplied alpha, stored as
// native-endian ARGB words (on little-endian machines the bytes lie blue, green, red, alpha).
// It wraps a Cairo image surface so drawing needs no copy.
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

class CGImage {
public:
    // Unpremultiplied colour of one pixel, 0 to 255 per channel.
    struct RGBA {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const RGBA&) const = default;
    };

    // A transparent bitmap; nullptr when a side is not positive or the size is absurd
    // (more than 2^26 pixels).
    static std::shared_ptr<CGImage> create(int width, int height);
    // Takes ownership of one reference of an ARGB32 image surface.
    static std::shared_ptr<CGImage> adoptSurface(cairo_surface_t* surface);
    ~CGImage();
    CGImage(const CGImage&) = delete;
    CGImage& operator=(const CGImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerRow() const { return stride_; }
    std::uint8_t* data();
    const std::uint8_t* data() const;
    // Premultiplied ARGB word at (x, y); 0 outside.
    std::uint32_t argbAt(int x, int y) const;
    void setArgbAt(int x, int y, std::uint32_t argb);
    // Unpremultiplied colour at (x, y).
    RGBA pixelAt(int x, int y) const;
    void setPixelAt(int x, int y, RGBA colour);
    // Whether every pixel is opaque.
    bool isOpaque() const;

    std::shared_ptr<CGImage> copy() const;
    // The pixels inside `rect` (whole pixels, clipped to the bitmap); nullptr when they do
    // not meet the bitmap.
    std::shared_ptr<CGImage> cropping(CGRect rect) const;

    // Cairo access for drawing. Call markDirty() after writing through data().
    cairo_surface_t* surface() const { return surface_; }
    void flush() const;
    void markDirty();

private:
    CGImage() = default;
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
};
using CGImageRef = std::shared_ptr<CGImage>;
