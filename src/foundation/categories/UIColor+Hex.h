#pragma once
// Colours from hexadecimal texts and numbers, and the colour of one colour painted over another.
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIColor.h"

#include <string>

namespace UIColor_Hex {

// Leading "#"s are skipped (nothing else, white space included); the rest is read as a 32-bit
// hexadecimal number with an optional "0x", up to the first other character. Red, green and blue
// are bits 16-23, 8-15 and 0-7. No digits gives black; overflow reads as all bits set.
UIColor colorWithHexString(const std::string& text, CGFloat alpha = 1.0);
UIColor colorWithHex(int hex, CGFloat alpha = 1.0);
// One pixel filled with `base`, then painted with `cover` in `mode`, read back premultiplied.
UIColor colorCoveredWithColor(const UIColor& base, const UIColor& cover, CGBlendMode mode = CGBlendMode::Normal);

}  // namespace UIColor_Hex
