#include "platform/graphics/ImageOps.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/GraphicsLog.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool drawable(const UIImagePtr& image) { return image && image->CGImage(); }

// Runs `draw` in a fresh image context and returns what it drew.
template <class F>
UIImagePtr render(CGSize size, bool opaque, CGFloat scale, F&& draw) {
    UIGraphicsBeginImageContextWithOptions(size, opaque, scale);
    auto ctx = UIGraphicsGetCurrentContext();
    if (ctx) draw(*ctx);
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

std::string describe(const UIImagePtr& image) {
    char buf[96];
    CGSize s = image ? image->size() : CGSizeZero;
    std::snprintf(buf, sizeof buf, "<UIImage: %p>, {%g, %g}", static_cast<const void*>(image.get()), s.width, s.height);
    return buf;
}

constexpr int kShift[4] = {0, 8, 16, 24};   // blue, green, red, alpha in an ARGB word

}  // namespace

namespace ImageOps {

UIImagePtr imageWithColor(const UIColor& colour, CGSize size, CGFloat scale, bool opaque) {
    return render(size, opaque, scale, [&](CGContext& ctx) {
        ctx.setFillColor(colour);
        ctx.setBlendMode(CGBlendMode::Copy);
        ctx.fillRect(CGRectMake(0, 0, size.width, size.height));
    });
}

UIImagePtr linearGradientImage(CGSize size, CGFloat scale, bool opaque, const std::vector<UIColor>& colours,
                               const std::vector<CGFloat>& locations, CGPoint start, CGPoint end) {
    return render(size, opaque, scale, [&](CGContext& ctx) {
        ctx.drawLinearGradient(CGGradient{colours, locations}, start, end,
                               kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
    });
}

UIImagePtr scaledToSize(const UIImagePtr& image, CGSize size, CGFloat scale, bool opaque) {
    if (!drawable(image)) return nullptr;
    return render(size, opaque, scale,
                  [&](CGContext&) { image->drawInRect(CGRectMake(0, 0, size.width, size.height)); });
}

UIImagePtr aspectFitToSize(const UIImagePtr& image, CGSize size, CGFloat scale) {
    if (!drawable(image)) return nullptr;
    CGFloat W = image->CGImage()->width(), H = image->CGImage()->height();
    // The factor is worked out in single precision, as the original drawing code did.
    float factor = std::min(static_cast<float>(size.height / H), static_cast<float>(size.width / W));
    CGFloat dw = W * factor, dh = H * factor;
    CGFloat x = std::trunc((size.width - dw) / 2), y = std::trunc((size.height - dh) / 2);
    return render(size, false, scale, [&](CGContext&) { image->drawInRect(CGRectMake(x, y, dw, dh)); });
}

UIImagePtr croppedToBitmapRect(const UIImagePtr& image, CGRect rect, UIImageOrientation orientation) {
    if (!drawable(image)) return nullptr;
    if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height))
        return nullptr;
    auto piece = image->CGImage()->cropping(rect);
    if (!piece) return nullptr;
    return UIImage::imageWithCGImage(piece, 1, orientation);
}

UIImagePtr upright(const UIImagePtr& image) {
    if (!drawable(image)) return nullptr;
    if (image->imageOrientation() == UIImageOrientation::Up) return image;
    CGSize s = image->size();
    return render(s, false, image->scale(), [&](CGContext&) { image->drawInRect(CGRectMake(0, 0, s.width, s.height)); });
}

CGAffineTransform bitmapFromImageTransform(const UIImagePtr& image) {
    if (!image) return CGAffineTransformIdentity;
    CGSize s = image->size();
    CGFloat w = s.width, h = s.height, sc = image->scale();
    constexpr CGFloat pi = 3.14159265358979323846;
    CGAffineTransform t = CGAffineTransformMakeTranslation(-w / 2, -h / 2);
    switch (image->imageOrientation()) {
    case UIImageOrientation::Down:
    case UIImageOrientation::DownMirrored: t = CGAffineTransformConcat(t, CGAffineTransformMakeRotation(pi)); break;
    case UIImageOrientation::Left:
    case UIImageOrientation::LeftMirrored: t = CGAffineTransformConcat(t, CGAffineTransformMakeRotation(pi / 2)); break;
    case UIImageOrientation::Right:
    case UIImageOrientation::RightMirrored: t = CGAffineTransformConcat(t, CGAffineTransformMakeRotation(-pi / 2)); break;
    default: break;
    }
    int o = static_cast<int>(image->imageOrientation());
    if (o >= 4) t = CGAffineTransformConcat(t, CGAffineTransformMakeScale(-1, 1));
    t = CGAffineTransformConcat(
        t, CGAffineTransformMakeTranslation(std::fabs(w * t.a + h * t.c) / 2, std::fabs(w * t.b + h * t.d) / 2));
    t = CGAffineTransformConcat(CGAffineTransformMakeScale(1 / sc, 1 / sc), t);
    return CGAffineTransformConcat(t, CGAffineTransformMakeScale(sc, sc));
}

