// The copy label, the collect button, the flashing record button and the small views.
#include "tests/support/ui/ScreenTest.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMCollectionButton.h"
#include "src/foundation/controls/QMCopyLabel.h"
#include "src/foundation/controls/QMLineView.h"
#include "src/foundation/controls/RecordButton.h"

namespace {

class SmallViewsTest : public ScreenTest {
protected:
    std::shared_ptr<UIViewController> screen() {
        auto vc = std::make_shared<UIViewController>();
        show(vc);
        return vc;
    }
};

TEST_F(SmallViewsTest, CopyLabelFromAnInterfaceFileOffersCopyOnATap) {
    UIMenuController::resetForTests();
    auto vc = screen();
    auto label = std::make_shared<QMCopyLabel>(CGRect{20, 200, 200, 30});
    label->setText("Hello there");
    vc->view()->addSubview(label);
    label->awakeFromNib();
    ASSERT_TRUE(driver().tap(label));
    advance(0.5);
    auto menu = UIMenuController::sharedMenuController();
    ASSERT_TRUE(menu->isMenuVisible());
    auto items = menu->visibleItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title, "复制");
    menu->itemTapped(items[0]);
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "Hello there");

    // Made in code: a tap shows nothing.
    menu->setMenuVisible(false);
    auto plain = std::make_shared<QMCopyLabel>(CGRect{20, 300, 200, 30});
    plain->setText("plain");
    vc->view()->addSubview(plain);
    driver().tapAt({100, 315});
    advance(0.5);
    EXPECT_FALSE(menu->isMenuVisible());
}

TEST_F(SmallViewsTest, CollectButtonPlacesIconAndTitleByItsWidth) {
    QMCollectionButton button({0, 0, 100, 40});
    EXPECT_EQ(button.imageRectForContentRect({0, 0, 100, 40}), (CGRect{0, 5, 30, 30}));
    EXPECT_EQ(button.titleRectForContentRect({0, 0, 100, 40}), (CGRect{35, 0, 65, 40}));
}

TEST_F(SmallViewsTest, RecordButtonFlashesAndEndsSquare) {
    auto vc = screen();
    auto button = std::make_shared<RecordButton>(CGRect{100, 300, 60, 60});
    button->setBackgroundColor(UIColor::whiteColor());
    vc->view()->addSubview(button);
    button->setStadus(1);
    EXPECT_EQ(button->layer().cornerRadius, 30);
    button->setStadus(2);
    EXPECT_EQ(button->stadus(), 2);

    driver().tap(button);
    advance(0.1);
    EXPECT_EQ(button->layer().cornerRadius, 0);
    EXPECT_FALSE(button->clipsToBounds());
    EXPECT_NEAR(button->backgroundColor()->alpha(), 1, 1e-6);
}

TEST_F(SmallViewsTest, RedPointShowsAndHidesAndTheLineIsGrey) {
    auto view = QMButtonWithRedPointView::create({0, 0, 44, 44});
    EXPECT_TRUE(driver().find(QMRedPointButtonIds::dot, view)->isHidden());
    view->showUnreadFlag(true);
    EXPECT_FALSE(driver().find(QMRedPointButtonIds::dot, view)->isHidden());
    view->showUnreadFlag(false);
    EXPECT_TRUE(driver().find(QMRedPointButtonIds::dot, view)->isHidden());
    int taps = 0;
    view->addTarget(TargetAction::block([&] { ++taps; }), UIControlEventTouchUpInside);
    view->button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);

    QMLineView line;
    EXPECT_NEAR(line.backgroundColor()->red(), 0xcb / 255.0, 1e-6);

    // The ring: stroked inside the edge space, nothing filled.
    auto ring = std::make_shared<QMCircleBackgroundView>(CGRect{0, 0, 40, 40});
    auto image = ViewRenderer::renderImage(ring, 2);
    EXPECT_GT(image->CGImage()->pixelAt(40, 4).a, 100);   // top of the ring at y 2
    EXPECT_EQ(image->CGImage()->pixelAt(40, 40).a, 0);    // centre left empty
}

}  // namespace
