#include "src/foundation/screens/QMBaseViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "platform/net/Reachability.h"
#include "tests/support/ui/ScreenTest.h"
#include "tests/src/foundation/support/GifWriter.h"

#include <cstdlib>
#include <filesystem>

namespace {

class QMDemoListViewController : public QMCommonViewController {
public:
    const char* className() const override { return "QMDemoListViewController"; }
    void viewDidLoad() override {
        QMCommonViewController::viewDidLoad();
        setTitle("作品");
        for (int i = 0; i < 6; ++i) {
            auto row = std::make_shared<UILabel>(CGRectMake(15, 15 + i * 44, 345, 44));
            row->setText("第 " + std::to_string(i + 1) + " 条配音作品");
            view()->addSubview(row);
        }
    }
};

class QMCommonViewControllerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMLocalization::loadLanguageFiles();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test-app-key", MobClick::BATCH, "test");
        root = std::make_shared<QMDemoListViewController>();
        nav = UINavigationController::create(root);
        show(nav);
        advance(1);
    }
    std::shared_ptr<QMDemoListViewController> push() { return ScreenTest::push<QMDemoListViewController>(); }
    std::vector<std::shared_ptr<ProgressHUD>> huds(const std::shared_ptr<UIViewController>& screen) {
        return ProgressHUD::allHUDsForView(screen->view());
    }
    std::string shot(const std::string& name) { return screenshot(name); }
    std::shared_ptr<QMDemoListViewController> root;
    std::shared_ptr<UINavigationController> nav;
};

TEST_F(QMCommonViewControllerTest, LoadingTheViewSetsUpTheCommonLook) {
    auto screen = push();
    EXPECT_EQ(screen->view()->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(screen->edgesForExtendedLayout, UIRectEdgeNone);
    auto loading = driver().find(QMLoadingViewIds::loading, screen);
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->superview(), screen->view());
    EXPECT_TRUE(loading->isHidden());
    EXPECT_EQ(loading->frame(), screen->view()->bounds());
    ASSERT_TRUE(screen->navigationItem()->backBarButtonItem());
    EXPECT_EQ(screen->navigationItem()->backBarButtonItem()->title, "");
}

TEST_F(QMCommonViewControllerTest, AViewLoadedOutsideAStackGetsNoEmptyBackTitle) {
    auto screen = std::make_shared<QMDemoListViewController>();
    screen->loadViewIfNeeded();
    nav->pushViewController(screen, false);
    EXPECT_FALSE(screen->navigationItem()->backBarButtonItem());
}

TEST_F(QMCommonViewControllerTest, EveryScreenLeavesByTheGreyArrowWithoutATitle) {
    auto expectBackArrow = [&](const std::string& image) {
        auto bar = nav->navigationBar();
        bar->layoutIfNeeded();
        auto back = bar->backButton();
        ASSERT_TRUE(back && driver().isVisible(back));
        EXPECT_EQ(back->currentTitle(), "");
        ASSERT_TRUE(back->currentImage());
        EXPECT_EQ(back->currentImage()->name(), image);
    };
    // Below the screen: a base screen, one loaded before it joined the stack, a plain screen.
    auto loadedFirst = std::make_shared<QMDemoListViewController>();
    loadedFirst->loadViewIfNeeded();
    for (const auto& below : std::vector<std::shared_ptr<UIViewController>>{
             std::make_shared<QMDemoListViewController>(), loadedFirst, std::make_shared<UIViewController>()}) {
        nav->pushViewController(below, false);
        auto screen = push();
        expectBackArrow("all_icon_back_gray");
        nav->popToRootViewControllerAnimated(false);
        advance(1);
    }
    // A screen that gives the bar the white arrow over its picture keeps it for the next one.
    auto pictured = push();
    pictured->setNavgationbarBackWhite();
    push();
    expectBackArrow("all_icon_back_white");
}

