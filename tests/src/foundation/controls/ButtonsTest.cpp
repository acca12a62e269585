// The direction button's arrangements and the preset button looks.
#include "tests/support/ui/ScreenTest.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMUIButton.h"

namespace {

std::shared_ptr<QMDirectionButton> directionButton(long direction) {
    auto b = std::make_shared<QMDirectionButton>(CGRect{0, 0, 60, 60});
    b->setImage(UIImage_Color::imageWithColor(UIColor::redColor(), {20, 20}), UIControlStateNormal);
    b->setTitle("关注", UIControlStateNormal);
    b->setLayoutDirection(direction);
    b->layoutIfNeeded();
    return b;
}

TEST(QMDirectionButtonTest, ArrangesImageAndTitleInEachDirectionWithTheGap) {
    for (long direction : {1L, 2L, 3L, 4L}) {
        SCOPED_TRACE(direction);
        auto b = directionButton(direction);
        const CGRect i = b->imageView()->frame(), t = b->titleLabel()->frame();
        const CGSize ts = t.size;
        EXPECT_EQ(i.size, (CGSize{20, 20}));
        switch (direction) {
            case 1:
                EXPECT_EQ(i.origin, (CGPoint{20, (60 - 5 - 20 - ts.height) / 2}));
                EXPECT_EQ(t.origin, (CGPoint{(60 - ts.width) / 2, i.origin.y + 20 + 5}));
                EXPECT_EQ(b->contentEdgeInsets(), (UIEdgeInsets{25, 0, 0, -20}));
                break;
            case 2:
                EXPECT_EQ(t.origin, (CGPoint{(60 - ts.width) / 2, (60 - 5 - 20 - ts.height) / 2}));
                EXPECT_EQ(i.origin, (CGPoint{20, t.origin.y + ts.height + 5}));
                EXPECT_EQ(b->contentEdgeInsets(), (UIEdgeInsets{0, 0, 25, -20}));
                break;
            case 3:
                EXPECT_EQ(i.origin, (CGPoint{(60 - 20 - ts.width - 5) / 2, 20}));
                EXPECT_EQ(t.origin.x, i.origin.x + 20 + 5);
                EXPECT_EQ(b->contentEdgeInsets(), (UIEdgeInsets{0, 0, 0, 5}));
                break;
            case 4:
                EXPECT_EQ(t.origin.x, (60 - 20 - ts.width - 5) / 2);
                EXPECT_EQ(i.origin.x, t.origin.x + ts.width + 5);
                EXPECT_EQ(t.origin.y, (60 - ts.height) / 2);
                break;
        }
    }
}

TEST(QMDirectionButtonTest, MadeInCodeItPutsTheImageLeftWithAGapOfFive) {
    auto b = std::make_shared<QMDirectionButton>(CGRect{0, 0, 100, 40});
    EXPECT_EQ(b->layoutDirection(), 3);
    EXPECT_EQ(b->betweenSpace(), 5);
    // Without an image the platform's insets stand.
    EXPECT_EQ(b->contentEdgeInsets(), (UIEdgeInsets{0, 0, 0, 0}));
    b->setTitle("搜索", UIControlStateNormal);
    b->setImage(UIImage_Color::imageWithColor(UIColor::redColor(), {16, 16}), UIControlStateNormal);
    // Setting content later does not recompute the insets until the direction or gap changes.
    EXPECT_EQ(b->contentEdgeInsets(), (UIEdgeInsets{0, 0, 0, 0}));
    b->setBetweenSpace(5);
    EXPECT_EQ(b->contentEdgeInsets(), (UIEdgeInsets{0, 0, 0, 5}));
    b->layoutIfNeeded();
    EXPECT_EQ(b->titleLabel()->frame().origin.x, b->imageView()->frame().origin.x + 16 + 5);
    EXPECT_EQ(QMDirectionButton::edgeInsetsWithXOffset(3, 4), (UIEdgeInsets{4, 3, -4, -3}));
}

TEST(QMUIButtonTest, PresetLooksAndTheUnreadBadge) {
    int taps = 0;
    auto tap = [&] { return TargetAction::block([&] { ++taps; }); };
    for (const char* text : {"0", "abc"})
        EXPECT_FALSE(QMUIButton::newMessageButton({0, 0, 20, 20}, text, tap())->titleForState(UIControlStateNormal)) << text;
    auto badge = QMUIButton::newMessageButton({0, 0, 20, 20}, "3", tap());
    EXPECT_EQ(badge->titleForState(UIControlStateNormal), "3");
    EXPECT_EQ(badge->layer().cornerRadius, 10);

    auto forgot = QMUIButton::forgotButton({0, 0, 80, 30}, "忘记密码", tap());
    EXPECT_FALSE(forgot->backgroundImageForState(UIControlStateNormal));
    auto loaded = std::make_shared<QMUIButton>(CGRect{0, 0, 80, 30});
    loaded->setup();
    EXPECT_TRUE(loaded->backgroundImageForState(UIControlStateNormal));
    EXPECT_EQ(loaded->layer().cornerRadius, 5);

    auto right = QMUIButton::rightButtonItem("完成", tap());
    EXPECT_EQ(right->frame(), (CGRect{0, 0, 44, 44}));
    right->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
}

}  // namespace
