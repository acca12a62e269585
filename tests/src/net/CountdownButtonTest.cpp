#include "src/net/account/CountdownButton.h"

#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "tests/support/ui/ScreenTest.h"

#include <vector>

namespace {

class TickRecorder : public CountdoenButtonDelegate {
public:
    std::optional<bool> cdBtnUpdateTime(int seconds) override {
        ticks.push_back(seconds);
        return true;
    }
    std::optional<bool> updateDone() override {
        ++done;
        return true;
    }
    std::vector<int> ticks;
    int done = 0;
};

class CountdownButtonTest : public ScreenTest {
protected:
    std::shared_ptr<CountdownButton> makeButton() {
        auto button = std::make_shared<CountdownButton>(CGRect{{200, 100}, {120, 30}});
        top()->view()->addSubview(button);
        return button;
    }
    static std::string text(const CountdownButton& b) { return b.timelabel()->text(); }
};

TEST_F(CountdownButtonTest, CountsFrom59AtOnceAndRestsAfter59Seconds) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto button = makeButton();
    auto recorder = std::make_shared<TickRecorder>();
    button->delegate = recorder;
    // At creation: the rest text in the disabled colour, the button enabled.
    EXPECT_EQ(text(*button), "获取验证码");
    EXPECT_EQ(button->timelabel()->textColor(), css->colorOfGreenButtonDisabled);
    EXPECT_TRUE(button->isEnabled());
    advance(5);
    EXPECT_TRUE(recorder->ticks.empty());   // a paused timer never ticks

    button->touchesBegan();
    advance(0);
    EXPECT_EQ(text(*button), "(59)重新获取");
    EXPECT_FALSE(button->isEnabled());
    screenshot("countdown-button");
    advance(58);
    EXPECT_EQ(text(*button), "(1)重新获取");
    EXPECT_EQ(recorder->done, 0);
    advance(1);
    EXPECT_EQ(text(*button), "获取验证码");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->timelabel()->textColor(), css->colorOfGreenButtonNormal);
    EXPECT_EQ(recorder->done, 1);
    ASSERT_EQ(recorder->ticks.size(), 60u);   // 59 down to 0
    EXPECT_EQ(recorder->ticks.front(), 59);
    EXPECT_EQ(recorder->ticks.back(), 0);
    advance(10);
    EXPECT_EQ(recorder->ticks.size(), 60u);
}

TEST_F(CountdownButtonTest, ASecondStartRestartsAndAResetStopsWithoutTheEnd) {
    auto button = makeButton();
    auto recorder = std::make_shared<TickRecorder>();
    button->delegate = recorder;
    button->touchesBegan();
    advance(10);
    EXPECT_EQ(text(*button), "(49)重新获取");
    button->touchesBegan();
    advance(0);
    EXPECT_EQ(text(*button), "(59)重新获取");
    button->resetTheState();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(text(*button), "获取验证码");
    advance(70);
    EXPECT_EQ(recorder->done, 0);

    // A delegate that answers neither operation is never told anything; the button still counts.
    auto silent = std::make_shared<CountdoenButtonDelegate>();
    button->delegate = silent;
    button->touchesBegan();
    advance(59);
    EXPECT_EQ(text(*button), "获取验证码");
}

}  // namespace
