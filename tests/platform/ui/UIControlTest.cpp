#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/ImageOps.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

class UIControlTest : public PlatformScreenTest {};

struct Target : Object {
    int taps = 0;
    std::shared_ptr<UIButton> lastSender;
    void onTap() { ++taps; }
    void onTapFrom(const std::shared_ptr<UIButton>& sender) { lastSender = sender; }
};

TEST_F(UIControlTest, TapOnAButtonSendsTouchUpInsideToItsTarget) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({{20, 100}, {120, 44}});
    button->setTitle("确定");
    vc->view()->addSubview(button);
    auto target = std::make_shared<Target>();
    button->addTarget(target, &Target::onTap, UIControlEventTouchUpInside);
    button->addTarget(target, &Target::onTapFrom, UIControlEventTouchUpInside);
    std::vector<UIControlEvents> events;
    for (UIControlEvents e : {UIControlEventTouchDown, UIControlEventTouchUpInside, UIControlEventTouchUpOutside, UIControlEventTouchCancel})
        button->addAction([&events, e] { events.push_back(e); }, e);

    EXPECT_TRUE(driver().tapText("确定"));
    EXPECT_EQ(target->taps, 1);
    EXPECT_EQ(target->lastSender, button);
    EXPECT_EQ(events, (std::vector<UIControlEvents>{UIControlEventTouchDown, UIControlEventTouchUpInside}));
    EXPECT_FALSE(button->isHighlighted());

    // A finger that wanders far away and lifts there sends touch-up-outside.
    events.clear();
    driver().dragFrom({80, 122}, {80, 400});
    EXPECT_EQ(events, (std::vector<UIControlEvents>{UIControlEventTouchDown, UIControlEventTouchUpOutside}));
    EXPECT_EQ(target->taps, 1);
}

TEST_F(UIControlTest, DisabledButtonsAndDeadTargetsSendNothing) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto button = std::make_shared<UIButton>(CGRect{{0, 100}, {100, 50}});
    vc->view()->addSubview(button);
    auto target = std::make_shared<Target>();
    button->addTarget(target, &Target::onTap, UIControlEventTouchUpInside);
    button->setEnabled(false);
    driver().tapAt({50, 125});
    EXPECT_EQ(target->taps, 0);
    button->setEnabled(true);
    std::weak_ptr<Target> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired());   // the control holds its target weakly
    driver().tapAt({50, 125});       // and a gone target is simply skipped
    button->removeTarget(nullptr);
    EXPECT_EQ(button->actionCount(), 0u);
}

TEST_F(UIControlTest, ButtonTitlesFallBackToTheNormalState) {
    auto b = UIButton::buttonWithType(UIButtonType::Custom);
    b->setTitle("关注");
    b->setTitle("已关注", UIControlStateSelected);
    b->setTitleColor(UIColor::redColor());
    EXPECT_EQ(b->currentTitle(), "关注");
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), "已关注");
    EXPECT_EQ(b->titleLabel()->text(), "已关注");
    EXPECT_EQ(b->currentTitleColor(), UIColor::redColor());
    b->setEnabled(false);
    // A combined state with no title of its own falls back to the normal one.
    EXPECT_EQ(b->currentTitle(), "关注");
    b->setSelected(false);
    EXPECT_EQ(b->currentTitle(), "关注");
    b->setAttributedTitle(NSAttributedString("富文本"));
    EXPECT_EQ(b->currentTitle(), "富文本");
}

TEST_F(UIControlTest, ButtonSizesToImageTitleAndInsets) {
    auto b = UIButton::buttonWithType(UIButtonType::Custom);
    b->setImage(ImageOps::imageWithColor(UIColor::redColor(), {20, 20}));
    b->setContentEdgeInsets({5, 6, 5, 6});
    b->sizeToFit();
    EXPECT_EQ(b->frame().size, CGSizeMake(32, 30));
    b->layoutIfNeeded();
    EXPECT_EQ(b->imageView()->frame(), CGRectMake(6, 5, 20, 20));
}

