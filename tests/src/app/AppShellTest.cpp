#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <gtest/gtest.h>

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

class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1'772'416'800);
        RunLoop::main().reset();
        UIApplication::resetForTests();
        UIScreen::resetForTests();
    }
    void TearDown() override {
        RunLoop::main().reset();
        UIApplication::resetForTests();
    }
    std::shared_ptr<UIWindow> show(const std::shared_ptr<UIViewController>& root) {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        RunLoop::main().advance(1);
        return window;
    }
    std::shared_ptr<UIWindow> window;
};

TEST_F(AppShellTest, TheBarsBackButtonLeavesABaseScreenThroughDoBack) {
    auto nav = QMNavigationController::create(std::make_shared<QMCommonViewController>());
    show(nav);
    auto screen = std::make_shared<QMConfirmScreen>();
    nav->pushViewController(screen, false);
    RunLoop::main().advance(1);
    nav->navigationBar()->backButtonTapped();
    RunLoop::main().advance(1);
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(nav->topViewController(), screen);   // the screen decides; nothing popped by itself

    // A plain screen is popped by the platform.
    auto plain = std::make_shared<UIViewController>();
    nav->pushViewController(plain, false);
    RunLoop::main().advance(1);
    nav->navigationBar()->backButtonTapped();
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(AppShellTest, DoBackPopsTheBaseScreenOnce) {
    auto root = std::make_shared<QMCommonViewController>();
    auto nav = QMNavigationController::create(root);
    show(nav);
    auto screen = std::make_shared<QMCommonViewController>();
    nav->pushViewController(screen, false);
    RunLoop::main().advance(1);
    nav->navigationBar()->backButtonTapped();
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), root);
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
    RunLoop::main().advance(1);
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
    RunLoop::main().advance(1);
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
