// The value sheet and the date panel.
#include "tests/support/ui/ScreenTest.h"
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/controls/CFDatePickerView.h"
#include "src/foundation/controls/SRValuePickerView.h"

namespace {

class PickersTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(std::make_shared<UIViewController>());
    }
    void TearDown() override {
        TimeZone::resetDeviceZone();
        ScreenTest::TearDown();
    }
};

TEST_F(PickersTest, SheetHeightFollowsTheValuesUpToTheCap) {
    auto picker = SRValuePickerView::create();
    picker->setDataSource({"A", "B", "C"});
    EXPECT_EQ(picker->pickerHeight, 180);
    EXPECT_EQ(driver().find(QMValuePickerIds::picker, picker)->frame(), (CGRect{0, 40, 375, 140}));
    EXPECT_EQ(driver().find(QMValuePickerIds::sheet, picker)->frame().origin.y, 667);

    UIScreen::setMainScreenSize({414, 736});
    auto wide = SRValuePickerView::create();
    wide->setDataSource(std::vector<std::string>(10, "x"));
    EXPECT_EQ(wide->pickerHeight, 266);
}

TEST_F(PickersTest, DoneHandsOnTheValueAndRowAndCancelCallsNothing) {
    auto picker = SRValuePickerView::create();
    std::vector<std::pair<std::string, long>> picks;
    picker->valueDidSelectBlock = [&](const std::string& v, long row) { picks.emplace_back(v, row); };
    picker->setDataSource({"X", "Y"});
    picker->setDefaultStr("Y");
    picker->setDataSource({"A", "B", "C"});
    picker->show();
    advance(0.3);
    EXPECT_EQ(driver().find(QMValuePickerIds::sheet, picker)->frame().origin.y, 667 - 180);
    ASSERT_TRUE(driver().tap(driver().find(QMValuePickerIds::doneButton, picker)));
    advance(0.3);
    EXPECT_FALSE(picker->superview());

    picker->setDefaultStr("B");
    EXPECT_EQ(driver().find(QMValuePickerIds::picker, picker)->selectedRowInComponent(0), 1);
    picker->show();
    advance(0.3);
    picker->finishBtnClicked();
    advance(0.3);

    picker->setDefaultStr("Z");
    picker->show();
    advance(0.3);
    picker->finishBtnClicked();
    advance(0.3);
    EXPECT_EQ(picks, (std::vector<std::pair<std::string, long>>{{"A", 0}, {"B", 1}, {"Z", 0}}));

    // Cancel, and a tap on the backdrop, close without a pick.
    picker->show();
    advance(0.3);
    ASSERT_TRUE(driver().tap(driver().find(QMValuePickerIds::cancelButton, picker)));
    advance(0.3);
    EXPECT_FALSE(picker->superview());
    picker->show();
    advance(0.3);
    driver().tapAt({187, 100});
    advance(0.3);
    EXPECT_FALSE(picker->superview());
    EXPECT_EQ(picks.size(), 3u);
}

TEST_F(PickersTest, DatePanelAnswersInShanghaiWhateverTheDeviceZone) {
    TimeZone::setDeviceZone("America/New_York");
    auto panel = CFDatePickerView::datePickerViewWithFrame({0, 667, 375, 250}, 1);
    window->addSubview(panel);
    std::vector<std::optional<std::string>> done, cancelled;
    panel->myDatePickerBlock = [&](const std::optional<std::string>& t) { done.push_back(t); };
    panel->cancelPickerBlock = [&](const std::optional<std::string>& t) { cancelled.push_back(t); };
    auto moment = NSDateFormatter::parse("2018-12-31 23:30", "yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"));
    ASSERT_TRUE(moment);
    panel->setDate(*moment, false);
    panel->showInView();
    advance(0.5);
    EXPECT_EQ(panel->frame(), (CGRect{0, 667 - 240 - 64, 375, 240}));
    panel->sureAction();
    advance(0.5);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], "2018-12-31 23:30");
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->frame().origin.y, 667);

    panel->showInView();
    advance(0.5);
    panel->cancleAction();
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_FALSE(cancelled[0]);
    EXPECT_EQ(done.size(), 1u);
}

}  // namespace
