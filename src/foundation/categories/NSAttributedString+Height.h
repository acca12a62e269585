#pragma once
// Measuring styled text: heights of n sample lines and estimated heights at a width.
#include "platform/graphics/NSAttributedString.h"

namespace NSAttributedString_Height {

// The bounding rect, unlimited both ways, of `lines` sample lines ("line" joined by "\n") in
// the attributes; the zero rect when lines is below 1.
CGRect rectForAttributtedStringlines(long lines, const NSStringAttributes& attributes, unsigned options,
                                     const NSStringDrawingContext* context = nullptr);
CGFloat heightForAttributtedStringlines(long lines, const NSStringAttributes& attributes, unsigned options,
                                        const NSStringDrawingContext* context = nullptr);
// The text's bounding rect within `size`; a height below two sample lines becomes exactly one.
CGRect qm_boundingRectWithSize(const NSAttributedString& text, CGSize size, unsigned options,
                               const NSStringDrawingContext* context = nullptr);
// The height the text needs at `width` shown with at most `numberOfLines` lines (0: no limit).
CGFloat qm_estimatedHeight(const NSAttributedString& text, CGFloat width, unsigned long numberOfLines);

}  // namespace NSAttributedString_Height

namespace NSString_Size {
// The size of the text in the font: with a zero limit, unwrapped; else within the limit,
// laid out from line-fragment origins with font leading, truncating the last visible line.
CGSize textSizeWithFont(const std::string& text, const UIFontPtr& font, CGSize constrainedSize,
                        NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping);
}  // namespace NSString_Size
