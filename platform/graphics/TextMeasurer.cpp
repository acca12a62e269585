#include "platform/graphics/TextMeasurer.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/PangoSupport.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>

// Layout runs in two steps shared by every measurer: the text is cut into paragraphs (at
// line separators), each measurer breaks a paragraph into lines, and the common code below
// stacks the lines (line heights, spacing, limits on lines and height, truncation).

namespace {

std::mutex measurerMutex;
std::shared_ptr<TextMeasurer>& currentMeasurer() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<PangoTextMeasurer>();
    return m;
}

bool isSeparator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

struct Paragraph {
    NSRange range;              // text without its separator
    unsigned long separator;    // 0, 1 or 2 ("\r\n") units
};

std::vector<Paragraph> paragraphsOf(const std::u16string& t) {
    std::vector<Paragraph> out;
    if (t.empty()) return out;
    unsigned long start = 0;
    for (unsigned long i = 0; i < t.size(); ++i) {
        if (!isSeparator(t[i])) continue;
        unsigned long sep = (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ? 2 : 1;
        out.push_back({NSMakeRange(start, i - start), sep});
        i += sep - 1;
        start = i + 1;
    }
    // Text ending in a line break has one more, empty, line after it.
    out.push_back({NSMakeRange(start, t.size() - start), 0});
    return out;
}

// One line of a paragraph as a measurer breaks it.
struct ParaLine {
    NSRange range;          // characters on the line (no separator)
    CGFloat width = 0;      // used width, without trailing spaces
    CGFloat ascent = 0, descent = 0, leading = 0;
    bool truncated = false;
};

struct ParaSettings {
    NSParagraphStyle style;
    CGFloat width = CGFLOAT_MAX;      // available width of the paragraph
    bool wraps = true;
    bool charWrap = false;
    bool truncate = false;            // a single line cut to the width with an ellipsis
    NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping;
};

bool isTruncatingMode(NSLineBreakMode m) {
    return m == NSLineBreakMode::ByTruncatingHead || m == NSLineBreakMode::ByTruncatingTail ||
           m == NSLineBreakMode::ByTruncatingMiddle;
}

ParaSettings settingsFor(const NSAttributedString& text, const Paragraph& p, const TextLayoutOptions& options) {
    ParaSettings s;
    unsigned long at = p.range.length > 0 ? p.range.location : (p.range.location > 0 ? p.range.location - 1 : 0);
    s.style = text.length() > 0 ? text.attributesAtIndex(std::min<unsigned long>(at, text.length() - 1))
                                      .effectiveParagraphStyle()
                                : NSParagraphStyle::defaultParagraphStyle();
    CGFloat limit = options.size.width;
    bool widthLimited = limit > 0 && limit < CGFLOAT_MAX / 4;
    s.width = widthLimited ? limit : CGFLOAT_MAX;
    if (options.lineBreakMode) {
        // A view's own mode: lines wrap by words (when the view wraps at all), and the mode
        // says how a line that does not fit ends.
        s.mode = *options.lineBreakMode;
        s.wraps = options.wraps && widthLimited;
        s.charWrap = s.mode == NSLineBreakMode::ByCharWrapping;
        s.truncate = !s.wraps && widthLimited && isTruncatingMode(s.mode);
    } else {
        // A paragraph style that clips or truncates lays each paragraph out as one line,
        // as the platform's measuring does.
        s.mode = s.style.lineBreakMode;
        bool single = s.mode == NSLineBreakMode::ByClipping || isTruncatingMode(s.mode);
        s.wraps = options.wraps && widthLimited && !single;
        s.charWrap = s.mode == NSLineBreakMode::ByCharWrapping;
        s.truncate = options.wraps && widthLimited && isTruncatingMode(s.mode);
    }
    return s;
}

CGFloat lineHeightOf(const ParaLine& l, const NSParagraphStyle& style, bool usesFontLeading) {
    CGFloat h = l.ascent + l.descent + (usesFontLeading ? l.leading : 0);
    if (style.lineHeightMultiple > 0) h *= style.lineHeightMultiple;
    if (style.minimumLineHeight > 0) h = std::max(h, style.minimumLineHeight);
    if (style.maximumLineHeight > 0) h = std::min(h, style.maximumLineHeight);
    return h;
}

// The per-paragraph line breaker of one measurer.
using LineBreaker = std::function<std::vector<ParaLine>(const NSAttributedString&, NSRange, const ParaSettings&)>;
// Width of the paragraph text from `from` to its end as one line cut to `width` (truncation).
using TruncatedWidth = std::function<CGFloat(const NSAttributedString&, NSRange, const ParaSettings&, CGFloat)>;

struct StackedLine {
    TextLayoutLine line;
    size_t paragraph;
    NSRange paraRange;
    ParaSettings settings;
};

std::vector<StackedLine> stack(const NSAttributedString& text, const TextLayoutOptions& options,
                               const LineBreaker& breaker, const TruncatedWidth& truncatedWidth, TextLayout& out) {
    std::vector<StackedLine> stacked;
    auto paragraphs = paragraphsOf(text.utf16());
    CGFloat y = 0;
    long maxLines = options.maximumNumberOfLines;
    bool heightLimited = options.truncatesLastVisibleLine && options.size.height > 0 &&
                         options.size.height < CGFLOAT_MAX / 4;
    bool stopped = false;
    long natural = 0;
    for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
        const Paragraph& p = paragraphs[pi];
        ParaSettings s = settingsFor(text, p, options);
        std::vector<ParaLine> lines = breaker(text, p.range, s);
        natural += static_cast<long>(lines.size());
        if (stopped) continue;
        if (pi > 0 && !stacked.empty()) y += s.style.paragraphSpacingBefore;
        for (size_t li = 0; li < lines.size(); ++li) {
            ParaLine& l = lines[li];
            CGFloat h = lineHeightOf(l, s.style, options.usesFontLeading);
            CGFloat top = y;
            if (!stacked.empty() && li > 0) top += s.style.lineSpacing;
            bool overLines = maxLines > 0 && static_cast<long>(stacked.size()) >= maxLines;
            bool overHeight = heightLimited && !stacked.empty() && top + h > options.size.height + 0.001;
            if (overLines || overHeight) {
                stopped = true;
                out.truncated = true;
                if (!stacked.empty()) {
                    // The last visible line ends with an ellipsis when asked to, or by a
                    // truncating line break mode.
                    StackedLine& last = stacked.back();
                    bool ellipsis = options.truncatesLastVisibleLine || isTruncatingMode(last.settings.mode);
                    if (ellipsis && !last.line.truncated) {
                        NSRange rest = NSMakeRange(last.line.range.location,
                                                   last.paraRange.location + last.paraRange.length - last.line.range.location);
                        CGFloat avail = last.settings.width < CGFLOAT_MAX / 4
                                            ? last.settings.width - last.line.rect.origin.x
                                            : CGFLOAT_MAX;
                        CGFloat w = truncatedWidth(text, rest, last.settings, avail);
                        last.line.rect.size.width = std::min(avail, w);
                        last.line.truncated = true;
                    }
                }
                break;
            }
            TextLayoutLine tl;
            tl.range = l.range;
            if (li + 1 == lines.size()) tl.range.length += p.separator;
            CGFloat indent = li == 0 ? s.style.firstLineHeadIndent : s.style.headIndent;
            tl.rect = CGRectMake(indent, top, l.width, h);
            tl.ascent = l.ascent;
            tl.descent = l.descent;
            tl.leading = l.leading;
            // The baseline sits below the ascent, extra height (multiple, minimum) goes above.
            tl.baseline = top + h - l.descent - (options.usesFontLeading ? l.leading : 0);
            if (h < l.ascent + l.descent) tl.baseline = top + l.ascent;
            tl.truncated = l.truncated;
            if (l.truncated) out.truncated = true;
            stacked.push_back({tl, pi, p.range, s});
            y = top + h;
        }
        if (!stopped && pi + 1 < paragraphs.size()) y += s.style.paragraphSpacing;
    }
    out.naturalLineCount = natural;
    CGFloat width = 0;
    for (auto& sl : stacked) width = std::max(width, sl.line.rect.origin.x + sl.line.rect.size.width);
    // Alignment moves lines inside the available width (when there is one).
    for (auto& sl : stacked) {
        CGFloat avail = sl.settings.width < CGFLOAT_MAX / 4 ? sl.settings.width : width;
        CGFloat free = avail - sl.line.rect.origin.x - sl.line.rect.size.width;
        if (free <= 0) continue;
        switch (sl.settings.style.alignment) {
        case NSTextAlignment::Center: sl.line.rect.origin.x += free / 2; break;
        case NSTextAlignment::Right: sl.line.rect.origin.x += free; break;
        default: break;
        }
    }
    out.lines.clear();
    for (auto& sl : stacked) out.lines.push_back(sl.line);
    out.size = CGSizeMake(width, y);
    return stacked;
}

