// The star bar, the progress circle and the tappable name label.
#include "tests/support/ui/ScreenTest.h"
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/controls/FiveStarBar.h"
#include "src/foundation/controls/QMCircleProgressView.h"
#include "src/foundation/controls/TapNameLabel.h"

#include <cmath>

namespace {

TEST(FiveStarBarTest, LightsTheFirstStarsOfTheValue) {
    auto bar = FiveStarBar::create();
    const struct {
        int value;
        int lit;
    } cases[] = {{-2, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        bar->setCurrentValue(c.value);
        EXPECT_EQ(bar->currentValue(), c.value);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(bar->stars()[std::size_t(n - 1)]->image()->name(), n <= c.lit ? "star_small" : "star_small_unselected")
                << "value " << c.value << " star " << n;
    }
    bar->setFrame({0, 0, 62, 10});
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->viewWithTag(10)->frame(), (CGRect{0, 0, 10, 10}));
    EXPECT_EQ(bar->viewWithTag(14)->frame(), (CGRect{52, 0, 10, 10}));
    EXPECT_FALSE(bar->viewWithTag(14)->userInteractionEnabled && bar->actionCount() > 0);
}

// Alpha of the rendered pixel at a point of the view (scale 2).
int alphaAt(const std::shared_ptr<UIImage>& image, CGFloat x, CGFloat y) {
    return image->CGImage()->pixelAt(int(x * 2), int(y * 2)).a;
}

TEST(QMCircleProgressViewTest, ArcGrowsClockwiseFromTwelveOClock) {
    auto view = std::make_shared<QMCircleProgressView>();
    EXPECT_EQ(view->frame(), (CGRect{0, 0, 37, 37}));
    view->progressRingWidth = 3;
    const auto arc = view->arc();
    EXPECT_EQ(arc.center, (CGPoint{18.5, 18.5}));
    EXPECT_DOUBLE_EQ(arc.radius, 17);

    // Points on the ring at 12, 3, 6 and 9 o'clock.
    const CGPoint top{18.5, 1.5}, right{35.5, 18.5}, bottom{18.5, 35.5}, left{1.5, 18.5};
    view->setProgress(0);
    auto none = ViewRenderer::renderImage(view, 2);
    for (CGPoint p : {top, right, bottom, left}) EXPECT_EQ(alphaAt(none, p.x, p.y), 0);

    view->setProgress(0.25);
    auto quarter = ViewRenderer::renderImage(view, 2);
    const CGPoint oneThirty{18.5 + 17 * std::sin(M_PI / 4), 18.5 - 17 * std::cos(M_PI / 4)};
    EXPECT_GT(alphaAt(quarter, oneThirty.x, oneThirty.y), 200);
    EXPECT_EQ(alphaAt(quarter, bottom.x, bottom.y), 0);
    EXPECT_EQ(alphaAt(quarter, left.x, left.y), 0);

    view->setProgress(1);
    auto full = ViewRenderer::renderImage(view, 2);
    for (CGPoint p : {right, bottom, left}) EXPECT_GT(alphaAt(full, p.x, p.y), 200);
    EXPECT_EQ(alphaAt(full, 18.5, 18.5), 0);   // no fill
}

class TapNameLabelTest : public ScreenTest {
protected:
    class Recorder : public TapNameLabelDelegate {
    public:
        std::vector<std::pair<long, NSRange>> taps;
        void tapNameLabel(TapNameLabel&, long index, NSRange range) override { taps.emplace_back(index, range); }
    };
    void SetUp() override {
        ScreenTest::SetUp();
        auto vc = std::make_shared<UIViewController>();
        show(vc);
        label = std::make_shared<TapNameLabel>(CGRect{0, 100, 300, 30});
        NSStringAttributes attributes;
        attributes.font = UIFont::systemFontOfSize(16);
        label->setAttributedText(NSAttributedString("打赏金额 10元 换一个", attributes));
        vc->view()->addSubview(label);
        recorder = std::make_shared<Recorder>();
        label->delegate = recorder;
    }
    // The window point over the middle of a character.
    CGPoint pointOfCharacter(unsigned long index) {
        auto rects = TextMeasure::selectionRects(label->effectiveAttributedText(), 300, {index, 1});
        EXPECT_FALSE(rects.empty());
        CGRect r = rects.front();
        return label->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
    }
    std::shared_ptr<TapNameLabel> label;
    std::shared_ptr<Recorder> recorder;
};

// Mend: names set anew while the finger is down (a reply fills the label again) leave the
// touched name out of range; lifting the finger is then a tap on nothing, not a crash.
TEST_F(TapNameLabelTest, NamesReplacedWhileTheFingerIsDownMakeTheLiftATapOnNothing) {
    const unsigned long length = label->effectiveAttributedText().length();
    label->setNameRanges({{0, 2}, {length - 2, 2}});
    auto touch = driver().beginTouch(pointOfCharacter(length - 1), 1);
    driver().send({touch});
    EXPECT_EQ(label->touchedNameIndex(), 1);
    label->setNameRanges({{0, 2}});
    driver().endTouch(touch);
    driver().send({touch});
    EXPECT_TRUE(recorder->taps.empty());
    EXPECT_EQ(label->touchedNameIndex(), -1);
    // The label goes on answering taps on the names it now has.
    driver().tapAt(pointOfCharacter(1));
    ASSERT_EQ(recorder->taps.size(), 1u);
    EXPECT_EQ(recorder->taps[0].first, 0);
}

TEST_F(TapNameLabelTest, TapOnTheLastTwoCharactersReportsTheNameAndElsewhereNothing) {
    const unsigned long length = label->effectiveAttributedText().length();
    label->setNameRanges({{length - 2, 2}});
    driver().tapAt(pointOfCharacter(length - 1));
    driver().tapAt(pointOfCharacter(length - 2));
    driver().tapAt(pointOfCharacter(1));
    ASSERT_EQ(recorder->taps.size(), 2u);
    for (auto& [index, range] : recorder->taps) {
        EXPECT_EQ(index, 0);
        EXPECT_EQ(range, (NSRange{length - 2, 2}));
    }
}

TEST_F(TapNameLabelTest, ANameTouchedGreysUntilTheFingerLiftsAnywhere) {
    const unsigned long length = label->effectiveAttributedText().length();
    label->setNameRangesWithModel(Json::parse(R"([{"location": 5, "length": 3}, {"location": )" + std::to_string(length - 3) + R"(, "length": 3}])"));
    EXPECT_EQ(label->modelCount, 2);
    // Down on the second name, off the label, then up.
    driver().dragFrom(pointOfCharacter(length - 2), {10, 400}, 0.2, 4);
    ASSERT_EQ(recorder->taps.size(), 1u);
    EXPECT_EQ(recorder->taps[0].first, 1);
    EXPECT_FALSE(label->effectiveAttributedText().attributesAtIndex(length - 2).backgroundColor);
    EXPECT_EQ(label->touchedNameIndex(), -1);

    // While the finger rests, the name is grey.
    auto touch = std::make_shared<UITouch>();
    touch->setView(label);
    touch->setWindow(window);
    touch->moveTo(pointOfCharacter(6), 0);
    label->touchesBegan({touch}, nullptr);
    EXPECT_EQ(label->touchedNameIndex(), 0);
    auto grey = label->effectiveAttributedText().attributesAtIndex(6).backgroundColor;
    ASSERT_TRUE(grey);
    EXPECT_NEAR(grey->red(), 0.73, 1e-6);
    // A cancelled touch clears it and reports nothing.
    label->touchesCancelled({touch}, nullptr);
    EXPECT_FALSE(label->effectiveAttributedText().attributesAtIndex(6).backgroundColor);
    EXPECT_EQ(recorder->taps.size(), 1u);
}

TEST_F(TapNameLabelTest, WithoutRangesTouchesReportNothing) {
    driver().tapAt(pointOfCharacter(2));
    EXPECT_TRUE(recorder->taps.empty());
    EXPECT_FALSE(label->effectiveAttributedText().attributesAtIndex(2).backgroundColor);
}

}  // namespace