TEST_F(QMCommonViewControllerTest, PageEventsPairWithAppearance) {
    auto screen = push();
    nav->popViewControllerAnimated(false);
    advance(1);
    std::vector<std::string> seen;
    for (auto& e : AnalyticsRecorder::entries())
        if (e.client == "MobClick" && e.kind != "start") seen.push_back(e.kind + ":" + e.name);
    // The root begins; on the push it ends and the new screen begins; the pop swaps back.
    const std::string begin = "pageBegin:QMDemoListViewController", end = "pageEnd:QMDemoListViewController";
    EXPECT_EQ(seen, (std::vector<std::string>{begin, end, begin, end, begin}));
    (void)screen;
}

TEST_F(QMCommonViewControllerTest, PortraitOnly) {
    EXPECT_FALSE(root->shouldAutorotate());
    EXPECT_EQ(root->supportedInterfaceOrientations(), 2u);
    EXPECT_EQ(root->preferredInterfaceOrientationForPresentation(), UIInterfaceOrientation::Portrait);
    EXPECT_EQ(root->preferredStatusBarStyle(), UIStatusBarStyle::Default);
}

TEST_F(QMCommonViewControllerTest, TwoStartsAndOneStopHideOnlyTheSecondHUD) {
    auto screen = push();
    screen->startProgressHUD();
    auto first = shownBusyHUD(screen);
    screen->startProgressHUDWithText("上传中");
    auto second = shownBusyHUD(screen);
    ASSERT_TRUE(first);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->labelText(), "加载中...");
    EXPECT_EQ(second->labelText(), "上传中");
    screen->stopProgressHUD();
    RunLoop::main().runUntilIdle();
    advance(1);
    EXPECT_FALSE(second->isShowing());
    EXPECT_TRUE(first->isShowing());
    EXPECT_EQ(screen->hud, second);   // the reference stays on the hidden HUD
}

TEST_F(QMCommonViewControllerTest, StoppingWithNothingShownDoesNothing) {
    auto screen = push();
    auto before = screen->view()->subviews();
    screen->stopProgressHUD();
    screen->stopLoadingView();
    advance(1);
    EXPECT_EQ(screen->view()->subviews(), before);
    EXPECT_FALSE(screen->hud);
}

TEST_F(QMCommonViewControllerTest, AHintOverABusyHUDGoesByItselfAfterTwoSeconds) {
    auto screen = push();
    screen->startProgressHUD();
    screen->showHUDHintWithText("网络错误");
    auto all = huds(screen);
    ASSERT_EQ(all.size(), 2u);
    auto hint = all.back();
    EXPECT_EQ(hint->mode(), ProgressHUDMode::Text);
    EXPECT_EQ(hint->detailsLabelText(), "网络错误");
    EXPECT_NE(shownBusyHUD(screen), hint);
    advance(1.9);
    EXPECT_TRUE(hint->isShowing());
    advance(1.0);
    EXPECT_FALSE(hint->superview());
    EXPECT_TRUE(shownBusyHUD(screen));

    screen->showHUDError();
    EXPECT_EQ(huds(screen).back()->detailsLabelText(), "加载失败");
}

TEST_F(QMCommonViewControllerTest, ProgressHUDTakesTheModeTextAndProgress) {
    auto screen = push();
    screen->updateHUDgrogress(ProgressHUDMode::Determinate, "正在下载...");
    screen->updateMyProgressTask(0.25);
    const auto busy = shownBusyHUD(screen);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->mode(), ProgressHUDMode::Determinate);
    EXPECT_EQ(busy->labelText(), "正在下载...");
    EXPECT_FLOAT_EQ(busy->progress(), 0.25f);
    EXPECT_EQ(screen->view()->subviews().back(), busy);
}

TEST_F(QMCommonViewControllerTest, ErrorCodeAnswersTheAuthorisationFailures) {
    for (long code : {401L, 402L, 403L}) EXPECT_TRUE(QMCommonViewController::errorCode(code)) << code;
    for (long code : {0L, 200L, 400L, 404L, -401L}) EXPECT_FALSE(QMCommonViewController::errorCode(code)) << code;
}

