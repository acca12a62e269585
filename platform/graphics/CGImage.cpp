#include "platform/graphics/CGImage.h"

#include "platform/graphics/ResampledImages.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {
// 64 M pixels (256 MB): far above any photo the app handles, low enough that a forged
// image header cannot make us try to allocate gigabytes.
constexpr long long kMaxPixels = 1LL << 26;
}

std::shared_ptr<CGImage> CGImage::create(int width, int height) {
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return adoptSurface(s);
}

std::shared_ptr<CGImage> CGImage::adoptSurface(cairo_surface_t* surface) {
    if (!surface) return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    std::shared_ptr<CGImage> img(new CGImage());
    img->surface_ = surface;
    img->width_ = cairo_image_surface_get_width(surface);
    img->height_ = cairo_image_surface_get_height(surface);
    img->stride_ = cairo_image_surface_get_stride(surface);
    return img;
}

CGImage::~CGImage() {
    resampled_images::forget(*this);
    if (surface_) cairo_surface_destroy(surface_);
}

std::uint8_t* CGImage::data() {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

const std::uint8_t* CGImage::data() const {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

void CGImage::flush() const { cairo_surface_flush(surface_); }
void CGImage::markDirty() {
    resampled_images::forget(*this);
    cairo_surface_mark_dirty(surface_);
}

namespace resampled_images {

namespace {
struct Entry {
    Key key;
    std::shared_ptr<CGImage> copy;
    int drawingContexts = 0;
};
// Never destroyed: bitmaps held by other static objects end after this file's statics.
std::mutex& mutex = *new std::mutex;
std::unordered_map<const CGImage*, Entry>& entries = *new std::unordered_map<const CGImage*, Entry>;
// Whether any entry exists: pixels written one at a time then cost no lock.
std::atomic<bool> anyEntry{false};
}  // namespace

std::shared_ptr<CGImage> find(const CGImage& image, const Key& key) {
    if (!anyEntry.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(&image);
    if (it == entries.end() || it->second.drawingContexts > 0 || !it->second.copy || !(it->second.key == key)) return nullptr;
    return it->second.copy;
}

bool mayKeep(const CGImage& image) {
    if (!anyEntry.load(std::memory_order_acquire)) return true;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(&image);
    return it == entries.end() || it->second.drawingContexts == 0;
}

void keep(const CGImage& image, const Key& key, std::shared_ptr<CGImage> copy) {
    std::shared_ptr<CGImage> dropped;   // the copy it replaces goes after the lock
    std::lock_guard<std::mutex> lock(mutex);
    Entry& entry = entries[&image];
    anyEntry = true;
    if (entry.drawingContexts > 0) return;
    entry.key = key;
    dropped = std::move(entry.copy);
    entry.copy = std::move(copy);
}

void forget(const CGImage& image) {
    if (!anyEntry.load(std::memory_order_acquire)) return;
    // A dropped copy goes after the lock is released: its own end takes the lock.
    std::shared_ptr<CGImage> dropped;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(&image);
    if (it == entries.end()) return;
    dropped = std::move(it->second.copy);
    if (it->second.drawingContexts > 0) return;
    entries.erase(it);
    anyEntry = !entries.empty();
}

void beginDrawingInto(const CGImage& image) {
    std::shared_ptr<CGImage> dropped;
    std::lock_guard<std::mutex> lock(mutex);
    Entry& entry = entries[&image];
    anyEntry = true;
    ++entry.drawingContexts;
    dropped = std::move(entry.copy);
}

void endDrawingInto(const CGImage& image) {
    std::shared_ptr<CGImage> dropped;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(&image);
    if (it == entries.end()) return;
    dropped = std::move(it->second.copy);
    if (--it->second.drawingContexts <= 0) {
        entries.erase(it);
        anyEntry = !entries.empty();
    }
}

}  // namespace resampled_images

std::uint32_t CGImage::argbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t v;
    std::memcpy(&v, data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 4, 4);
    return v;
}

void CGImage::setArgbAt(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memcpy(data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 4, &argb, 4);
    markDirty();
}

CGImage::RGBA CGImage::pixelAt(int x, int y) const {
    std::uint32_t v = argbAt(x, y);
    RGBA p;
    p.a = static_cast<std::uint8_t>(v >> 24);
    if (p.a == 0) return p;
    auto un = [&](std::uint32_t c) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + p.a / 2) / p.a));
    };
    p.r = un((v >> 16) & 0xFF);
    p.g = un((v >> 8) & 0xFF);
    p.b = un(v & 0xFF);
    return p;
}

void CGImage::setPixelAt(int x, int y, RGBA c) {
    auto pre = [&](std::uint32_t v) { return (v * c.a + 127) / 255; };
    setArgbAt(x, y, (std::uint32_t(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b));
}

bool CGImage::isOpaque() const {
    const std::uint8_t* d = data();
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = d + static_cast<size_t>(y) * stride_;
        for (int x = 0; x < width_; ++x) {
            std::uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            if ((v >> 24) != 0xFF) return false;
        }
    }
    return true;
}

std::shared_ptr<CGImage> CGImage::copy() const {
    auto out = create(width_, height_);
    if (!out) return nullptr;
    const std::uint8_t* src = data();
    std::uint8_t* dst = out->data();
    for (int y = 0; y < height_; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * out->stride_, src + static_cast<size_t>(y) * stride_,
                    static_cast<size_t>(width_) * 4);
    out->markDirty();
    return out;
}

std::shared_ptr<CGImage> CGImage::cropping(CGRect rect) const {
    CGRect r = CGRectIntegral(CGRectStandardize(rect));
    if (CGRectIsNull(r)) return nullptr;
    int x1 = static_cast<int>(std::max(0.0, r.origin.x));
    int y1 = static_cast<int>(std::max(0.0, r.origin.y));
    int x2 = static_cast<int>(std::min<double>(width_, r.origin.x + r.size.width));
    int y2 = static_cast<int>(std::min<double>(height_, r.origin.y + r.size.height));
    if (x2 <= x1 || y2 <= y1) return nullptr;
    auto out = create(x2 - x1, y2 - y1);
    if (!out) return nullptr;
    const std::uint8_t* src = data();
    std::uint8_t* dst = out->data();
    for (int y = y1; y < y2; ++y)
        std::memcpy(dst + static_cast<size_t>(y - y1) * out->stride_,
                    src + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x1) * 4,
                    static_cast<size_t>(x2 - x1) * 4);
    out->markDirty();
    return out;
}