UIImagePtr mergeHorizontal(const UIImagePtr& left, const UIImagePtr& right, CGFloat space) {
    if (!drawable(left) || !drawable(right)) return nullptr;
    CGSize a = left->size(), b = right->size();
    return render(CGSizeMake(a.width + space + b.width, a.height), false, right->scale(), [&](CGContext&) {
        left->drawInRect(CGRectMake(0, 0, a.width, a.height));
        right->drawInRect(CGRectMake(a.width + space, 0, b.width, a.height));
    });
}

UIImagePtr grayscale(const UIImagePtr& image) {
    if (!drawable(image)) return nullptr;
    CGSize s = image->size();
    int w = static_cast<int>(s.width), h = static_cast<int>(s.height);
    auto buffer = CGImage::create(w, h);
    if (!buffer) return nullptr;
    {
        // The stored bitmap, orientation not applied, stretched over the whole buffer.
        CGContext ctx(buffer, 1);
        ctx.drawImage(CGRectMake(0, 0, w, h), *image->CGImage());
    }
    std::uint8_t* d = buffer->data();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(d + static_cast<size_t>(y) * buffer->bytesPerRow());
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = row[x];
            double r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            auto grey = static_cast<std::uint32_t>(r * 0.3 + g * 0.59 + b * 0.11);
            grey = std::min<std::uint32_t>(grey, 255);
            row[x] = (v & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    buffer->markDirty();
    return UIImage::imageWithCGImage(buffer, 1);
}

UIImagePtr tinted(const UIImagePtr& image, const UIColor& colour, CGBlendMode mode) {
    if (!drawable(image)) return nullptr;
    CGSize s = image->size();
    return render(s, false, image->scale(), [&](CGContext& ctx) {
        CGRect r = CGRectMake(0, 0, s.width, s.height);
        image->drawInRect(r);
        ctx.setFillColor(colour);
        ctx.setBlendMode(mode);
        ctx.fillRect(r);
    });
}

UIImagePtr circleClipped(const UIImagePtr& image) {
    if (!drawable(image)) return nullptr;
    CGSize s = image->size();
    return render(s, false, image->scale(), [&](CGContext& ctx) {
        CGRect r = CGRectMake(0, 0, s.width, s.height);
        ctx.addEllipseInRect(r);
        ctx.clip();
        image->drawInRect(r);
    });
}

UIImagePtr roundedClipped(const UIImagePtr& image, CGFloat radius) {
    if (!drawable(image)) return nullptr;
    CGSize s = image->size();
    return render(s, false, image->scale(), [&](CGContext& ctx) {
        CGRect r = CGRectMake(0, 0, s.width, s.height);
        CGPath p;
        p.addRoundedRect(r, radius, radius);
        ctx.addPath(p);
        ctx.clip();
        image->drawInRect(r);
    });
}

int blurBoxSize(CGFloat r) {
    int d = static_cast<int>(std::floor(r * 3 * std::sqrt(2 * 3.14159265358979323846) / 4 + 0.5));
    if (d % 2 == 0) d += 1;
    return std::max(1, d);
}

void boxConvolve(const CGImage& src, CGImage& dst, int boxSize) {
    int w = src.width(), h = src.height();
    if (w != dst.width() || h != dst.height() || boxSize < 1) return;
    int half = boxSize / 2;
    const std::uint8_t* s = src.data();
    // Horizontal sums (edge pixels repeated), then vertical sums of those, divided once with
    // rounding: the same as a boxSize × boxSize average.
    std::vector<std::uint32_t> horiz(static_cast<size_t>(w) * h * 4);
    std::vector<std::uint32_t> px(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::memcpy(px.data(), s + static_cast<size_t>(y) * src.bytesPerRow(), static_cast<size_t>(w) * 4);
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int x) { return (px[static_cast<size_t>(std::clamp(x, 0, w - 1))] >> kShift[c]) & 0xFF; };
            std::uint32_t sum = 0;
            for (int k = -half; k <= half; ++k) sum += at(k);
            for (int x = 0; x < w; ++x) {
                horiz[(static_cast<size_t>(y) * w + x) * 4 + c] = sum;
                sum += at(x + half + 1);
                sum -= at(x - half);
            }
        }
    }
    std::uint8_t* d = dst.data();
    std::uint32_t area = static_cast<std::uint32_t>(boxSize) * boxSize;
    std::vector<std::uint32_t> out(static_cast<size_t>(w) * h, 0);
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int y) { return horiz[(static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + x) * 4 + c]; };
            std::uint32_t sum = 0;
            for (int k = -half; k <= half; ++k) sum += at(k);
            for (int y = 0; y < h; ++y) {
                std::uint32_t v = (sum + area / 2) / area;
                out[static_cast<size_t>(y) * w + x] |= std::min<std::uint32_t>(v, 255) << kShift[c];
                sum += at(y + half + 1);
                sum -= at(y - half);
            }
        }
    for (int y = 0; y < h; ++y)
        std::memcpy(d + static_cast<size_t>(y) * dst.bytesPerRow(), out.data() + static_cast<size_t>(y) * w,
                    static_cast<size_t>(w) * 4);
    dst.markDirty();
}