// --- fixed advances ---

CGFloat fixedAdvance(const NSStringAttributes& a, CGFloat k) {
    if (a.attachment && *a.attachment) return (*a.attachment)->displaySize().width;
    return k * a.effectiveFont()->pointSize() + a.kern.value_or(0);
}

}  // namespace

TextMeasurer& TextMeasurer::current() {
    std::lock_guard<std::mutex> lock(measurerMutex);
    return *currentMeasurer();
}

void TextMeasurer::setCurrent(std::shared_ptr<TextMeasurer> measurer) {
    std::lock_guard<std::mutex> lock(measurerMutex);
    // A replaced measurer stays alive: another thread may be measuring with it right now
    // through the reference current() gave out. Replacing happens a few times per test.
    static std::vector<std::shared_ptr<TextMeasurer>> retired;
    retired.push_back(currentMeasurer());
    currentMeasurer() = measurer ? std::move(measurer) : std::make_shared<PangoTextMeasurer>();
}

void TextMeasurer::resetToDefault() { setCurrent(nullptr); }

namespace {

// Ideographs, kana, full-width forms, CJK punctuation, attachments and surrogate pairs
// (emoji) can be broken around without a space.
bool breaksAround(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || c == NSAttachmentCharacter;
}

std::vector<ParaLine> fixedBreak(const NSAttributedString& text, NSRange range, const ParaSettings& s, CGFloat k) {
    std::vector<ParaLine> lines;
    const std::u16string& t = text.utf16();
    auto metricsOf = [&](unsigned long i, ParaLine& l) {
        NSStringAttributes a = text.attributesAtIndex(i);
        auto f = a.effectiveFont();
        CGFloat asc = f->ascender(), desc = -f->descender();
        if (a.attachment && *a.attachment) {
            CGRect b = (*a.attachment)->bounds;
            CGSize sz = (*a.attachment)->displaySize();
            asc = std::max(asc, sz.height + b.origin.y);
            desc = std::max(desc, -b.origin.y);
        }
        l.ascent = std::max(l.ascent, asc);
        l.descent = std::max(l.descent, desc);
        l.leading = std::max(l.leading, f->leading());
    };
    if (range.length == 0) {
        ParaLine l;
        l.range = range;
        metricsOf(range.location > 0 ? range.location - 1 : 0, l);
        if (text.length() == 0) {
            auto f = NSStringAttributes{}.effectiveFont();
            l.ascent = f->ascender();
            l.descent = -f->descender();
            l.leading = f->leading();
        }
        lines.push_back(l);
        return lines;
    }
    unsigned long end = range.location + range.length;
    unsigned long i = range.location;
    while (i < end) {
        ParaLine l;
        l.range.location = i;
        CGFloat first = i == range.location ? s.style.firstLineHeadIndent : s.style.headIndent;
        CGFloat avail = s.width < CGFLOAT_MAX / 4 ? s.width - first : CGFLOAT_MAX;
        CGFloat x = 0;
        unsigned long j = i;
        unsigned long lastBreak = 0;   // index after the last space on the line
        while (j < end) {
            CGFloat adv = fixedAdvance(text.attributesAtIndex(j), k);
            bool space = t[j] == u' ' || t[j] == u'\t';
            // A line may break after a space, and before or after an ideograph or attachment.
            if (j > i && breaksAround(t[j])) lastBreak = j;
            // Spaces hang past the edge; anything else that does not fit starts a new line,
            // at the last break opportunity when there is one (word wrapping), else here.
            if (s.wraps && !space && j > i && x + adv > avail + 1e-9) {
                if (!s.charWrap && lastBreak > i) j = lastBreak;
                break;
            }
            x += adv;
            ++j;
            if (space || breaksAround(t[j - 1])) lastBreak = j;
        }
        // Never split a surrogate pair.
        if (j < end && j > i + 1 && t[j] >= 0xDC00 && t[j] <= 0xDFFF) --j;
        else if (j < end && j == i + 1 && t[j] >= 0xDC00 && t[j] <= 0xDFFF) ++j;
        // A wrapped line's width leaves out its trailing spaces; the paragraph's last line
        // keeps them, as the Pango measurer does (a lone space is as wide as a space).
        unsigned long visibleEnd = j;
        while (j < end && visibleEnd > i && (t[visibleEnd - 1] == u' ' || t[visibleEnd - 1] == u'\t')) --visibleEnd;
        x = 0;
        for (unsigned long c = i; c < visibleEnd; ++c) x += fixedAdvance(text.attributesAtIndex(c), k);
        l.range.length = j - i;
        l.width = std::max(0.0, x);
        if (s.truncate && l.width > avail) {
            l.width = avail;
            l.truncated = true;
        }
        for (unsigned long c = i; c < j; ++c) metricsOf(c, l);
        lines.push_back(l);
        i = j;
    }
    return lines;
}

}  // namespace

