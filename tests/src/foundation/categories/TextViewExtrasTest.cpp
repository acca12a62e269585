#include "src/foundation/categories/UITextView+Extras.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

using namespace UITextView_Extras;
using G = UITextGranularity;
using D = UITextStorageDirection;

// Every character is 10 points wide and the text starts at (5, 8) inside the view (the
// default insets and line padding), so every position has an exact place.
class TextViewExtrasTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
        textView = std::make_shared<UITextView>(CGRectMake(0, 0, 210, 200));   // 20 characters a line
        textView->setFont(UIFont::systemFontOfSize(10));
        lineHeight = textView->font()->lineHeight();
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        ScreenTest::TearDown();
    }
    // A point in the leading half of the character at `column` on `line`.
    CGPoint at(double column, int line = 0) const { return {5 + column * 10 + 2, 8 + lineHeight * (line + 0.5)}; }

    std::shared_ptr<UITextView> textView;
    CGFloat lineHeight = 0;
};

TEST_F(TextViewExtrasTest, TheUnitUnderATap) {
    textView->setText("Hello world. Bye now\nNext para");
    struct Case {
        G granularity;
        CGPoint point;
        std::optional<std::string> text;
        NSRange range;
    } cases[] = {
        {G::Word, at(7), "world", {6, 5}},
        {G::Word, at(0), "Hello", {0, 5}},
        {G::Word, at(5.2), std::nullopt, {0, 0}},   // the leading half of the space between words
        {G::Character, at(7), "o", {7, 1}},
        {G::Sentence, at(2), "Hello world.", {0, 12}},
        {G::Sentence, at(14), "Bye now", {13, 7}},
        {G::Paragraph, at(2, 1), "Next para", {21, 9}},
        {G::Line, at(3), "Hello world. Bye now", {0, 20}},
        {G::Document, at(3, 1), "Hello world. Bye now\nNext para", {0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.granularity)) + " at " + std::to_string(c.point.x));
        EXPECT_EQ(substringWithGranularity(*textView, c.granularity, c.point), c.text);
        EXPECT_EQ(rangeWithGranularity(*textView, c.granularity, c.point), c.range);
        auto path = selectionPathWithGranularity(*textView, c.granularity, c.point);
        EXPECT_EQ(path != nullptr, c.text.has_value());
    }
    // The word path covers exactly the word.
    auto path = selectionPathWithGranularity(*textView, G::Word, at(7));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->bounds(), CGRectMake(5 + 60, 8, 50, lineHeight));
    EXPECT_EQ(selectionPathWithGranularity(*textView, G::Word, 6ul)->bounds(), path->bounds());
    EXPECT_FALSE(selectionPathWithGranularity(*textView, G::Word, 31ul));   // past the end
}

TEST_F(TextViewExtrasTest, ClosestIndexAndCarets) {
    textView->setText("abc\ndefgh");
    struct Case {
        CGPoint point;
        unsigned long index;
    } cases[] = {
        {{5, 8 + 1}, 0},
        {{5 + 14, 8 + 1}, 1},          // leading half of "b"
        {{5 + 16, 8 + 1}, 2},          // trailing half of "b"
        {{190, 8 + 1}, 3},             // past the end of the first line: before its break
        {{-50, -50}, 0},               // above and left of everything
        {at(1, 1), 5},
        {{500, 500}, 9},               // below and right of the text: its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(closestCharacterIndexToPoint(*textView, c.point), c.index);
        EXPECT_EQ(caretRectClosestToPoint(*textView, c.point), caretRectForStringIndex(*textView, c.index));
    }
    EXPECT_EQ(caretRectForStringIndex(*textView, 0), CGRectMake(5, 8, 2, lineHeight));
    EXPECT_EQ(caretRectForStringIndex(*textView, 3), CGRectMake(35, 8, 2, lineHeight));
    EXPECT_EQ(caretRectForStringIndex(*textView, 6), CGRectMake(25, 8 + lineHeight, 2, lineHeight));
    EXPECT_EQ(caretRectForStringIndex(*textView, 9), CGRectMake(55, 8 + lineHeight, 2, lineHeight));
    EXPECT_TRUE(CGRectIsNull(caretRectForStringIndex(*textView, 10)));
    EXPECT_TRUE(CGRectIsNull(caretRectForStringIndex(*textView, 1000)));

    // Empty text: the caret at the start, nothing past it.
    textView->setText("");
    EXPECT_EQ(closestCharacterIndexToPoint(*textView, {100, 100}), 0u);
    EXPECT_EQ(caretRectForStringIndex(*textView, 0), CGRectMake(5, 8, 2, lineHeight));
    EXPECT_TRUE(CGRectIsNull(caretRectForStringIndex(*textView, 1)));
}

