#include "src/foundation/categories/UIColor+Hex.h"

#include "platform/graphics/CGImage.h"

#include <cstdint>

namespace UIColor_Hex {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

UIColor colorWithHexString(const std::string& text, CGFloat alpha) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == '#') ++i;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        value = (value << 4) | static_cast<std::uint64_t>(hexDigit(text[i]));
        if (value > 0xFFFFFFFFull) overflow = true;
    }
    const std::uint32_t rgb = overflow ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
    return UIColor::colorWithRed(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                                 alpha);
}

UIColor colorWithHex(int hex, CGFloat alpha) {
    const auto rgb = static_cast<std::uint32_t>(hex);
    return UIColor::colorWithRed(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                                 alpha);
}

UIColor colorCoveredWithColor(const UIColor& base, const UIColor& cover, CGBlendMode mode) {
    auto pixel = CGImage::create(1, 1);
    if (!pixel) return base;
    {
        CGContext context(pixel, 1.0);
        context.setFillColor(base);
        context.fillRect(CGRectMake(0, 0, 1, 1));
        context.setBlendMode(mode);
        context.setFillColor(cover);
        context.fillRect(CGRectMake(0, 0, 1, 1));
    }
    pixel->flush();
    const std::uint32_t argb = pixel->argbAt(0, 0);
    return UIColor::colorWithRed(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                 ((argb >> 24) & 0xFF) / 255.0);
}

}  // namespace UIColor_Hex