TEST_F(QMCommonViewControllerTest, OverlayShortcuts) {
    auto screen = push();
    bool done = false;
    screen->showLoadingViewWithCompletedBlock([&](bool) { done = true; });
    EXPECT_TRUE(done);
    auto loading = shownLoading(screen);
    ASSERT_TRUE(loading);
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    screen->failedLoadingViewWithTitle(std::nullopt);
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, screen)->text(), "您的网络连接已关闭，请手动开启！");
    screen->failedLoadingViewWithTitle(std::string("服务器开小差了"));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, screen)->text(), "服务器开小差了");
    screen->emptyLoadingViewWithTitle(std::string("还没有作品"));
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, screen)->text(), "还没有作品");
    EXPECT_EQ(driver().find(QMLoadingViewIds::subtitle, screen)->text(), "");
    screen->emptyLoadingViewWithTitle(std::nullopt);
    EXPECT_EQ(driver().find(QMLoadingViewIds::subtitle, screen)->text(), "要不去其它页瞧瞧？");
    screen->hideLoadingView();
    EXPECT_FALSE(loading->superview());
    EXPECT_TRUE(driver().findAll(QMLoadingViewIds::loading, screen->view()).empty());
}

TEST_F(QMCommonViewControllerTest, BackButtonsLeaveThroughDoBack) {
    auto screen = push();
    screen->startProgressHUD();
    screen->setLeftBarButtonItemWithGray();
    auto items = screen->navigationItem()->leftBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->width, -1);
    auto button = std::dynamic_pointer_cast<UIButton>(items[1]->customView);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame().size, CGSizeMake(30, 30));
    ASSERT_TRUE(driver().tap(button));
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_FALSE(shownBusyHUD(screen));
    expectReleasedAfterPop(screen);
}

TEST_F(QMCommonViewControllerTest, SwipeBackDelegateIsSetOnlyWhenAsked) {
    auto screen = push();
    auto gesture = nav->interactivePopGestureRecognizer();
    auto before = gesture->delegate.lock();
    screen->setLeftBarButtonItemWithVideoPopGestureEnable(false);
    EXPECT_EQ(gesture->delegate.lock(), before);
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems()[0]->width, -5);
    screen->setLeftBarButtonItemWithVideoPopGestureEnable(true);
    EXPECT_EQ(gesture->delegate.lock().get(), static_cast<UIGestureRecognizerDelegate*>(screen.get()));
}

TEST_F(QMCommonViewControllerTest, LeftButtonTypesAndExitTypes) {
    auto screen = push();
    screen->addLeftButtonWithType(2, 2);
    auto invisible = std::dynamic_pointer_cast<UIButton>(screen->navigationItem()->leftBarButtonItem()->customView);
    ASSERT_TRUE(invisible);
    EXPECT_EQ(invisible->frame().size, CGSizeMake(0, 0));
    EXPECT_FALSE(invisible->imageForState(UIControlStateNormal));
    // A 0 x 0 button cannot be touched; its action is sent as the control would.
    invisible->sendActionsForControlEvents(UIControlEventTouchUpInside);
    advance(1);
    EXPECT_EQ(nav->topViewController(), screen);   // exit type 2 does nothing

    screen->addLeftButtonWithType(1, 0);
    auto back = std::dynamic_pointer_cast<UIButton>(screen->navigationItem()->leftBarButtonItem()->customView);
    EXPECT_EQ(back->frame(), CGRectMake(10, (nav->navigationBar()->frame().size.height - 17) * 0.5, 10, 17));
    ASSERT_TRUE(driver().tap(back));
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(QMCommonViewControllerTest, BarStyles) {
    auto screen = push();
    screen->setClearNavigationBar(true);
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->backgroundOverlayColor, UIColor::colorWithWhite(1, 0));
    EXPECT_TRUE(bar->clipsToBounds());
    screen->setClearNavigationBar(false);
    EXPECT_EQ(bar->backgroundOverlayColor, UIColor::colorWithWhite(1, 1));
    EXPECT_FALSE(bar->clipsToBounds());
    ASSERT_TRUE(bar->shadowImage);
    EXPECT_EQ(bar->shadowImage->size(), CGSizeMake(1, 1));
    screen->setNavgationbarTitleColorToWhite();
    ASSERT_TRUE(bar->titleTextAttributes());
    EXPECT_EQ(bar->titleTextAttributes()->foregroundColor, UIColor::whiteColor());
    screen->setNavgationbarTitleColorToDefault();
    EXPECT_FALSE(bar->titleTextAttributes());
    screen->setRightBarButtonItem(std::make_shared<UIBarButtonItem>("分享", UIBarButtonItemStyle::Plain));
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItems()[0]->width, -5);
}