TextLayout FixedAdvanceTextMeasurer::layout(const NSAttributedString& text, const TextLayoutOptions& options) {
    TextLayout out;
    if (text.length() == 0) return out;
    CGFloat k = k_;
    stack(
        text, options,
        [k](const NSAttributedString& t, NSRange r, const ParaSettings& s) { return fixedBreak(t, r, s, k); },
        [k](const NSAttributedString& t, NSRange r, const ParaSettings&, CGFloat avail) {
            CGFloat w = 0;
            for (unsigned long i = r.location; i < r.location + r.length; ++i) w += fixedAdvance(t.attributesAtIndex(i), k);
            return std::min(w, avail);
        },
        out);
    return out;
}

unsigned long FixedAdvanceTextMeasurer::characterIndexAtPoint(const NSAttributedString& text,
                                                              const TextLayoutOptions& options, CGPoint point) {
    TextLayout l = layout(text, options);
    if (l.lines.empty()) return NSNotFound;
    const TextLayoutLine* line = &l.lines.back();
    for (auto& ln : l.lines)
        if (point.y < ln.rect.origin.y + ln.rect.size.height) {
            line = &ln;
            break;
        }
    CGFloat x = line->rect.origin.x;
    unsigned long end = line->range.location + line->range.length;
    for (unsigned long i = line->range.location; i < end; ++i) {
        if (isSeparator(text.utf16()[i])) return i;
        CGFloat adv = fixedAdvance(text.attributesAtIndex(i), k_);
        if (point.x < x + adv) return i;
        x += adv;
    }
    return end > line->range.location ? end - 1 : line->range.location;
}

std::vector<CGRect> FixedAdvanceTextMeasurer::selectionRects(const NSAttributedString& text,
                                                             const TextLayoutOptions& options, NSRange range) {
    std::vector<CGRect> out;
    TextLayout l = layout(text, options);
    unsigned long a = range.location, b = range.location + range.length;
    for (auto& ln : l.lines) {
        unsigned long s = ln.range.location, e = ln.range.location + ln.range.length;
        unsigned long from = std::max(a, s), to = std::min(b, e);
        if (from >= to) continue;
        // x of the range start on this line, then of its end (a line break adds nothing).
        CGFloat x = ln.rect.origin.x, x1 = x;
        for (unsigned long i = s; i < to; ++i) {
            if (i == from) x1 = x;
            if (isSeparator(text.utf16()[i])) break;
            x += fixedAdvance(text.attributesAtIndex(i), k_);
        }
        CGFloat x2 = x;
        out.push_back(CGRectMake(x1, ln.rect.origin.y, std::max(0.0, x2 - x1), ln.rect.size.height));
    }
    return out;
}

