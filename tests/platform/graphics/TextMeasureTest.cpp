#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

NSStringAttributes fontOf(CGFloat size) {
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(size);
    return a;
}

constexpr unsigned kWrap = NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading;

// Tests with exact numbers run with fixed advances: every UTF-16 unit advances the font size.
class FixedMeasure : public ::testing::Test {
protected:
    void SetUp() override { TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0)); }
    void TearDown() override { TextMeasurer::resetToDefault(); }
    double lineHeight(CGFloat size) { return UIFont::systemFontOfSize(size)->lineHeight(); }
};

}  // namespace

TEST_F(FixedMeasure, CellHeightFormulaIsExact) {
    // A chat cell's height is its text's bounding height plus 10: checked to the last bit.
    NSAttributedString text("Hello world", fontOf(10));
    CGRect r = text.boundingRectWithSize(CGSizeMake(55, CGFLOAT_MAX), kWrap);
    EXPECT_EQ(r.origin, CGPointZero);
    EXPECT_DOUBLE_EQ(r.size.width, 50);    // "Hello" and "world", trailing space left out
    EXPECT_DOUBLE_EQ(r.size.height + 10, 2 * lineHeight(10) + 10);
    EXPECT_EQ(TextMeasure::lineEnds(text, 55), (std::vector<unsigned long>{6, 11}));
}

TEST_F(FixedMeasure, WordsWrapAtSpacesAndIdeographsAnywhere) {
    struct Case {
        const char* text;
        CGFloat width;
        std::vector<unsigned long> ends;
    } cases[] = {
        {"Hello world", 200, {11}},
        {"Hello world", 110, {11}},
        {"Hello world", 109, {6, 11}},
        {"abcdefghij", 35, {3, 6, 9, 10}},                 // a word longer than the line breaks anywhere
        {"你好世界你好", 40, {4, 6}},
        {"你好世界hello world", 60, {4, 10, 15}},           // Latin word kept whole after ideographs
        {"hi 你好世界", 40, {4, 7}},                         // an ideograph may follow a space on the line
        {"one\ntwo", 500, {4, 7}},                          // the line break belongs to its line
        {"end\n", 500, {4, 4}},                             // a final line break opens an empty line
    };
    for (const auto& c : cases) {
        NSAttributedString text(c.text, fontOf(10));
        EXPECT_EQ(TextMeasure::lineEnds(text, c.width), c.ends) << c.text << " @ " << c.width;
        EXPECT_EQ(TextMeasure::lineCount(text, c.width), static_cast<long>(c.ends.size())) << c.text;
    }
}

TEST_F(FixedMeasure, SurrogatePairsAreNeverSplit) {
    NSAttributedString text("😀😀😀", fontOf(10));   // 6 units of 10 points
    for (unsigned long end : TextMeasure::lineEnds(text, 30)) EXPECT_EQ(end % 2, 0u);
}

TEST_F(FixedMeasure, ParagraphStyleSpacingIndentsAndAlignment) {
    NSParagraphStyle style;
    style.lineSpacing = 4;
    style.paragraphSpacing = 7;
    style.firstLineHeadIndent = 20;
    style.alignment = NSTextAlignment::Center;
    NSStringAttributes a = fontOf(10);
    a.paragraphStyle = style;
    NSAttributedString text("aaaa bbbb\ncc", a);
    TextLayout l = TextMeasure::layout(text, 100);
    // "aaaa " on the first line (indented 20: "aaaa bbbb" would need 110), "bbbb" on the
    // second, "cc" opens the next paragraph, indented again.
    ASSERT_EQ(l.lines.size(), 3u);
    double lh = lineHeight(10);
    EXPECT_DOUBLE_EQ(l.size.height, 3 * lh + 4 + 7);
    EXPECT_DOUBLE_EQ(l.lines[1].rect.origin.y, lh + 4);
    EXPECT_DOUBLE_EQ(l.lines[2].rect.origin.y, 2 * lh + 4 + 7);
    // Centred in the 100-point width: the first line after its indent.
    EXPECT_DOUBLE_EQ(l.lines[0].rect.origin.x, 20 + (100 - 20 - 40) / 2.0);
    EXPECT_DOUBLE_EQ(l.lines[1].rect.origin.x, (100 - 40) / 2.0);
    EXPECT_DOUBLE_EQ(l.lines[2].rect.origin.x, 20 + (100 - 20 - 20) / 2.0);
}

