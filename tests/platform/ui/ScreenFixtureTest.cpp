// The screen fixture itself: its window and stack, the driver across windows, the screen
// widths, pictures, and the check that a popped screen goes away.
#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <functional>

namespace {

class ScreenFixtureTest : public PlatformScreenTest {};

struct ButtonScreenIds {
    static constexpr UIViewId<UIButton> button{"buttonScreen.button"};
    static constexpr UIViewId<UILabel> badge{"buttonScreen.badge"};
};

// A screen with a button; its tap handler captures the screen weakly, as screens should.
class ButtonScreen : public UIViewController {
public:
    explicit ButtonScreen(std::string title) : title_(std::move(title)) {}
    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::whiteColor());
        button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame({{100, 300}, {175, 44}});
        button->setTitle(title_);
        button->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
        markView(*button, ButtonScreenIds::button);
        std::weak_ptr<ButtonScreen> weak = sharedAs<ButtonScreen>();
        button->addAction([weak] { if (auto self = weak.lock()) ++self->taps; }, UIControlEventTouchUpInside);
        view()->addSubview(button);
    }
    std::shared_ptr<UIButton> button;
    int taps = 0;

private:
    std::string title_;
};

// The same screen with the mistake the check is for: its handler holds the screen strongly,
// so the screen owns a callback that owns the screen.
class SelfHoldingScreen : public ButtonScreen {
public:
    SelfHoldingScreen() : ButtonScreen("留住自己") {}
    void viewDidLoad() override {
        ButtonScreen::viewDidLoad();
        auto self = sharedAs<SelfHoldingScreen>();
        onTap = [self] { ++self->taps; };
    }
    std::function<void()> onTap;
};

TEST_F(ScreenFixtureTest, PushedScreensAreTappedThroughTheKeyWindowAndGoAwayWhenPopped) {
    ASSERT_TRUE(window && window->isKeyWindow());
    EXPECT_EQ(window->bounds().size, (CGSize{375, 667}));
    auto screen = push<ButtonScreen>("配音");
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(top<ButtonScreen>(), screen);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    ASSERT_TRUE(driver().tapText("配音"));
    EXPECT_EQ(screen->taps, 1);
    expectReleasedAfterPop(screen);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
}

TEST_F(ScreenFixtureTest, TheDriverFindsAViewByItsTypedIdentifierAsItsClass) {
    auto screen = push<ButtonScreen>("配音");
    auto button = driver().find(ButtonScreenIds::button);
    ASSERT_EQ(button, screen->button);
    ASSERT_TRUE(driver().tap(button));
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(driver().findAll(ButtonScreenIds::button).size(), 1u);
    // An identifier nobody marked, or one on a view of another class, finds nothing.
    EXPECT_EQ(driver().find(ButtonScreenIds::badge), nullptr);
    EXPECT_EQ(driver().find(UIViewId<UILabel>{"buttonScreen.button"}), nullptr);
}

TEST_F(ScreenFixtureTest, APoppedScreenHeldByItsOwnCallbackFailsTheTest) {
    auto screen = push<SelfHoldingScreen>();
    std::weak_ptr<SelfHoldingScreen> weak = screen;
    EXPECT_NONFATAL_FAILURE(expectReleasedAfterPop(screen), "SelfHoldingScreen is still alive after it was popped");
    // The cycle is broken here so the process ends without a leak.
    ASSERT_FALSE(weak.expired());
    weak.lock()->onTap = nullptr;
    EXPECT_TRUE(weak.expired());
}

TEST_F(ScreenFixtureTest, APresentedScreenIsCheckedAfterItIsDismissed) {
    auto screen = present<ButtonScreen>("关闭");
    EXPECT_EQ(top(), screen);
    ASSERT_TRUE(screen->presentingViewController());
    expectReleasedAfterPop(screen);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);

    auto leaking = present<SelfHoldingScreen>();
    std::weak_ptr<SelfHoldingScreen> weak = leaking;
    EXPECT_NONFATAL_FAILURE(expectReleasedAfterPop(leaking), "still alive");
    if (auto alive = weak.lock()) alive->onTap = nullptr;
}

TEST_F(ScreenFixtureTest, TheDriverFindsAndTapsInTheFrontMostWindowFirst) {
    auto screen = push<ButtonScreen>("确定");
    auto alert = std::make_shared<UIAlertView>("提示", "删除这条配音？", nullptr, "取消", std::vector<std::string>{"确定"});
    alert->show();
    advance(1);
    // Both windows show "确定": the alert's is found and tapped; the screen behind gets nothing.
    auto found = driver().findText("确定");
    ASSERT_TRUE(found);
    EXPECT_NE(found->window(), window);
    ASSERT_TRUE(driver().tap(found));
    advance(1);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(screen->taps, 0);
    // With the alert gone the screen's own button is in front again.
    ASSERT_TRUE(driver().tapText("确定"));
    EXPECT_EQ(screen->taps, 1);
}

TEST_F(ScreenFixtureTest, ScreenshotsGoToTheOneFolderAndShowThePixels) {
    push<ButtonScreen>("截图");
    const std::string file = screenshot("screen-fixture");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(Screenshots::dir()));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    auto image = snapshot();
    ASSERT_TRUE(image);
    EXPECT_EQ(Screenshots::rgbAt(image, 150, 320), 0xFF0000);   // the red button
    EXPECT_EQ(Screenshots::rgbAt(image, 20, 400), 0xFFFFFF);    // the white page
    EXPECT_EQ(Screenshots::rgbAt(image, 375, 100), -1);         // outside
}

class ScreenWidthsTest : public ScreenWidthTest<PlatformScreenTest> {};

TEST_P(ScreenWidthsTest, TheWindowAndScreenHaveThePhonesSize) {
    const CGFloat width = GetParam();
    EXPECT_EQ(window->bounds().size.width, width);
    EXPECT_EQ(UIScreen::mainScreen()->bounds().size, ScreenHarness::screenSizeForWidth(width));
    auto screen = push<ButtonScreen>("宽度");
    EXPECT_EQ(screen->view()->bounds().size.width, width);
    auto image = snapshot();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, width);
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenWidthsTest, kScreenWidths);

TEST_F(ScreenFixtureTest, TheWidthCanChangeWithinATest) {
    auto screen = push<ButtonScreen>("宽度");
    setScreenWidth(320);
    EXPECT_EQ(window->bounds().size, (CGSize{320, 568}));
    EXPECT_EQ(screen->view()->bounds().size.width, 320);
}

}  // namespace
