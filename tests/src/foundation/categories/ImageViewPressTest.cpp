#include "src/foundation/categories/UIImageView+plus.h"

#include "platform/core/NSTimer.h"
#include "platform/ui/UIImageView.h"
#include "tests/support/ui/ScreenTest.h"

#include <vector>

namespace {

// Records the alpha the view shows right after each phase of a touch has been handled.
class RecordingImageView : public UIImageView {
public:
    using UIImageView::UIImageView;
    std::vector<std::pair<char, CGFloat>> seen;
    int passedOn = 0;
    void touchesBegan(const UITouchSet& t, UIEvent* e) override { UIImageView::touchesBegan(t, e); seen.push_back({'b', alpha()}); }
    void touchesMoved(const UITouchSet& t, UIEvent* e) override { UIImageView::touchesMoved(t, e); seen.push_back({'m', alpha()}); }
    void touchesEnded(const UITouchSet& t, UIEvent* e) override { UIImageView::touchesEnded(t, e); seen.push_back({'e', alpha()}); }
    void touchesCancelled(const UITouchSet& t, UIEvent* e) override { UIImageView::touchesCancelled(t, e); seen.push_back({'c', alpha()}); }
};

// Counts the touches that reach the screen's view after the image view handled them.
class CountingView : public UIView {
public:
    int began = 0, moved = 0, ended = 0;
    void touchesBegan(const UITouchSet&, UIEvent*) override { ++began; }
    void touchesMoved(const UITouchSet&, UIEvent*) override { ++moved; }
    void touchesEnded(const UITouchSet&, UIEvent*) override { ++ended; }
};

class ImageViewPressTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UIImageView_plus::install();
        auto screen = std::make_shared<UIViewController>();
        container = std::make_shared<CountingView>();
        container->setFrame(CGRectMake(0, 0, 375, 667));
        screen->setView(container);
        show(screen);
        imageView = std::make_shared<RecordingImageView>(CGRectMake(50, 100, 100, 100));
        imageView->userInteractionEnabled = true;
        container->addSubview(imageView);
        window->layoutIfNeeded();
    }
    void TearDown() override {
        UIImageView_plus::uninstall();
        ScreenTest::TearDown();
    }
    std::shared_ptr<CountingView> container;
    std::shared_ptr<RecordingImageView> imageView;
};

TEST_F(ImageViewPressTest, RestingFingerDimsAndLiftingRestores) {
    CGFloat whileResting = -1;
    auto probe = NSTimer::scheduledTimer(0.5, false, [&](NSTimer&) { whileResting = imageView->alpha(); });
    driver().longPressAt({100, 150}, 1.0);
    EXPECT_DOUBLE_EQ(whileResting, UIImageView::kPressedAlpha);
    EXPECT_DOUBLE_EQ(imageView->alpha(), 1.0);
    // Standard handling follows: the touches travel on up the responder chain.
    EXPECT_EQ(container->began, 1);
    EXPECT_EQ(container->ended, 1);
}

TEST_F(ImageViewPressTest, TouchDownDimsAndMoveRestores) {
    driver().dragFrom({100, 150}, {120, 160}, 0.2, 2);
    ASSERT_EQ(imageView->seen.size(), 4u);
    EXPECT_EQ(imageView->seen[0], std::make_pair('b', CGFloat(0.3)));
    EXPECT_EQ(imageView->seen[1], std::make_pair('m', CGFloat(1.0)));
    EXPECT_EQ(imageView->seen[3], std::make_pair('e', CGFloat(1.0)));
    EXPECT_EQ(container->moved, 2);
}

TEST_F(ImageViewPressTest, CancelledTouchRestores) {
    auto touch = std::make_shared<UITouch>();
    imageView->touchesBegan({touch}, nullptr);
    EXPECT_DOUBLE_EQ(imageView->alpha(), 0.3);
    imageView->touchesCancelled({touch}, nullptr);
    EXPECT_DOUBLE_EQ(imageView->alpha(), 1.0);
}

TEST_F(ImageViewPressTest, WithoutTheSwitchOrWithoutInteractionNothingDims) {
    UIImageView_plus::uninstall();
    CGFloat whileResting = -1;
    auto probe = NSTimer::scheduledTimer(0.5, false, [&](NSTimer&) { whileResting = imageView->alpha(); });
    driver().longPressAt({100, 150}, 1.0);
    EXPECT_DOUBLE_EQ(whileResting, 1.0);

    // An image view that takes no touches never receives them, so it never dims.
    UIImageView_plus::install();
    imageView->userInteractionEnabled = false;
    imageView->seen.clear();
    probe = NSTimer::scheduledTimer(0.5, false, [&](NSTimer&) { whileResting = imageView->alpha(); });
    driver().longPressAt({100, 150}, 1.0);
    EXPECT_DOUBLE_EQ(whileResting, 1.0);
    EXPECT_TRUE(imageView->seen.empty());
}

}  // namespace