TEST_F(FixedMeasure, LineLimitTruncatesAndReportsIt) {
    NSAttributedString text("aaaa bbbb cccc dddd", fontOf(10));
    TextLayoutOptions o;
    o.size = CGSizeMake(50, CGFLOAT_MAX);
    o.maximumNumberOfLines = 2;
    o.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    TextLayout l = TextMeasurer::current().layout(text, o);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_TRUE(l.truncated);
    EXPECT_TRUE(l.lines[1].truncated);
    EXPECT_EQ(l.naturalLineCount, 4);
    EXPECT_DOUBLE_EQ(l.size.height, 2 * lineHeight(10));
    // The view's size to fit rounds up to whole points.
    CGSize fit = TextMeasure::sizeThatFits(text, CGSizeMake(50, CGFLOAT_MAX), 2);
    EXPECT_EQ(fit.height, std::ceil(2 * lineHeight(10)));
}

TEST_F(FixedMeasure, OneLineViewsTruncateAtTheirWidth) {
    NSAttributedString text("abcdefghij", fontOf(10));
    TextLayoutOptions o;
    o.size = CGSizeMake(50, CGFLOAT_MAX);
    o.wraps = false;
    o.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    TextLayout l = TextMeasurer::current().layout(text, o);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_TRUE(l.lines[0].truncated);
    EXPECT_DOUBLE_EQ(l.size.width, 50);
    // Clipping keeps the natural width: the view cuts it off.
    o.lineBreakMode = NSLineBreakMode::ByClipping;
    EXPECT_DOUBLE_EQ(TextMeasurer::current().layout(text, o).size.width, 100);
    // A paragraph style that truncates makes measured text one line per paragraph.
    NSStringAttributes a = fontOf(10);
    NSParagraphStyle style;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    a.paragraphStyle = style;
    CGRect r = NSAttributedString("abcdefghij", a).boundingRectWithSize(CGSizeMake(50, CGFLOAT_MAX), kWrap);
    EXPECT_DOUBLE_EQ(r.size.height, lineHeight(10));
    EXPECT_DOUBLE_EQ(r.size.width, 50);
}

TEST_F(FixedMeasure, SingleLineMeasureStartsAtTheBaseline) {
    NSAttributedString text("abc def", fontOf(10));
    CGRect r = text.boundingRectWithSize(CGSizeMake(20, CGFLOAT_MAX), 0);
    EXPECT_DOUBLE_EQ(r.size.width, 70);   // no wrapping without line-fragment origins
    EXPECT_DOUBLE_EQ(r.origin.y, -UIFont::systemFontOfSize(10)->ascender());
    EXPECT_EQ(NSStringDrawing::sizeWithFont("abcd", UIFont::systemFontOfSize(12)).width, 48);
}

TEST_F(FixedMeasure, AttachmentsAdvanceTheirWidthAndRaiseTheLine) {
    auto img = UIImage::imageWithCGImage(CGImage::create(60, 60), 2);   // 30 x 30 points
    auto att = std::make_shared<NSTextAttachment>(img, CGRectMake(0, -5, 30, 30));
    NSMutableAttributedString text("ab", fontOf(10));
    text.appendAttributedString(NSAttributedString::attributedStringWithAttachment(att));
    TextLayout l = TextMeasure::layout(text, 500);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(l.size.width, 20 + 30);
    EXPECT_DOUBLE_EQ(l.lines[0].ascent, std::max(25.0, UIFont::systemFontOfSize(10)->ascender()));
    EXPECT_GE(l.lines[0].descent, 5);
}

