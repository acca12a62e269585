// Preset bar items and the block button.
#include "tests/support/ui/ScreenTest.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/controls/QMUIBarButtonItem.h"

namespace {

TEST(BarItemsTest, PresetLooks) {
    int taps = 0;
    auto action = [&] { return TargetAction::block([&] { ++taps; }); };
    auto named = QMUIBarButtonItem::imageWithName("naviBack", action());
    EXPECT_NEAR(named->tintColor->red(), 1, 1e-6);
    auto titled = QMUIBarButtonItem::customViewWithTitle("编辑", action());
    EXPECT_EQ(titled->title, "编辑");
    EXPECT_NEAR(titled->tintColor->blue(), 0xe0 / 255.0, 1e-6);
    auto orange = QMUIBarButtonItem::customOrangeButtonWithTitle("提交", action());
    auto button = std::dynamic_pointer_cast<UIButton>(orange->customView);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (CGRect{10, 0, 60, 30}));
    EXPECT_EQ(button->layer().cornerRadius, 4);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
    auto back = QMUIBarButtonItem::backButtonItem(action());
    EXPECT_EQ(back->customView->frame().origin.x, -10);
    EXPECT_TRUE(back->customView->userInteractionEnabled);
}

TEST(BarItemsTest, BlockButtonRunsOnlyItsLatestBlock) {
    auto button = std::make_shared<ARButtonBlock>(CGRect{0, 0, 40, 40});
    int first = 0, second = 0;
    button->setTouchUpInsideBlock([&](const std::shared_ptr<ARButtonBlock>& b) { first += b == button; });
    button->setTouchUpInsideBlock([&](const std::shared_ptr<ARButtonBlock>& b) { second += b == button; });
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->actionCount(UIControlEventTouchUpInside), 1u);
}

}  // namespace
