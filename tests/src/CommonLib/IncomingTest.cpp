#include "platform/device/UILocalNotification.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioServices.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

class IncomingTest : public CallTest {
protected:
    // A call arrives while the application is in the background.
    ZUINT arriveInBackground(const std::string& peer) {
        const ZUINT sess = MtcTestPeer::dialIn(peer, true, "");
        auto waiting = [sess] {
            auto list = CallIncoming::pendingSessions();
            return std::find(list.begin(), list.end(), sess) != list.end();
        };
        for (int i = 0; i < 20 && !waiting(); ++i) {
            runUntil([] { return false; }, 0.03);
            advance(0.05);
        }
        advance(0.01);
        return sess;
    }
    void toBackground() { UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Background); }
};

TEST_F(IncomingTest, InTheBackgroundACallIsAnnouncedAndRingsUntilTheApplicationComesForward) {
    toBackground();
    auto vibrations = [] {
        auto sounds = AudioServicesPlayedSoundsForTests();
        return std::count(sounds.begin(), sounds.end(), 4095u);
    };
    const auto before = vibrations();
    const ZUINT sess = arriveInBackground("bv_88_3");
    EXPECT_EQ(CallIncoming::pendingSessions(), (std::vector<std::uint32_t>{sess}));
    auto shown = LocalNotificationTestHandle::delivered();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->alertBody, "视频通话来自 bv_88_3");
    EXPECT_EQ(shown[0]->soundName, "A_Journey.m4r");
    EXPECT_EQ(shown[0]->category, "CallIncomingNotificationCategory");
    EXPECT_EQ(shown[0]->info()["CallIncomingNotificationSessionKey"], sess);
    EXPECT_TRUE(CallIncoming::isRinging());
    EXPECT_EQ(CallIncoming::ringFile(), bundlePath() + "/A_Journey.m4r");
    EXPECT_EQ(vibrations() - before, 1);
    advance(1.05);
    EXPECT_EQ(vibrations() - before, 2);   // it vibrates again each second
    EXPECT_EQ(MtcTestPeer::call(sess)->alerts, (std::vector<int>{EN_MTC_CALL_ALERT_RING}));
    EXPECT_FALSE(callScreenShown());

    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    facade().application(UIApplication::sharedApplication(), 3, Json());
    advance(0.01);
    EXPECT_TRUE(LocalNotificationTestHandle::delivered().empty());
    EXPECT_TRUE(CallIncoming::pendingSessions().empty());
    EXPECT_TRUE(callScreenShown());
    EXPECT_EQ(screen()->getCallId(), sess);
    EXPECT_EQ(screen()->sessState, 1);
    advance(0.1);
    EXPECT_TRUE(CallIncoming::isRinging());   // now the call screen rings
}

TEST_F(IncomingTest, AHangUpWithdrawsTheNotificationAndAVolumePressSilencesTheRing) {
    toBackground();
    const ZUINT first = arriveInBackground("bv_88_3");
    AVAudioSession::sharedInstance()->setOutputVolumeForTests(0.2f);
    advance(0.01);
    EXPECT_FALSE(CallIncoming::isRinging());
    EXPECT_EQ(LocalNotificationTestHandle::delivered().size(), 1u);   // the notification stays

    MtcTestPeer::terminate(first, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return CallIncoming::pendingSessions().empty(); }));
    EXPECT_TRUE(LocalNotificationTestHandle::delivered().empty());

    // Two calls pending are handed over in the order they came.
    const ZUINT a = arriveInBackground("bv_88_3");
    const ZUINT b = arriveInBackground("bv_88_3");
    EXPECT_EQ(CallIncoming::pendingSessions(), (std::vector<std::uint32_t>{a, b}));
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    CallIncoming::becomeActive();
    EXPECT_TRUE(CallIncoming::pendingSessions().empty());
    EXPECT_EQ(screen()->getCallId(), b);   // the same peer again: the later call replaced the first
    EXPECT_EQ(MtcTestPeer::call(a)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(IncomingTest, ACallDuringACallGoesToTheBusyScreenEvenInTheBackground) {
    const ZUINT sess = dial();
    talk(sess);
    toBackground();
    // The teacher calls again: the call screen, busy with the call, takes the new one.
    const ZUINT again = MtcTestPeer::dialIn("bv_88_3", false, "");
    for (int i = 0; i < 10 && MtcTestPeer::call(again)->alerts.empty(); ++i) {
        runUntil([] { return false; }, 0.03);
        advance(0.05);
    }
    EXPECT_EQ(MtcTestPeer::call(again)->alerts, (std::vector<int>{EN_MTC_CALL_ALERT_ANSWER}));
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_TRUE(LocalNotificationTestHandle::delivered().empty());
    EXPECT_TRUE(CallIncoming::pendingSessions().empty());
    EXPECT_EQ(screen()->getCallId(), again);
}

}  // namespace

namespace {

// The kit glue and the facade drive the call screen through its call interface alone.
TEST_F(IncomingTest, TheCallInterfaceReportsTheRingingCallAndDeclinesIt) {
    const ZUINT sess = ringIn("bv_88_3", false);
    ASSERT_TRUE(screen());
    MtcCallDelegate& call = *screen();
    EXPECT_TRUE(call.isCalling());
    EXPECT_FALSE(call.isTalking());
    EXPECT_EQ(call.getCallId(), sess);
    call.callIncomingDecline(sess);
    ASSERT_TRUE(runUntil([&] { return MtcTestPeer::call(sess)->endedByApplicationWith != 0; }));
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_DECLINE);
    advance(4);
}

}  // namespace
