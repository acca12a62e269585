#include "platform/ui/UILabel.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>

UILabel::UILabel() : font_(UIFont::systemFontOfSize(17)) {
    userInteractionEnabled = false;
}
UILabel::UILabel(CGRect frame) : UIView(frame), font_(UIFont::systemFontOfSize(17)) {
    userInteractionEnabled = false;
}

void UILabel::setText(const std::string& text) {
    text_ = text;
    attributed_.reset();
    setNeedsDisplay();
    setNeedsLayout();
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
    attributed_ = std::move(text);
    text_ = attributed_ ? attributed_->string() : std::string();
    setNeedsDisplay();
    setNeedsLayout();
}

void UILabel::setFont(UIFontPtr font) {
    font_ = font ? std::move(font) : UIFont::systemFontOfSize(17);
    setNeedsDisplay();
}

NSAttributedString UILabel::effectiveAttributedText() const {
    NSStringAttributes base;
    base.font = font_;
    base.foregroundColor = (highlighted && highlightedTextColor) ? *highlightedTextColor : textColor_;
    NSParagraphStyle ps;
    ps.alignment = alignment_;
    ps.lineBreakMode = lineBreakMode_;
    base.paragraphStyle = ps;
    if (!attributed_) return NSAttributedString(text_, base);
    // Keys the attributed text leaves out take the label's values.
    NSAttributedString out = *attributed_;
    for (auto& run : attributed_->runs()) {
        NSStringAttributes merged = base;
        merged.merge(run.attributes);
        out.setAttributes(merged, run.range);
    }
    return out;
}

namespace {
// Measuring wraps lines the way drawing will, without cutting any text short; drawing then
// truncates what does not fit.
TextLayoutOptions optionsFor(const UILabel& label, CGSize size, bool forDrawing = false) {
    TextLayoutOptions o;
    o.size = {size.width > 0 ? size.width : CGFLOAT_MAX, size.height > 0 ? size.height : CGFLOAT_MAX};
    o.maximumNumberOfLines = label.numberOfLines();
    o.wraps = label.numberOfLines() != 1;
    NSLineBreakMode mode = label.lineBreakMode();
    if (!forDrawing && mode != NSLineBreakMode::ByCharWrapping) mode = NSLineBreakMode::ByWordWrapping;
    o.lineBreakMode = mode;
    o.truncatesLastVisibleLine = forDrawing;
    return o;
}
}  // namespace

CGFloat UILabel::effectiveFontSize() const {
    CGFloat size = font_->pointSize();
    if (!adjustsFontSizeToFitWidth || numberOfLines_ != 1 || attributed_) return size;
    CGFloat minSize = minimumScaleFactor > 0 ? size * minimumScaleFactor : (minimumFontSize > 0 ? minimumFontSize : size);
    CGFloat width = bounds().size.width;
    if (width <= 0) return size;
    NSStringAttributes a;
    a.font = font_;
    auto natural = TextMeasurer::current().layout(NSAttributedString(text_, a), optionsFor(*this, {0, 0})).size.width;
    if (natural <= width) return size;
    CGFloat scaled = size * width / natural;
    return std::max(minSize, std::floor(scaled * 2) / 2);
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    if (text_.empty() && !attributed_) return {0, 0};
    // A one-line label answers its whole text's width, whatever width it is offered.
    CGFloat width = numberOfLines_ == 1 ? 0 : size.width;
    auto layout = TextMeasurer::current().layout(effectiveAttributedText(), optionsFor(*this, {width, 0}));
    return {std::ceil(layout.size.width), std::ceil(layout.size.height)};
}

CGSize UILabel::intrinsicContentSize() const {
    return sizeThatFits({preferredMaxLayoutWidth > 0 ? preferredMaxLayoutWidth : 0, 0});
}

CGRect UILabel::textRectForBounds(CGRect b, NSInteger lines) const {
    TextLayoutOptions o = optionsFor(*this, b.size, true);
    o.maximumNumberOfLines = lines;
    auto layout = TextMeasurer::current().layout(effectiveAttributedText(), o);
    // The lines that fit, centred; the first line is drawn whole even when the bounds are
    // lower than it, reaching above and below them alike rather than losing its descenders.
    CGFloat h = layout.size.height;
    return {{b.origin.x, b.origin.y + (b.size.height - h) / 2}, {b.size.width, h}};
}

