#include "src/foundation/screens/QMAlertWindow.h"
#include "src/foundation/screens/UIViewController+ActionSheet.h"

#include "platform/core/Log.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class MainWindowDelegate : public UIApplicationDelegate {
public:
    std::shared_ptr<UIWindow> window() const override { return mainWindow; }
    std::shared_ptr<UIWindow> mainWindow;
};

// Counts the touches that reach it.
class TouchCounter : public UIView {
public:
    using UIView::UIView;
    void touchesEnded(const UITouchSet&, UIEvent*) override { ++touches; }
    int touches = 0;
};

class AlertsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = std::make_shared<UIViewController>();
        show(root);
        delegate = std::make_shared<MainWindowDelegate>();
        delegate->mainWindow = window;
        UIApplication::sharedApplication().setDelegate(delegate);
    }
    std::shared_ptr<UIViewController> root;
    std::shared_ptr<MainWindowDelegate> delegate;
};

TEST_F(AlertsTest, TheWindowStaysKeyUntilItsLastOverlayGoes) {
    auto alert = QMAlertWindow::sharedWindow();
    EXPECT_EQ(alert, QMAlertWindow::sharedWindow());
    EXPECT_EQ(alert->windowLevel, UIWindowLevelAlert);
    EXPECT_EQ(alert->appKeyWindow, window);
    EXPECT_FALSE(alert->isKeyWindow());

    auto first = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto second = std::make_shared<UIView>(CGRectMake(0, 100, 100, 100));
    alert->showView(first);
    alert->showView(second);
    EXPECT_TRUE(alert->isKeyWindow());
    EXPECT_TRUE(alert->isVisibleWindow());
    alert->dismissView(first);
    EXPECT_TRUE(alert->isKeyWindow());
    EXPECT_TRUE(alert->isVisibleWindow());
    alert->dismissView(second);
    EXPECT_FALSE(alert->isVisibleWindow());
    EXPECT_TRUE(window->isKeyWindow());

    // Anything that is not a view is ignored.
    alert->showView(std::make_shared<Object>());
    EXPECT_FALSE(alert->isVisibleWindow());
    alert->showView(nullptr);
    alert->dismissView(std::make_shared<Object>());
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(AlertsTest, ATapOnTheEmptyAreaReachesTheOverlayNotTheScreenBelow) {
    auto below = std::make_shared<TouchCounter>(root->view()->bounds());
    root->view()->addSubview(below);
    auto alert = QMAlertWindow::sharedWindow();
    auto overlay = std::make_shared<TouchCounter>(CGRectMake(100, 100, 100, 100));
    alert->showView(overlay);
    // The alert window is in front: the tap goes to it.
    driver().tapAt(CGPointMake(20, 600));
    driver().advance(0.5);
    EXPECT_EQ(overlay->touches, 1);
    EXPECT_EQ(below->touches, 0);

    alert->dismissAll();
    EXPECT_TRUE(alert->subviews().empty());
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(AlertsTest, TitlesAndBlocksSheetRunsTheBlockAtEachPosition) {
    std::vector<int> ran;
    auto sheet = UIViewController_ActionSheet::showActionSheetTitle(
        root, std::string("选择"), {"取消", "拍照", "相册"},
        {[&] { ran.push_back(0); }, [&] { ran.push_back(1); }, [&] { ran.push_back(2); }});
    advance(1);
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    EXPECT_EQ(sheet->supportedInterfaceOrientations(), 10u);
    ASSERT_EQ(sheet->actions().size(), 3u);
    EXPECT_EQ(sheet->actions()[0]->style, UIAlertActionStyle::Cancel);
    EXPECT_EQ(sheet->actions()[1]->style, UIAlertActionStyle::Default);
    EXPECT_EQ(sheet->actions()[2]->title, "相册");
    // Drawn as a sheet: the buttons lie in the lower part of the screen, the cancel button
    // apart at the very bottom, the others stacked above it at the screen's width.
    screenshot("action_sheet");
    const CGFloat height = UIScreen::mainScreen()->bounds().size.height;
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    auto frameOf = [&](const char* text) {
        auto view = driver().findText(text);
        return view ? view->convertRect(view->bounds(), nullptr) : CGRectZero;
    };
    const CGRect cancel = frameOf("取消"), camera = frameOf("拍照"), album = frameOf("相册");
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(cancel), height - 10);
    EXPECT_GT(camera.origin.y, height / 2);
    EXPECT_LT(CGRectGetMaxY(camera), cancel.origin.y);
    EXPECT_LE(CGRectGetMaxY(album), cancel.origin.y);
    EXPECT_DOUBLE_EQ(cancel.size.width, width - 20);
    // Each button runs the block at its own position.
    ASSERT_TRUE(driver().tapText("相册"));
    advance(1);
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(AlertsTest, MoreBlocksThanTitlesGetNoButtonsInsteadOfACrash) {
    auto sheet = UIViewController_ActionSheet::showActionSheetTitle(root, std::nullopt, {"取消"},
                                                                    {[] {}, [] {}, [] {}});
    EXPECT_EQ(sheet->actions().size(), 1u);
}

TEST_F(AlertsTest, CancelAndDestructiveSheet) {
    bool confirmed = false, cancelled = false;
    auto sheet = UIViewController_ActionSheet::showActionSheetTitle(root, std::string("删除作品？"), "取消", "删除",
                                                                    [&] { cancelled = true; }, [&] { confirmed = true; });
    advance(1);
    ASSERT_EQ(sheet->actions().size(), 2u);
    EXPECT_EQ(sheet->actions()[0]->style, UIAlertActionStyle::Cancel);
    EXPECT_EQ(sheet->actions()[1]->style, UIAlertActionStyle::Destructive);
    EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    ASSERT_TRUE(driver().tapText("删除"));
    advance(1);
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(cancelled);

    // Missing blocks are skipped.
    auto quiet = UIViewController_ActionSheet::showActionSheetTitle(root, std::nullopt, "取消", "删除", {}, {});
    advance(1);
    ASSERT_TRUE(driver().tapText("取消"));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(AlertsTest, PlatformSheetClicksAreLogged) {
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    UIActionSheet sheet("t", nullptr, std::string("取消"), std::nullopt);
    UIViewController_ActionSheet::actionSheetClickedButtonAtIndex(sheet, 3);
    Log::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UIViewController_ActionSheet buttonIdex: 3"), std::string::npos);
}

}  // namespace
