#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/StatusHUD.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/platform/uikit/KitTestFixture.h"

#include <cmath>

namespace {

class HUDTest : public KitTest {
protected:
    void TearDown() override {
        StatusHUD::resetForTests();
        KitTest::TearDown();
    }
    std::size_t hudCount() { return ProgressHUD::allHUDsForView(rootView()).size(); }
};

class RecordingHUDDelegate : public ProgressHUDDelegate {
public:
    void hudWasHidden(ProgressHUD& hud) override { hidden.push_back(&hud); }
    std::vector<ProgressHUD*> hidden;
};

}  // namespace

TEST_F(HUDTest, ShownHUDCoversTheViewWithASpinnerAndItsLabel) {
    auto hud = ProgressHUD::showHUDAddedTo(rootView(), true);
    hud->setLabelText("加载中...");
    window->layoutIfNeeded();
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->alpha(), 1);
    EXPECT_EQ(hud->frame(), rootView()->bounds());
    ASSERT_NE(hud->indicator(), nullptr);
    EXPECT_STREQ(hud->indicator()->className(), "HUDSpinnerView");
    EXPECT_EQ(ProgressHUD::HUDForView(rootView()), hud);
    EXPECT_NE(driver().findText("加载中..."), nullptr);
    // The bezel sits in the middle of the view.
    EXPECT_NEAR(CGRectGetMidX(hud->bezelRect()), rootView()->bounds().size.width / 2, 1);
    EXPECT_NEAR(CGRectGetMidY(hud->bezelRect()), rootView()->bounds().size.height / 2, 1);
}

TEST_F(HUDTest, HidingTheTopmostLeavesTheEarlierHUDOnTheView) {
    auto first = ProgressHUD::showHUDAddedTo(rootView(), true);
    auto second = ProgressHUD::showHUDAddedTo(rootView(), true);
    EXPECT_EQ(ProgressHUD::HUDForView(rootView()), second);

    EXPECT_TRUE(ProgressHUD::hideHUDForView(rootView(), false));
    EXPECT_EQ(second->superview(), nullptr);
    EXPECT_FALSE(second->isShowing());
    EXPECT_EQ(first->superview(), rootView());
    EXPECT_TRUE(first->isShowing());
    EXPECT_EQ(ProgressHUD::HUDForView(rootView()), first);
}

TEST_F(HUDTest, NothingToHideIsReportedAndChangesNothing) {
    EXPECT_FALSE(ProgressHUD::hideHUDForView(rootView(), true));
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(rootView(), true), 0u);
    EXPECT_EQ(ProgressHUD::HUDForView(rootView()), nullptr);
    EXPECT_EQ(ProgressHUD::showHUDAddedTo(nullptr, true), nullptr);
}

TEST_F(HUDTest, AnimatedHideRemovesTheHUDWhenTheFadeEnds) {
    auto hud = ProgressHUD::showHUDAddedTo(rootView(), true);
    auto delegate = std::make_shared<RecordingHUDDelegate>();
    hud->delegate = delegate;
    int completions = 0;
    hud->completionBlock = [&] { ++completions; };
    ProgressHUD::hideHUDForView(rootView(), true);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->superview(), rootView());   // still fading
    advance(ProgressHUD::kAnimationDuration - 0.01);
    EXPECT_EQ(hud->superview(), rootView());
    advance(0.02);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(delegate->hidden.size(), 1u);
    EXPECT_EQ(delegate->hidden[0], hud.get());
}

TEST_F(HUDTest, HideAllHidesEveryHUDOfTheView) {
    ProgressHUD::showHUDAddedTo(rootView(), true);
    ProgressHUD::showHUDAddedTo(rootView(), false);
    ProgressHUD::showHUDAddedTo(rootView(), true);
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(rootView(), true), 3u);
    advance(ProgressHUD::kAnimationDuration + 0.01);
    EXPECT_EQ(hudCount(), 0u);
}

TEST_F(HUDTest, TextHintHidesItselfAfterItsDelayAndIsRemoved) {
    auto busy = ProgressHUD::showHUDAddedTo(rootView(), true);
    auto hint = std::make_shared<ProgressHUD>(rootView());
    rootView()->addSubview(hint);
    hint->setMode(ProgressHUDMode::Text);
    hint->setDetailsLabelText("网络异常，请检查您的网络");
    hint->removeFromSuperViewOnHide = true;
    hint->show(true);
    hint->hide(true, 2.0);
    EXPECT_EQ(hint->indicator(), nullptr);

    advance(1.99);
    EXPECT_TRUE(hint->isShowing());
    advance(0.01 + ProgressHUD::kAnimationDuration + 0.001);
    EXPECT_EQ(hint->superview(), nullptr);
    // The busy HUD under the hint stays.
    EXPECT_EQ(ProgressHUD::HUDForView(rootView()), busy);
    EXPECT_TRUE(busy->isShowing());
}

TEST_F(HUDTest, ShowingAgainCancelsAPendingHideAndAStaleFade) {
    auto hud = std::make_shared<ProgressHUD>(rootView());
    rootView()->addSubview(hud);
    hud->removeFromSuperViewOnHide = true;
    hud->show(true);
    hud->hide(true, 1.0);
    hud->show(true);   // a pending delayed hide no longer applies
    advance(1.5);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->superview(), rootView());

    hud->hide(true);
    advance(0.1);
    hud->show(false);  // shown again while the fade-out runs: its end must not remove the HUD
    advance(1.0);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->superview(), rootView());
    EXPECT_EQ(hud->alpha(), 1);
}

