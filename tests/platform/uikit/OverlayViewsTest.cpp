#include "platform/ui/kit/ModalContainerView.h"
#include "platform/ui/kit/PopTipView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {
class OverlayTest : public KitTest {};
}  // namespace

TEST_F(OverlayTest, ModalCentresItsViewOverADimmedWindowAndClosesOnABackdropTap) {
    auto card = std::make_shared<UIButton>(CGRect{{0, 0}, {280, 200}});
    int cardTaps = 0, dismissed = 0;
    card->addAction([&] { ++cardTaps; }, UIControlEventTouchUpInside);
    auto modal = ModalContainerView::showView(card);
    ASSERT_NE(modal, nullptr);
    modal->didDismissBlock = [&] { ++dismissed; };
    EXPECT_EQ(modal->superview(), window);
    EXPECT_EQ(modal->frame(), window->bounds());
    EXPECT_EQ(card->center(), (CGPoint{375 / 2.0, 667 / 2.0}));

    EXPECT_TRUE(driver().tap(card));   // the content keeps its touches
    EXPECT_EQ(cardTaps, 1);
    EXPECT_TRUE(modal->isShowing());

    driver().tapAt({20, 20});          // the backdrop
    EXPECT_FALSE(modal->isShowing());
    advance(ModalContainerView::kFadeDuration + 0.01);
    EXPECT_EQ(modal->superview(), nullptr);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(OverlayTest, ModalThatIgnoresBackdropTapsStaysUntilClosedByCode) {
    auto card = std::make_shared<UIView>(CGRect{{0, 0}, {200, 100}});
    auto modal = ModalContainerView::showView(card, rootView(), false);
    modal->dismissOnBackgroundTouch = false;
    driver().tapAt({20, 600});
    advance(1);
    EXPECT_TRUE(modal->isShowing());
    ModalContainerView::dismissAll(rootView());
    EXPECT_EQ(modal->superview(), nullptr);
    EXPECT_EQ(ModalContainerView::showView(nullptr), nullptr);
}

TEST_F(OverlayTest, PopTipSitsBelowItsTargetWhenThereIsRoomElseAbove) {
    auto top = std::make_shared<UIView>(CGRect{{330, 20}, {40, 44}});
    auto bottom = std::make_shared<UIView>(CGRect{{10, 620}, {40, 40}});
    rootView()->addSubview(top);
    rootView()->addSubview(bottom);

    auto tip = std::make_shared<PopTipView>("点这里可以切换城市");
    tip->presentPointingAtView(top, rootView(), false);
    EXPECT_EQ(tip->pointDirection(), PopTipPointDirection::Up);
    CGRect frame = tip->frame();
    EXPECT_DOUBLE_EQ(frame.origin.y, 64);                               // right under the target
    EXPECT_LE(CGRectGetMaxX(frame), 375 - PopTipView::kSideMargin + 0.01);  // kept inside the screen
    EXPECT_NEAR(frame.origin.x + tip->arrowTip().x, 350, 0.01);        // the arrow still points at the target
    EXPECT_NE(driver().findText("点这里可以切换城市"), nullptr);

    auto low = std::make_shared<PopTipView>("在这里");
    low->presentPointingAtView(bottom, rootView(), false);
    EXPECT_EQ(low->pointDirection(), PopTipPointDirection::Down);
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(low->frame()), 620);
    EXPECT_GE(low->frame().origin.x, PopTipView::kSideMargin);
}

TEST_F(OverlayTest, PopTipClosesOnATapOrByItself) {
    auto target = std::make_shared<UIView>(CGRect{{100, 100}, {40, 40}});
    rootView()->addSubview(target);
    auto tip = std::make_shared<PopTipView>("提示");
    int byUser = 0;
    tip->dismissedByUserBlock = [&] { ++byUser; };
    tip->presentPointingAtView(target, rootView(), true);
    EXPECT_TRUE(driver().tap(tip));
    EXPECT_FALSE(tip->isShowing());
    EXPECT_EQ(byUser, 1);
    advance(PopTipView::kFadeDuration + 0.01);
    EXPECT_EQ(tip->superview(), nullptr);

    tip->presentPointingAtView(target, rootView(), false);
    tip->autoDismiss(false, 3);
    advance(2.9);
    EXPECT_TRUE(tip->isShowing());
    advance(0.2);
    EXPECT_FALSE(tip->isShowing());
    EXPECT_EQ(byUser, 1);   // closed by time, not by the user

    auto anywhere = std::make_shared<PopTipView>("任意处关闭");
    anywhere->dismissTapAnywhere = true;
    anywhere->presentPointingAtView(target, rootView(), false);
    driver().tapAt({300, 500});
    EXPECT_FALSE(anywhere->isShowing());
}