// --- Pango ---

namespace {

struct PangoParagraphLayout {
    PangoLayout* layout = nullptr;
    std::vector<int> u16ToByte;    // for each UTF-16 index of the paragraph (and its end)
    NSRange range;
    ~PangoParagraphLayout() {
        if (layout) g_object_unref(layout);
    }
};

// Points to Pango units, kept within what Pango's int coordinates can hold (a million points
// is far beyond any screen), so absurd sizes from callers cannot overflow.
int pangoUnits(CGFloat points) {
    if (!std::isfinite(points)) return points > 0 ? 1000000 * PANGO_SCALE : -1000000 * PANGO_SCALE;
    return static_cast<int>(std::clamp(points, -1000000.0, 1000000.0) * PANGO_SCALE);
}

guint16 channel(CGFloat v) { return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535 + 0.5); }

void addAttr(PangoAttrList* list, PangoAttribute* a, int start, int end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

PangoUnderline underlineOf(NSUnderlineStyle s) {
    switch (s) {
    case NSUnderlineStyle::None: return PANGO_UNDERLINE_NONE;
    case NSUnderlineStyle::Double: return PANGO_UNDERLINE_DOUBLE;
    default: return PANGO_UNDERLINE_SINGLE;
    }
}

// Builds a Pango layout of the characters in `range` (one paragraph, no separators).
std::unique_ptr<PangoParagraphLayout> buildParagraph(const NSAttributedString& text, NSRange range) {
    auto p = std::make_unique<PangoParagraphLayout>();
    p->range = range;
    const std::u16string& t = text.utf16();
    std::u16string sub = t.substr(range.location, range.length);
    // Byte offsets of each UTF-16 unit.
    std::string utf8;
    p->u16ToByte.resize(sub.size() + 1);
    for (size_t i = 0; i < sub.size(); ++i) {
        p->u16ToByte[i] = static_cast<int>(utf8.size());
        char16_t c = sub[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < sub.size() && sub[i + 1] >= 0xDC00 && sub[i + 1] <= 0xDFFF) {
            utf8 += TextUtf16::toUtf8(sub.substr(i, 2));
            p->u16ToByte[i + 1] = static_cast<int>(utf8.size());
            ++i;
            continue;
        }
        utf8 += TextUtf16::toUtf8(sub.substr(i, 1));
    }
    p->u16ToByte[sub.size()] = static_cast<int>(utf8.size());
    // A surrogate's second half maps to the end of the pair: point it at the pair's start.
    for (size_t i = 0; i < sub.size(); ++i)
        if (sub[i] >= 0xDC00 && sub[i] <= 0xDFFF && i > 0 && sub[i - 1] >= 0xD800 && sub[i - 1] <= 0xDBFF)
            p->u16ToByte[i] = p->u16ToByte[i - 1];

    p->layout = pango_layout_new(PangoSupport::context());
    pango_layout_set_text(p->layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoAttrList* list = pango_attr_list_new();
    auto byteAt = [&](unsigned long u16) {
        return p->u16ToByte[std::min<unsigned long>(u16 - range.location, sub.size())];
    };
    text.enumerateAttributesInRange(range, [&](const NSStringAttributes& a, NSRange r, bool&) {
        int s = byteAt(r.location), e = byteAt(r.location + r.length);
        if (s >= e) return;
        auto desc = PangoSupport::describe(*a.effectiveFont());
        addAttr(list, pango_attr_font_desc_new(desc.get()), s, e);
        if (a.foregroundColor && !a.foregroundColor->isPattern()) {
            const UIColor& c = *a.foregroundColor;
            addAttr(list, pango_attr_foreground_new(channel(c.red()), channel(c.green()), channel(c.blue())), s, e);
            addAttr(list, pango_attr_foreground_alpha_new(static_cast<guint16>(std::max(1, int(channel(c.alpha()))))), s, e);
        }
        if (a.backgroundColor && a.backgroundColor->alpha() > 0 && !a.backgroundColor->isPattern()) {
            const UIColor& c = *a.backgroundColor;
            addAttr(list, pango_attr_background_new(channel(c.red()), channel(c.green()), channel(c.blue())), s, e);
            addAttr(list, pango_attr_background_alpha_new(static_cast<guint16>(std::max(1, int(channel(c.alpha()))))), s, e);
        }
        if (a.underlineStyle && *a.underlineStyle != NSUnderlineStyle::None) {
            addAttr(list, pango_attr_underline_new(underlineOf(*a.underlineStyle)), s, e);
            if (a.underlineColor)
                addAttr(list, pango_attr_underline_color_new(channel(a.underlineColor->red()),
                                                             channel(a.underlineColor->green()),
                                                             channel(a.underlineColor->blue())), s, e);
        }
        if (a.strikethroughStyle && *a.strikethroughStyle != NSUnderlineStyle::None) {
            addAttr(list, pango_attr_strikethrough_new(TRUE), s, e);
            if (a.strikethroughColor)
                addAttr(list, pango_attr_strikethrough_color_new(channel(a.strikethroughColor->red()),
                                                                 channel(a.strikethroughColor->green()),
                                                                 channel(a.strikethroughColor->blue())), s, e);
        }
        if (a.kern && *a.kern != 0)
            addAttr(list, pango_attr_letter_spacing_new(pangoUnits(*a.kern)), s, e);
        if (a.baselineOffset && *a.baselineOffset != 0)
            addAttr(list, pango_attr_rise_new(pangoUnits(*a.baselineOffset)), s, e);
        if (a.attachment && *a.attachment) {
            // Each attachment character takes the attachment's box, its bottom at
            // bounds.origin.y below/above the baseline.
            CGSize sz = (*a.attachment)->displaySize();
            CGFloat by = (*a.attachment)->bounds.origin.y;
            PangoRectangle rect{0, pangoUnits(-(sz.height + by)), pangoUnits(sz.width), pangoUnits(sz.height)};
            for (unsigned long i = r.location; i < r.location + r.length; ++i) {
                int bs = byteAt(i), be = byteAt(i + 1);
                if (bs < be) addAttr(list, pango_attr_shape_new(&rect, &rect), bs, be);
            }
        }
    });
    pango_layout_set_attributes(p->layout, list);
    pango_attr_list_unref(list);
    if (range.length == 0 && text.length() > 0) {
        // An empty paragraph still has the height of the font before it.
        unsigned long at = range.location > 0 ? range.location - 1 : 0;
        auto desc = PangoSupport::describe(*text.attributesAtIndex(at).effectiveFont());
        pango_layout_set_font_description(p->layout, desc.get());
    } else if (text.length() == 0) {
        auto desc = PangoSupport::describe(*NSStringAttributes{}.effectiveFont());
        pango_layout_set_font_description(p->layout, desc.get());
    }
    return p;
}

unsigned long u16IndexOfByte(const PangoParagraphLayout& p, int byte) {
    auto it = std::lower_bound(p.u16ToByte.begin(), p.u16ToByte.end(), byte);
    return p.range.location + static_cast<unsigned long>(it - p.u16ToByte.begin());
}

void configure(PangoParagraphLayout& p, const ParaSettings& s, bool singleLineEllipsis, CGFloat ellipsisWidth) {
    CGFloat first = s.style.firstLineHeadIndent, head = s.style.headIndent;
    if (singleLineEllipsis) {
        if (ellipsisWidth >= 1000000) {
            pango_layout_set_width(p.layout, -1);   // no width limit: nothing to cut
            return;
        }
        pango_layout_set_width(p.layout, pangoUnits(std::max(0.0, ellipsisWidth)));
        PangoEllipsizeMode mode = PANGO_ELLIPSIZE_END;
        if (s.mode == NSLineBreakMode::ByTruncatingHead) mode = PANGO_ELLIPSIZE_START;
        if (s.mode == NSLineBreakMode::ByTruncatingMiddle) mode = PANGO_ELLIPSIZE_MIDDLE;
        pango_layout_set_ellipsize(p.layout, mode);
        pango_layout_set_height(p.layout, 0);   // a single line
        return;
    }
    if (s.wraps) {
        // Pango wraps at one width and takes the indent off the first line (a positive indent)
        // or off every other line (a negative one, a hanging indent such as a list item's).
        // With the width of the least indented line, each line gets the room past its own
        // indent; the lines are placed at their indents when they are stacked.
        pango_layout_set_width(p.layout, pangoUnits(std::max(0.0, s.width - std::min(first, head))));
        pango_layout_set_indent(p.layout, pangoUnits(first - head));
        pango_layout_set_wrap(p.layout, s.charWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(p.layout, -1);
    }
}

std::vector<ParaLine> pangoLines(PangoParagraphLayout& p, const ParaSettings& s) {
    std::vector<ParaLine> out;
    configure(p, s, false, 0);
    int n = pango_layout_get_line_count(p.layout);
    for (int i = 0; i < n; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(p.layout, i);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        ParaLine l;
        unsigned long a = u16IndexOfByte(p, line->start_index);
        unsigned long b = u16IndexOfByte(p, line->start_index + line->length);
        l.range = NSMakeRange(a, b - a);
        l.ascent = static_cast<CGFloat>(-logical.y) / PANGO_SCALE;
        l.descent = static_cast<CGFloat>(logical.height + logical.y) / PANGO_SCALE;
        l.width = static_cast<CGFloat>(logical.width) / PANGO_SCALE;
        // Pango counts a wrapped line's trailing spaces in its logical width; the platform does not.
        if (s.wraps && i + 1 < n) {
            const char* txt = pango_layout_get_text(p.layout);
            int end = line->start_index + line->length;
            int trimmed = end;
            while (trimmed > line->start_index && (txt[trimmed - 1] == ' ' || txt[trimmed - 1] == '\t')) --trimmed;
            if (trimmed < end) {
                int x1 = 0, x2 = 0;
                pango_layout_line_index_to_x(line, trimmed, 0, &x1);
                pango_layout_line_index_to_x(line, line->start_index, 0, &x2);
                l.width = static_cast<CGFloat>(x1 - x2) / PANGO_SCALE;
            }
        }
        if (s.truncate && !s.wraps && l.width > s.width) {
            l.width = s.width;
            l.truncated = true;
        }
        out.push_back(l);
    }
    if (out.empty()) {
        ParaLine l;
        l.range = NSMakeRange(p.range.location, 0);
        PangoRectangle logical;
        pango_layout_get_extents(p.layout, nullptr, &logical);
        l.ascent = static_cast<CGFloat>(pango_layout_get_baseline(p.layout)) / PANGO_SCALE;
        l.descent = static_cast<CGFloat>(logical.height) / PANGO_SCALE - l.ascent;
        out.push_back(l);
    }
    return out;
}

// A measured layout that can also be drawn.
struct PangoBuilt {
    TextLayout layout;
    std::vector<StackedLine> lines;
    std::vector<std::unique_ptr<PangoParagraphLayout>> paragraphs;   // by StackedLine::paragraph
};

PangoBuilt buildPango(const NSAttributedString& text, const TextLayoutOptions& options) {
    PangoBuilt built;
    if (text.length() == 0) return built;
    auto paras = paragraphsOf(text.utf16());
    built.paragraphs.resize(paras.size());
    size_t index = 0;
    built.lines = stack(
        text, options,
        [&](const NSAttributedString& t, NSRange r, const ParaSettings& s) {
            built.paragraphs[index] = buildParagraph(t, r);
            return pangoLines(*built.paragraphs[index++], s);
        },
        [](const NSAttributedString& t, NSRange r, const ParaSettings& s, CGFloat avail) {
            auto p = buildParagraph(t, r);
            configure(*p, s, true, avail);
            PangoRectangle logical;
            pango_layout_get_extents(p->layout, nullptr, &logical);
            return static_cast<CGFloat>(logical.width) / PANGO_SCALE;
        },
        built.layout);
    return built;
}

}  // namespace

namespace {
// Layouts already made, by text and options: a screen lays out the same texts again and again
// (a button measures its title for each of its rectangles, a label again when it draws).
// Pango's answer depends on nothing else. Texts with attachments are not kept: an attachment
// is compared by identity and may change size.
class LayoutMemo {
public:
    std::optional<TextLayout> find(const NSAttributedString& text, const TextLayoutOptions& options) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (same(it->options, options) && it->text == text) {
                if (it != entries_.begin()) entries_.splice(entries_.begin(), entries_, it);
                return entries_.front().layout;
            }
        }
        return std::nullopt;
    }
    void keep(const NSAttributedString& text, const TextLayoutOptions& options, const TextLayout& layout) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_front({text, options, layout});
        if (entries_.size() > kCapacity) entries_.pop_back();
    }
    static bool keepable(const NSAttributedString& text) {
        for (const auto& run : text.runs())
            if (run.attributes.attachment) return false;
        return true;
    }

private:
    static constexpr std::size_t kCapacity = 64;
    struct Entry {
        NSAttributedString text;
        TextLayoutOptions options;
        TextLayout layout;
    };
    static bool same(const TextLayoutOptions& a, const TextLayoutOptions& b) {
        return a.size == b.size && a.wraps == b.wraps && a.usesFontLeading == b.usesFontLeading &&
               a.maximumNumberOfLines == b.maximumNumberOfLines && a.lineBreakMode == b.lineBreakMode &&
               a.truncatesLastVisibleLine == b.truncatesLastVisibleLine;
    }
    std::mutex mutex_;
    std::list<Entry> entries_;   // most recently used first
};

