#include "tests/support/ui/ScreenHarness.h"
#include "tests/support/ui/Screenshots.h"

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"

namespace {

class UIAlertTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        screen = std::make_shared<UIViewController>();
        show(screen);
    }
    std::shared_ptr<UIViewController> screen;
};

struct AlertLog : UIAlertViewDelegate, UIActionSheetDelegate {
    std::vector<std::string> log;
    void alertViewClickedButtonAtIndex(UIAlertView& a, NSInteger i) override { log.push_back("click " + std::to_string(a.tag) + ":" + std::to_string(i)); }
    void alertViewDidDismissWithButtonIndex(UIAlertView&, NSInteger i) override { log.push_back("dismissed " + std::to_string(i)); }
    void actionSheetClickedButtonAtIndex(UIActionSheet&, NSInteger i) override { log.push_back("sheet " + std::to_string(i)); }
};

TEST_F(UIAlertTest, AlertViewButtonsReachTheDelegateByIndexAndTheAlertGoes) {
    auto d = std::make_shared<AlertLog>();
    auto alert = std::make_shared<UIAlertView>("dubbing_unFinsh", "", d, std::nullopt,
                                               std::vector<std::string>{"继续配音", "保存草稿", "放弃返回"});
    alert->tag = 7;
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->cancelButtonIndex, -1);
    ASSERT_NE(driver().findText("dubbing_unFinsh"), nullptr);
    // The screen underneath gets no touches while the alert is up.
    auto behind = std::make_shared<UIButton>(CGRect{{0, 0}, {375, 667}});
    int behindTaps = 0;
    behind->addAction([&] { ++behindTaps; }, UIControlEventTouchUpInside);
    screen->view()->addSubview(behind);
    driver().tapAt({10, 10});
    EXPECT_EQ(behindTaps, 0);

    ASSERT_TRUE(driver().tapText("保存草稿"));
    EXPECT_EQ(d->log, (std::vector<std::string>{"click 7:1", "dismissed 1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(driver().findText("保存草稿"), nullptr);
    EXPECT_TRUE(window->isKeyWindow());   // the app's window is key again
    driver().tapAt({10, 10});
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(UIAlertTest, CancelButtonComesFirstAndButtonActionsRun) {
    auto alert = std::make_shared<UIAlertView>("提示", "音频解析错误，请重新配音", nullptr, "取消", std::vector<std::string>{});
    int confirmed = 0;
    EXPECT_EQ(alert->addButtonWithTitle("确定", [&] { ++confirmed; }), 1);
    EXPECT_EQ(alert->cancelButtonIndex, 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    alert->show();
    ASSERT_TRUE(driver().tapText("确定"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(UIAlertTest, TextInputAlertGivesItsFieldAndRefusesOthers) {
    auto alert = std::make_shared<UIAlertView>("昵称", "", nullptr, "取消", std::vector<std::string>{"好"});
    alert->alertViewStyle = UIAlertViewStyle::PlainTextInput;
    alert->show();
    auto field = alert->textFieldAtIndex(0);
    ASSERT_TRUE(field);
    EXPECT_EQ(alert->textFieldAtIndex(1), nullptr);
    EXPECT_TRUE(field->isFirstResponder());
    driver().type(field, "小明");
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "小明");
}

TEST_F(UIAlertTest, ActionSheetNumbersDestructiveFirstAndCancelLast) {
    auto d = std::make_shared<AlertLog>();
    auto sheet = std::make_shared<UIActionSheet>("", d, "取消", "删除", std::vector<std::string>{"举报"});
    EXPECT_EQ(sheet->destructiveButtonIndex, 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex, 2);
    sheet->showInView(screen->view());
    ASSERT_TRUE(driver().tapText("取消"));
    ASSERT_TRUE(driver().findText("删除") == nullptr);
    EXPECT_EQ(d->log, (std::vector<std::string>{"sheet 2"}));
}

TEST_F(UIAlertTest, AlertControllerRunsTheTappedActionAfterGoingAway) {
    auto ac = UIAlertController::alertControllerWithTitle("标题", std::nullopt, UIAlertControllerStyle::ActionSheet);
    std::vector<std::string> ran;
    for (auto [t, s] : {std::pair{"取消", UIAlertActionStyle::Cancel}, std::pair{"拍照", UIAlertActionStyle::Default},
                        std::pair{"相册", UIAlertActionStyle::Default}})
        ac->addAction(UIAlertAction::actionWithTitle(t, s, [&ran, &ac](auto& a) {
            ran.push_back(a->title);
            EXPECT_EQ(ac->presentingViewController(), nullptr);   // already gone
        }));
    ac->addAction(UIAlertAction::actionWithTitle("再取消", UIAlertActionStyle::Cancel, nullptr));   // one cancel only
    EXPECT_EQ(ac->actions().size(), 3u);
    std::vector<std::string> appearance;
    screen->presentViewController(ac, true);
    advance(1);
    EXPECT_EQ(screen->presentedViewController(), ac);
    EXPECT_TRUE(screen->isAppeared());   // the screen stays underneath
    ASSERT_TRUE(driver().tapText("相册"));
    EXPECT_EQ(ran, std::vector<std::string>{"相册"});
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(UIAlertTest, MenuOffersOnlyWhatTheFirstResponderCanDo) {
    struct Bubble : UIView {
        using UIView::UIView;
        bool canBecomeFirstResponder() const override { return true; }
        bool canPerformAction(const std::string& a, const std::shared_ptr<Object>&) const override { return a == "copyText:"; }
    };
    auto bubble = std::make_shared<Bubble>(CGRect{{50, 300}, {200, 60}});
    screen->view()->addSubview(bubble);
    ASSERT_TRUE(bubble->becomeFirstResponder());
    int copies = 0;
    auto menu = UIMenuController::sharedMenuController();
    menu->menuItems = {std::make_shared<UIMenuItem>("复制", "copyText:", [&] { ++copies; }),
                       std::make_shared<UIMenuItem>("撤回", "recall:", [] {})};
    menu->setTargetRect(bubble->bounds(), bubble);
    menu->setMenuVisible(true);
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_EQ(driver().findText("撤回"), nullptr);
    // The menu hides what lies under it: above the bubble on the red page its ground is dark grey.
    screen->view()->setBackgroundColor(UIColor::redColor());
    auto title = driver().findText("复制");
    ASSERT_TRUE(title && title->superview());
    const CGRect item = title->superview()->convertRect(title->superview()->bounds(), nullptr);
    EXPECT_EQ(Screenshots::rgbAt(snapshot(), item.origin.x + 3, CGRectGetMidY(item)), 0x212121);
    ASSERT_TRUE(driver().tapText("复制"));
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(menu->isMenuVisible());
}

}  // namespace
