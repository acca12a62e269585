// Text geometry of the text view: positions, carets, selection rectangles and the text
// units (characters, words, sentences, paragraphs, lines, the document) a tokenizer offers.
#include "platform/ui/UITextView.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/UIFont.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <set>

namespace {

bool isLineSeparator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == 0xA0 || isLineSeparator(c); }

constexpr CGFloat kCaretWidth = 2;

// Sentences by ICU, each without the spaces and line breaks that follow it.
std::vector<UITextRange> sentenceUnits(const std::u16string& text) {
    std::vector<UITextRange> out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) return out;
    icu::UnicodeString u(false, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()));
    it->setText(u);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        unsigned long e = unsigned(end);
        while (e > unsigned(start) && isSpace(text[e - 1])) --e;
        if (e > unsigned(start)) out.push_back({unsigned(start), e});
    }
    return out;
}

// Paragraphs: the text between line separators ("\r\n" counts once); empty ones are no unit.
std::vector<UITextRange> paragraphUnits(const std::u16string& text) {
    std::vector<UITextRange> out;
    unsigned long start = 0;
    for (unsigned long i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineSeparator(text[i])) continue;
        if (i > start) out.push_back({start, i});
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    return out;
}

}  // namespace

CGPoint UITextView::textOrigin() const {
    return {textContainerInset.left + lineFragmentPadding, textContainerInset.top};
}

TextLayoutOptions UITextView::textLayoutOptions() const {
    TextLayoutOptions o;
    CGFloat pad = textContainerInset.left + textContainerInset.right + 2 * lineFragmentPadding;
    o.size = {std::max<CGFloat>(1, bounds().size.width - pad), CGFLOAT_MAX};
    return o;
}

unsigned long UITextView::endOfDocument() const { return Utf16::length(text_); }

std::optional<unsigned long> UITextView::positionFromPosition(unsigned long position, long offset) const {
    long target = long(position) + offset;
    if (target < 0 || (offset < 0 && unsigned(-offset) > position) || unsigned(target) > endOfDocument())
        return std::nullopt;
    return unsigned(target);
}

unsigned long UITextView::closestPositionToPoint(CGPoint point) const {
    NSAttributedString text = displayText();
    if (text.length() == 0) return 0;
    CGPoint origin = textOrigin();
    CGPoint p{point.x - origin.x, point.y - origin.y};
    auto& measurer = TextMeasurer::current();
    TextLayoutOptions options = textLayoutOptions();
    unsigned long index = measurer.characterIndexAtPoint(text, options, p);
    if (index == NSNotFound) return 0;
    if (index >= text.length()) return text.length();
    // A point past the end of a line lands on its line break: the caret goes before it.
    if (isLineSeparator(text.utf16()[index])) return index;
    NSRange composed = Utf16::rangeOfComposedCharacterSequence(text_, index);
    if (composed.length == 0) return index;
    auto rects = measurer.selectionRects(text, options, composed);
    if (rects.empty()) return index;
    // Nearer the character's trailing half: the boundary after it.
    return p.x >= CGRectGetMidX(rects.front()) ? composed.location + composed.length : composed.location;
}

CGRect UITextView::caretRectForPosition(unsigned long position) const {
    NSAttributedString text = displayText();
    unsigned long length = text.length();
    if (position > length) return CGRectNull;
    CGPoint origin = textOrigin();
    CGFloat lineHeight = font_ ? font_->lineHeight() : 0;
    if (length == 0) return {origin, {kCaretWidth, lineHeight}};
    auto& measurer = TextMeasurer::current();
    TextLayoutOptions options = textLayoutOptions();
    const auto& units = text.utf16();
    if (position < length) {
        NSRange composed = Utf16::rangeOfComposedCharacterSequence(text_, position);
        auto rects = measurer.selectionRects(text, options, {position, std::max<unsigned long>(1, composed.length)});
        if (!rects.empty())
            return {{origin.x + rects.front().origin.x, origin.y + rects.front().origin.y},
                    {kCaretWidth, rects.front().size.height}};
    }
    if (isLineSeparator(units[length - 1])) {
        // After a final line break the caret starts a line of its own below the text.
        TextLayout layout = measurer.layout(text, options);
        return {{origin.x, origin.y + layout.size.height}, {kCaretWidth, lineHeight}};
    }
    NSRange last = Utf16::rangeOfComposedCharacterSequence(text_, length - 1);
    auto rects = measurer.selectionRects(text, options, last);
    if (rects.empty()) return CGRectNull;
    const CGRect& r = rects.back();
    return {{origin.x + CGRectGetMaxX(r), origin.y + r.origin.y}, {kCaretWidth, r.size.height}};
}

