#include "platform/device/DeviceInfo.h"
#include "platform/sdk/callkit/Zmf.h"
#include "src/CommonLib/api/BVVideoTalkSDKDelegate.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

class MediaTest : public CallTest {
protected:
    ZUINT talking() {
        const ZUINT sess = dial();
        talk(sess);
        return sess;
    }
    void notice(const char* name) {
        MtcTestPeer::postMediaNotice(name);
        runUntil([] { return false; }, 0.05);
    }
    void peerSays(ZUINT sess, const std::string& text) {
        MtcTestPeer::sendInfo(sess, text);
        runUntil([] { return false; }, 0.05);
    }
    std::string errorLine() const { return screen()->errorLineVisible() ? *screen()->errorText() : std::string(); }
};

TEST_F(MediaTest, TheFirstAudioErrorRestartsTheDeviceAndTheSecondEndsTheCall) {
    const ZUINT sess = talking();
    notice(ZmfAudioErrorOccurred);
    EXPECT_EQ(screen()->sessState, 7);
    EXPECT_EQ(screen()->audioErrorTimes, 1);
    ASSERT_TRUE(runUntil([] { return screen()->audioRestarts == 1; }));
    EXPECT_TRUE(Zmf_AudioInputRunning());
    // The ended look (the caller card in the middle, the cover gone) is in place before the
    // termination handler runs, which tells the app that the call has ended.
    std::optional<bool> endedLookFirst;
    auto seen = NSNotificationCenter::defaultCenter().addObserver(kTextChatPopTeacherInfoNotification, [&](const NSNotification&) {
        if (!endedLookFirst) endedLookFirst = screen()->sessState == 9 && !screen()->coverView->superview();
    });
    notice(ZmfAudioErrorOccurred);
    EXPECT_EQ(screen()->sessState, 9);
    ASSERT_TRUE(endedLookFirst);
    EXPECT_TRUE(*endedLookFirst);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_TRUE(driver().findText("音频设备出错。"));
    EXPECT_EQ(host->count("term action"), 1u);
    advance(1.6);   // an ending of its own closes after 1 s
    EXPECT_FALSE(callScreenShown());
}

TEST_F(MediaTest, TheAudioRestartAfterAnErrorWaitsForTheScreensLockOffTheMainThread) {
    const ZUINT sess = talking();
    auto callScreen = screen();
    std::mutex m;
    std::condition_variable cv;
    bool held = false, released = false, timedOut = false;
    // Another thread holds the screen's audio lock (as a start or stop under way would).
    std::thread holder([&] {
        std::lock_guard screenLock(callScreen->lock);
        std::unique_lock l(m);
        held = true;
        cv.notify_all();
        timedOut = !cv.wait_for(l, std::chrono::seconds(5), [&] { return released; });
    });
    {
        std::unique_lock l(m);
        cv.wait(l, [&] { return held; });
    }
    notice(ZmfAudioErrorOccurred);   // the main thread handles it and goes on
    EXPECT_EQ(callScreen->audioErrorTimes, 1);
    EXPECT_EQ(callScreen->audioRestarts, 0);
    {
        std::lock_guard l(m);
        released = true;
    }
    cv.notify_all();
    holder.join();
    EXPECT_FALSE(timedOut);
    ASSERT_TRUE(runUntil([&] { return callScreen->audioRestarts == 1; }));
    EXPECT_TRUE(Zmf_AudioInputRunning());
    EXPECT_TRUE(Zmf_AudioOutputRunning());
    EXPECT_EQ(callScreen->sessState, 7);
    MtcTestPeer::terminate(sess, 1000);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
}

