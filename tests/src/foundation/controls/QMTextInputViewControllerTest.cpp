// The text input screen: trimming, the maximum while typing, the minimum when leaving.
#include "tests/support/ui/ScreenTest.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/controls/QMTextInputViewController.h"

namespace {

class TextInputTest : public ScreenTest {
protected:
    std::shared_ptr<QMTextInputViewController> open(long min = 10, long max = 400, const std::string& preText = "") {
        nav = UINavigationController::create(std::make_shared<UIViewController>());
        show(nav);
        screen = std::make_shared<QMTextInputViewController>();
        screen->tipTitle = "大赛规则";
        screen->placeholder = "大赛规则至少输入10个字符哦";
        screen->minInputTextCount = min;
        screen->maxInputTextCount = max;
        if (!preText.empty()) screen->setPreText(preText);
        screen->didChangeInputTextBlock = [this](const std::optional<std::string>& t) { reports.push_back(t); };
        nav->pushViewController(screen, false);
        advance(1);
        return screen;
    }
    static std::shared_ptr<UIAlertView> alert() {
        auto all = UIAlertView::visibleAlertViews();
        return all.empty() ? nullptr : all.back();
    }
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<QMTextInputViewController> screen;
    std::vector<std::optional<std::string>> reports;
};

TEST_F(TextInputTest, SpacesAroundAreNotCountedAndOnlySpacesReportNothing) {
    open();
    driver().type(driver().find(QMTextInputIds::text, screen), "  abc ");
    driver().pressReturn(driver().find(QMTextInputIds::text, screen));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "abc");
    EXPECT_EQ(driver().find(QMTextInputIds::count, screen)->text(), "3/400");
    EXPECT_TRUE(driver().find(QMPlaceholderTextIds::placeholder, screen)->isHidden());

    driver().deleteBackward(driver().find(QMTextInputIds::text, screen), 7);
    driver().type(driver().find(QMTextInputIds::text, screen), "   ");
    EXPECT_EQ(reports.back(), std::nullopt);
    EXPECT_EQ(driver().find(QMTextInputIds::count, screen)->text(), "0/400");
}

TEST_F(TextInputTest, TypingBeyondTheMaximumIsRefusedWithAHint) {
    open(0, 5);
    EXPECT_EQ(driver().type(driver().find(QMTextInputIds::text, screen), "abcdef"), 5u);
    EXPECT_EQ(driver().find(QMTextInputIds::text, screen)->text(), "abcde");
    EXPECT_EQ(driver().find(QMTextInputIds::count, screen)->text(), "5/5");
    EXPECT_TRUE(driver().findTextContaining("最多输入5个字"));
    EXPECT_EQ(driver().deleteBackward(driver().find(QMTextInputIds::text, screen), 1), 1u);
    EXPECT_EQ(driver().find(QMTextInputIds::count, screen)->text(), "4/5");
}

TEST_F(TextInputTest, TooShortTextAsksBeforeLeavingAndExitDropsIt) {
    open();
    driver().type(driver().find(QMTextInputIds::text, screen), "12345");
    screen->onSubmitButton();
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message, "大赛规则至少输入10个字");
    // "继续编辑" stays with the text.
    a->dismissWithClickedButtonIndex(a->cancelButtonIndex, false);
    advance(1);
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(screen->inputText, "12345");

    // Back asks the same; "退出" reports nothing and leaves.
    screen->doBack();
    a = alert();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->window());
    EXPECT_TRUE(driver().tapText("退出"));
    advance(1);
    EXPECT_EQ(reports.back(), std::nullopt);
    EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(TextInputTest, EmptyTextOrNoMinimumLeavesAtOnce) {
    open();
    screen->onSubmitButton();
    advance(1);
    EXPECT_FALSE(alert());
    EXPECT_NE(nav->topViewController(), screen);

    open(0);
    driver().type(driver().find(QMTextInputIds::text, screen), "ab");
    screen->onSubmitButton();
    advance(1);
    EXPECT_FALSE(alert());
    EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(TextInputTest, StartingTextIsCountedWithoutBeingReported) {
    open(10, 400, std::string(25, 'x'));
    EXPECT_EQ(driver().find(QMTextInputIds::count, screen)->text(), "25/400");
    EXPECT_EQ(driver().find(QMTextInputIds::text, screen)->text(), std::string(25, 'x'));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