std::array<std::int16_t, 16> saturationMatrix(CGFloat s) {
    const double m[16] = {
        0.0722 + 0.9278 * s, 0.0722 - 0.0722 * s, 0.0722 - 0.0722 * s, 0,
        0.7152 - 0.7152 * s, 0.7152 + 0.2848 * s, 0.7152 - 0.7152 * s, 0,
        0.2126 - 0.2126 * s, 0.2126 - 0.2126 * s, 0.2126 + 0.7873 * s, 0,
        0,                   0,                   0,                   1,
    };
    std::array<std::int16_t, 16> out{};
    for (int i = 0; i < 16; ++i) {
        double v = std::round(m[i] * 256);
        out[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    return out;
}

void matrixMultiply(const CGImage& src, CGImage& dst, const std::array<std::int16_t, 16>& m, int divisor) {
    int w = src.width(), h = src.height();
    if (w != dst.width() || h != dst.height() || divisor == 0) return;
    const std::uint8_t* s = src.data();
    std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(s + static_cast<size_t>(y) * src.bytesPerRow());
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = row[x];
            int in[4];
            for (int c = 0; c < 4; ++c) in[c] = static_cast<int>((v >> kShift[c]) & 0xFF);
            std::uint32_t res = 0;
            for (int c = 0; c < 4; ++c) {
                long sum = 0;
                for (int r = 0; r < 4; ++r) sum += static_cast<long>(in[r]) * m[static_cast<size_t>(r * 4 + c)];
                long q = sum / divisor;
                res |= static_cast<std::uint32_t>(std::clamp(q, 0L, 255L)) << kShift[c];
            }
            out[static_cast<size_t>(y) * w + x] = res;
        }
    }
    std::uint8_t* d = dst.data();
    for (int y = 0; y < h; ++y)
        std::memcpy(d + static_cast<size_t>(y) * dst.bytesPerRow(), out.data() + static_cast<size_t>(y) * w,
                    static_cast<size_t>(w) * 4);
    dst.markDirty();
}

UIImagePtr applyBlur(const UIImagePtr& image, CGFloat radius, const std::optional<UIColor>& tintColor,
                     CGFloat saturationDeltaFactor, const UIImagePtr& maskImage, CGFloat screenScale) {
    if (!image) return nullptr;
    CGSize size = image->size();
    if (size.width < 1 || size.height < 1) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "*** error: invalid size: (%.2f x %.2f). Both dimensions must be >= 1: ",
                      size.width, size.height);
        GraphicsLog::error(buf + describe(image));
        return nullptr;
    }
    if (!image->CGImage()) {
        GraphicsLog::error("*** error: image must be backed by a CGImage: " + describe(image));
        return nullptr;
    }
    if (maskImage && !maskImage->CGImage()) {
        GraphicsLog::error("*** error: maskImage must be backed by a CGImage: " + describe(maskImage));
        return nullptr;
    }
    if (screenScale <= 0) screenScale = UIGraphicsMainScreenScale();
    bool hasBlur = radius > FLT_EPSILON;
    bool hasSaturation = std::fabs(saturationDeltaFactor - 1) > FLT_EPSILON;
    UIImagePtr effect;
    if (hasBlur || hasSaturation) {
        auto input = render(size, false, screenScale,
                            [&](CGContext&) { image->drawInRect(CGRectMake(0, 0, size.width, size.height)); });
        if (!input) return nullptr;
        CGImageRef in = input->CGImage()->copy();
        CGImageRef out = CGImage::create(in->width(), in->height());
        if (!in || !out) return nullptr;
        CGImageRef result = in;
        if (hasBlur) {
            int d = blurBoxSize(radius * screenScale);
            boxConvolve(*in, *out, d);
            boxConvolve(*out, *in, d);
            boxConvolve(*in, *out, d);
            result = out;
        }
        if (hasSaturation) {
            auto m = saturationMatrix(saturationDeltaFactor);
            if (hasBlur) {
                matrixMultiply(*out, *in, m, 256);
                result = in;
            } else {
                matrixMultiply(*in, *out, m, 256);
                result = out;
            }
        }
        effect = UIImage::imageWithCGImage(result, screenScale);
    }
    return render(size, false, screenScale, [&](CGContext& ctx) {
        CGRect r = CGRectMake(0, 0, size.width, size.height);
        image->drawInRect(r);
        if (hasBlur && effect) {
            ctx.saveGState();
            if (maskImage) ctx.clipToMask(r, *maskImage);
            effect->drawInRect(r);
            ctx.restoreGState();
        }
        if (tintColor) {
            ctx.saveGState();
            ctx.setFillColor(*tintColor);
            ctx.fillRect(r);
            ctx.restoreGState();
        }
    });
}

}  // namespace ImageOps