TEST_F(MediaTest, AnAudioErrorOutsideACallOrDuringACellularCallChangesNothing) {
    const ZUINT sess = talking();
    DeviceInfoTestHandle::setCellularCalls({CTCallStateConnected});
    notice(ZmfAudioErrorOccurred);
    notice(ZmfAudioErrorOccurred);
    EXPECT_EQ(screen()->sessState, 7);
    EXPECT_EQ(screen()->audioErrorTimes, 0);
    DeviceInfoTestHandle::setCellularCalls({});
    MtcTestPeer::terminate(sess, 1000);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    notice(ZmfAudioErrorOccurred);
    EXPECT_EQ(screen()->audioErrorTimes, 0);
}

TEST_F(MediaTest, AnInterruptionPausesATalkingCallAndEndsOneBeingSetUp) {
    const ZUINT sess = talking();
    notice(ZmfAudioInterrupted);
    EXPECT_EQ(MtcTestPeer::call(sess)->infos, (std::vector<std::string>{"Call Pause"}));
    EXPECT_EQ(errorLine(), "麦克风正被其他应用使用");
    notice(ZmfAudioDidResume);
    EXPECT_EQ(MtcTestPeer::call(sess)->infos, (std::vector<std::string>{"Call Pause", "Call Resume"}));
    EXPECT_EQ(errorLine(), "");
    DeviceInfoTestHandle::setCellularCalls({CTCallStateIncoming});
    notice(ZmfAudioInterrupted);
    EXPECT_EQ(MtcTestPeer::call(sess)->infos.back(), "Call Interrupt");
    DeviceInfoTestHandle::setCellularCalls({});
    MtcTestPeer::terminate(sess, 1000);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    advance(4);

    const ZUINT dialling = dial();
    notice(ZmfAudioInterrupted);   // while the call is being set up: hung up as the user would
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(dialling)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(MediaTest, ThePeersInformationTextsShowOnTheErrorLine) {
    const ZUINT sess = talking();
    struct Step {
        std::string text, line;
    } steps[] = {{"Call Resume", ""},   // no pause before it: nothing
                 {"Call Pause", "通话已暂停"},
                 {"Call Resume", ""},
                 {"Call Interrupt", "对方正在接听电话，通话已暂停"},
                 {"Call Resume", ""},
                 {"Video Off", "对方已关闭摄像头"},
                 {"Video Off", "对方已关闭摄像头"},
                 {"Video Pause", "视频已暂停"},
                 {"Video On", ""},
                 {"Something else", ""}};
    for (const auto& s : steps) {
        peerSays(sess, s.text);
        EXPECT_EQ(errorLine(), s.line) << s.text;
    }
    // A paused peer rings once when the line first shows it.
    auto tones = MtcTestPeer::toneHistory();
    EXPECT_EQ(std::count(tones.begin(), tones.end(), "once 12"), 2);
}

TEST_F(MediaTest, NetworkStatusShowsAsSignalAndText) {
    const ZUINT sess = talking();
    struct Step {
        int status;
        std::string image, line;
    } steps[] = {{2, "call-signal-5", ""},
                 {0, "call-signal-3", ""},
                 {-1, "call-signal-2", "对方网络较差"},
                 {-2, "call-signal-1", "对方网络较差"},
                 {1, "call-signal-4", ""},
                 {7, "call-signal-5", ""},     // beyond the kit's range: the nearest picture
                 {-3, "call-signal-0", "对方网络异常，请等待恢复"}};
    // A video call with the peer's video running shows its video stream's status.
    for (const auto& s : steps) {
        MtcTestPeer::setNetworkStatus(sess, s.status, true);
        ASSERT_TRUE(runUntil([&] { return screen()->signalImage == s.image; })) << s.status;
        EXPECT_EQ(errorLine(), s.line) << s.status;
    }
}

TEST_F(MediaTest, TheOwnVideoPausesInTheBackgroundAndResumesInTheForeground) {
    const ZUINT sess = talking();
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    advance(0.01);
    EXPECT_EQ(SessGetVideoSend(sess), "pasd");
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Active);
    advance(0.01);
    EXPECT_EQ(SessGetVideoSend(sess), "nrml");
}

}  // namespace