TEST_F(UIControlTest, ImageInsetsMoveACentredImageByHalfTheirDifferenceAndAnAlignedOneByItsEdge) {
    // A 20 x 20 image in a 100 x 40 button: centred it stands at (40, 10).
    struct Case {
        UIControlContentHorizontalAlignment horizontal;
        UIEdgeInsets insets;   // top, left, bottom, right
        CGPoint origin;
    };
    const Case cases[] = {
        {UIControlContentHorizontalAlignment::Center, {0, 10, 0, 0}, {45, 10}},
        {UIControlContentHorizontalAlignment::Center, {0, 0, 0, 10}, {35, 10}},
        {UIControlContentHorizontalAlignment::Center, {4, 10, 0, 10}, {40, 12}},
        {UIControlContentHorizontalAlignment::Left, {0, 10, 0, 0}, {10, 10}},
        {UIControlContentHorizontalAlignment::Right, {0, 0, 0, 10}, {70, 10}},
    };
    for (const auto& c : cases) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setFrame({{0, 0}, {100, 40}});
        b->setImage(ImageOps::imageWithColor(UIColor::redColor(), {20, 20}));
        b->contentHorizontalAlignment = c.horizontal;
        b->setImageEdgeInsets(c.insets);
        b->layoutIfNeeded();
        EXPECT_EQ(b->imageView()->frame(), CGRectMake(c.origin.x, c.origin.y, 20, 20))
            << "insets " << c.insets.top << "," << c.insets.left << "," << c.insets.bottom << "," << c.insets.right;
    }
}

// An image larger than its button (a picture loaded from an address into a small thumbnail
// button) is shrunk to the content rect less its insets, each side on its own, so the whole
// picture shows instead of a crop of its middle; a title beside it gets the width left.
TEST_F(UIControlTest, AnImageLargerThanItsButtonIsShrunkToFitTheContentRect) {
    struct Case {
        CGSize image;
        UIEdgeInsets insets;   // top, left, bottom, right
        CGRect frame;
    };
    const Case cases[] = {
        {{480, 360}, {0, 0, 0, 0}, {0, 0, 50, 50}},
        {{160, 160}, {0, 0, 0, 0}, {0, 0, 50, 50}},
        {{480, 20}, {0, 0, 0, 0}, {0, 15, 50, 20}},
        {{20, 480}, {0, 0, 0, 0}, {15, 0, 20, 50}},
        {{160, 160}, {5, 5, 5, 5}, {5, 5, 40, 40}},
        {{30, 30}, {0, 0, 0, 0}, {10, 10, 30, 30}},
    };
    for (const auto& c : cases) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setFrame({{0, 0}, {50, 50}});
        b->setImage(ImageOps::imageWithColor(UIColor::redColor(), c.image));
        b->setImageEdgeInsets(c.insets);
        b->layoutIfNeeded();
        EXPECT_EQ(b->imageView()->frame(), c.frame) << c.image.width << " x " << c.image.height;
    }
    auto titled = UIButton::buttonWithType(UIButtonType::Custom);
    titled->setFrame({{0, 0}, {50, 50}});
    titled->setImage(ImageOps::imageWithColor(UIColor::redColor(), {480, 360}));
    titled->setTitle("课件");
    titled->layoutIfNeeded();
    EXPECT_EQ(titled->imageView()->frame().size, CGSizeMake(50, 50));
    EXPECT_LE(CGRectGetMaxX(titled->titleLabel()->frame()), 50);
}