namespace {
// The text as the label draws it in its bounds: shrunk to its effective size, greyed when
// disabled.
NSAttributedString drawnText(const UILabel& label) {
    NSAttributedString text = label.effectiveAttributedText();
    CGFloat fs = label.effectiveFontSize();
    if (fs != label.font()->pointSize()) {
        NSStringAttributes a;
        a.font = label.font()->fontWithSize(fs);
        text.addAttributes(a, {0, text.length()});
    }
    if (!label.enabled) {
        NSStringAttributes a;
        a.foregroundColor = UIColor::colorWithWhite(0.56, 1);
        text.addAttributes(a, {0, text.length()});
    }
    return text;
}

// Drawn with the label's own lines and mode, as it was measured: a label of several lines
// wraps by words and only its last visible line ends as its mode says (a truncating mode
// in the text's own paragraph style would draw each paragraph as one line).
TextLayoutOptions drawingOptions(const UILabel& label, CGRect textRect) {
    TextLayoutOptions o = optionsFor(label, textRect.size, true);
    o.maximumNumberOfLines = label.numberOfLines();
    return o;
}

bool isBlankUnit(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == u'\n' || c == u'\r'; }

// The end of the characters that show in `range`: before the spaces and line breaks ending it.
unsigned long shownEnd(const std::u16string& units, NSRange range) {
    unsigned long end = std::min<unsigned long>(range.location + range.length, units.size());
    while (end > range.location && isBlankUnit(units[end - 1])) --end;
    return end;
}

// The union of `box(line, text, textRect)` over the label's drawn lines that show anything
// but spaces and line ends (a box may be CGRectNull to leave its line out).
template <class Box>
CGRect unionOfShownLines(const UILabel& label, NSAttributedString text, CGRect textRect, Box box) {
    const TextLayout drawn = TextMeasurer::current().layout(text, drawingOptions(label, textRect));
    const std::u16string& units = text.utf16();
    CGRect out = CGRectNull;
    for (const auto& line : drawn.lines) {
        if (shownEnd(units, line.range) <= line.range.location) continue;
        const CGRect b = box(line, text, textRect);
        if (!CGRectIsNull(b)) out = CGRectUnion(out, b);
    }
    return out;
}
}  // namespace

void UILabel::drawContent(CGContext&) {
    if (text_.empty() && !attributed_) return;
    CGRect r = textRectForBounds(bounds(), numberOfLines_);
    TextMeasure::draw(drawnText(*this), r, drawingOptions(*this, r));
}

CGRect UILabel::drawnTextRect() const {
    if (text_.empty() && !attributed_) return CGRectNull;
    return unionOfShownLines(*this, drawnText(*this), textRectForBounds(bounds(), numberOfLines_),
                             [](const TextLayoutLine& line, const NSAttributedString&, CGRect r) {
                                 return CGRectOffset(line.rect, r.origin.x, r.origin.y);
                             });
}

CGRect UILabel::drawnGlyphRect() const {
    if (text_.empty() && !attributed_) return CGRectNull;
    return unionOfShownLines(*this, drawnText(*this), textRectForBounds(bounds(), numberOfLines_),
                             [this](const TextLayoutLine& line, const NSAttributedString& text, CGRect r) {
        // The largest font the line draws in.
        CGFloat em = 0;
        for (const auto& run : text.runs()) {
            const unsigned long from = std::max(run.range.location, line.range.location);
            const unsigned long to = std::min(run.range.location + run.range.length, line.range.location + line.range.length);
            if (from < to) em = std::max(em, run.attributes.font && *run.attributes.font ? (*run.attributes.font)->pointSize() : effectiveFontSize());
        }
        if (em <= 0) em = effectiveFontSize();
        const CGFloat top = std::max(line.rect.origin.y, line.baseline - 0.92 * em);
        const CGFloat bottom = std::min(CGRectGetMaxY(line.rect), line.baseline + 0.25 * em);
        if (bottom <= top) return CGRectNull;
        return CGRect{{line.rect.origin.x + r.origin.x, top + r.origin.y}, {line.rect.size.width, bottom - top}};
    });
}