TEST_F(FixedMeasure, ConstrainedSizeStopsAtTheHeight) {
    auto font = UIFont::systemFontOfSize(10);
    double lh = lineHeight(10);
    CGSize twoLines = NSStringDrawing::sizeWithFont("aaaa bbbb cccc", font, CGSizeMake(50, 2 * lh + 1));
    EXPECT_EQ(twoLines.height, std::ceil(2 * lh));
    CGSize all = NSStringDrawing::sizeWithFont("aaaa bbbb cccc", font, CGSizeMake(50, CGFLOAT_MAX));
    EXPECT_EQ(all.height, std::ceil(3 * lh));
    EXPECT_EQ(all.width, 40);
}

TEST_F(FixedMeasure, CharacterIndexAtPoint) {
    NSAttributedString text("Hello world", fontOf(10));
    double lh = lineHeight(10);
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(text, 55, {0, 1}), 0u);
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(text, 55, {25, 1}), 2u);
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(text, 55, {15, lh + 1}), 7u);
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(text, 55, {500, lh + 1}), 10u);   // past the end of a line
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(NSAttributedString(""), 55, {0, 0}), NSNotFound);
}

TEST_F(FixedMeasure, SelectionRectsCoverTheRangeLineByLine) {
    NSAttributedString text("Hello world", fontOf(10));
    double lh = lineHeight(10);
    // "llo wo": the end of the first line and the start of the second.
    auto rects = TextMeasure::selectionRects(text, 55, NSMakeRange(2, 6));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], CGRectMake(20, 0, 40, lh));   // "llo " (the space hangs at the end)
    EXPECT_EQ(rects[1], CGRectMake(0, lh, 20, lh));   // "wo"
    EXPECT_TRUE(TextMeasure::selectionRects(text, 55, NSMakeRange(20, 2)).empty());
}

TEST(PangoMeasure, SameTextAndFontGiveTheSameSizeOnEveryRun) {
    NSAttributedString text("今天我们来配音 Let's dub a film clip! 😀", fontOf(15));
    CGRect first = text.boundingRectWithSize(CGSizeMake(200, CGFLOAT_MAX), kWrap);
    CGRect again = text.boundingRectWithSize(CGSizeMake(200, CGFLOAT_MAX), kWrap);
    EXPECT_EQ(first, again);
    // A fresh thread has its own font map and context: the result must not depend on it.
    CGRect other;
    std::thread([&] { other = text.boundingRectWithSize(CGSizeMake(200, CGFLOAT_MAX), kWrap); }).join();
    EXPECT_EQ(first, other);
    EXPECT_GT(first.size.height, UIFont::systemFontOfSize(15)->lineHeight());
}

TEST(PangoMeasure, WrappingHonoursTheWidth) {
    NSAttributedString text("配音秀是一个练习英语口语的应用, where you dub film clips in English and share them.",
                            fontOf(16));
    long previousLines = 0;
    for (CGFloat width : {600.0, 300.0, 200.0, 120.0, 60.0}) {
        CGRect r = text.boundingRectWithSize(CGSizeMake(width, CGFLOAT_MAX), kWrap);
        EXPECT_LE(r.size.width, width + 0.01) << width;
        long lines = TextMeasure::lineCount(text, width);
        EXPECT_GE(lines, previousLines) << width;
        EXPECT_NEAR(r.size.height, lines * UIFont::systemFontOfSize(16)->lineHeight(), lines * 1.0) << width;
        previousLines = lines;
    }
    EXPECT_GT(previousLines, 3);
}

