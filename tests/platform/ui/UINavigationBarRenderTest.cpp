// What a navigation bar looks like on each screen width: items inside the phone's edge margin,
// and a background that reaches up under the status bar. Checked by the pixels of rendered
// pictures (kept in LARKWELL_SCREENSHOTS when set).
#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/ViewRenderer.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct BarCase {
    CGFloat width;
    CGFloat height;
    CGFloat margin;   // the phone's edge margin for this width
};

// The case as test names show it: "Width320" (ctest puts it in place of the case's number).
void PrintTo(const BarCase& c, std::ostream* out) { *out << "Width" << int(c.width); }

class UINavigationBarRenderTest : public PlatformScreenTest, public ::testing::WithParamInterface<BarCase> {
protected:
    const UIColor barColour = UIColor::colorWithRed(1, 0, 0, 1);

    // The image's pixel under a point.
    static CGImage::RGBA at(const std::shared_ptr<UIImage>& image, CGFloat x, CGFloat y) {
        return image->CGImage()->pixelAt(int(x * image->scale()), int(y * image->scale()));
    }
    static bool isBarColour(CGImage::RGBA p) { return p.r > 240 && p.g < 20 && p.b < 20; }
    static bool isContentColour(CGImage::RGBA p) { return p.g > 200 && p.r < 40 && p.b < 40; }

    std::shared_ptr<UIImage> renderAndKeep(const std::string& name) {
        screenshot(name);
        return snapshot();
    }
};

}  // namespace

TEST_P(UINavigationBarRenderTest, ItemsKeepTheEdgeMarginAndTheBarCoversTheStatusBar) {
    const auto c = GetParam();
    setScreenWidth(c.width);
    auto root = std::make_shared<UIViewController>();
    root->view()->setBackgroundColor(UIColor::colorWithRed(0, 1, 0, 1));   // content runs under the bar
    root->setTitle("照片");
    root->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>("取消", UIBarButtonItemStyle::Plain));
    auto square = std::make_shared<UIView>(CGRect{0, 0, 30, 30});
    square->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
    root->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(square));
    auto nav = UINavigationController::create(root);
    nav->navigationBar()->setBarTintColor(barColour);
    show(nav);
    auto image = renderAndKeep("nav-bar-" + std::to_string(int(c.width)) + ".png");
    ASSERT_TRUE(image);

    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->barPosition(), UIBarPosition::TopAttached);
    EXPECT_EQ(bar->frame().origin.y, UIStatusBarHeight);

    // Under the status bar: the bar's colour across the width, not the content.
    for (CGFloat x : {CGFloat(1), c.width / 3, c.width - 1}) {
        EXPECT_TRUE(isBarColour(at(image, x, 5))) << "x=" << x;
        EXPECT_TRUE(isBarColour(at(image, x, 19.5))) << "x=" << x;
    }
    EXPECT_TRUE(isContentColour(at(image, c.width / 2, 100)));

    // The right text item ends at the margin, and all of its text is drawn inside it.
    std::shared_ptr<UIView> cancel;
    for (auto& v : bar->itemViews())
        if (auto b = std::dynamic_pointer_cast<UIButton>(v); b && b->titleForState(UIControlStateNormal) == "取消") cancel = b;
    ASSERT_TRUE(cancel);
    EXPECT_DOUBLE_EQ(cancel->frame().origin.x + cancel->frame().size.width, c.width - c.margin);
    CGFloat rightmostInk = -1;
    for (CGFloat y = UIStatusBarHeight + 2; y < UIStatusBarHeight + UINavigationBarHeight - 2; y += 0.5)
        for (CGFloat x = c.width * 0.6; x < c.width; x += 0.5)
            if (!isBarColour(at(image, x, y))) rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, c.width - c.margin - 20) << "the item's text is drawn near the right edge";
    EXPECT_LE(rightmostInk, c.width - c.margin) << "and none of it within the margin";

    // The left custom view starts at the margin: bar colour before it, its own colour after.
    EXPECT_DOUBLE_EQ(square->frame().origin.x, c.margin);
    const CGFloat midY = UIStatusBarHeight + UINavigationBarHeight / 2;
    EXPECT_TRUE(isBarColour(at(image, c.margin - 1, midY)));
    auto inside = at(image, c.margin + 1, midY);
    EXPECT_TRUE(inside.b > 240 && inside.r < 20) << int(inside.r) << "," << int(inside.g) << "," << int(inside.b);
}

