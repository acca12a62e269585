#pragma once
// Text-geometry queries over a text view: index ranges to text ranges and back, selection
// rectangles and paths, the unit (character, word, sentence, paragraph, line, document)
// under a point or at an index, carets, and stepping to the next unit. Index means a UTF-16
// offset from the beginning of the text; points are in the text view's coordinates.
// Where the text has no position or unit, the queries answer with no path, no text, the
// null rectangle or the range (0, 0).
#include "platform/core/NSRange.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIBezierPath;

namespace UITextView_Extras {
UIColor defaultSelectionColor();

// One closed path with every rectangle; nothing for an empty list.
std::shared_ptr<UIBezierPath> _bezierPathWithTextSelectionRects(const std::vector<CGRect>& rects);

std::optional<UITextRange> textRangeForRange(const UITextView& textView, NSRange range);
NSRange rangeForTextRange(const std::optional<UITextRange>& textRange);
std::vector<CGRect> textSelectionRectsForRange(const UITextView& textView, NSRange range);
std::shared_ptr<UIBezierPath> pathForRange(const UITextView& textView, NSRange range);
// CGRectZero when the range has no path.
CGRect boundingRectForRange(const UITextView& textView, NSRange range);

std::shared_ptr<UIBezierPath> selectionPathWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                           CGPoint point);
std::shared_ptr<UIBezierPath> selectionPathWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                           unsigned long index);
std::optional<std::string> substringWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                    CGPoint point);
NSRange rangeWithGranularity(const UITextView& textView, UITextGranularity granularity, CGPoint point);

unsigned long closestCharacterIndexToPoint(const UITextView& textView, CGPoint point);
CGRect caretRectForStringIndex(const UITextView& textView, unsigned long index);
CGRect caretRectClosestToPoint(const UITextView& textView, CGPoint point);
bool pointInside(const UITextView& textView, CGPoint point, NSRange range);
NSRange rangeOfSubstringRangeBoundByRect(const UITextView& textView, CGRect rect);

// From the position, boundary after boundary in the direction until the position lies
// within a unit of the granularity; nothing when no boundary is left.
std::optional<unsigned long> _nextPositionWithGranularity(const UITextView& textView, UITextGranularity granularity,
                                                         unsigned long position, UITextStorageDirection direction);
// The next unit from the index in the direction, as an index range; (0, 0) when the index
// has no position or no unit follows.
NSRange nextRangeWithGranularity(const UITextView& textView, UITextGranularity granularity, unsigned long index,
                                 UITextStorageDirection direction);
}  // namespace UITextView_Extras
