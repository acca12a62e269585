#include "src/foundation/controls/QMTabControl.h"

#include "tests/support/ui/ScreenTest.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <filesystem>

namespace {

class TabControlTest : public ScreenTest {
protected:
    // A tab row of three titles at the top of a plain screen.
    std::shared_ptr<QMCMTabControlView> showTabs(std::vector<std::string> titles = {"推荐", "最新", "关注"}) {
        auto vc = std::make_shared<UIViewController>();
        show(vc);
        auto tabs = QMCMTabControlView::createWithSectionTitles(std::move(titles), {0, 20, 375, 44});
        vc->view()->addSubview(tabs);
        window->layoutIfNeeded();
        return tabs;
    }
    // Taps the middle of a segment of the wrapped control.
    void tapSegment(const std::shared_ptr<QMCMTabControlView>& tabs, NSInteger index) {
        CGRect r = tabs->tabControl->frameForSegment(index);
        CGPoint p = tabs->tabControl->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
        driver().tapAt(p);
        advance(1);
    }
};

// The colour of one pixel as 0xRRGGBB.
int pixel(const std::shared_ptr<UIImage>& image, int x, int y) {
    auto c = image->CGImage()->pixelAt(x, y);
    return (c.r << 16) | (c.g << 8) | c.b;
}

bool sameRGB(const UIColor& a, const UIColor& b) {
    return std::abs(a.red() - b.red()) < 1e-3 && std::abs(a.green() - b.green()) < 1e-3 && std::abs(a.blue() - b.blue()) < 1e-3;
}

TEST_F(TabControlTest, FreshViewShowsHairlinesAroundAFullWidthHouseStyledControl) {
    auto tabs = showTabs();
    auto control = tabs->tabControl;
    EXPECT_EQ(driver().find(QMTabRowIds::topLine, tabs)->frame(), (CGRect{0, 0, 375, 0.5}));
    EXPECT_EQ(driver().find(QMTabRowIds::bottomLine, tabs)->frame(), (CGRect{0, 43.5, 375, 0.5}));
    EXPECT_EQ(control->frame(), (CGRect{0, 0.5, 375, 43}));
    EXPECT_TRUE(sameRGB(*driver().find(QMTabRowIds::topLine, tabs)->backgroundColor(), UIColor_Hex::colorWithHex(0xDCDCDC)));
    EXPECT_TRUE(sameRGB(*driver().find(QMTabRowIds::bottomLine, tabs)->backgroundColor(), UIColor_Hex::colorWithHex(0xDCDCDC)));

    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(control->prevSelectedSegmentIndex(), -1);
    // Selected: bold green 17; others: grey regular 17.
    auto selected = control->attributesForSegment(0), other = control->attributesForSegment(1);
    EXPECT_TRUE(sameRGB(*selected.foregroundColor, UIColor_Hex::colorWithHex(0x2BC329)));
    EXPECT_TRUE((*selected.font)->isBold());
    EXPECT_EQ((*selected.font)->pointSize(), 17);
    EXPECT_TRUE(sameRGB(*other.foregroundColor, UIColor_Hex::colorWithHex(0x828282)));
    EXPECT_FALSE((*other.font)->isBold());
    EXPECT_EQ((*other.font)->pointSize(), 17);
    // A 2-point green stripe under the whole first segment.
    EXPECT_EQ(control->frameForSelectionIndicator(), (CGRect{0, 41, 125, 2}));
    EXPECT_TRUE(sameRGB(control->selectionIndicatorColor, UIColor_Hex::colorWithHex(0x2BC329)));

    // The picture: green stripe pixels under the first tab, none under the second.
    auto image = ViewRenderer::renderImage(tabs, 2);
    ASSERT_TRUE(image);
    // The stripe covers y 41.5 to 43.5 of the view (pixel rows 83 to 86); the hairline row 87.
    EXPECT_EQ(pixel(image, 2 * 10, 85), 0x2BC329);
    EXPECT_EQ(pixel(image, 2 * 120, 85), 0x2BC329);
    EXPECT_EQ(pixel(image, 2 * 130, 85), 0xFFFFFF);
    EXPECT_EQ(pixel(image, 2 * 185, 87), 0xDCDCDC);
    EXPECT_EQ(pixel(image, 2 * 185, 0), 0xDCDCDC);
    EXPECT_TRUE(ViewRenderer::renderPNG(tabs, Screenshots::path("tab-control.png")));
    EXPECT_FALSE(screenshot("tab-control-screen.png").empty());
}

TEST_F(TabControlTest, HidingAHairlineLetsTheControlReachThatEdgeAndShowingRestoresIt) {
    auto tabs = showTabs();
    tabs->setBottomSeperatorHidden(true);
    tabs->layoutIfNeeded();
    EXPECT_EQ(tabs->bottomSeperatorHeight(), 0);
    EXPECT_TRUE(driver().find(QMTabRowIds::bottomLine, tabs)->isHidden());
    EXPECT_EQ(tabs->tabControl->frame(), (CGRect{0, 0.5, 375, 43.5}));

    tabs->setTopSeperatorHidden(true);
    tabs->layoutIfNeeded();
    EXPECT_EQ(tabs->tabControl->frame(), (CGRect{0, 0, 375, 44}));

    tabs->setBottomSeperatorHidden(false);
    tabs->layoutIfNeeded();
    EXPECT_EQ(tabs->bottomSeperatorHeight(), 0.5);
    EXPECT_FALSE(driver().find(QMTabRowIds::bottomLine, tabs)->isHidden());
    EXPECT_EQ(driver().find(QMTabRowIds::bottomLine, tabs)->frame(), (CGRect{0, 43.5, 375, 0.5}));
    EXPECT_EQ(tabs->tabControl->frame(), (CGRect{0, 0, 375, 43.5}));
}

TEST_F(TabControlTest, EdgeSpaceInsetsTheControlFromBothSides) {
    auto tabs = showTabs();
    tabs->setHorizonEgdeSpace(5);
    tabs->layoutIfNeeded();
    EXPECT_EQ(tabs->tabControl->frame(), (CGRect{5, 0.5, 365, 43}));
    // The hairlines still run the whole width.
    EXPECT_EQ(driver().find(QMTabRowIds::topLine, tabs)->frame().size.width, 375);
}

TEST_F(TabControlTest, HeightSetWhileShownTakesEffectAtTheNextRelayout) {
    auto tabs = showTabs();
    tabs->setTopSeperatorHeight(3);
    tabs->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMTabRowIds::topLine, tabs)->frame().size.height, 0.5);
    tabs->updateSubviewsLayout();
    tabs->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMTabRowIds::topLine, tabs)->frame().size.height, 3);
    EXPECT_EQ(tabs->tabControl->frame().origin.y, 3);
}

