#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"

namespace {

class UIGestureTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        vc = std::make_shared<UIViewController>();
        show(vc);
        target = std::make_shared<UIView>(CGRect{{50, 100}, {200, 200}});
        vc->view()->addSubview(target);
    }
    std::shared_ptr<UIViewController> vc;
    std::shared_ptr<UIView> target;
};

TEST_F(UIGestureTest, SingleTapThatRequiresDoubleTapToFailWaitsForIt) {
    std::vector<std::string> log;
    auto single = std::make_shared<UITapGestureRecognizer>();
    auto dbl = std::make_shared<UITapGestureRecognizer>();
    dbl->numberOfTapsRequired = 2;
    single->addAction([&] { log.push_back("single"); });
    dbl->addAction([&] { log.push_back("double"); });
    single->requireGestureRecognizerToFail(dbl);
    target->addGestureRecognizer(single);
    target->addGestureRecognizer(dbl);

    // One tap: nothing yet, the double tap may still come.
    driver().tapAt({150, 200});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(single->isPendingRecognition());
    // The double tap gives up after its interval; then the single tap acts.
    driver().advance(UITapGestureRecognizer::kMaximumTapInterval);
    EXPECT_EQ(log, (std::vector<std::string>{"single"}));

    // Two quick taps: only the double tap acts.
    log.clear();
    driver().advance(1);
    driver().tapAt({150, 200}, 2);
    driver().advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
}

TEST_F(UIGestureTest, LongPressBeginsAfterTheMinimumDurationOnTheClock) {
    std::vector<UIGestureRecognizerState> states;
    auto lp = std::make_shared<UILongPressGestureRecognizer>();
    lp->minimumPressDuration = 0.8;
    lp->addAction([&] { states.push_back(lp->state()); });
    target->addGestureRecognizer(lp);
    driver().longPressAt({150, 200}, 0.5);   // too short
    EXPECT_TRUE(states.empty());
    driver().longPressAt({150, 200}, 1.0);
    EXPECT_EQ(states, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerState::Began, UIGestureRecognizerState::Ended}));
}

TEST_F(UIGestureTest, PanReportsTranslationAndCancelsTouchesInTheView) {
    struct TouchLog : UIView {
        std::vector<std::string> log;
        using UIView::UIView;
        void touchesBegan(const UITouchSet&, UIEvent*) override { log.push_back("began"); }
        void touchesEnded(const UITouchSet&, UIEvent*) override { log.push_back("ended"); }
        void touchesCancelled(const UITouchSet&, UIEvent*) override { log.push_back("cancelled"); }
    };
    auto view = std::make_shared<TouchLog>(CGRect{{0, 0}, {200, 200}});
    target->addSubview(view);
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    CGPoint last{};
    int changes = 0;
    pan->addAction([&] {
        last = pan->translationInView(target);
        if (pan->state() == UIGestureRecognizerState::Changed) ++changes;
    });
    target->addGestureRecognizer(pan);
    driver().dragFrom({100, 150}, {160, 190}, 0.2, 10);
    EXPECT_NEAR(last.x, 60, 1e-9);
    EXPECT_NEAR(last.y, 40, 1e-9);
    EXPECT_GT(changes, 3);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_EQ(pan->state(), UIGestureRecognizerState::Possible);   // reset after the gesture

    // With cancelsTouchesInView off, the view keeps its touches.
    view->log.clear();
    pan->cancelsTouchesInView = false;
    driver().dragFrom({100, 150}, {160, 190});
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(UIGestureTest, SwipeRecognizesOnlyItsDirection) {
    int lefts = 0, rights = 0;
    auto left = std::make_shared<UISwipeGestureRecognizer>();
    left->direction = UISwipeGestureRecognizerDirectionLeft;
    left->addAction([&] { ++lefts; });
    auto right = std::make_shared<UISwipeGestureRecognizer>();
    right->addAction([&] { ++rights; });
    target->addGestureRecognizer(left);
    target->addGestureRecognizer(right);
    driver().swipe(target, UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 0);
    driver().swipe(target, UISwipeGestureRecognizerDirectionRight);
    EXPECT_EQ(rights, 1);
    driver().swipe(target, UISwipeGestureRecognizerDirectionUp);
    EXPECT_EQ(lefts + rights, 2);
}

TEST_F(UIGestureTest, PinchScalesFromTheFingersSpread) {
    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    CGFloat scale = 0;
    pinch->addAction([&] { scale = pinch->scale; });
    target->addGestureRecognizer(pinch);
    driver().pinch(target, 2.0);
    EXPECT_NEAR(scale, 2.0, 1e-9);
}

TEST_F(UIGestureTest, DelegateCanRefuseTouchesAndBeginningAndAllowSimultaneity) {
    struct Delegate : UIGestureRecognizerDelegate {
        bool receive = true, begin = true, together = false;
        bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UITouch&) override { return receive; }
        bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return begin; }
        bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override {
            return together;
        }
    };
    auto d = std::make_shared<Delegate>();
    int a = 0, b = 0;
    auto tapA = std::make_shared<UITapGestureRecognizer>();
    tapA->addAction([&] { ++a; });
    tapA->delegate = d;
    auto tapB = std::make_shared<UITapGestureRecognizer>();
    tapB->addAction([&] { ++b; });
    target->addGestureRecognizer(tapA);
    vc->view()->addGestureRecognizer(tapB);

    driver().tapAt({150, 200});
    EXPECT_EQ(a, 1);   // the inner one wins; the outer one fails
    EXPECT_EQ(b, 0);
    d->together = true;
    driver().advance(1);
    driver().tapAt({150, 200});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    d->begin = false;
    driver().advance(1);
    driver().tapAt({150, 200});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    d->begin = true;
    d->receive = false;
    driver().advance(1);
    driver().tapAt({150, 200});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
}

TEST_F(UIGestureTest, ButtonKeepsItsTapFromASuperviewTapRecognizer) {
    int taps = 0, pressed = 0;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction([&] { ++taps; });
    target->addGestureRecognizer(tap);
    auto button = std::make_shared<UIButton>(CGRect{{0, 0}, {80, 40}});
    button->addAction([&] { ++pressed; }, UIControlEventTouchUpInside);
    target->addSubview(button);
    driver().tap(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(taps, 0);
    driver().advance(1);
    driver().tapAt({200, 250});   // outside the button
    EXPECT_EQ(taps, 1);
}

}  // namespace