// The app tints every bar white; a clear bar still draws nothing over the screen under it, and
// an opaque one is white again.
TEST_F(QMCommonViewControllerTest, AClearBarShowsTheScreenThroughTheAppsBarTint) {
    auto& appearance = UINavigationBar::appearance();
    const auto tint = appearance.barTintColor();
    appearance.setBarTintColor(UIColor::whiteColor());
    auto screen = push();
    auto bar = nav->navigationBar();
    auto pixel = [&] { return ViewRenderer::renderImage(bar, 1)->CGImage()->pixelAt(100, 20); };   // inside the bar
    screen->setClearNavigationBar(true);
    advance(1);
    EXPECT_EQ(pixel().a, 0);
    screen->setClearNavigationBar(false);
    advance(1);
    EXPECT_EQ(pixel(), (CGImage::RGBA{255, 255, 255, 255}));
    appearance.setBarTintColor(tint);
}

TEST_F(QMCommonViewControllerTest, TabBarHidesAndShowsOnlyOnce) {
    auto tabs = std::make_shared<UITabBarController>();
    auto tabRoot = std::make_shared<QMDemoListViewController>();
    auto tabNav = UINavigationController::create(tabRoot);
    tabs->setViewControllers({tabNav});
    show(tabs);
    advance(1);
    auto bar = tabs->tabBar();
    EXPECT_FALSE(bar->isHidden());
    tabRoot->showTabBar();
    EXPECT_FALSE(bar->isHidden());
    tabRoot->hideTabBar();
    EXPECT_TRUE(bar->isHidden());
    tabRoot->hideTabBar();
    EXPECT_TRUE(bar->isHidden());
    tabRoot->showTabBar();
    EXPECT_FALSE(bar->isHidden());
    // Outside a tab bar controller nothing changes.
    root->hideTabBar();
}

TEST_F(QMCommonViewControllerTest, BaseViewControllerHUDs) {
    auto screen = std::make_shared<QMBaseViewController>();
    nav->pushViewController(screen, false);
    advance(1);
    screen->showText("已保存");
    auto text = ProgressHUD::HUDForView(screen->view());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->margin(), 10);
    EXPECT_EQ(text->yOffset(), 10);
    advance(2);
    EXPECT_FALSE(text->superview());
    screen->showHudWithString("请稍候");
    screen->showHudWithString("请稍候");
    screen->hideHud();
    advance(1);
    for (auto& h : ProgressHUD::allHUDsForView(screen->view())) EXPECT_FALSE(h->isShowing());
}

TEST_F(QMCommonViewControllerTest, ScreenshotsOfEveryOverlayStateAndTheHUDs) {
    auto screen = push();
    ASSERT_TRUE(GifWriter::write(file("loading.gif"), 32, 32, {{1, 10}, {2, 10}, {3, 10}}));
    driver().find(QMLoadingViewIds::loading, screen)->showAnimated(true, std::nullopt, file("loading.gif"), {});
    advance(0.25);
    shot("base-screen-loading.png");

    screen->emptyLoadingViewWithTitle(std::nullopt);
    shot("base-screen-empty.png");

    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    screen->failedLoadingViewWithTitle(std::nullopt);
    shot("base-screen-failed.png");

    screen->hideLoadingView();
    screen->startProgressHUD();
    advance(0.5);
    shot("base-screen-hud.png");
    {
        // The dark bezel in the middle of a white page.
        auto picture = snapshot();
        const long bezel = Screenshots::rgbAt(picture, 150, 330);
        EXPECT_LT((bezel >> 16) & 0xFF, 0x60);
        EXPECT_LT(bezel & 0xFF, 0x60);
        EXPECT_EQ(Screenshots::rgbAt(picture, 300, 600), 0xFFFFFF);
    }

    screen->stopProgressHUD();
    advance(0.5);
    screen->showHUDHintWithText("评论发送成功");
    advance(0.5);
    shot("base-screen-hint.png");
    advance(2);
    EXPECT_EQ(ProgressHUD::HUDForView(screen->view()), nullptr);
}

}  // namespace