LayoutMemo& layoutMemo() {
    static LayoutMemo memo;
    return memo;
}
}  // namespace

TextLayout PangoTextMeasurer::layout(const NSAttributedString& text, const TextLayoutOptions& options) {
    const bool keepable = LayoutMemo::keepable(text);
    if (keepable) {
        if (auto kept = layoutMemo().find(text, options)) return *kept;
    }
    TextLayout made = buildPango(text, options).layout;
    if (keepable) layoutMemo().keep(text, options, made);
    return made;
}

unsigned long PangoTextMeasurer::characterIndexAtPoint(const NSAttributedString& text, const TextLayoutOptions& options,
                                                       CGPoint point) {
    PangoBuilt b = buildPango(text, options);
    if (b.lines.empty()) return NSNotFound;
    const StackedLine* line = &b.lines.back();
    for (auto& sl : b.lines)
        if (point.y < sl.line.rect.origin.y + sl.line.rect.size.height) {
            line = &sl;
            break;
        }
    auto& para = *b.paragraphs[line->paragraph];
    if (line->line.range.length == 0 || line->paraRange.length == 0) return line->line.range.location;
    int lineNo = 0, x = 0;
    int byte = para.u16ToByte[line->line.range.location - para.range.location];
    pango_layout_index_to_line_x(para.layout, byte, 0, &lineNo, &x);
    PangoLayoutLine* pl = pango_layout_get_line_readonly(para.layout, lineNo);
    int idx = 0, trailing = 0;
    int localX = pangoUnits(point.x - line->line.rect.origin.x);
    int lineStartX = 0;
    pango_layout_line_index_to_x(pl, pl->start_index, 0, &lineStartX);
    pango_layout_line_x_to_index(pl, localX + lineStartX, &idx, &trailing);
    unsigned long u = u16IndexOfByte(para, idx);
    unsigned long last = line->line.range.location + line->line.range.length;
    if (u >= last && last > line->line.range.location) u = last - 1;
    return u;
}