namespace {
CGFloat widthOf(const NSAttributedString& text, unsigned long start, unsigned long end) {
    if (end <= start) return 0;
    TextLayoutOptions o;
    o.size = {CGFLOAT_MAX, CGFLOAT_MAX};
    o.wraps = false;
    return TextMeasurer::current().layout(text.attributedSubstringFromRange({start, end - start}), o).size.width;
}

// The width of the spaces that end the line of `range` (before its line break, if any).
CGFloat hangingSpaceWidth(const NSAttributedString& text, NSRange range) {
    const std::u16string& units = text.utf16();
    unsigned long end = std::min<unsigned long>(range.location + range.length, units.size());
    while (end > range.location && (units[end - 1] == u'\n' || units[end - 1] == u'\r')) --end;
    return widthOf(text, shownEnd(units, {range.location, end - range.location}), end);
}
}  // namespace

double UILabel::shownTextShare() const {
    if (text_.empty() && !attributed_) return 1;
    const NSAttributedString text = drawnText(*this);
    const std::u16string& units = text.utf16();
    auto countShown = [&](unsigned long from, unsigned long to) {
        long n = 0;
        for (unsigned long i = from; i < std::min<unsigned long>(to, units.size()); ++i) n += !isBlankUnit(units[i]);
        return n;
    };
    const long total = countShown(0, units.size());
    if (total == 0) return 1;
    const CGRect r = textRectForBounds(bounds(), numberOfLines_);
    const TextLayout drawn = TextMeasurer::current().layout(text, drawingOptions(*this, r));
    if (!drawn.truncated) return 1;
    NSStringAttributes ellipsisAttributes;
    ellipsisAttributes.font = font_->fontWithSize(effectiveFontSize());
    const CGFloat ellipsis = widthOf(NSAttributedString(std::string("\u2026"), ellipsisAttributes), 0, 1);
    long shown = 0;
    for (const auto& line : drawn.lines) {
        const unsigned long start = line.range.location, end = shownEnd(units, line.range);
        if (!line.truncated) {
            shown += countShown(start, end);
            continue;
        }
        // The characters before the ellipsis: the longest start of the line that fits with it.
        const CGFloat room = r.size.width - line.rect.origin.x - ellipsis;
        unsigned long low = start, high = end;
        while (low < high) {
            const unsigned long mid = (low + high + 1) / 2;
            if (widthOf(text, start, mid) <= room + 0.5) low = mid;
            else high = mid - 1;
        }
        shown += countShown(start, low);
    }
    return std::min(1.0, double(shown) / double(total));
}

bool UILabel::textIsCut() const {
    if (text_.empty() && !attributed_) return false;
    const CGRect b = bounds();
    if (b.size.width <= 0 || b.size.height <= 0) return true;
    const NSAttributedString text = drawnText(*this);
    const CGRect r = textRectForBounds(b, numberOfLines_);
    const TextLayout drawn = TextMeasurer::current().layout(text, drawingOptions(*this, r));
    if (drawn.lines.empty()) return true;
    const CGFloat tolerance = 0.5;
    const std::u16string& units = text.utf16();
    if (drawn.truncated) {
        // Lines left out cut the text when they hold something that shows: blank lines after
        // the text (written to keep a short text at the top) are no loss.
        const TextLayoutLine& last = drawn.lines.back();
        const unsigned long shownUpTo = last.range.location + last.range.length;
        for (unsigned long i = shownUpTo; i < units.size(); ++i)
            if (!isBlankUnit(units[i])) return true;
        // A line ended in an ellipsis cuts the text when what shows of it is wider than its room.
        for (const auto& line : drawn.lines) {
            if (!line.truncated) continue;
            const unsigned long start = line.range.location, end = shownEnd(units, line.range);
            if (widthOf(text, start, end) > r.size.width - line.rect.origin.x + tolerance) return true;
        }
    }
    // A clipping mode cuts a line wider than the bounds. Spaces at a line's end hang past the
    // edge and draw nothing there: a line that reaches past it only with them is whole.
    for (const auto& line : drawn.lines) {
        if (line.rect.origin.x < -tolerance) return true;
        if (CGRectGetMaxX(line.rect) <= r.size.width + tolerance) continue;
        if (CGRectGetMaxX(line.rect) - hangingSpaceWidth(text, line.range) > r.size.width + tolerance) return true;
    }
    return false;
}
