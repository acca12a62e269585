#include "RecordingController.h"
#include "tests/support/ui/ScreenHarness.h"

#include "platform/core/NSNotificationCenter.h"

#include "platform/core/Json.h"
#include "platform/graphics/CGContext.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

class UIApplicationTest : public PlatformScreenTest {};

TEST_F(UIApplicationTest, ScreenSizesCanBeSetForTests) {
    for (CGSize s : {CGSize{320, 568}, CGSize{375, 667}, CGSize{414, 736}}) {
        UIScreen::setMainScreenSize(s, s.width == 414 ? 3 : 2);
        EXPECT_EQ(UIScreen::mainScreen()->bounds().size, s);
        EXPECT_EQ(UIGraphicsMainScreenSize(), s);
        auto vc = std::make_shared<UIViewController>();
        EXPECT_EQ(vc->view()->bounds().size, s);   // screens fill the screen
    }
}

TEST_F(UIApplicationTest, StateChangesTellTheDelegateAndObservers) {
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> log;
        void applicationWillResignActive(UIApplication&) override { log.push_back("resign"); }
        void applicationDidEnterBackground(UIApplication&) override { log.push_back("background"); }
        void applicationWillEnterForeground(UIApplication&) override { log.push_back("foreground"); }
        void applicationDidBecomeActive(UIApplication&) override { log.push_back("active"); }
    };
    auto d = std::make_shared<Delegate>();
    auto& app = UIApplication::sharedApplication();
    app.setDelegate(d);
    std::vector<std::string> posted;
    auto t1 = NSNotificationCenter::defaultCenter().addObserver(UIApplicationDidEnterBackgroundNotification,
                                                                [&](const NSNotification& n) { posted.push_back(n.name); });
    auto t2 = NSNotificationCenter::defaultCenter().addObserver(UIApplicationDidBecomeActiveNotification,
                                                                [&](const NSNotification& n) { posted.push_back(n.name); });
    app.setApplicationState(UIApplicationState::Background);
    EXPECT_EQ(app.applicationState(), UIApplicationState::Background);
    app.setApplicationState(UIApplicationState::Active);
    EXPECT_EQ(d->log, (std::vector<std::string>{"resign", "background", "foreground", "active"}));
    EXPECT_EQ(posted, (std::vector<std::string>{UIApplicationDidEnterBackgroundNotification, UIApplicationDidBecomeActiveNotification}));
}

TEST_F(UIApplicationTest, OpenURLGoesThroughTheInstalledHandler) {
    auto& app = UIApplication::sharedApplication();
    EXPECT_FALSE(app.openURL("weixin://pay"));   // nothing installed: nothing opens
    app.setOpenURLHandler([](const std::string& url) { return url.rfind("weixin://", 0) == 0; });
    EXPECT_TRUE(app.canOpenURL("weixin://pay"));
    EXPECT_TRUE(app.openURL("weixin://pay"));
    EXPECT_FALSE(app.openURL("unknown://x"));
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"weixin://pay"});
}

TEST_F(UIApplicationTest, WindowsStackByLevelAndTheKeyWindowMoves) {
    auto main = window;   // the fixture's key window
    auto overlay = std::make_shared<UIWindow>();
    overlay->windowLevel = UIWindowLevelAlert;
    auto button = std::make_shared<UIButton>(CGRect{{0, 0}, {100, 100}});
    int taps = 0;
    button->addAction([&] { ++taps; }, UIControlEventTouchUpInside);
    overlay->addSubview(button);
    overlay->makeKeyAndVisible();
    EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), overlay);
    EXPECT_FALSE(main->isKeyWindow());
    auto ws = UIApplication::sharedApplication().windows();
    ASSERT_EQ(ws.size(), 2u);
    EXPECT_EQ(ws.back(), overlay);
    driver().tapAt({50, 50});
    EXPECT_EQ(taps, 1);
    main->makeKeyWindow();
    EXPECT_TRUE(main->isKeyWindow());
}

TEST_F(UIApplicationTest, RootSwapWithATransitionCompletesOnTheClock) {
    std::vector<std::string> log;
    auto a = std::make_shared<RecordingController>("A", &log), b = std::make_shared<RecordingController>("B", &log);
    show(a);
    bool done = false;
    window->setRootViewController(b, 0.5, UIViewAnimationOptionTransitionCrossDissolve, [&](bool f) { done = f; });
    EXPECT_EQ(window->rootViewController(), b);
    EXPECT_EQ(a->viewIfLoaded()->superview(), nullptr);
    EXPECT_FALSE(done);
    advance(0.5);
    EXPECT_TRUE(done);
}

// Navigation bar items, title views and bar visibility, as screens set them up.
TEST_F(UIApplicationTest, NavigationBarShowsItemsTitleViewsAndHides) {
    struct Screen : UIViewController {
        int rightTaps = 0;
        void viewDidLoad() override {
            setTitle("我的作品");
            auto self = std::static_pointer_cast<Screen>(shared_from_this());
            auto right = std::make_shared<UIBarButtonItem>("编辑", UIBarButtonItemStyle::Plain,
                                                           TargetAction::make(self, &Screen::edit));
            navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), right});
        }
        void edit() { ++rightTaps; }
    };
    auto root = std::make_shared<UIViewController>();
    root->setTitle("首页");
    auto nav = UINavigationController::create(root);
    show(nav);
    auto screen = std::make_shared<Screen>();
    nav->pushViewController(screen, false);
    window->layoutIfNeeded();
    EXPECT_NE(driver().findText("我的作品"), nullptr);
    ASSERT_TRUE(driver().tapText("编辑"));
    EXPECT_EQ(screen->rightTaps, 1);
    // An empty back item title shows only the arrow.
    root->navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Done));
    screen->navigationItem()->setHidesBackButton(true);
    window->layoutIfNeeded();
    EXPECT_EQ(driver().findText("首页"), nullptr);
    auto titleView = std::make_shared<UILabel>(CGRect{{0, 0}, {100, 30}});
    titleView->setText("自定义标题");
    screen->navigationItem()->setTitleView(titleView);
    window->layoutIfNeeded();
    EXPECT_NE(driver().findText("自定义标题"), nullptr);
    EXPECT_EQ(titleView->center().x, 375.0 / 2);
    nav->setNavigationBarHidden(true, true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(nav->contentFrameFor(screen).origin.y, 0);
}

