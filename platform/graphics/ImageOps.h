#pragma once
// Image operations the app's image additions are built from. Each one draws into a fresh
// bitmap and returns a new image; the argument is never changed. nullptr for a missing or
// blank input unless said otherwise.
#include "platform/graphics/UIImage.h"

#include <array>
#include <cstdint>

namespace ImageOps {

// A one-colour image of `size` points at `scale`.
UIImagePtr imageWithColor(const UIColor& colour, CGSize size, CGFloat scale = 1, bool opaque = false);
// A vertical or arbitrary linear gradient with stops (colours at locations 0 to 1), the end
// colours extended past the ends.
UIImagePtr linearGradientImage(CGSize size, CGFloat scale, bool opaque, const std::vector<UIColor>& colours,
                               const std::vector<CGFloat>& locations, CGPoint start, CGPoint end);

// The image drawn (orientation applied) stretched into exactly `size` points at `scale`.
UIImagePtr scaledToSize(const UIImagePtr& image, CGSize size, CGFloat scale = 1, bool opaque = false);
// Fitted into `size` keeping its aspect ratio, centred, margins transparent; the offsets are
// truncated to whole points.
UIImagePtr aspectFitToSize(const UIImagePtr& image, CGSize size, CGFloat scale = 1);
// The stored pixels inside `rect` (bitmap pixels) at scale 1 with orientation Up; nullptr
// when the rect does not meet the bitmap.
UIImagePtr croppedToBitmapRect(const UIImagePtr& image, CGRect rect,
                               UIImageOrientation orientation = UIImageOrientation::Up);
// The picture redrawn so that its bitmap is upright (orientation Up), same point size and scale.
UIImagePtr upright(const UIImagePtr& image);
// The transform from upright pixel coordinates to stored-bitmap pixel coordinates.
CGAffineTransform bitmapFromImageTransform(const UIImagePtr& image);

// Side by side: left image at its size, right one at x = left width + space with its own
// width and the left image's height; canvas at the right image's scale.
UIImagePtr mergeHorizontal(const UIImagePtr& left, const UIImagePtr& right, CGFloat space);

// Grey: grey = r × 0.3 + g × 0.59 + b × 0.11 (truncated) over the premultiplied pixels,
// alpha kept; the bitmap is drawn stretched over its point size (whole points), scale 1.
UIImagePtr grayscale(const UIImagePtr& image);

// The image's shape in one colour: drawn, then filled with the colour in `mode`
// (CGBlendMode::SourceIn keeps the image's alpha; SourceAtop keeps its alpha and lets the
// colour cover it).
UIImagePtr tinted(const UIImagePtr& image, const UIColor& colour, CGBlendMode mode);

// Clipped to the inscribed circle (or ellipse), or to a rounded rect of `radius` points.
UIImagePtr circleClipped(const UIImagePtr& image);
UIImagePtr roundedClipped(const UIImagePtr& image, CGFloat radius);

// --- frosted glass ---
// Odd box size for a blur radius in pixels: floor(r × 3 × √(2π) / 4 + 0.5), plus 1 when even.
int blurBoxSize(CGFloat radiusInPixels);
// One box pass of `boxSize` (odd) pixels, edges extended, from `src` into `dst` (same size).
void boxConvolve(const CGImage& src, CGImage& dst, int boxSize);
// The saturation matrix for factor s (rows: input channels, columns: output channels, both in
// the byte order blue, green, red, alpha), each coefficient × 256 rounded.
std::array<std::int16_t, 16> saturationMatrix(CGFloat s);
// out[c] = Σ in[r] × matrix[r][c] / divisor, per pixel, over the premultiplied bytes, clamped.
void matrixMultiply(const CGImage& src, CGImage& dst, const std::array<std::int16_t, 16>& matrix, int divisor);
// Blur, saturation, optional mask and tint (the classic image-effects recipe): nullptr with a
// logged error for an image narrower or lower than 1 point, one without a bitmap, or a mask
// without a bitmap. `screenScale` is the scale of the effect buffers.
UIImagePtr applyBlur(const UIImagePtr& image, CGFloat radius, const std::optional<UIColor>& tintColor,
                     CGFloat saturationDeltaFactor, const UIImagePtr& maskImage, CGFloat screenScale);

}  // namespace ImageOps
