#pragma once
// Text layout and measurement. Views and the app measure text through the current
// TextMeasurer: the default lays text out with Pango; tests can install the fixed-advance
// measurer, where every character advances k × its font size and every line is the font's
// line height, so that layout formulas can be checked exactly.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/NSAttributedString.h"

#include <memory>
#include <vector>

struct TextLayoutOptions {
    CGSize size{CGFLOAT_MAX, CGFLOAT_MAX};  // limit; width <= 0 or huge = no wrapping limit
    bool wraps = true;                      // false: one line per paragraph, no wrapping
    bool usesFontLeading = true;            // line heights include the font's leading
    long maximumNumberOfLines = 0;          // 0 = no limit
    // Overrides the paragraph style's mode when set (labels set their own mode).
    std::optional<NSLineBreakMode> lineBreakMode;
    // Lines that do not fit the height are left out (without it the height limit is not
    // applied, as the platform's measuring does), and the last visible line ends with an
    // ellipsis when lines are cut off by the height or the line limit.
    bool truncatesLastVisibleLine = false;
};

struct TextLayoutLine {
    NSRange range;            // characters of the line, including its line break if any
    CGRect rect;              // line fragment: x = indent/alignment offset, width = used width
    CGFloat baseline = 0;     // y of the baseline from the top of the layout
    CGFloat ascent = 0;       // positive
    CGFloat descent = 0;      // positive
    CGFloat leading = 0;
    bool truncated = false;   // an ellipsis replaced the end of this line
};

struct TextLayout {
    std::vector<TextLayoutLine> lines;
    CGSize size;              // width of the widest line, height of all lines laid out
    bool truncated = false;   // not all text fitted
    // Total number of lines the text needs at this width without the line and height limits.
    long naturalLineCount = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Lays the text out within the options' limits.
    virtual TextLayout layout(const NSAttributedString& text, const TextLayoutOptions& options) = 0;
    // The UTF-16 index of the character under `point` (in the layout's coordinates) or the
    // nearest one on the nearest line; NSNotFound for empty text.
    virtual unsigned long characterIndexAtPoint(const NSAttributedString& text,
                                                const TextLayoutOptions& options, CGPoint point) = 0;
    // Selection rectangles of a UTF-16 range: one per line the range touches, as high as the
    // line, from the x of the range's first character on that line to the end of its last.
    virtual std::vector<CGRect> selectionRects(const NSAttributedString& text, const TextLayoutOptions& options,
                                               NSRange range) = 0;

    // The measurer in use (Pango unless a test installed another).
    static TextMeasurer& current();
    static void setCurrent(std::shared_ptr<TextMeasurer> measurer);
    static void resetToDefault();
};

// Pango over the installed fonts. Deterministic for the same text, fonts and options.
class PangoTextMeasurer : public TextMeasurer {
public:
    TextLayout layout(const NSAttributedString& text, const TextLayoutOptions& options) override;
    unsigned long characterIndexAtPoint(const NSAttributedString& text, const TextLayoutOptions& options,
                                        CGPoint point) override;
    std::vector<CGRect> selectionRects(const NSAttributedString& text, const TextLayoutOptions& options,
                                       NSRange range) override;
};

// Every UTF-16 unit advances `advancePerPoint` × its font's point size (kern added); an
// attachment advances its display width; a line is as high as the tallest font on it
// (lineHeight, without leading unless the options use font leading), plus paragraph line
// spacing. Lines break after spaces and around ideographs and attachments when they can
// (word wrapping), else at any character, never inside a surrogate pair.
class FixedAdvanceTextMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceTextMeasurer(CGFloat advancePerPoint = 1.0) : k_(advancePerPoint) {}
    TextLayout layout(const NSAttributedString& text, const TextLayoutOptions& options) override;
    unsigned long characterIndexAtPoint(const NSAttributedString& text, const TextLayoutOptions& options,
                                        CGPoint point) override;
    std::vector<CGRect> selectionRects(const NSAttributedString& text, const TextLayoutOptions& options,
                                       NSRange range) override;

private:
    CGFloat k_;
};

// Conveniences over the current measurer.
namespace TextMeasure {
TextLayout layout(const NSAttributedString& text, CGFloat width, long maximumNumberOfLines = 0);
// Number of lines at the width (no limit on lines).
long lineCount(const NSAttributedString& text, CGFloat width);
// For each line, the UTF-16 index just past its last character (line break included).
std::vector<unsigned long> lineEnds(const NSAttributedString& text, CGFloat width);
// The size that fits the text within `size` and at most `lines` lines (0 = any), rounded up
// to whole points the way labels size themselves.
CGSize sizeThatFits(const NSAttributedString& text, CGSize size, long lines = 0);
unsigned long characterIndexAtPoint(const NSAttributedString& text, CGFloat width, CGPoint point);
std::vector<CGRect> selectionRects(const NSAttributedString& text, CGFloat width, NSRange range);
// Draws the text into the current context inside `rect` (top left at the rect's origin),
// wrapped at its width with the options' line limit, line break mode and truncation; lines
// are placed by the paragraph alignment. Always drawn with Pango, whatever the measurer.
void draw(const NSAttributedString& text, CGRect rect, const TextLayoutOptions& options);
}  // namespace TextMeasure