TEST_F(UIControlTest, AShrunkImageFollowsContentInsetsAlignmentAndImageInsetsAndSizesToItsOwnSize) {
    struct Case {
        const char* what;
        CGSize button;
        CGSize image;
        UIEdgeInsets content;   // top, left, bottom, right
        UIEdgeInsets imageInsets;
        UIControlContentHorizontalAlignment horizontal;
        CGRect expected;
    };
    const auto centre = UIControlContentHorizontalAlignment::Center;
    const Case cases[] = {
        {"a share button: 60-pt picture, 40-pt button", {40, 40}, {60, 60}, {}, {}, centre, {0, 0, 40, 40}},
        {"content insets make the room smaller", {50, 50}, {60, 60}, {5, 5, 5, 5}, {}, centre, {5, 5, 40, 40}},
        {"aligned left in a wide button", {100, 40}, {60, 60}, {}, {}, UIControlContentHorizontalAlignment::Left, {0, 0, 60, 40}},
        {"image insets make its room smaller", {40, 40}, {60, 60}, {}, {10, 10, 10, 10}, centre, {10, 10, 20, 20}},
        {"and move it off centre by half their difference", {40, 40}, {60, 60}, {}, {10, 20, 10, 10}, centre, {20, 10, 10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setFrame({{0, 0}, c.button});
        b->setImage(ImageOps::imageWithColor(UIColor::redColor(), c.image));
        b->setContentEdgeInsets(c.content);
        b->setImageEdgeInsets(c.imageInsets);
        b->contentHorizontalAlignment = c.horizontal;
        b->layoutIfNeeded();
        EXPECT_EQ(b->imageView()->frame(), c.expected);
        // Sizing to fit still asks for the picture's own size.
        EXPECT_EQ(b->sizeThatFits({0, 0}), CGSizeMake(c.image.width + c.content.left + c.content.right,
                                                      c.image.height + c.content.top + c.content.bottom));
    }
}

TEST_F(UIControlTest, AShrunkButtonPictureIsDrawnInsideTheButton) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    vc->view()->setBackgroundColor(UIColor::whiteColor());
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({{100, 200}, {40, 40}});
    button->setImage(ImageOps::imageWithColor(UIColor::redColor(), {60, 60}));
    vc->view()->addSubview(button);
    screenshot("button_large_image");
    auto shot = snapshot();
    ASSERT_NE(shot, nullptr);
    const CGFloat scale = shot->scale();
    auto at = [&](CGFloat x, CGFloat y) {
        CGPoint p = vc->view()->convertPoint({x, y}, nullptr);
        return shot->CGImage()->pixelAt(int(p.x * scale), int(p.y * scale));
    };
    const CGImage::RGBA red{255, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(at(102, 202), red);
    EXPECT_EQ(at(138, 238), red);
    // Where the 60-pt picture used to spill over, 10 points round the button.
    for (CGPoint outside : {CGPoint{95, 220}, CGPoint{145, 220}, CGPoint{120, 195}, CGPoint{120, 245}})
        EXPECT_EQ(at(outside.x, outside.y), white) << outside.x << "," << outside.y;
}

TEST_F(UIControlTest, ImageViewFramesStepOnTheClockAndStopAfterTheRepeatCount) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto iv = std::make_shared<UIImageView>(CGRect{{0, 0}, {10, 10}});
    vc->view()->addSubview(iv);
    iv->animationImages = {ImageOps::imageWithColor(UIColor::redColor(), {1, 1}), ImageOps::imageWithColor(UIColor::greenColor(), {1, 1}),
                           ImageOps::imageWithColor(UIColor::blueColor(), {1, 1})};
    iv->animationDuration = 0.3;
    iv->animationRepeatCount = 2;
    iv->startAnimating();
    EXPECT_EQ(iv->displayedImage(), iv->animationImages[0]);
    advance(0.1);
    EXPECT_EQ(iv->displayedImage(), iv->animationImages[1]);
    advance(0.1);
    EXPECT_EQ(iv->displayedImage(), iv->animationImages[2]);
    EXPECT_TRUE(iv->isAnimating());
    advance(0.4);
    EXPECT_FALSE(iv->isAnimating());
}

TEST_F(UIControlTest, ContentModesPlaceTheImage) {
    CGRect b{{0, 0}, {100, 50}};
    CGSize s{20, 20};
    struct Case {
        UIViewContentMode mode;
        CGRect expected;
    } cases[] = {
        {UIViewContentMode::ScaleToFill, b},
        {UIViewContentMode::ScaleAspectFit, {{25, 0}, {50, 50}}},
        {UIViewContentMode::ScaleAspectFill, {{0, -25}, {100, 100}}},
        {UIViewContentMode::Center, {{40, 15}, {20, 20}}},
        {UIViewContentMode::BottomRight, {{80, 30}, {20, 20}}},
        {UIViewContentMode::Left, {{0, 15}, {20, 20}}},
    };
    for (auto& c : cases) EXPECT_EQ(UIContentModeRect(c.mode, b, s), c.expected) << int(c.mode);
}

}  // namespace

namespace {

TEST_F(UIControlTest, ATitleOfSeveralLinesWrapsWithinTheButtonAndAOneLineTitleIsCut) {
    const std::string text = "The teacher's network is very poor at the moment and the picture may stand still for a while";
    std::vector<CGFloat> heights;
    for (NSInteger lines : {0, 1}) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setFrame({{0, 0}, {300, 60}});
        b->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        b->titleLabel()->setNumberOfLines(lines);
        b->setTitleEdgeInsets(UIEdgeInsets{5, 20, 5, 20});
        b->setTitle(text);
        b->layoutIfNeeded();
        const CGRect f = b->titleLabel()->frame();
        SCOPED_TRACE(lines);
        EXPECT_GE(f.origin.x, 20);
        EXPECT_LE(CGRectGetMaxX(f), 280);
        EXPECT_GE(f.origin.y, 5);
        EXPECT_LE(CGRectGetMaxY(f), 55);
        heights.push_back(f.size.height);
    }
    EXPECT_GT(heights[0], 2.5 * heights[1]);   // three lines against one
}

}  // namespace
