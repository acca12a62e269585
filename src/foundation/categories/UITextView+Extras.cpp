#include "src/foundation/categories/UITextView+Extras.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/CGContext.h"

#include <algorithm>

namespace UITextView_Extras {

UIColor defaultSelectionColor() { return UIColor::colorWithRed(0.788, 0.867, 0.937, 0.75); }

std::shared_ptr<UIBezierPath> _bezierPathWithTextSelectionRects(const std::vector<CGRect>& rects) {
    if (rects.empty()) return nullptr;
    auto path = UIBezierPath::bezierPath();
    for (const CGRect& r : rects) path->appendPath(*UIBezierPath::bezierPathWithRect(r));
    path->closePath();
    return path;
}

std::optional<UITextRange> textRangeForRange(const UITextView& textView, NSRange range) {
    auto start = textView.positionFromPosition(textView.beginningOfDocument(), long(range.location));
    if (!start) return std::nullopt;
    auto end = textView.positionFromPosition(*start, long(range.length));
    if (!end) return std::nullopt;
    return UITextRange{*start, *end};
}

NSRange rangeForTextRange(const std::optional<UITextRange>& textRange) {
    if (!textRange) return {0, 0};
    return {textRange->start, textRange->end - textRange->start};
}

std::vector<CGRect> textSelectionRectsForRange(const UITextView& textView, NSRange range) {
    auto textRange = textRangeForRange(textView, range);
    if (!textRange) return {};
    return textView.selectionRectsForRange(*textRange);
}

std::shared_ptr<UIBezierPath> pathForRange(const UITextView& textView, NSRange range) {
    return _bezierPathWithTextSelectionRects(textSelectionRectsForRange(textView, range));
}

CGRect boundingRectForRange(const UITextView& textView, NSRange range) {
    auto path = pathForRange(textView, range);
    return path ? path->bounds() : CGRectZero;
}

namespace {
std::optional<UITextRange> unitAt(const UITextView& textView, UITextGranularity granularity, unsigned long position) {
    return textView.rangeEnclosingPosition(position, granularity, UITextStorageDirection::Forward);
}
std::shared_ptr<UIBezierPath> pathOf(const UITextView& textView, const std::optional<UITextRange>& unit) {
    if (!unit) return nullptr;
    return _bezierPathWithTextSelectionRects(textView.selectionRectsForRange(*unit));
}
}  // namespace

std::shared_ptr<UIBezierPath> selectionPathWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                           CGPoint point) {
    return pathOf(textView, unitAt(textView, granularity, textView.closestPositionToPoint(point)));
}

std::shared_ptr<UIBezierPath> selectionPathWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                           unsigned long index) {
    auto position = textView.positionFromPosition(textView.beginningOfDocument(), long(index));
    if (!position || index > textView.endOfDocument()) return nullptr;
    return pathOf(textView, unitAt(textView, granularity, *position));
}

std::optional<std::string> substringWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                    CGPoint point) {
    auto unit = unitAt(textView, granularity, textView.closestPositionToPoint(point));
    if (!unit) return std::nullopt;
    return Utf16::substringWithRange(textView.text(), rangeForTextRange(unit));
}

NSRange rangeWithGranularity(const UITextView& textView, UITextGranularity granularity, CGPoint point) {
    return rangeForTextRange(unitAt(textView, granularity, textView.closestPositionToPoint(point)));
}

unsigned long closestCharacterIndexToPoint(const UITextView& textView, CGPoint point) {
    return textView.closestPositionToPoint(point) - textView.beginningOfDocument();
}

CGRect caretRectForStringIndex(const UITextView& textView, unsigned long index) {
    if (index > textView.endOfDocument()) return CGRectNull;
    return textView.caretRectForPosition(index);
}

CGRect caretRectClosestToPoint(const UITextView& textView, CGPoint point) {
    return textView.caretRectForPosition(textView.closestPositionToPoint(point));
}

bool pointInside(const UITextView& textView, CGPoint point, NSRange range) {
    for (const CGRect& r : textSelectionRectsForRange(textView, range))
        if (CGRectContainsPoint(r, point)) return true;
    return false;
}

NSRange rangeOfSubstringRangeBoundByRect(const UITextView& textView, CGRect rect) {
    unsigned long start = textView.closestPositionToPoint(rect.origin);
    unsigned long end = textView.closestPositionToPoint({CGRectGetMaxX(rect), CGRectGetMaxY(rect)});
    // A rectangle drawn upwards or leftwards yields no text rather than a wrapped length.
    return {start, end > start ? end - start : 0};
}

std::optional<unsigned long> _nextPositionWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                         unsigned long position, UITextStorageDirection direction) {
    std::optional<unsigned long> p = position;
    do {
        p = textView.positionFromPositionToBoundary(*p, granularity, direction);
    } while (p && !textView.isPositionWithinTextUnit(*p, granularity, direction));
    return p;
}

NSRange nextRangeWithGranularity(const UITextView& textView, UITextGranularity granularity, unsigned long index,
                                 UITextStorageDirection direction) {
    if (index > textView.endOfDocument()) return {0, 0};
    auto next = _nextPositionWithGranularity(textView, granularity, index, direction);
    if (!next) return {0, 0};
    auto after = textView.positionFromPositionToBoundary(*next, granularity, direction);
    if (!after) return {0, 0};
    unsigned long a = std::min(*next, *after), b = std::max(*next, *after);
    return {a, b - a};
}

}  // namespace UITextView_Extras