TEST_F(UIApplicationTest, BarAppearanceAppliesToBarsThatLeaveItUnset) {
    NSStringAttributes white;
    white.foregroundColor = UIColor::whiteColor();
    UINavigationBar::appearance().setTitleTextAttributes(white);
    auto root = std::make_shared<UIViewController>();
    root->setTitle("标题");
    auto nav = UINavigationController::create(root);
    show(nav);
    window->layoutIfNeeded();
    EXPECT_EQ(nav->navigationBar()->titleLabel()->textColor(), UIColor::whiteColor());
    NSStringAttributes red;
    red.foregroundColor = UIColor::redColor();
    nav->navigationBar()->setTitleTextAttributes(red);
    window->layoutIfNeeded();
    EXPECT_EQ(nav->navigationBar()->titleLabel()->textColor(), UIColor::redColor());
}

TEST_F(UIApplicationTest, NavigationDelegateHearsShowsAndCanAnimatePushes) {
    struct Fade : UIViewControllerAnimatedTransitioning {
        double transitionDuration(UIViewControllerContextTransitioning*) override { return 0.2; }
        void animateTransition(UIViewControllerContextTransitioning& ctx) override {
            auto to = ctx.toViewController()->view();
            to->setAlpha(0);
            UIView::animateWithDuration(0.2, [to] { to->setAlpha(1); }, [&ctx](bool) { ctx.completeTransition(true); });
        }
    };
    struct Delegate : UINavigationControllerDelegate {
        std::vector<std::string> log;
        std::shared_ptr<Fade> fade = std::make_shared<Fade>();
        void navigationControllerWillShowViewController(UINavigationController&, const std::shared_ptr<UIViewController>& vc, bool) override {
            log.push_back("will " + vc->title());
        }
        void navigationControllerDidShowViewController(UINavigationController&, const std::shared_ptr<UIViewController>& vc, bool) override {
            log.push_back("did " + vc->title());
        }
        std::shared_ptr<UIViewControllerAnimatedTransitioning> navigationControllerAnimationControllerForOperation(
            UINavigationController&, UINavigationControllerOperation op, const std::shared_ptr<UIViewController>&,
            const std::shared_ptr<UIViewController>&) override {
            return op == UINavigationControllerOperation::Push ? fade : nullptr;
        }
    };
    std::vector<std::string> appearance;
    auto a = std::make_shared<RecordingController>("A", &appearance);
    a->setTitle("A");
    auto nav = UINavigationController::create(a);
    auto d = std::make_shared<Delegate>();
    nav->delegate = d;
    show(nav);
    auto b = std::make_shared<RecordingController>("B", &appearance);
    b->setTitle("B");
    appearance.clear();
    nav->pushViewController(b, true);
    EXPECT_EQ(d->log, std::vector<std::string>{"will B"});
    advance(0.2);
    EXPECT_EQ(d->log, (std::vector<std::string>{"will B", "did B"}));
    EXPECT_EQ(appearance, (std::vector<std::string>{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
}

TEST_F(UIApplicationTest, SwipeBackFromTheLeftEdgePopsUnlessTheDelegateRefuses) {
    struct Refuse : UIGestureRecognizerDelegate {
        bool allow = false;
        bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return allow; }
    };
    auto nav = UINavigationController::create(std::make_shared<UIViewController>());
    show(nav);
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    auto refuse = std::make_shared<Refuse>();
    nav->interactivePopGestureRecognizer()->delegate = refuse;
    driver().dragFrom({5, 300}, {300, 300}, 0.3, 10);
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    refuse->allow = true;
    driver().dragFrom({5, 300}, {300, 300}, 0.3, 10);
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // On the root screen there is nothing to go back to: a drag from the edge stays with the
    // screen's views (their touches are not cancelled).
    struct TouchLog : UIView {
        std::vector<std::string> log;
        using UIView::UIView;
        void touchesBegan(const UITouchSet&, UIEvent*) override { log.push_back("began"); }
        void touchesEnded(const UITouchSet&, UIEvent*) override { log.push_back("ended"); }
        void touchesCancelled(const UITouchSet&, UIEvent*) override { log.push_back("cancelled"); }
    };
    auto strip = std::make_shared<TouchLog>(CGRect{{0, 100}, {375, 400}});
    nav->topViewController()->view()->addSubview(strip);
    driver().dragFrom({5, 300}, {300, 300}, 0.3, 10);
    EXPECT_EQ(strip->log, (std::vector<std::string>{"began", "ended"}));
    // Not from the edge: nothing.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    driver().dragFrom({150, 300}, {360, 300}, 0.3, 10);
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

}  // namespace