TEST_F(HUDTest, DeterminatePieTakesProgressClampedAndIgnoresNonNumbers) {
    auto hud = ProgressHUD::showHUDAddedTo(rootView(), true);
    hud->setMode(ProgressHUDMode::Determinate);
    ASSERT_NE(hud->indicator(), nullptr);
    EXPECT_STREQ(hud->indicator()->className(), "HUDPieView");
    struct Case { float in, out; };
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{NAN, 0.0f}, Case{INFINITY, 0.0f}}) {
        hud->setProgress(c.in);
        EXPECT_FLOAT_EQ(hud->progress(), c.out) << c.in;
    }
    hud->setMode(ProgressHUDMode::Text);
    EXPECT_EQ(hud->indicator(), nullptr);
}

TEST_F(HUDTest, MarginAndOffsetPlaceTheBezel) {
    auto hud = ProgressHUD::showHUDAddedTo(rootView(), true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("已保存");
    hud->setMargin(10);
    hud->setYOffset(10);
    hud->layoutIfNeeded();
    CGRect label = hud->label()->frame();
    CGRect bezel = hud->bezelRect();
    EXPECT_NEAR(bezel.size.height, label.size.height + 20, 0.01);
    EXPECT_NEAR(bezel.size.width, label.size.width + 20, 0.01);
    EXPECT_NEAR(CGRectGetMidY(bezel), rootView()->bounds().size.height / 2 + 10, 1);
    EXPECT_TRUE(CGRectContainsRect(bezel, label));
}

TEST_F(HUDTest, ViewHUDTakesTouchesButTheStatusHUDLetsThemThrough) {
    auto button = std::make_shared<UIButton>(CGRect{{100, 300}, {120, 44}});
    int taps = 0;
    button->addAction([&] { ++taps; }, UIControlEventTouchUpInside);
    rootView()->addSubview(button);

    auto hud = ProgressHUD::showHUDAddedTo(rootView(), false);
    EXPECT_FALSE(driver().tap(button));
    EXPECT_EQ(taps, 0);
    ProgressHUD::hideHUDForView(rootView(), false);

    StatusHUD::showWithStatus("请稍候...");
    EXPECT_TRUE(StatusHUD::isVisible());
    EXPECT_EQ(StatusHUD::sharedView()->superview(), window);
    EXPECT_TRUE(driver().tap(button));
    EXPECT_EQ(taps, 1);
}

TEST_F(HUDTest, StatusSuccessAndErrorHideThemselvesAfterTheirTextsTime) {
    struct Case { StatusHUDStyle style; std::string text; };
    for (const Case& c : {Case{StatusHUDStyle::Success, "发送成功"}, Case{StatusHUDStyle::Error, "请填写正确的验证码"}}) {
        if (c.style == StatusHUDStyle::Success) StatusHUD::showSuccessWithStatus(c.text);
        else StatusHUD::showErrorWithStatus(c.text);
        auto hud = StatusHUD::sharedView();
        EXPECT_EQ(hud->style(), c.style);
        EXPECT_EQ(hud->status(), c.text);
        EXPECT_NE(driver().findText(c.text), nullptr);
        double stay = StatusHUD::displayDurationForString(c.text);
        advance(stay - 0.01);
        EXPECT_TRUE(StatusHUD::isVisible()) << c.text;
        advance(0.02);
        EXPECT_FALSE(StatusHUD::isVisible()) << c.text;
        advance(StatusHUD::kFadeDuration + 0.01);
        EXPECT_EQ(hud->superview(), nullptr);
    }
}

TEST_F(HUDTest, StatusDisplayTimeGrowsWithTheTextWithinItsBounds) {
    EXPECT_DOUBLE_EQ(StatusHUD::displayDurationForString(""), 1.5);
    EXPECT_DOUBLE_EQ(StatusHUD::displayDurationForString(std::string(30, 'a')), 0.5 + 0.06 * 30);
    EXPECT_DOUBLE_EQ(StatusHUD::displayDurationForString(std::string(500, 'a')), 5.0);
    // Characters count, not bytes: 30 Chinese characters last as long as 30 letters.
    std::string chinese;
    for (int i = 0; i < 30; ++i) chinese += "字";
    EXPECT_DOUBLE_EQ(StatusHUD::displayDurationForString(chinese), 0.5 + 0.06 * 30);
}

TEST_F(HUDTest, StatusBusyStaysUntilDismissedAndANewShowOutlivesAnOldDismissal) {
    StatusHUD::showSuccessWithStatus("成功");
    StatusHUD::showWithStatus("加载中");   // replaces the success HUD before it hides itself
    advance(10);
    EXPECT_TRUE(StatusHUD::isVisible());
    EXPECT_EQ(StatusHUD::sharedView()->style(), StatusHUDStyle::Busy);

    StatusHUD::dismiss();
    EXPECT_FALSE(StatusHUD::isVisible());
    StatusHUD::showProgress(0.5f, "上传中");   // shown again while fading out
    advance(1);
    EXPECT_TRUE(StatusHUD::isVisible());
    EXPECT_EQ(StatusHUD::sharedView()->superview(), window);
    EXPECT_FLOAT_EQ(StatusHUD::sharedView()->progress(), 0.5f);

    StatusHUD::dismissWithDelay(2);
    advance(1.9);
    EXPECT_TRUE(StatusHUD::isVisible());
    advance(0.2);
    EXPECT_FALSE(StatusHUD::isVisible());
}
