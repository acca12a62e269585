#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UITextView.h"
#include "tests/support/ui/ScreenHarness.h"

namespace {

using G = UITextGranularity;
using D = UITextStorageDirection;

// Fixed advances: 10 points a character, text starting at (5, 8) inside the view.
class UITextViewGeometryTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
        textView = std::make_shared<UITextView>(CGRectMake(0, 0, 110, 300));   // 10 characters a line
        textView->setFont(UIFont::systemFontOfSize(10));
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        PlatformScreenTest::TearDown();
    }
    std::vector<UITextRange> unitsOf(G g) {
        std::vector<UITextRange> out;
        for (unsigned long p = 0; p <= textView->endOfDocument(); ++p) {
            auto r = textView->rangeEnclosingPosition(p, g, D::Forward);
            if (r && (out.empty() || !(out.back() == *r))) out.push_back(*r);
        }
        return out;
    }
    std::shared_ptr<UITextView> textView;
};

TEST_F(UITextViewGeometryTest, UnitsOfEachGranularity) {
    // "\xF0\x9F\x98\x80" is one character of two UTF-16 units; "\r\n" ends one paragraph.
    textView->setText("Hi \xF0\x9F\x98\x80 there. Go!\r\n\r\nEnd");
    struct Case {
        G granularity;
        std::vector<UITextRange> units;
    } cases[] = {
        {G::Word, {{0, 2}, {6, 11}, {13, 15}, {20, 23}}},
        {G::Sentence, {{0, 12}, {13, 16}, {20, 23}}},
        {G::Paragraph, {{0, 16}, {20, 23}}},
        // Six units fit before "there" would cross the ten-character width.
        {G::Line, {{0, 6}, {6, 16}, {20, 23}}},
        {G::Document, {{0, 23}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.granularity));
        auto units = unitsOf(c.granularity);
        ASSERT_EQ(units.size(), c.units.size());
        for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i], c.units[i]) << i;
    }
    // The emoji is one character unit; no position splits it.
    EXPECT_EQ(textView->rangeEnclosingPosition(3, G::Character, D::Forward), (UITextRange{3, 5}));
    EXPECT_EQ(textView->positionFromPositionToBoundary(3, G::Character, D::Forward), 5u);
    EXPECT_EQ(textView->positionFromPositionToBoundary(5, G::Character, D::Backward), 3u);
}

TEST_F(UITextViewGeometryTest, DirectionDecidesWhichUnitABoundaryBelongsTo) {
    textView->setText("ab cd");
    EXPECT_EQ(textView->rangeEnclosingPosition(2, G::Word, D::Backward), (UITextRange{0, 2}));
    EXPECT_FALSE(textView->rangeEnclosingPosition(2, G::Word, D::Forward));
    EXPECT_EQ(textView->rangeEnclosingPosition(3, G::Word, D::Forward), (UITextRange{3, 5}));
    EXPECT_FALSE(textView->rangeEnclosingPosition(3, G::Word, D::Backward));
    EXPECT_TRUE(textView->isPositionAtBoundary(2, G::Word, D::Forward));
    EXPECT_TRUE(textView->isPositionAtBoundary(3, G::Word, D::Backward));
    EXPECT_FALSE(textView->isPositionAtBoundary(1, G::Word, D::Forward));
    EXPECT_FALSE(textView->positionFromPositionToBoundary(5, G::Word, D::Forward));
    EXPECT_FALSE(textView->positionFromPositionToBoundary(0, G::Word, D::Backward));
    EXPECT_EQ(textView->positionFromPosition(5, 0), 5u);
    EXPECT_FALSE(textView->positionFromPosition(5, 1));
    EXPECT_FALSE(textView->positionFromPosition(2, -3));

    // Empty text has no units and one position.
    textView->setText("");
    EXPECT_FALSE(textView->rangeEnclosingPosition(0, G::Document, D::Forward));
    EXPECT_FALSE(textView->positionFromPositionToBoundary(0, G::Character, D::Forward));
    EXPECT_EQ(textView->closestPositionToPoint({50, 50}), 0u);
}

TEST_F(UITextViewGeometryTest, GeometryFollowsTheInsets) {
    textView->setText("abcdef");
    textView->textContainerInset = {20, 10, 0, 0};
    EXPECT_EQ(textView->caretRectForPosition(2).origin, CGPointMake(10 + 5 + 20, 20));
    EXPECT_EQ(textView->closestPositionToPoint({10 + 5 + 31, 25}), 3u);
    auto rects = textView->selectionRectsForRange({1, 4});   // "bcd"
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].origin.x, 10 + 5 + 10);
    EXPECT_EQ(rects[0].size.width, 30);
    EXPECT_TRUE(textView->selectionRectsForRange({2, 2}).empty());
    EXPECT_TRUE(textView->selectionRectsForRange({7, 9}).empty());
}

}  // namespace
