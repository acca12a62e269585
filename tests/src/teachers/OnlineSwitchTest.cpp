// The voice teacher's online switch: its two looks, touches ending inside and outside, the
// loading look ignoring touches, and its geometry at a height of 40.
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teachers/voice/QMDubbingTeacherOnlineButton.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

#include <vector>

namespace online_switch_test {

class Taps : public QMDubbingTeacherOnlineButtonDelegate {
public:
    void teacherOnlineButtonDidClick(bool isOnline) override { seen.push_back(isOnline); }
    std::vector<bool> seen;
};

class OnlineSwitchTest : public TeacherPagesTest {
protected:
    void SetUp() override {
        TeacherPagesTest::SetUp();
        auto host = std::make_shared<UIViewController>();
        pushScreen(host);
        toggle = std::make_shared<QMDubbingTeacherOnlineButton>(CGRect{100, 300, 160, 40});
        toggle->delegate = taps;
        host->view()->addSubview(toggle);
        driver().runUntilIdle();
    }
    CGPoint centre() const { return toggle->superview()->convertPoint({180, 320}, nullptr); }
    std::shared_ptr<QMDubbingTeacherOnlineButton> toggle;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(OnlineSwitchTest, LooksGeometryAndTouches) {
    EXPECT_TRUE(toggle->isHidden());
    toggle->showAnimation();
    EXPECT_FALSE(toggle->isOnline());
    EXPECT_FALSE(driver().find(QMDubbingTeacherOnlineButtonIds::start, toggle)->isHidden());
    EXPECT_TRUE(driver().find(QMDubbingTeacherOnlineButtonIds::end, toggle)->isHidden());
    EXPECT_TRUE(driver().find(QMDubbingTeacherOnlineButtonIds::waiting, toggle)->isHidden());
    EXPECT_EQ(toggle->backgroundColor(), QMStyleSheet::defaultStyleSheet()->colorOfGreenButtonNormal);
    EXPECT_EQ(toggle->layer().cornerRadius, 20);
    EXPECT_EQ(driver().find(QMDubbingTeacherOnlineButtonIds::end, toggle)->frame(), (CGRect{0, 8, 160, 16}));
    EXPECT_EQ(driver().find(QMDubbingTeacherOnlineButtonIds::waiting, toggle)->frame(), (CGRect{0, 24, 160, 16}));
    screenshot("online_switch_offline");

    toggle->setIsOnline(true);
    EXPECT_TRUE(driver().find(QMDubbingTeacherOnlineButtonIds::start, toggle)->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingTeacherOnlineButtonIds::end, toggle)->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingTeacherOnlineButtonIds::waiting, toggle)->isHidden());
    EXPECT_EQ(toggle->backgroundColor(), UIColor_Hex::colorWithHexString("#ff4f53"));
    screenshot("online_switch_online");

    // A touch ending inside reports the state shown and leaves it; one ending outside reports nothing.
    driver().tapAt(centre());
    EXPECT_EQ(taps->seen, (std::vector<bool>{true}));
    EXPECT_TRUE(toggle->isOnline());
    EXPECT_TRUE(driver().find(QMDubbingTeacherOnlineButtonIds::pressed, toggle)->isHidden());
    driver().dragFrom(centre(), {centre().x, centre().y + 200});
    EXPECT_EQ(taps->seen.size(), 1u);
    EXPECT_TRUE(driver().find(QMDubbingTeacherOnlineButtonIds::pressed, toggle)->isHidden());

    // While loading, touches show no pressed look and report nothing.
    toggle->startLoading();
    EXPECT_FALSE(driver().find(QMDubbingTeacherOnlineButtonIds::loading, toggle)->isHidden());
    driver().dragFrom(centre(), centre(), 0.3, 10, true);
    EXPECT_TRUE(driver().find(QMDubbingTeacherOnlineButtonIds::pressed, toggle)->isHidden());
    driver().tapAt(centre());
    EXPECT_EQ(taps->seen.size(), 1u);
    toggle->endLoading();
    toggle->setIsOnline(false);
    driver().tapAt(centre());
    EXPECT_EQ(taps->seen, (std::vector<bool>{true, false}));
    toggle->hideAnimation();
    EXPECT_TRUE(toggle->isHidden());
}

}  // namespace online_switch_test
