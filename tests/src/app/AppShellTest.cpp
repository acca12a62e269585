#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include "tests/src/app/ShellTabs.h"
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

// The way back to the home tab that screens deep in any tab offer ("去配音" and the like).
class BackToHomeTest : public ScreenTest {
protected:
    ShellTabs shell;
};

TEST_F(BackToHomeTest, EveryTabReturnsToItsRootTheHomeTabIsSelectedAndShowsTheAskedPage) {
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication().setDelegate(delegate);
    // Before the tab bar has screens nothing happens.
    delegate->backToHomeToIndex(1);
    delegate->tabBarController = std::make_shared<QMTabBarController>();
    delegate->backToHomeToIndex(1);

    delegate->tabBarController = shell.tabs;
    delegate->navigationController = shell.stacks[0];
    delegate->navigationController2 = shell.stacks[1];
    delegate->navigationController3 = shell.stacks[2];
    delegate->navigationController4 = shell.stacks[3];
    show(shell.tabs);
    advance(1);
    for (std::size_t tab : {0u, 1u, 3u}) {
        shell.tabs->setSelectedIndex(tab);
        shell.stacks[tab]->pushViewController(std::make_shared<QMCommonViewController>(), false);
        shell.stacks[tab]->pushViewController(std::make_shared<QMCommonViewController>(), false);
        advance(1);
    }
    auto home = std::dynamic_pointer_cast<QMHomeMainViewController>(shell.stacks[0]->viewControllers().front());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->selectedIndex(), 0);

    delegate->backToHomeToIndex(1);
    advance(1);
    EXPECT_EQ(shell.tabs->selectedIndex(), 0u);
    for (std::size_t tab = 0; tab < shell.stacks.size(); ++tab) EXPECT_EQ(shell.stacks[tab]->viewControllers().size(), 1u) << tab;
    EXPECT_EQ(home->selectedIndex(), 1);
    EXPECT_EQ(shell.top(0), home);

    // Another first tab than the home screen is selected, and nothing more.
    auto other = std::make_shared<QMCommonViewController>();
    shell.stacks[0]->setViewControllers({other}, false);
    shell.tabs->setSelectedIndex(2);
    advance(1);
    delegate->backToHomeToIndex(2);
    advance(1);
    EXPECT_EQ(shell.tabs->selectedIndex(), 0u);
    EXPECT_EQ(shell.top(0), other);
    EXPECT_EQ(home->selectedIndex(), 1);
    UIApplication::sharedApplication().setDelegate(nullptr);
}

}  // namespace