TEST_F(PlatformScreenTest, AnUntintedNavigationBarCarriesItsOwnColourUnderTheStatusBar) {
    auto root = std::make_shared<UIViewController>();
    root->view()->setBackgroundColor(UIColor::colorWithRed(0, 1, 0, 1));   // content runs under the bar
    auto nav = UINavigationController::create(root);
    nav->navigationBar()->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
    show(nav);
    auto image = snapshot();
    ASSERT_TRUE(image);
    for (CGFloat y : {CGFloat(2), CGFloat(19.5), UIStatusBarHeight + 10}) {
        auto p = image->CGImage()->pixelAt(int(100 * image->scale()), int(y * image->scale()));
        EXPECT_TRUE(p.b > 240 && p.g < 20 && p.r < 20) << "y=" << y << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

TEST_P(UINavigationBarRenderTest, AToolbarKeepsTheEdgeMarginAndANegativeSpacerPullsTowardsIt) {
    const auto c = GetParam();
    auto toolbar = std::make_shared<UIToolbar>(CGRect{0, 0, c.width, 44});
    auto left = std::make_shared<UIView>(CGRect{0, 0, 40, 30});
    auto right = std::make_shared<UIView>(CGRect{0, 0, 60, 30});
    toolbar->setItems({std::make_shared<UIBarButtonItem>(left), UIBarButtonItem::flexibleSpace(),
                       std::make_shared<UIBarButtonItem>(right), UIBarButtonItem::fixedSpace(-10)});
    toolbar->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(left->frame().origin.x, c.margin);
    EXPECT_DOUBLE_EQ(right->frame().origin.x + right->frame().size.width, c.width - c.margin + 10);
}

TEST_F(PlatformScreenTest, ABarOutsideANavigationControllerKeepsItsBackgroundToItsBounds) {
    auto root = std::make_shared<UIViewController>();
    root->view()->setBackgroundColor(UIColor::colorWithRed(0, 1, 0, 1));
    auto bar = std::make_shared<UINavigationBar>();
    bar->setFrame({{0, 20}, {375, 44}});
    bar->setBarTintColor(UIColor::colorWithRed(1, 0, 0, 1));
    bar->setItems({std::make_shared<UINavigationItem>("标题")});
    root->view()->addSubview(bar);
    show(root);
    EXPECT_EQ(bar->barPosition(), UIBarPosition::Any);
    EXPECT_EQ(bar->backgroundRect(), bar->bounds());
    auto image = snapshot();
    ASSERT_TRUE(image);
    auto p = image->CGImage()->pixelAt(int(20 * image->scale()), int(10 * image->scale()));
    EXPECT_TRUE(p.g > 200 && p.r < 40);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, UINavigationBarRenderTest,
                         ::testing::Values(BarCase{320, 568, 16}, BarCase{375, 667, 16}, BarCase{414, 736, 20}));

TEST_F(PlatformScreenTest, ATitleCrowdedByAWideItemMovesAsideInsteadOfBeingCut) {
    setScreenWidth(320);
    auto root = std::make_shared<UIViewController>();
    root->setTitle("添加任务");
    auto wide = std::make_shared<UIView>(CGRect{0, 0, 130, 30});
    root->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(wide));
    auto nav = UINavigationController::create(root);
    show(nav);
    nav->navigationBar()->layoutIfNeeded();
    std::shared_ptr<UILabel> title;
    for (auto& v : nav->navigationBar()->subviews())
        if (auto l = std::dynamic_pointer_cast<UILabel>(v); l && l->text() == "添加任务") title = l;
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->textIsCut());
    EXPECT_LE(CGRectGetMaxX(title->frame()), wide->frame().origin.x);
    // With room on both sides the title stays in the middle of the bar.
    root->navigationItem()->setRightBarButtonItem(nullptr);
    nav->navigationBar()->setNeedsLayout();
    nav->navigationBar()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(CGRectGetMidX(title->frame()), 160);
}
