#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/UILabel.h"

#include <cmath>

namespace {

// Every character advances its font size: widths are exact and heights count lines.
class UILabelTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
        font = UIFont::systemFontOfSize(10);
        NSStringAttributes a;
        a.font = font;
        lineHeight = TextMeasurer::current().layout(NSAttributedString(std::string("字"), a), {}).size.height;
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        PlatformScreenTest::TearDown();
    }
    std::shared_ptr<UILabel> label(const std::string& text, NSInteger lines) {
        auto l = std::make_shared<UILabel>();
        l->setFont(font);
        l->setText(text);
        l->setNumberOfLines(lines);
        return l;
    }
    UIFontPtr font;
    CGFloat lineHeight = 0;
};

TEST_F(UILabelTest, SizeThatFitsCountsCharactersAndLines) {
    struct Case {
        const char* text;
        NSInteger lines;
        CGFloat width;
        CGSize expected;
    } cases[] = {
        {"你好世界", 1, 0, {40, 0}},
        {"你好世界", 1, 25, {40, 0}},   // one line stays one line, however narrow
        {"你好世界", 0, 25, {20, 0}},   // two characters a line, two lines
        {"你好世界你好", 2, 25, {20, 0}},   // cut at two lines
        {"", 1, 0, {0, 0}},
    };
    int expectedLines[] = {1, 1, 2, 2, 0};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto& c = cases[i];
        CGSize s = label(c.text, c.lines)->sizeThatFits({c.width, 0});
        EXPECT_EQ(s.width, c.expected.width) << c.text << " / " << c.lines;
        EXPECT_EQ(s.height, std::ceil(lineHeight * expectedLines[i])) << c.text << " / " << c.lines;
    }
}

TEST_F(UILabelTest, ShrinksToFitItsWidthDownToTheMinimumScale) {
    auto l = label("你好世界", 1);
    l->setFrame({{0, 0}, {30, 20}});
    EXPECT_EQ(l->effectiveFontSize(), 10);
    l->adjustsFontSizeToFitWidth = true;
    l->minimumScaleFactor = 0.5;
    EXPECT_EQ(l->effectiveFontSize(), 7.5);   // 40 points of text into 30
    l->setFrame({{0, 0}, {10, 20}});
    EXPECT_EQ(l->effectiveFontSize(), 5);     // no smaller than half
}

TEST_F(UILabelTest, AttributedTextKeepsItsOwnAttributesAndTakesTheLabelsForTheRest) {
    auto l = label("", 1);
    NSStringAttributes big;
    big.font = UIFont::systemFontOfSize(20);
    NSAttributedString text(std::string("大"), big);
    text.appendAttributedString(NSAttributedString(std::string("小小")));
    l->setAttributedText(text);
    EXPECT_EQ(l->text(), "大小小");
    auto shown = l->effectiveAttributedText();
    EXPECT_EQ((*shown.attributesAtIndex(0).font)->pointSize(), 20);
    EXPECT_EQ((*shown.attributesAtIndex(1).font)->pointSize(), 10);   // the label's font
    EXPECT_EQ(l->sizeThatFits({0, 0}).width, 40);
    l->setText("plain");
    EXPECT_FALSE(l->attributedText().has_value());
}

}  // namespace

namespace {

TEST_F(UILabelTest, ALineTallerThanTheBoundsIsDrawnWholeAndCentredOverThem) {
    auto l = label("你好", 1);
    l->setFrame({{0, 0}, {40, 10}});
    const CGRect r = l->textRectForBounds(l->bounds(), 1);
    EXPECT_DOUBLE_EQ(r.size.height, lineHeight);
    EXPECT_DOUBLE_EQ(r.origin.y, (10 - lineHeight) / 2);
    EXPECT_FALSE(l->textIsCut());
    // Lines past the bounds' height are still left out, and the text is then cut.
    l->setText("你好世界");
    l->setNumberOfLines(0);
    l->setFrame({{0, 0}, {20, lineHeight * 1.5}});
    EXPECT_DOUBLE_EQ(l->textRectForBounds(l->bounds(), 0).size.height, lineHeight);
    EXPECT_TRUE(l->textIsCut());
}

// A chat line ends in a picture and the space written after it: the space hangs past the edge
// and draws nothing there, so the line is whole; a character or picture past the edge is not.
// Blank lines written after a text to keep it at the top of its label are no loss either.
TEST_F(UILabelTest, SpacesAndBlankLinesPastTheEdgeAreNoCutText) {
    auto picture = [] {
        return NSAttributedString::attributedStringWithAttachment(std::make_shared<NSTextAttachment>(nullptr, CGRect{0, -2, 10, 10}));
    };
    struct Case {
        const char* name;
        NSAttributedString text;
        NSInteger lines;
        CGFloat width, heightInLines;
        bool cut;
    } cases[] = {
        {"text, then a space past the edge", NSAttributedString(std::string("你好 ")), 0, 20, 1, false},
        {"a picture, then a space past the edge", NSAttributedString(std::string("你")), 0, 20, 1, false},
        {"a picture, then spaces and a line break", NSAttributedString(std::string("你")), 0, 20, 3, false},
        {"the picture itself past the edge of one line", NSAttributedString(std::string("你好")), 0, 20, 1, true},
        {"a visible character past the edge of a one-line label", NSAttributedString(std::string("你好好")), 1, 20, 1, true},
        {"spaces past the edge of a one-line label", NSAttributedString(std::string("你好  ")), 1, 20, 1, false},
        {"blank lines below the label's height", NSAttributedString(std::string("你好\n\n\n\n\n\n")), 0, 20, 2, false},
        {"a line of text below the label's height", NSAttributedString(std::string("你好\n\n\n好")), 0, 20, 2, true},
    };
    cases[1].text.appendAttributedString(picture());
    cases[1].text.appendAttributedString(NSAttributedString(std::string(" ")));
    cases[2].text.appendAttributedString(picture());
    cases[2].text.appendAttributedString(NSAttributedString(std::string("  \n好")));
    cases[3].text.appendAttributedString(picture());
    cases[3].text.appendAttributedString(NSAttributedString(std::string(" ")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = label("", c.lines);
        l->setAttributedText(c.text);
        l->setFrame({{0, 0}, {c.width, lineHeight * c.heightInLines}});
        EXPECT_EQ(l->textIsCut(), c.cut);
    }
}

}  // namespace