TEST(PangoMeasure, LineEndsOfMixedChineseAndLatin) {
    std::string s = "我们一起学习English吧, practice speaking every day 每天进步";
    NSAttributedString text(s, fontOf(14));
    auto ends = TextMeasure::lineEnds(text, 120);
    ASSERT_GT(ends.size(), 2u);
    EXPECT_EQ(ends.back(), text.length());
    const std::u16string& u = text.utf16();
    auto isLatin = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    unsigned long previous = 0;
    for (unsigned long e : ends) {
        EXPECT_GT(e, previous);
        // No Latin word is cut in two.
        if (e < u.size()) {
            EXPECT_FALSE(isLatin(u[e - 1]) && isLatin(u[e])) << e;
        }
        previous = e;
    }
    // Each line fits the width.
    for (auto& line : TextMeasure::layout(text, 120).lines) EXPECT_LE(line.rect.size.width, 120.01);
}

TEST(PangoMeasure, CharacterIndexAtPointFollowsTheText) {
    NSAttributedString text("abcdefghij klmnopqrst", fontOf(20));
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(text, 1000, {0.5, 5}), 0u);
    TextLayout l = TextMeasure::layout(text, 1000);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(TextMeasure::characterIndexAtPoint(text, 1000, {l.size.width - 1, 5}), text.length() - 1);
    unsigned long mid = TextMeasure::characterIndexAtPoint(text, 1000, {l.size.width / 2, 5});
    EXPECT_GT(mid, 5u);
    EXPECT_LT(mid, 16u);
}

TEST(PangoMeasure, SelectionRectsLieOnTheirLines) {
    NSAttributedString text("你好世界 hello world 再见", fontOf(16));
    TextLayout l = TextMeasure::layout(text, 100);
    ASSERT_GE(l.lines.size(), 2u);
    auto all = TextMeasure::selectionRects(text, 100, NSMakeRange(0, text.length()));
    ASSERT_EQ(all.size(), l.lines.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_DOUBLE_EQ(all[i].origin.y, l.lines[i].rect.origin.y);
        EXPECT_GT(all[i].size.width, 0);
        EXPECT_LE(CGRectGetMaxX(all[i]), 100.5);
    }
    // The second character starts where the first one ends.
    auto first = TextMeasure::selectionRects(text, 100, NSMakeRange(0, 1));
    auto second = TextMeasure::selectionRects(text, 100, NSMakeRange(1, 1));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0].origin.x, CGRectGetMaxX(first[0]), 0.01);
    EXPECT_NEAR(first[0].size.width, 16, 1);   // an ideograph is about one em wide
}

TEST(PangoMeasure, AbsurdSizesGiveFiniteResults) {
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(NAN);
    a.kern = 1e12;
    a.baselineOffset = -1e15;
    NSMutableAttributedString text("abc 中文", a);
    NSStringAttributes huge;
    huge.font = UIFont::systemFontOfSize(1e9);
    text.appendAttributedString(NSAttributedString("x", huge));
    text.appendAttributedString(NSAttributedString::attributedStringWithAttachment(
        std::make_shared<NSTextAttachment>(nullptr, CGRectMake(0, 0, 1e300, 1e300))));
    for (CGFloat width : {1e12, 1e-9, -5.0, static_cast<double>(NAN)}) {
        CGRect r = text.boundingRectWithSize(CGSizeMake(width, CGFLOAT_MAX), kWrap);
        EXPECT_TRUE(std::isfinite(r.size.width)) << width;
        EXPECT_TRUE(std::isfinite(r.size.height)) << width;
        TextLayoutOptions o;
        o.size = CGSizeMake(width, 10);
        o.maximumNumberOfLines = 1;
        o.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
        o.truncatesLastVisibleLine = true;
        EXPECT_LE(TextMeasurer::current().layout(text, o).lines.size(), 1u);
    }
}

TEST(PangoMeasure, EmptyTextMeasuresZero) {
    EXPECT_EQ(NSAttributedString("").boundingRectWithSize(CGSizeMake(100, 100), kWrap), CGRectZero);
    EXPECT_EQ(TextMeasure::lineCount(NSAttributedString(""), 100), 0);
}

