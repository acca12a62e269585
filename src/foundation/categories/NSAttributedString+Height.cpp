#include "src/foundation/categories/NSAttributedString+Height.h"

#include "platform/graphics/TextMeasurer.h"

namespace NSAttributedString_Height {
namespace {

constexpr unsigned kLayoutOptions = NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading;

NSAttributedString sampleLines(long lines, const NSStringAttributes& attributes) {
    std::string text;
    for (long i = 0; i < lines; ++i) {
        if (i) text += "\n";
        text += "line";
    }
    return NSAttributedString(text, attributes);
}

}  // namespace

CGRect rectForAttributtedStringlines(long lines, const NSStringAttributes& attributes, unsigned options,
                                     const NSStringDrawingContext* context) {
    if (lines < 1) return CGRectZero;
    return sampleLines(lines, attributes).boundingRectWithSize(CGSizeMake(CGFLOAT_MAX, CGFLOAT_MAX), options, context);
}

CGFloat heightForAttributtedStringlines(long lines, const NSStringAttributes& attributes, unsigned options,
                                        const NSStringDrawingContext* context) {
    return rectForAttributtedStringlines(lines, attributes, options, context).size.height;
}

CGRect qm_boundingRectWithSize(const NSAttributedString& text, CGSize size, unsigned options,
                               const NSStringDrawingContext* context) {
    CGRect rect = text.boundingRectWithSize(size, options, context);
    const NSStringAttributes first = text.length() ? text.attributesAtIndex(0) : NSStringAttributes{};
    if (rect.size.height < heightForAttributtedStringlines(2, first, options, context)) {
        rect.size.height = heightForAttributtedStringlines(1, first, options, context);
    }
    return rect;
}

CGFloat qm_estimatedHeight(const NSAttributedString& text, CGFloat width, unsigned long numberOfLines) {
    TextLayoutOptions layoutOptions;
    layoutOptions.size = CGSizeMake(width, CGFLOAT_MAX);
    const TextLayout whole = TextMeasurer::current().layout(text, layoutOptions);
    if (whole.lines.empty()) return 0;
    const auto lineCount = whole.lines.size();
    if (numberOfLines != 0 && numberOfLines != 1 && lineCount > numberOfLines) {
        const NSRange last = whole.lines[numberOfLines - 1].range;
        unsigned long end = last.location + last.length;
        if (end > 0 && text.utf16()[end - 1] == u'\n') --end;
        const NSAttributedString leading = text.attributedSubstringFromRange(NSMakeRange(0, end));
        return leading.boundingRectWithSize(CGSizeMake(width, CGFLOAT_MAX), kLayoutOptions).size.height;
    }
    if (numberOfLines == 1 || lineCount == 1) {
        const TextLayoutLine& line = whole.lines.front();
        return line.ascent + line.descent + line.leading;
    }
    return text.boundingRectWithSize(CGSizeMake(width, CGFLOAT_MAX), kLayoutOptions).size.height;
}

}  // namespace NSAttributedString_Height

namespace NSString_Size {

CGSize textSizeWithFont(const std::string& text, const UIFontPtr& font, CGSize constrainedSize,
                        NSLineBreakMode /*lineBreakMode*/) {
    NSStringAttributes attributes;
    attributes.font = font;
    const NSAttributedString styled(text, attributes);
    if (constrainedSize.width == 0 && constrainedSize.height == 0) return styled.size();
    return styled
        .boundingRectWithSize(constrainedSize, NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading |
                                                   NSStringDrawingTruncatesLastVisibleLine)
        .size;
}

}  // namespace NSString_Size
