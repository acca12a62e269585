#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include "tests/support/ui/ScreenTest.h"

namespace {

// A base screen that counts its way out instead of leaving.
class QMConfirmScreen : public QMCommonViewController {
public:
    void doBack() override { ++backs; }
    int backs = 0;
};

class LandscapeScreen : public UIViewController {
public:
    bool shouldAutorotate() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAll; }
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return UIInterfaceOrientation::LandscapeRight;
    }
};

// The app's screens sit in the app's own navigation controller.
class AppShellTest : public ScreenTest {
protected:
    // The app's navigation controller on one of the app's base screens.
    std::shared_ptr<UINavigationController> makeNavigation(std::shared_ptr<UIViewController>) override {
        return QMNavigationController::create(std::make_shared<QMCommonViewController>());
    }
    // The bar's back button, tapped as a user does.
    bool tapBack() {
        auto button = navigation()->navigationBar()->backButton();
        return button && driver().tap(button);
    }
};

TEST_F(AppShellTest, TheBarsBackButtonLeavesABaseScreenThroughDoBack) {
    auto screen = push<QMConfirmScreen>();
    ASSERT_TRUE(tapBack());
    advance(1);
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(top(), screen);   // the screen decides; nothing popped by itself

    // A plain screen is popped by the platform.
    push<UIViewController>();
    ASSERT_TRUE(tapBack());
    advance(1);
    EXPECT_EQ(top(), screen);
}

TEST_F(AppShellTest, DoBackPopsTheBaseScreenOnceAndTheScreenGoes) {
    auto root = top();
    auto screen = push<QMCommonViewController>();
    ASSERT_TRUE(tapBack());
    advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_EQ(top(), root);
    expectReleasedAfterPop(screen);
}

TEST_F(AppShellTest, OrientationQuestionsReachTheVisibleScreen) {
    auto base = std::make_shared<QMCommonViewController>();
    auto nav = QMNavigationController::create(base);
    auto tabs = std::make_shared<QMTabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), 2u);
    EXPECT_FALSE(tabs->shouldAutorotate());
    EXPECT_EQ(tabs->preferredInterfaceOrientationForPresentation(), UIInterfaceOrientation::Portrait);

    nav->pushViewController(std::make_shared<LandscapeScreen>(), false);
    advance(1);
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAll);
    EXPECT_TRUE(tabs->shouldAutorotate());
    EXPECT_EQ(tabs->preferredInterfaceOrientationForPresentation(), UIInterfaceOrientation::LandscapeRight);

}

TEST_F(AppShellTest, AnAlertInFrontAnswersPortrait) {
    auto nav = QMNavigationController::create(std::make_shared<LandscapeScreen>());
    show(nav);
    EXPECT_EQ(nav->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAll);
    auto alert = UIAlertController::alertControllerWithTitle(std::string("t"), std::nullopt, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("OK", UIAlertActionStyle::Default, {}));
    nav->presentViewController(alert, false);
    advance(1);
    ASSERT_EQ(nav->visibleViewController(), alert);
    EXPECT_EQ(nav->supportedInterfaceOrientations(), 2u);
}

TEST_F(AppShellTest, TheDelegateHoldsTheWindowAndTheTabs) {
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication().setDelegate(delegate);
    auto w = std::make_shared<UIWindow>();
    delegate->setWindow(w);
    delegate->tabBarController = std::make_shared<QMTabBarController>();
    EXPECT_EQ(AppDelegate::shared(), delegate);
    EXPECT_EQ(UIApplication::sharedApplication().delegate()->window(), w);
}

}  // namespace