std::vector<CGRect> PangoTextMeasurer::selectionRects(const NSAttributedString& text, const TextLayoutOptions& options,
                                                      NSRange range) {
    std::vector<CGRect> out;
    PangoBuilt b = buildPango(text, options);
    unsigned long a = range.location, e = range.location + range.length;
    for (auto& sl : b.lines) {
        unsigned long ls = sl.line.range.location, le = ls + sl.line.range.length;
        unsigned long from = std::max(a, ls), to = std::min(e, le);
        if (from >= to) continue;
        auto& para = *b.paragraphs[sl.paragraph];
        unsigned long paraEnd = para.range.location + para.range.length;
        from = std::min(from, paraEnd);
        to = std::min(to, paraEnd);
        if (from >= to || sl.line.range.length == 0) {
            // Only the line break is selected: a thin rect at the end of the line.
            out.push_back(CGRectMake(sl.line.rect.origin.x + sl.line.rect.size.width, sl.line.rect.origin.y, 0,
                                     sl.line.rect.size.height));
            continue;
        }
        int lineNo = 0, lx = 0;
        pango_layout_index_to_line_x(para.layout, para.u16ToByte[ls - para.range.location], 0, &lineNo, &lx);
        PangoLayoutLine* pl = pango_layout_get_line_readonly(para.layout, lineNo);
        int startX = 0;
        pango_layout_line_index_to_x(pl, pl->start_index, 0, &startX);
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(pl, para.u16ToByte[from - para.range.location],
                                       para.u16ToByte[to - para.range.location], &ranges, &n);
        CGFloat x1 = CGFLOAT_MAX, x2 = -CGFLOAT_MAX;
        for (int i = 0; i < n; ++i) {
            x1 = std::min(x1, static_cast<CGFloat>(ranges[2 * i] - startX) / PANGO_SCALE);
            x2 = std::max(x2, static_cast<CGFloat>(ranges[2 * i + 1] - startX) / PANGO_SCALE);
        }
        g_free(ranges);
        if (n == 0) continue;
        out.push_back(CGRectMake(sl.line.rect.origin.x + x1, sl.line.rect.origin.y, x2 - x1, sl.line.rect.size.height));
    }
    return out;
}

