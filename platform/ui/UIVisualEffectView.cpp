#include "platform/ui/UIVisualEffectView.h"

#include "platform/graphics/CGContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

std::shared_ptr<UIVisualEffectView> UIVisualEffectView::create(const UIBlurEffect& effect) {
    auto view = std::make_shared<UIVisualEffectView>(effect);
    view->addSubview(view->contentView_);
    return view;
}

UIVisualEffectView::UIVisualEffectView(const UIBlurEffect& effect)
    : effect_(effect), contentView_(std::make_shared<UIView>()) {
    // The effect draws itself; a background of its own would hide what lies beneath.
    setBackgroundColor(std::nullopt);
}

UIColor UIVisualEffectView::veilColor() const {
    switch (effect_.style) {
    case UIBlurEffectStyle::ExtraLight: return UIColor::colorWithWhite(1, 0.85);
    case UIBlurEffectStyle::Light: return UIColor::colorWithWhite(1, 0.6);
    case UIBlurEffectStyle::Dark: return UIColor::colorWithWhite(0.1, 0.6);
    }
    return UIColor::colorWithWhite(1, 0.6);
}

void UIVisualEffectView::layoutSubviews() {
    UIView::layoutSubviews();
    contentView_->setFrame(bounds());
}

namespace {

// One box-blur pass of `radius` pixels along rows (`horizontal`) or columns of the premultiplied
// ARGB pixels in [x0, x1) x [y0, y1); samples beyond the region repeat its edge.
void boxBlurPass(std::uint8_t* data, int stride, int x0, int y0, int x1, int y1, int radius, bool horizontal) {
    const int lines = horizontal ? y1 - y0 : x1 - x0;
    const int length = horizontal ? x1 - x0 : y1 - y0;
    if (length <= 0 || lines <= 0 || radius <= 0) return;
    std::vector<std::uint32_t> line(std::size_t(length) * 4);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> std::uint8_t* {
            i = std::clamp(i, 0, length - 1);
            return horizontal ? data + std::size_t(y0 + l) * std::size_t(stride) + std::size_t(x0 + i) * 4
                              : data + std::size_t(y0 + i) * std::size_t(stride) + std::size_t(x0 + l) * 4;
        };
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += pixel(i)[c];
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) line[std::size_t(i) * 4 + std::size_t(c)] = sum[c] / std::uint32_t(window);
            const std::uint8_t* out = pixel(i - radius);
            const std::uint8_t* in = pixel(i + radius + 1);
            for (int c = 0; c < 4; ++c) sum[c] = sum[c] + in[c] - out[c];
        }
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c) pixel(i)[c] = std::uint8_t(line[std::size_t(i) * 4 + std::size_t(c)]);
    }
}

}  // namespace

void UIVisualEffectView::drawContent(CGContext& context) {
    // Drawn straight onto what the views beneath left in the context (no backing store of its
    // own): the part of them that this view covers is blurred in place (three box passes each
    // way come close to a Gaussian), then the veil whitens it.
    cairo_t* cr = context.cairo();
    cairo_surface_t* target = cr ? cairo_get_group_target(cr) : nullptr;
    if (target && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32) {
        const CGRect b = bounds();
        double xs[2] = {b.origin.x, b.origin.x + b.size.width}, ys[2] = {b.origin.y, b.origin.y + b.size.height};
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (double x : xs)
            for (double y : ys) {
                double dx = x, dy = y;
                cairo_user_to_device(cr, &dx, &dy);
                left = std::min(left, dx), right = std::max(right, dx), top = std::min(top, dy), bottom = std::max(bottom, dy);
            }
        double offsetX = 0, offsetY = 0;
        cairo_surface_get_device_offset(target, &offsetX, &offsetY);
        const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
        const int x0 = std::clamp(int(std::lround(left + offsetX)), 0, width), x1 = std::clamp(int(std::lround(right + offsetX)), 0, width);
        const int y0 = std::clamp(int(std::lround(top + offsetY)), 0, height), y1 = std::clamp(int(std::lround(bottom + offsetY)), 0, height);
        if (x1 > x0 && y1 > y0) {
            cairo_surface_flush(target);
            std::uint8_t* data = cairo_image_surface_get_data(target);
            const int stride = cairo_image_surface_get_stride(target);
            const int radius = std::max(1, int(std::lround(6 * context.scale())));
            for (int pass = 0; pass < 3; ++pass) {
                boxBlurPass(data, stride, x0, y0, x1, y1, radius, true);
                boxBlurPass(data, stride, x0, y0, x1, y1, radius, false);
            }
            cairo_surface_mark_dirty_rectangle(target, x0, y0, x1 - x0, y1 - y0);
        }
    }
    context.setFillColor(veilColor());
    context.fillRect(bounds());
}
