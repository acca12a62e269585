// The call room's waiting view on the test clock: the ringing countdown and its ring, stopping
// it, the connected layout with the call time, the callable-seconds warning and its end.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/kit/RingProgressView.h"
#include "src/teachers/calls/QMChatRoomView.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

#include <optional>

namespace call_waiting_view_test {

class EndCallingDelegate : public QMChatRoomViewDelegate {
public:
    bool respondsToEndCalling() const override { return true; }
    void endCalling() override { ++calls; }
    int calls = 0;
};

class CallWaitingViewTest : public TeacherPagesTest {
protected:
    void SetUp() override {
        TeacherPagesTest::SetUp();
        auto host = std::make_shared<UIViewController>();
        host->view()->setBackgroundColor(UIColor::colorWithWhite(0.15, 1));
        pushScreen(host);
        room = QMChatRoomView::create(CGRect{0, 120, host->view()->bounds().size.width, 200}, 1);
        host->view()->addSubview(room);
        driver().runUntilIdle();
    }
    void TearDown() override {
        room->stopCountdown();
        room->stopCallTimer();
        driver().runUntilIdle();
        room.reset();
        TeacherPagesTest::TearDown();
    }
    std::string timeText() { return driver().find(QMChatRoomViewIds::time, room)->text(); }
    std::shared_ptr<QMChatRoomView> room;
};

TEST_F(CallWaitingViewTest, ThirtySecondsFillTheRingAndTimeOutOnTheSecondTickAfter) {
    EXPECT_EQ(driver().find(QMChatRoomViewIds::name, room)->text(), "老师");
    EXPECT_EQ(driver().find(QMChatRoomViewIds::waiting, room)->text(), "等待老师接听...");
    std::optional<bool> outcome;
    room->startCountdown(30, [&](bool timedOut) { outcome = timedOut; });
    // The first tick comes at once and already counts a second off.
    EXPECT_EQ(timeText(), "30s");
    EXPECT_EQ(room->callTimeoutSeconds, 29);
    EXPECT_EQ(driver().find(QMChatRoomViewIds::progress, room)->completedSteps(), 1u);
    driver().advance(10);
    EXPECT_EQ(timeText(), "20s");
    screenshot("call_waiting_ringing");
    driver().advance(20.0 - 0.5 / 12);   // just before the tick at 30 s: the ring is full
    EXPECT_EQ(driver().find(QMChatRoomViewIds::progress, room)->completedSteps(), 360u);
    EXPECT_EQ(timeText(), "0s");
    EXPECT_EQ(room->callTimeoutSeconds, 0);
    EXPECT_FALSE(outcome);
    driver().advance(1.0 / 12);          // the first tick after counts the last second off
    EXPECT_EQ(timeText(), "0s");
    EXPECT_EQ(room->callTimeoutSeconds, -1);
    EXPECT_FALSE(outcome);
    driver().advance(1.0 / 12);          // the second tick after
    driver().runUntilIdle();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(timeText(), "对方暂时无法接听");
    EXPECT_FALSE(room->countDownTimer);

    // A full ring lets a new countdown start.
    outcome.reset();
    room->startCountdown(30, [&](bool timedOut) { outcome = timedOut; });
    EXPECT_EQ(timeText(), "30s");
    room->stopCountdown();
    driver().runUntilIdle();
    EXPECT_EQ(outcome, false);
}

TEST_F(CallWaitingViewTest, StoppingEndsWithFalseAndBlocksARestartUntilConnected) {
    std::optional<bool> outcome;
    room->startCountdown(30, [&](bool timedOut) { outcome = timedOut; });
    driver().advance(5);
    const std::string shown = timeText();
    room->stopCountdown();
    driver().runUntilIdle();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(timeText(), shown);
    EXPECT_GT(driver().find(QMChatRoomViewIds::progress, room)->completedSteps(), 0u);

    bool restarted = false;
    room->startCountdown(30, [&](bool) { restarted = true; });
    driver().advance(2);
    EXPECT_EQ(timeText(), shown);
    EXPECT_FALSE(room->countDownTimer);

    for (int ignored : {2, 6}) {
        room->changeChatRoomView(ignored);
        EXPECT_FALSE(driver().find(QMChatRoomViewIds::waiting, room)->isHidden()) << ignored;
        EXPECT_FALSE(room->callTimer) << ignored;
    }
    room->changeChatRoomView(3);
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMChatRoomViewIds::progress, room)->completedSteps(), 0u);
    EXPECT_TRUE(driver().find(QMChatRoomViewIds::waiting, room)->isHidden());
    EXPECT_EQ(driver().find(QMChatRoomViewIds::time, room)->frame().origin.y, CGRectGetMaxY(driver().find(QMChatRoomViewIds::name, room)->frame()) + 5);
    EXPECT_EQ(timeText(), "00:00");
    room->stopCallTimer();
    driver().runUntilIdle();
    room->startCountdown(30, [&](bool) { restarted = true; });
    EXPECT_EQ(timeText(), "30s");
    EXPECT_FALSE(restarted);
    room->stopCountdown();
    driver().runUntilIdle();
    EXPECT_TRUE(restarted);
}

TEST_F(CallWaitingViewTest, TheCallTimeCountsAndTheLimitWarns) {
    struct Case {
        unsigned long seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}, {90061, "25:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(QMChatRoomView::hmsDateForSeconds(c.seconds), c.text) << c.seconds;

    room->limitTime = 60;
    room->availabelTime = 61;
    room->callSeconds = 3725;
    room->changeChatRoomView(4);
    EXPECT_EQ(timeText(), "01:02:05");
    EXPECT_EQ(room->availabelTime, 60u);
    EXPECT_NE(driver().find(QMChatRoomViewIds::time, room)->textColor(), UIColor::redColor());
    driver().advance(1);
    EXPECT_EQ(timeText(), "可通话时间还剩余59秒");
    EXPECT_EQ(driver().find(QMChatRoomViewIds::time, room)->textColor(), UIColor::redColor());
    screenshot("call_waiting_warning");
    room->stopCallTimer();
    driver().runUntilIdle();
    EXPECT_EQ(room->callingSeconds, 3727u);
    EXPECT_EQ(room->callSeconds, 0u);
    EXPECT_FALSE(room->callTimer);
}

TEST_F(CallWaitingViewTest, NoCallableSecondsLeftEndsTheCallWithoutWrapping) {
    auto delegate = std::make_shared<EndCallingDelegate>();
    room->delegate = delegate;
    room->availabelTime = 2;
    room->startCallTimer();
    EXPECT_EQ(delegate->calls, 0);
    driver().advance(1);
    EXPECT_EQ(delegate->calls, 1);
    EXPECT_TRUE(driver().find(QMChatRoomViewIds::time, room)->isHidden());
    driver().advance(1);
    EXPECT_EQ(room->availabelTime, 0u);
    EXPECT_TRUE(driver().find(QMChatRoomViewIds::time, room)->isHidden());
}

TEST_F(CallWaitingViewTest, ACountdownLongerThanTheRingEndsWhenTheRingIsFull) {
    std::optional<bool> outcome;
    room->startCountdown(400, [&](bool timedOut) { outcome = timedOut; });
    EXPECT_EQ(timeText(), "400s");
    driver().advance(200);
    EXPECT_NEAR(double(room->callTimeoutSeconds), 200, 2);
    EXPECT_FALSE(outcome);
    driver().advance(203);
    driver().runUntilIdle();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(driver().find(QMChatRoomViewIds::progress, room)->completedSteps(), 360u);
    EXPECT_EQ(timeText(), "对方暂时无法接听");
}

}  // namespace call_waiting_view_test