// --- conveniences ---

namespace TextMeasure {

TextLayout layout(const NSAttributedString& text, CGFloat width, long maximumNumberOfLines) {
    TextLayoutOptions o;
    o.size = CGSizeMake(width, CGFLOAT_MAX);
    o.maximumNumberOfLines = maximumNumberOfLines;
    return TextMeasurer::current().layout(text, o);
}

long lineCount(const NSAttributedString& text, CGFloat width) {
    return static_cast<long>(layout(text, width).lines.size());
}

std::vector<unsigned long> lineEnds(const NSAttributedString& text, CGFloat width) {
    std::vector<unsigned long> out;
    for (auto& l : layout(text, width).lines) out.push_back(l.range.location + l.range.length);
    return out;
}

CGSize sizeThatFits(const NSAttributedString& text, CGSize size, long lines) {
    TextLayoutOptions o;
    o.size = CGSizeMake(size.width > 0 ? size.width : CGFLOAT_MAX, CGFLOAT_MAX);
    o.maximumNumberOfLines = lines;
    o.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    TextLayout l = TextMeasurer::current().layout(text, o);
    return CGSizeMake(std::ceil(l.size.width), std::ceil(l.size.height));
}

unsigned long characterIndexAtPoint(const NSAttributedString& text, CGFloat width, CGPoint point) {
    TextLayoutOptions o;
    o.size = CGSizeMake(width, CGFLOAT_MAX);
    return TextMeasurer::current().characterIndexAtPoint(text, o, point);
}

std::vector<CGRect> selectionRects(const NSAttributedString& text, CGFloat width, NSRange range) {
    TextLayoutOptions o;
    o.size = CGSizeMake(width, CGFLOAT_MAX);
    return TextMeasurer::current().selectionRects(text, o, range);
}

void draw(const NSAttributedString& text, CGRect rect, const TextLayoutOptions& options) {
    CGContextRef ctx = UIGraphicsGetCurrentContext();
    if (!ctx || text.length() == 0) return;
    TextLayoutOptions o = options;
    if (o.size.width >= CGFLOAT_MAX / 4 && rect.size.width > 0) o.size.width = rect.size.width;
    PangoBuilt b = buildPango(text, o);
    cairo_t* cr = ctx->cairo();
    cairo_save(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width > 0 ? rect.size.width : 1e6,
                    rect.size.height > 0 ? rect.size.height : 1e6);
    cairo_clip(cr);
    pango_cairo_update_context(cr, PangoSupport::context());
    for (auto& sl : b.lines) {
        auto& para = *b.paragraphs[sl.paragraph];
        CGFloat x = rect.origin.x + sl.line.rect.origin.x;
        CGFloat baseline = rect.origin.y + sl.line.baseline;
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        PangoLayoutLine* pl = nullptr;
        std::unique_ptr<PangoParagraphLayout> ellipsized;
        if (sl.line.truncated) {
            NSRange rest = NSMakeRange(sl.line.range.location,
                                       sl.paraRange.location + sl.paraRange.length - sl.line.range.location);
            ellipsized = buildParagraph(text, rest);
            CGFloat avail = sl.settings.width < CGFLOAT_MAX / 4 ? sl.settings.width - sl.line.rect.origin.x
                                                                 : sl.line.rect.size.width;
            configure(*ellipsized, sl.settings, true, avail);
            pl = pango_layout_get_line_readonly(ellipsized->layout, 0);
        } else if (sl.line.range.length > 0) {
            int lineNo = 0, lx = 0;
            int byte = para.u16ToByte[sl.line.range.location - para.range.location];
            pango_layout_index_to_line_x(para.layout, byte, 0, &lineNo, &lx);
            pl = pango_layout_get_line_readonly(para.layout, lineNo);
        }
        if (!pl) continue;
        int startX = 0;
        pango_layout_line_index_to_x(pl, pl->start_index, 0, &startX);
        cairo_move_to(cr, x - static_cast<CGFloat>(startX) / PANGO_SCALE, baseline);
        pango_cairo_show_layout_line(cr, pl);
        // Attachments: images in the boxes Pango kept for them.
        PangoParagraphLayout& src = ellipsized ? *ellipsized : para;
        unsigned long a = sl.line.range.location, e = sl.line.range.location + sl.line.range.length;
        for (unsigned long i = a; i < e && i < src.range.location + src.range.length; ++i) {
            if (i < src.range.location) continue;
            NSStringAttributes attrs = text.attributesAtIndex(i);
            if (!attrs.attachment || !*attrs.attachment || !(*attrs.attachment)->image) continue;
            PangoRectangle pos;
            pango_layout_index_to_pos(src.layout, src.u16ToByte[i - src.range.location], &pos);
            CGSize sz = (*attrs.attachment)->displaySize();
            CGFloat ix = x + static_cast<CGFloat>(pos.x - startX) / PANGO_SCALE;
            CGFloat iy = baseline - sz.height - (*attrs.attachment)->bounds.origin.y;
            (*attrs.attachment)->image->drawInRect(CGRectMake(ix, iy, sz.width, sz.height));
        }
    }
    cairo_restore(cr);
}

}  // namespace TextMeasure