TEST(PangoMeasure, HangingIndentGivesEachLineTheWidthPastItsOwnIndent) {
    // A list item: the bullet hangs at the left edge and wrapped lines start under the text.
    // Each line holds what an unindented paragraph as wide as the room past its own indent
    // holds: the first line the whole width, the others the width less the head indent.
    const CGFloat width = 200;
    struct Case {
        CGFloat first, head;
    } cases[] = {{0, 20}, {8, 30}, {20, 0}, {12, 12}};
    const std::string words = "• Practise speaking every day by dubbing short film clips with your friends, "
                              "then share the best takes with teachers around the world";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " head " << c.head);
        NSParagraphStyle style;
        style.firstLineHeadIndent = c.first;
        style.headIndent = c.head;
        NSStringAttributes a = fontOf(15);
        a.paragraphStyle = style;
        NSAttributedString item(words, a);
        TextLayout l = TextMeasure::layout(item, width);
        ASSERT_GE(l.lines.size(), 3u);
        NSAttributedString plain(words, fontOf(15));
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const CGFloat indent = i == 0 ? c.first : c.head;
            const TextLayoutLine& line = l.lines[i];
            EXPECT_DOUBLE_EQ(line.rect.origin.x, indent) << i;
            EXPECT_LE(CGRectGetMaxX(line.rect), width + 0.01) << i;
            NSRange rest = NSMakeRange(line.range.location, plain.length() - line.range.location);
            auto alone = TextMeasure::lineEnds(plain.attributedSubstringFromRange(rest), width - indent);
            ASSERT_FALSE(alone.empty());
            EXPECT_EQ(alone.front(), line.range.length) << "line " << i;
        }
    }
}

TEST(PangoMeasure, AListItemIsDrawnOnTheLinesItWasMeasuredWith) {
    // What is drawn is what was measured: as many rows of ink as lines, each row's ink inside
    // its measured line (the wrapped ones from the head indent on) and all of it inside the
    // measured height.
    const CGFloat width = 200, head = 24;
    NSParagraphStyle style;
    style.headIndent = head;
    NSStringAttributes a = fontOf(15);
    a.foregroundColor = UIColor::blackColor();
    a.paragraphStyle = style;
    NSAttributedString item("1. Watch the clip once, then read every line aloud along with the actors until "
                            "the words come without looking at them",
                            a);
    CGRect measured = item.boundingRectWithSize(CGSizeMake(width, CGFLOAT_MAX), kWrap);
    TextLayout l = TextMeasure::layout(item, width);
    ASSERT_GE(l.lines.size(), 3u);
    const int w = static_cast<int>(width) + 40, h = static_cast<int>(std::ceil(measured.size.height)) + 30;
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(w, h), false, 1);
    item.drawWithRect(CGRectMake(0, 0, width, h), kWrap);
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(picture);
    CGImageRef bitmap = picture->CGImage();
    int bands = 0, lastInkRow = -1;
    bool inBand = false;
    for (int y = 0; y < h; ++y) {
        int left = w, right = -1;
        for (int x = 0; x < w; ++x)
            if (bitmap->pixelAt(x, y).a > 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        const bool any = right >= 0;
        if (any && !inBand) ++bands;
        inBand = any;
        if (!any) continue;
        lastInkRow = y;
        const TextLayoutLine* line = nullptr;
        for (const auto& candidate : l.lines)
            if (y >= candidate.rect.origin.y && y < CGRectGetMaxY(candidate.rect)) line = &candidate;
        ASSERT_NE(line, nullptr) << "ink outside every line at row " << y;
        EXPECT_GE(left, line->rect.origin.x - 1) << "row " << y;
        EXPECT_LE(right, CGRectGetMaxX(line->rect) + 1) << "row " << y;
    }
    EXPECT_EQ(bands, static_cast<int>(l.lines.size()));
    EXPECT_LT(lastInkRow, measured.size.height);
}