TEST_F(TextViewExtrasTest, RangesRectanglesAndPointInside) {
    // 20 characters a line: the text wraps after "four " onto a second line.
    textView->setText("one two three four twenty five");
    EXPECT_EQ(textRangeForRange(*textView, {4, 3}), (UITextRange{4, 7}));
    EXPECT_FALSE(textRangeForRange(*textView, {40, 1}));
    EXPECT_FALSE(textRangeForRange(*textView, {28, 5}));
    EXPECT_EQ(rangeForTextRange(UITextRange{4, 7}), (NSRange{4, 3}));
    EXPECT_EQ(rangeForTextRange(std::nullopt), (NSRange{0, 0}));

    EXPECT_EQ(boundingRectForRange(*textView, {4, 3}), CGRectMake(45, 8, 30, lineHeight));
    auto rects = textSelectionRectsForRange(*textView, {14, 10});   // "four twent" over two lines
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].origin.y, 8 + lineHeight);
    EXPECT_EQ(boundingRectForRange(*textView, {14, 10}).size.height, 2 * lineHeight);
    EXPECT_FALSE(pathForRange(*textView, {3, 0}));
    EXPECT_EQ(boundingRectForRange(*textView, {3, 0}), CGRectZero);
    EXPECT_FALSE(_bezierPathWithTextSelectionRects({}));

    EXPECT_TRUE(pointInside(*textView, at(5), {4, 3}));
    EXPECT_FALSE(pointInside(*textView, at(8), {4, 3}));
    EXPECT_FALSE(pointInside(*textView, at(5), {4, 0}));    // an empty range holds no point
    EXPECT_FALSE(pointInside(*textView, at(5), {40, 3}));   // nor one past the text

    EXPECT_EQ(defaultSelectionColor(), UIColor::colorWithRed(0.788, 0.867, 0.937, 0.75));
}

TEST_F(TextViewExtrasTest, RangeBoundByARectangle) {
    textView->setText("one two three four twenty five");
    // The text wraps after "four ". From the trailing half of the space before "two" to the
    // leading half of the second "t" of "twenty" on the second line.
    CGRect box = CGRectMake(5 + 35, 8 + 1, 5, lineHeight + 2);
    EXPECT_EQ(rangeOfSubstringRangeBoundByRect(*textView, box), (NSRange{4, 19}));
    // A rectangle drawn backwards covers nothing.
    EXPECT_EQ(rangeOfSubstringRangeBoundByRect(*textView, CGRectMake(105, 20, -60, -5)).length, 0u);
}

TEST_F(TextViewExtrasTest, NextRangeSkipsToTheFollowingUnit) {
    textView->setText("Hello, big world. Next one");
    struct Case {
        G granularity;
        unsigned long index;
        D direction;
        NSRange expected;
    } cases[] = {
        {G::Word, 0, D::Forward, {7, 3}},       // from inside "Hello": the next word "big"
        {G::Word, 5, D::Forward, {7, 3}},       // from between words
        {G::Word, 26, D::Backward, {18, 4}},    // from the end backwards: "Next"
        {G::Word, 23, D::Forward, {0, 0}},      // no word after the last
        {G::Character, 0, D::Forward, {1, 1}},
        {G::Sentence, 0, D::Forward, {18, 8}},
        {G::Word, 27, D::Forward, {0, 0}},      // the index has no position
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.granularity)) + " from " + std::to_string(c.index));
        EXPECT_EQ(nextRangeWithGranularity(*textView, c.granularity, c.index, c.direction), c.expected);
    }
    EXPECT_EQ(_nextPositionWithGranularity(*textView, G::Word, 10, D::Forward), 11u);
    EXPECT_FALSE(_nextPositionWithGranularity(*textView, G::Word, 26, D::Forward));
}

}  // namespace