// --- NSAttributedString measuring and drawing ---

CGRect NSAttributedString::boundingRectWithSize(CGSize size, unsigned options, const NSStringDrawingContext*) const {
    TextLayoutOptions o;
    o.size = size;
    o.wraps = (options & NSStringDrawingUsesLineFragmentOrigin) != 0;
    o.usesFontLeading = (options & NSStringDrawingUsesFontLeading) != 0;
    o.truncatesLastVisibleLine = (options & NSStringDrawingTruncatesLastVisibleLine) != 0 && o.wraps;
    TextLayout l = TextMeasurer::current().layout(*this, o);
    if (o.wraps) return CGRectMake(0, 0, l.size.width, l.size.height);
    CGFloat ascent = l.lines.empty() ? 0 : l.lines.front().ascent;
    return CGRectMake(0, -ascent, l.size.width, l.size.height);
}

CGSize NSAttributedString::size() const {
    TextLayoutOptions o;
    o.wraps = false;
    return TextMeasurer::current().layout(*this, o).size;
}

void NSAttributedString::drawAtPoint(CGPoint point) const {
    TextLayoutOptions o;
    o.wraps = false;
    TextMeasure::draw(*this, CGRectMake(point.x, point.y, 0, 0), o);
}

void NSAttributedString::drawInRect(CGRect rect) const {
    drawWithRect(rect, NSStringDrawingUsesLineFragmentOrigin);
}

void NSAttributedString::drawWithRect(CGRect rect, unsigned options, const NSStringDrawingContext*) const {
    TextLayoutOptions o;
    o.size = rect.size;
    o.wraps = (options & NSStringDrawingUsesLineFragmentOrigin) != 0;
    o.usesFontLeading = (options & NSStringDrawingUsesFontLeading) != 0;
    o.truncatesLastVisibleLine = (options & NSStringDrawingTruncatesLastVisibleLine) != 0;
    TextMeasure::draw(*this, rect, o);
}

namespace NSStringDrawing {

CGSize sizeWithFont(const std::string& text, const UIFontPtr& font) {
    NSStringAttributes a;
    a.font = font;
    return sizeWithAttributes(text, a);
}

CGSize sizeWithFont(const std::string& text, const UIFontPtr& font, CGSize constrainedSize,
                    NSLineBreakMode lineBreakMode) {
    NSStringAttributes a;
    a.font = font;
    TextLayoutOptions o;
    o.size = constrainedSize;
    o.lineBreakMode = lineBreakMode;
    o.truncatesLastVisibleLine = true;
    TextLayout l = TextMeasurer::current().layout(NSAttributedString(text, a), o);
    return CGSizeMake(std::ceil(l.size.width), std::ceil(l.size.height));
}

CGSize sizeWithAttributes(const std::string& text, const NSStringAttributes& attributes) {
    return NSAttributedString(text, attributes).size();
}

CGRect boundingRectWithSize(const std::string& text, CGSize size, unsigned options,
                            const NSStringAttributes& attributes, const NSStringDrawingContext* context) {
    return NSAttributedString(text, attributes).boundingRectWithSize(size, options, context);
}

void drawAtPoint(const std::string& text, CGPoint point, const NSStringAttributes& attributes) {
    NSAttributedString(text, attributes).drawAtPoint(point);
}

void drawInRect(const std::string& text, CGRect rect, const NSStringAttributes& attributes) {
    NSAttributedString(text, attributes).drawInRect(rect);
}

}  // namespace NSStringDrawing
