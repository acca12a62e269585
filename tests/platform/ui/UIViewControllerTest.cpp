#include "RecordingController.h"
#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"

namespace {

using Log = std::vector<std::string>;

class UIViewControllerTest : public PlatformScreenTest {
protected:
    std::shared_ptr<RecordingController> make(const std::string& name) { return std::make_shared<RecordingController>(name, &log); }
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

TEST_F(UIViewControllerTest, PushAndPopCallbacksComeInThePlatformOrderExactlyOnce) {
    auto a = make("A");
    auto nav = UINavigationController::create(a);
    show(nav);
    EXPECT_EQ(take(), (Log{"A.load", "A.willAppear", "A.didAppear"}));

    for (bool animated : {false, true}) {
        auto b = make("B");
        nav->pushViewController(b, animated);
        if (animated) {
            EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear"}));
            advance(UIViewController::kTransitionDuration);
        }
        EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
        EXPECT_EQ(b->navigationController(), nav);
        EXPECT_EQ(nav->topViewController(), b);

        nav->popViewControllerAnimated(animated);
        advance(1);
        EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
        EXPECT_EQ(b->parentViewController(), nullptr);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
}

TEST_F(UIViewControllerTest, PopToRootTellsOnlyTheTopAndTheRoot) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = UINavigationController::create(a);
    show(nav);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    take();
    auto removed = nav->popToRootViewControllerAnimated(true);
    EXPECT_EQ(removed, (std::vector<std::shared_ptr<UIViewController>>{b, c}));
    advance(1);
    EXPECT_EQ(take(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
}

TEST_F(UIViewControllerTest, PresentAndDismissCallbacksComeInThePlatformOrder) {
    auto a = make("A");
    show(a);
    take();
    auto b = make("B");
    bool presented = false, dismissed = false;
    a->presentViewController(b, true, [&] { presented = true; });
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear"}));
    EXPECT_FALSE(presented);
    advance(UIViewController::kTransitionDuration);
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "B.didAppear", "A.didDisappear"}));
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), a);
    EXPECT_EQ(window->topmostViewController(), b);

    // A second presentation while one is up is refused, as on the platform.
    auto c = make("C");
    a->presentViewController(c, false);
    EXPECT_EQ(take(), Log{});

    b->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    advance(UIViewController::kTransitionDuration);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear", "A.didAppear", "B.didDisappear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(b->viewIfLoaded()->superview(), nullptr);
    EXPECT_EQ(a->view()->superview(), window);
}

TEST_F(UIViewControllerTest, OverFullScreenLeavesThePresenterOnScreen) {
    auto a = make("A");
    show(a);
    take();
    auto b = make("B");
    b->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
    a->presentViewController(b, false);
    b->dismissViewControllerAnimated(false);
    EXPECT_EQ(take(), (Log{"B.load", "B.willAppear", "B.didAppear", "B.willDisappear", "B.didDisappear"}));
}

TEST_F(UIViewControllerTest, PresentingFromAPushedScreenCoversTheWholeNavigationStack) {
    auto a = make("A"), b = make("B");
    auto nav = UINavigationController::create(a);
    show(nav);
    nav->pushViewController(b, false);
    take();
    auto m = make("M");
    b->presentViewController(m, false);
    EXPECT_EQ(take(), (Log{"M.load", "B.willDisappear", "M.willAppear", "M.didAppear", "B.didDisappear"}));
    EXPECT_EQ(m->presentingViewController(), nav);
    m->dismissViewControllerAnimated(false);
    EXPECT_EQ(take(), (Log{"M.willDisappear", "B.willAppear", "B.didAppear", "M.didDisappear"}));
}

TEST_F(UIViewControllerTest, TabSwitchesHandOverAppearance) {
    auto a = make("A"), b = make("B");
    auto tabs = std::make_shared<UITabBarController>();
    a->tabBarItem()->title = "首页";
    b->tabBarItem()->title = "我的";
    tabs->setViewControllers({a, b});
    show(tabs);
    EXPECT_EQ(take(), (Log{"A.load", "A.willAppear", "A.didAppear"}));
    tabs->setSelectedIndex(1);
    EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    tabs->setSelectedIndex(1);
    EXPECT_EQ(take(), Log{});

    // A tap on a tab asks the delegate first.
    struct Veto : UITabBarControllerDelegate {
        bool allow = false;
        bool tabBarControllerShouldSelectViewController(UITabBarController&, const std::shared_ptr<UIViewController>&) override {
            return allow;
        }
    };
    auto veto = std::make_shared<Veto>();
    tabs->delegate = veto;
    window->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("首页"));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    veto->allow = true;
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("首页"));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
}

TEST_F(UIViewControllerTest, NavigationInsideTabsHidesTheTabBarForPushedScreensThatAsk) {
    auto a = make("A"), b = make("B");
    auto nav = UINavigationController::create(a);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    take();
    b->hidesBottomBarWhenPushed = true;
    nav->pushViewController(b, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    // Content lies below the bar for screens that do not extend under it.
    a->edgesForExtendedLayout = UIRectEdgeNone;
    EXPECT_EQ(nav->contentFrameFor(a), CGRectMake(0, 64, 375, 667 - 64 - 49));
}

TEST_F(UIViewControllerTest, BackButtonOfTheBarPopsAndRootSwapEndsTheOldRoot) {
    auto a = make("A"), b = make("B");
    a->setTitle("列表");
    auto nav = UINavigationController::create(a);
    show(nav);
    nav->pushViewController(b, false);
    b->setTitle("详情");
    window->layoutIfNeeded();
    EXPECT_NE(driver().findText("详情"), nullptr);
    take();
    ASSERT_TRUE(driver().tapText("列表"));   // the back button shows the previous title
    advance(1);
    EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));

    auto c = make("C");
    window->setRootViewController(c);
    EXPECT_EQ(take(), (Log{"A.willDisappear", "A.didDisappear", "C.load", "C.willAppear", "C.didAppear"}));
}

TEST_F(UIViewControllerTest, ChildContainmentForwardsAppearance) {
    auto parent = make("P"), child = make("C");
    show(parent);
    take();
    parent->addChildViewController(child);
    child->beginAppearanceTransition(true, false);
    parent->view()->addSubview(child->view());
    child->endAppearanceTransition();
    child->didMoveToParentViewController(parent);
    EXPECT_EQ(take(), (Log{"C.load", "C.willAppear", "C.didAppear"}));
    // When the parent goes, the child goes with it.
    auto other = make("O");
    window->setRootViewController(other);
    EXPECT_EQ(take(), (Log{"P.willDisappear", "C.willDisappear", "P.didDisappear", "C.didDisappear", "O.load", "O.willAppear",
                           "O.didAppear"}));
}

}  // namespace