std::vector<CGRect> UITextView::selectionRectsForRange(UITextRange range) const {
    std::vector<CGRect> out;
    unsigned long length = endOfDocument();
    unsigned long start = std::min(range.start, length), end = std::min(range.end, length);
    if (end <= start) return out;
    CGPoint origin = textOrigin();
    for (CGRect r : TextMeasurer::current().selectionRects(displayText(), textLayoutOptions(), {start, end - start}))
        out.push_back(CGRectOffset(r, origin.x, origin.y));
    return out;
}

std::vector<UITextRange> UITextView::textUnits(UITextGranularity granularity) const {
    std::vector<UITextRange> out;
    NSAttributedString text = displayText();
    const std::u16string& units = text.utf16();
    unsigned long length = units.size();
    if (length == 0) return out;
    switch (granularity) {
        case UITextGranularity::Character:
            for (unsigned long i = 0; i < length;) {
                NSRange r = Utf16::rangeOfComposedCharacterSequence(text_, i);
                unsigned long end = std::max(i + 1, r.location + r.length);
                out.push_back({i, end});
                i = end;
            }
            break;
        case UITextGranularity::Word:
            for (NSRange r : Utf16::wordRanges(text_)) out.push_back({r.location, r.location + r.length});
            break;
        case UITextGranularity::Sentence:
            out = sentenceUnits(units);
            break;
        case UITextGranularity::Paragraph:
            out = paragraphUnits(units);
            break;
        case UITextGranularity::Line:
            for (const auto& line : TextMeasurer::current().layout(text, textLayoutOptions()).lines) {
                unsigned long s = line.range.location, e = line.range.location + line.range.length;
                while (e > s && isLineSeparator(units[e - 1])) --e;
                if (e > s) out.push_back({s, e});
            }
            break;
        case UITextGranularity::Document:
            out.push_back({0, length});
            break;
    }
    return out;
}

std::optional<UITextRange> UITextView::rangeEnclosingPosition(unsigned long position, UITextGranularity granularity,
                                                              UITextStorageDirection direction) const {
    for (const auto& unit : textUnits(granularity)) {
        bool inside = direction == UITextStorageDirection::Forward ? unit.start <= position && position < unit.end
                                                                   : unit.start < position && position <= unit.end;
        if (inside) return unit;
    }
    return std::nullopt;
}

std::optional<unsigned long> UITextView::positionFromPositionToBoundary(unsigned long position,
                                                                        UITextGranularity granularity,
                                                                        UITextStorageDirection direction) const {
    std::set<unsigned long> boundaries;
    for (const auto& unit : textUnits(granularity)) {
        boundaries.insert(unit.start);
        boundaries.insert(unit.end);
    }
    if (direction == UITextStorageDirection::Forward) {
        auto it = boundaries.upper_bound(position);
        if (it == boundaries.end()) return std::nullopt;
        return *it;
    }
    auto it = boundaries.lower_bound(position);
    if (it == boundaries.begin()) return std::nullopt;
    return *std::prev(it);
}

bool UITextView::isPositionAtBoundary(unsigned long position, UITextGranularity granularity,
                                      UITextStorageDirection direction) const {
    // Forward, a boundary is where a unit ends; backward, where one starts.
    for (const auto& unit : textUnits(granularity))
        if ((direction == UITextStorageDirection::Forward ? unit.end : unit.start) == position) return true;
    return false;
}

bool UITextView::isPositionWithinTextUnit(unsigned long position, UITextGranularity granularity,
                                          UITextStorageDirection direction) const {
    return rangeEnclosingPosition(position, granularity, direction).has_value();
}