TEST_F(TabControlTest, TapOnAnotherTabCallsTheBlockOnceAndOnTheSelectedTabNothing) {
    auto tabs = showTabs();
    std::vector<std::pair<NSInteger, NSInteger>> calls;
    tabs->tabControlDidChangeSelectedIndex = [&](NSInteger index, NSInteger prev) { calls.emplace_back(index, prev); };

    tapSegment(tabs, 2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair<NSInteger, NSInteger>{2, -1}));
    EXPECT_EQ(tabs->selectedSegmentIndex(), 2);

    tapSegment(tabs, 2);
    EXPECT_EQ(calls.size(), 1u);

    // A caller that keeps the previous index sees it on the next change.
    tabs->tabControl->setPrevSelectedSegmentIndex(2);
    tapSegment(tabs, 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (std::pair<NSInteger, NSInteger>{0, 2}));
}

TEST_F(TabControlTest, WithoutABlockATapOnlyChangesTheSelection) {
    auto tabs = showTabs();
    tapSegment(tabs, 1);
    EXPECT_EQ(tabs->selectedSegmentIndex(), 1);
    EXPECT_EQ(tabs->tabControl->prevSelectedSegmentIndex(), -1);
}

TEST_F(TabControlTest, SelectingInCodeDoesNotCallTheBlock) {
    auto tabs = showTabs();
    int calls = 0;
    tabs->tabControlDidChangeSelectedIndex = [&](NSInteger, NSInteger) { ++calls; };
    tabs->setTabControlViewSelectedIndex(1);
    advance(1);
    EXPECT_EQ(tabs->selectedSegmentIndex(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TabControlTest, EveryConstructorAppliesTheHouseStyle) {
    std::vector<std::shared_ptr<QMTabControl>> controls = {
        std::make_shared<QMTabControl>(),
        std::make_shared<QMTabControl>(CGRect{0, 0, 200, 40}),
        std::make_shared<QMTabControl>(std::vector<std::string>{"a", "b"}),
        std::make_shared<QMTabControl>(std::vector<std::shared_ptr<UIImage>>{}, std::vector<std::shared_ptr<UIImage>>{}),
        std::make_shared<QMTabControl>(std::vector<std::shared_ptr<UIImage>>{}, std::vector<std::shared_ptr<UIImage>>{},
                                       std::vector<std::string>{"a"}),
    };
    for (auto& c : controls) {
        EXPECT_EQ(c->selectionStyle, SegmentedControlSelectionStyle::FullWidthStripe);
        EXPECT_EQ(c->selectionIndicatorLocation, SegmentedControlSelectionIndicatorLocation::Down);
        EXPECT_EQ(c->segmentWidthStyle, SegmentedControlSegmentWidthStyle::Fixed);
        EXPECT_EQ(c->selectionIndicatorHeight, 2);
        EXPECT_EQ(c->selectionIndicatorBoxOpacity, 0);
        EXPECT_TRUE(c->shouldAnimateUserSelection);
        EXPECT_EQ(c->prevSelectedSegmentIndex(), -1);
    }
}

}  // namespace
