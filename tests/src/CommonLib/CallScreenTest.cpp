#include "platform/media/AVAudioSession.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallConfigManagers.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallStatusView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/support/ui/Screenshots.h"

namespace {

// The call screen's panel, error bar, pictures and cameras, driven through calls with the
// kit's test peer.
class CallScreenTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("analytics-test-key", MobClick::REALTIME, "");
    }
    ZUINT talkingWith(const std::shared_ptr<BVUserTalkTransferModel>& model) {
        const ZUINT sess = dial(model);
        talk(sess);
        return sess;
    }
    static std::shared_ptr<BVUserTalkTransferModel> paid(const std::string& seconds) {
        auto m = plainCall();
        m->moneyRestTime = seconds;
        return m;
    }
    std::shared_ptr<CallDetailView> panel() { return driver().find(CallingIds::panel, screen()); }
    std::string restText() {
        auto rest = driver().find(CallDetailViewIds::restTime, panel());
        return rest->isHidden() ? std::string() : rest->text();
    }
    // The clock's texts are shown on the main queue's next turn.
    std::string clockText() {
        RunLoop::main().runUntilIdle();
        return driver().find(CallStatusViewIds::time, panel())->text();
    }
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
        return out;
    }
    static std::size_t rechargeAlerts() {
        std::size_t n = 0;
        for (const auto& a : UIAlertView::visibleAlertViews()) n += a->message == "通话时间只剩5分钟了，要充值吗？";
        return n;
    }
};

// ---- the panel's clocks ----------------------------------------------------------------------

TEST_F(CallScreenTest, ClocksCountUpDownAndTheWaitingSeconds) {
    auto label = std::make_shared<UILabel>();
    auto up = MtcSessTimer::start(label);
    std::vector<std::int64_t> warned;
    up->setWarnSec(300, [&](std::int64_t s) { warned.push_back(s); });
    advance(61);
    EXPECT_EQ(label->text(), "01:01");
    EXPECT_EQ(label->font()->pointSize(), 19);   // the first text switches the label's font
    advance(240);
    EXPECT_EQ(warned, (std::vector<std::int64_t>{301}));   // first past the mark, then on every tick
    advance(1);
    EXPECT_EQ(warned.size(), 2u);
    // Paused for ten seconds, a count-up resumes at the time since it began.
    up->pauseTimer();
    advance(10);
    up->resume();
    advance(0.01);
    EXPECT_EQ(label->text(), "05:12");
    BVVideoTalkConfigManager::shareInstance().sessTimer = up;
    EXPECT_EQ(BVVideoTalkConfigManager::shareInstance().chatSeconds(), 312);
    up->stop();
    BVVideoTalkConfigManager::shareInstance().sessTimer.reset();
    EXPECT_EQ(BVVideoTalkConfigManager::shareInstance().chatSeconds(), 0);

    struct Ends : MtcSessTimerDelegate {
        int courseEnds = 0, timeOuts = 0;
        void callEnded() override {}
        void mtcSessTimeCourseEnd(MtcSessTimer&) override { ++courseEnds; }
        bool respondsToCourseEnd() const override { return true; }
        void callTimeOutEnd() override { ++timeOuts; }
        bool respondsToCallTimeOutEnd() const override { return true; }
    };
    auto ends = std::make_shared<Ends>();
    auto downLabel = std::make_shared<UILabel>();
    auto down = MtcSessTimer::start(downLabel, 65);
    down->delegate = ends;
    advance(0.01);
    EXPECT_EQ(downLabel->text(), "01:05");
    advance(1);
    EXPECT_EQ(downLabel->text(), "01:04");
    advance(64);
    EXPECT_EQ(downLabel->text(), "00:00");
    advance(1);   // the 66th tick only marks the end
    EXPECT_TRUE(down->pause);
    EXPECT_EQ(ends->courseEnds, 0);
    advance(2);
    EXPECT_EQ(ends->courseEnds, 2);
    down->stop();

    auto title = std::make_shared<UILabel>();
    auto waiting = MtcSessTimer::startWithTitle(title, 60, 1);
    waiting->delegate = ends;
    advance(0.01);
    EXPECT_EQ(title->text(), "等待对方接听...60s");
    advance(60);
    EXPECT_EQ(title->text(), "等待对方接听...0s");
    advance(1);
    EXPECT_EQ(ends->timeOuts, 0);
    advance(1);
    EXPECT_EQ(ends->timeOuts, 1);
    waiting->stop();

    auto worded = std::make_shared<UILabel>();
    worded->setText("Lin");
    auto continuing = MtcSessTimer::startWithTime(worded, 3, 20, std::nullopt);
    advance(0.01);
    EXPECT_EQ(worded->text(), "Lin 03:20");
    continuing->stop();
    advance(2);
    EXPECT_EQ(worded->text(), "Lin 03:20");   // a stopped clock shows nothing more
}

// ---- the budget of a paid call ---------------------------------------------------------------

TEST_F(CallScreenTest, APaidCallShowsItsLastFiveMinutesWarnsOnceAndEndsWhenNothingIsLeft) {
    const ZUINT sess = talkingWith(paid("1000"));
    advance(699);
    EXPECT_EQ(restText(), "");
    EXPECT_EQ(rechargeAlerts(), 0u);
    advance(1);   // elapsed 700: 300 s left
    EXPECT_EQ(restText(), "300s");
    ASSERT_EQ(rechargeAlerts(), 1u);
    screenshot("call_screen_recharge_alert");
    advance(1);
    EXPECT_EQ(restText(), "299s");
    EXPECT_EQ(rechargeAlerts(), 1u);
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(events(), (std::vector<std::string>{"talk_closebuy"}));
    EXPECT_EQ(screen()->sessState, 7);   // the call goes on whatever the user picks
    advance(298);
    EXPECT_EQ(screen()->sessState, 7);
    EXPECT_EQ(restText(), "1s");
    advance(1);   // elapsed 1000: nothing left; the ending puts the count away
    EXPECT_EQ(driver().find(CallDetailViewIds::restTime, panel())->text(), "0s");
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_FALSE(panel()->countTalkTimeSesstimer);
}

TEST_F(CallScreenTest, TheRechargeButtonAsksTheHostForItsRechargeScreen) {
    talkingWith(paid("400"));
    std::shared_ptr<Object> over;
    auto token = NSNotificationCenter::defaultCenter().addObserver(
        "kVideoViewControllerGotoAliPay", [&](const NSNotification& n) { over = n.objects.at("kSuperViewControllerKey"); });
    advance(100);
    ASSERT_TRUE(driver().tapText("去充值"));
    EXPECT_EQ(events(), (std::vector<std::string>{"talk_buy"}));
    EXPECT_EQ(over, std::static_pointer_cast<Object>(screen()));
}

TEST_F(CallScreenTest, SmallBudgetsFreeCallsAndIncomingCalls) {
    struct Case {
        std::string seconds;
        long free;
        std::string firstText;
        std::size_t alerts;
    } cases[] = {{"200", 0, "199s", 0}, {"300", 0, "299s", 0}, {"301", 1, "300s", 0}, {"301", 0, "300s", 1}};
    for (const auto& c : cases) {
        auto model = paid(c.seconds);
        model->isAttend = c.free;
        const ZUINT sess = talkingWith(model);
        advance(1);
        EXPECT_EQ(restText(), c.firstText) << c.seconds << " free " << c.free;
        EXPECT_EQ(rechargeAlerts(), c.alerts) << c.seconds << " free " << c.free;
        for (const auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
        advance(4);
    }
    // A raised budget hides the count until the new last five minutes.
    talkingWith(paid("200"));
    advance(1);
    EXPECT_EQ(restText(), "199s");
    facade().updateUserTalkTime(1000);
    EXPECT_EQ(restText(), "");
    advance(1);
    EXPECT_EQ(restText(), "");
    EXPECT_EQ(panel()->studentAllTalkSeconds, 1000);
    MtcTestPeer::terminate(screen()->sessId, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    advance(4);

    // A received call has no budget: no count, no request to end.
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    const ZUINT in = ringIn("bv_88_3", true);
    advance(0.01);
    EXPECT_EQ(driver().find(CallDetailViewIds::title, panel())->text(), "Incoming Call...60s");
    screen()->answerAction();
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    advance(2000);
    EXPECT_EQ(screen()->sessState, 7);
    EXPECT_EQ(restText(), "");
    EXPECT_FALSE(driver().find(CallDetailViewIds::reportButton, panel())->isHidden());   // a received call can report the caller
    MtcTestPeer::terminate(in, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    EXPECT_EQ(driver().find(CallDetailViewIds::title, panel())->text(), "Call ended");
}

TEST_F(CallScreenTest, ALessonCountsItsTimeDownAndTheRecordKeepsTheTimeTalked) {
    auto model = lessonCall();
    model->moneyRestTime = "70";
    talkingWith(model);
    EXPECT_EQ(clockText(), "01:10");
    advance(9);
    EXPECT_EQ(clockText(), "01:01");
    EXPECT_EQ(restText(), "");
    advance(1);
    EXPECT_EQ(clockText(), "01:00");
    EXPECT_EQ(restText(), "下课时间到60");
    EXPECT_EQ(MtcDoodleManager::remainingTimeString(screen()->sessId), "下课时间到60");
    advance(59);
    EXPECT_EQ(restText(), "下课时间到1");
    advance(1);   // nothing left: the panel asks for the end
    EXPECT_EQ(screen()->sessState, 9);
    // The call talked 70 s; the clock's 0 s left is not what is recorded.
    EXPECT_EQ(screen()->talkSeconds(), 70);
}

TEST_F(CallScreenTest, NobodyAnsweringInSixtySecondsEndsTheDial) {
    const ZUINT sess = dial();
    advance(0.01);
    EXPECT_EQ(driver().find(CallDetailViewIds::title, panel())->text(), "等待对方接听...60s");
    advance(60);
    EXPECT_EQ(driver().find(CallDetailViewIds::title, panel())->text(), "等待对方接听...0s");
    advance(1);
    EXPECT_NE(screen()->sessState, 9);
    advance(1);
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

// ---- the error bar ---------------------------------------------------------------------------

TEST_F(CallScreenTest, TheErrorBarShowsAboveTheCallAndItsCloseButtonHidesIt) {
    const ZUINT sess = talkingWith(plainCall());
    std::vector<bool> statuses;
    auto token = NSNotificationCenter::defaultCenter().addObserver(KErrorWindowStatusChanged, [&](const NSNotification& n) {
        statuses.push_back(boolValue(jsonAt(n.userInfo(), "ErrorWindowStatus")));
    });
    auto key = UIApplication::sharedApplication().keyWindow();
    MtcTestPeer::sendInfo(sess, "Video Pause");
    ASSERT_TRUE(runUntil([] { return screen()->errorLineVisible(); }));
    auto bar = screen()->errorWindow;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->windowLevel, UIWindowLevelStatusBar);
    EXPECT_EQ(bar->frame().size.height, 30);
    EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), key);   // the call keeps the keys
    EXPECT_TRUE(driver().findText("视频已暂停"));
    // The peer's picture stands still while the bar says it is paused.
    EXPECT_TRUE(Zmf_VideoRenderIsFrozen(screen()->remote.get()));
    EXPECT_EQ(Zmf_VideoRenderEffectOf(screen()->remote.get()), 1);
    screenshot("call_screen_error_bar");
    EXPECT_EQ(statuses, (std::vector<bool>{false}));   // in the way

    // A tap on the screen over the bar's text leaves it; over its close button it hides it.
    screen()->showCallView(CGPoint{100, 15});
    EXPECT_TRUE(screen()->errorLineVisible());
    screen()->showCallView(CGPoint{360, 15});
    EXPECT_FALSE(screen()->errorLineVisible());
    MtcTestPeer::sendInfo(sess, "Video Off");
    ASSERT_TRUE(runUntil([] { return screen()->errorLineVisible(); }));
    MtcTestPeer::sendInfo(sess, "Video Pause");
    ASSERT_TRUE(runUntil([] { return screen()->errorText() == "视频已暂停"; }));
    // A tap on the close button hides the bar; the same text again leaves it hidden.
    ASSERT_TRUE(driver().tap(driver().find(CallErrorIds::closeButton, screen()->callErrorViewController)));
    EXPECT_FALSE(screen()->errorLineVisible());
    EXPECT_TRUE(screen()->errorWindow);   // hidden, not gone
    EXPECT_EQ(statuses.back(), true);
    MtcTestPeer::sendInfo(sess, "Video Pause");
    advance(0.1);
    EXPECT_FALSE(screen()->errorLineVisible());
    // A different text shows it again, and the peer's video back clears it.
    MtcTestPeer::sendInfo(sess, "Video Off");
    ASSERT_TRUE(runUntil([] { return screen()->errorLineVisible(); }));
    EXPECT_EQ(screen()->errorText(), "对方已关闭摄像头");
    MtcTestPeer::sendInfo(sess, "Video On");
    ASSERT_TRUE(runUntil([] { return !screen()->errorWindow; }));
    EXPECT_FALSE(Zmf_VideoRenderIsFrozen(screen()->remote.get()));
    EXPECT_EQ(Zmf_VideoRenderEffectOf(screen()->remote.get()), 0);
    // A bar that shows when the call ends goes with the call.
    MtcTestPeer::sendInfo(sess, "Video Off");
    ASSERT_TRUE(runUntil([] { return screen()->errorLineVisible(); }));
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_FALSE(screen()->errorWindow);
}

// ---- pictures and cameras --------------------------------------------------------------------

TEST_F(CallScreenTest, AVideoCallShowsThePeerFullAndOneselfInTheSmallWindow) {
    const ZUINT sess = dial();
    // Ringing: one's own camera is captured and rendered, faded in once the render runs.
    EXPECT_EQ(Zmf_VideoCapturesRunning(), std::vector<std::string>{ZmfVideoCaptureFront});
    ASSERT_TRUE(screen()->preview);
    EXPECT_EQ(Zmf_VideoRenderSources(screen()->preview.get()), std::vector<std::string>{ZmfVideoCaptureFront});
    advance(0.4);
    EXPECT_EQ(screen()->preview->alpha(), 1);
    EXPECT_EQ(driver().find(CallingIds::preview, screen())->alpha(), 1);
    talk(sess);
    // The peer's first frame is announced from the media thread: wait for it, not for the clock.
    ASSERT_TRUE(runUntil([&] {
        auto remote = driver().findAll(CallingIds::remote, screen()->view());
        return !remote.empty() && !remote.front()->isHidden();
    }));
    advance(0.1);
    // The peer's video fills the screen; one's own picture is the small window.
    auto remoteView = driver().find(CallingIds::remote, screen());
    auto previewView = driver().find(CallingIds::preview, screen());
    ASSERT_TRUE(remoteView && screen()->remote);
    EXPECT_EQ(Zmf_VideoRenderSources(screen()->remote.get()), std::vector<std::string>{SessGetRenderId(sess)});
    EXPECT_FALSE(remoteView->isHidden());
    EXPECT_EQ(remoteView->frame(), screen()->view()->bounds());
    EXPECT_EQ(previewView->frame(), (CGRect{375 - 110, 100, 95, 140}));
    EXPECT_EQ(screen()->preview->layer().borderColor, UIColor::whiteColor());
    EXPECT_TRUE(screen()->getCallViewHidden());
    EXPECT_EQ(screen()->cameraOpenType, 0u);
    const std::string shot = screenshot("call_screen_video");
    auto image = snapshot();
    const auto peer = ZmfView::pictureColour(SessGetRenderId(sess));
    const auto own = ZmfView::pictureColour(ZmfVideoCaptureFront);
    auto near = [](long got, const UIColor& want) {
        const double parts[] = {want.red(), want.green(), want.blue()};
        for (int i = 0; i < 3; ++i)
            if (std::abs(((got >> (16 - 8 * i)) & 0xff) - parts[i] * 255) > 3) return false;
        return true;
    };
    EXPECT_TRUE(near(Screenshots::rgbAt(image, 100, 400), peer));
    // The small window shows what the front camera sees (a face on a wall), not a plain colour.
    EXPECT_FALSE(near(Screenshots::rgbAt(image, 375 - 110 + 47, 170), own));
    EXPECT_NE(Screenshots::rgbAt(image, 375 - 110 + 47, 170), Screenshots::rgbAt(image, 375 - 110 + 8, 108));
    // Both renders draw into their views; the peer's picture covers the screen, one's own
    // camera fills its window by its shape; the microphone starts with gain control, and echo
    // cancelling is left to the kit (its configuration does not hand it to the system).
    EXPECT_EQ(Zmf_VideoRenderModeOf(screen()->remote.get()), ZmfRenderView);
    EXPECT_EQ(Zmf_VideoRenderModeOf(screen()->preview.get()), ZmfRenderView);
    EXPECT_EQ(Zmf_VideoRenderSourceMode(screen()->remote.get(), SessGetRenderId(sess)), ZmfRenderFullScreen);
    EXPECT_EQ(Zmf_VideoRenderSourceMode(screen()->preview.get(), ZmfVideoCaptureFront), ZmfRenderAuto);
    const ZmfAudioInputStart microphone = Zmf_AudioInputStarted();
    EXPECT_EQ(microphone.device, "RemoteIO");
    EXPECT_FALSE(microphone.aec);
    EXPECT_TRUE(microphone.agc);

    // A tap on the small window swaps the pictures.
    ASSERT_TRUE(driver().tap(previewView));
    EXPECT_EQ(previewView->frame(), screen()->view()->bounds());
    EXPECT_EQ(remoteView->frame(), (CGRect{375 - 110, 100, 95, 140}));
    EXPECT_EQ(remoteView->gestureRecognizers().size(), 2u);
    EXPECT_TRUE(previewView->gestureRecognizers().empty());
    ASSERT_TRUE(driver().tap(remoteView));
    EXPECT_EQ(remoteView->frame(), screen()->view()->bounds());
    // The pictures are placed before the controls change, with the controls as they were:
    // while the controls show the small window sits 100 from the top, below the panel, whose
    // camera-switch and card buttons stay free to tap; once they hide it moves up to 15.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        driver().tapAt(CGPoint{150, 333});
        ASSERT_FALSE(screen()->getCallViewHidden());
        EXPECT_EQ(previewView->frame(), (CGRect{375 - 110, 100, 95, 140}));
        auto panelView = driver().find(CallingIds::panel, screen());
        EXPECT_FALSE(CGRectIntersectsRect(previewView->frame(), panelView->frame()));
        driver().tapAt(CGPoint{150, 333});
        ASSERT_TRUE(screen()->getCallViewHidden());
        EXPECT_EQ(previewView->frame(), (CGRect{375 - 110, 15, 95, 140}));
    }
    // A drag moves the small window and keeps it on the screen.
    driver().dragFrom(CGPoint{375 - 60, 85}, CGPoint{-200, 900});
    advance(0.4);
    EXPECT_EQ(previewView->center(), (CGPoint{47.5, 667 - 70}));

    // The end of the call stops capture and renders and drops the pictures.
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_TRUE(Zmf_VideoCapturesRunning().empty());
    EXPECT_FALSE(screen()->remote || screen()->preview || screen()->remoteView || screen()->previewView);
    EXPECT_FALSE(screen()->remoteExist);
    EXPECT_FALSE(screen()->moveVideoViewPanGR || screen()->switchVideoViewTapGR);
}

TEST_F(CallScreenTest, OnesOwnCameraTurnsOffOnAndSwitchesWithTheKitAndThePeerTold) {
    const ZUINT sess = talkingWith(plainCall());
    advance(0.1);
    EXPECT_TRUE(screen()->getCallViewHidden());   // the peer's video took the screen
    driver().tapAt(CGPoint{100, 400});             // a tap brings the controls back
    EXPECT_FALSE(screen()->getCallViewHidden());
    // Off: nothing is sent, the button offers the camera back, only the peer's picture shows.
    ASSERT_TRUE(driver().tap(driver().find(VideoCallingViewIds::cameraButton, screen())));
    EXPECT_EQ(screen()->video, 2);
    EXPECT_EQ(SessGetVideoSend(sess), "coff");
    EXPECT_EQ(screen()->cameraButtonImage, "call_camera_on_normal.png");
    EXPECT_TRUE(driver().find(CallDetailViewIds::switchCameraButton, panel())->isHidden());
    EXPECT_EQ(screen()->cameraOpenType, 2u);
    EXPECT_TRUE(driver().find(CallingIds::preview, screen())->isHidden());
    // On again: the front camera, announced.
    ASSERT_TRUE(driver().tap(driver().find(VideoCallingViewIds::cameraButton, screen())));
    EXPECT_EQ(screen()->video, 0);
    EXPECT_EQ(SessGetVideoSend(sess), "nrml");
    EXPECT_EQ(screen()->cameraButtonImage, "call_camera_off_normal.png");
    EXPECT_FALSE(driver().find(CallDetailViewIds::switchCameraButton, panel())->isHidden());
    EXPECT_EQ(screen()->cameraOpenType, 0u);
    // The panel's switch button turns to the back camera and back to the front.
    ASSERT_TRUE(driver().tap(driver().find(CallDetailViewIds::switchCameraButton, panel())));
    EXPECT_EQ(screen()->video, 1);
    EXPECT_EQ(Zmf_VideoCapturesRunning(), std::vector<std::string>{ZmfVideoCaptureBack});
    EXPECT_EQ(Zmf_VideoRenderSources(screen()->preview.get()), std::vector<std::string>{ZmfVideoCaptureBack});
    ASSERT_TRUE(driver().tap(driver().find(CallDetailViewIds::switchCameraButton, panel())));
    EXPECT_EQ(Zmf_VideoCapturesRunning(), std::vector<std::string>{ZmfVideoCaptureFront});
    // Asking for the camera in use only sends the event.
    screen()->cameraOn(true);
    EXPECT_EQ(events(), (std::vector<std::string>{"talk_closecamera",                     // off
                                                  "talk_closecamera", "talk_opencamera",  // on again
                                                  "talk_opencamera", "talk_opencamera",   // back, front
                                                  "talk_opencamera"}));
    // The kit's report of the peer's camera off leaves one's own picture on the whole screen;
    // both off, none.
    NSNotificationCenter::defaultCenter().post(MtcCallVideoReceiveStatusChangedNotification, nullptr,
                                               Json{{MtcCallIdKey, sess}, {MtcCallVideoStatusKey, "coff"}});
    EXPECT_EQ(screen()->videoReceiveStatus, "coff");
    EXPECT_EQ(screen()->cameraOpenType, 3u);
    EXPECT_TRUE(driver().find(CallingIds::remote, screen())->isHidden());
    EXPECT_EQ(driver().find(CallingIds::preview, screen())->frame().origin, (CGPoint{0, 0}));
    ASSERT_TRUE(driver().tap(driver().find(VideoCallingViewIds::cameraButton, screen())));
    EXPECT_EQ(screen()->cameraOpenType, 1u);
    EXPECT_TRUE(screen()->bothCameraOff);
    EXPECT_TRUE(driver().find(CallingIds::preview, screen())->isHidden());
}

TEST_F(CallScreenTest, AVoiceAnswerAndAPeerWithoutVideoMakeAVoiceCall) {
    // The peer takes the video dial as a voice call: the pictures go and the bar says so.
    const ZUINT sess = dial();
    MtcTestPeer::ring(sess);
    MtcTestPeer::answer(sess, false);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    EXPECT_EQ(screen()->video, 3);
    EXPECT_TRUE(Zmf_VideoCapturesRunning().empty());
    EXPECT_FALSE(screen()->preview);
    EXPECT_EQ(screen()->errorText(), "已切换为语音通话");
    advance(2.1);
    EXPECT_EQ(screen()->video, 2);
    // With no picture of the peer, its camera going off puts the controls aside.
    EXPECT_FALSE(screen()->getCallViewHidden());
    MtcTestPeer::sendInfo(sess, "Video Off");
    ASSERT_TRUE(runUntil([] { return screen()->getCallViewHidden(); }));
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    advance(4);

    // Turning the camera off while answering does not tell the peer.
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    const ZUINT in = ringIn("bv_88_3", true);
    advance(0.6);
    EXPECT_EQ(Zmf_VideoCapturesRunning(), std::vector<std::string>{ZmfVideoCaptureFront});
    screen()->sessState = 2;
    screen()->cameraOff();
    EXPECT_EQ(SessGetVideoSend(in), "nrml");
    screen()->sessState = 1;
    screen()->answerWithVideo(3);   // answered as voice only
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    EXPECT_EQ(screen()->video, 3);
    EXPECT_FALSE(screen()->preview);
    EXPECT_TRUE(Zmf_VideoCapturesRunning().empty());
}

// ---- audio device and route ------------------------------------------------------------------

TEST_F(CallScreenTest, TheAudioDeviceStartsOnceAndFollowsTheRoute) {
    // A second start while one is under way starts nothing twice.
    auto s = CallingViewControllerShared();
    s->view();
    NSUserDefaults::standardUserDefaults()->setBool(true, "AirPlaySupport");
    s->video = 0;
    EXPECT_EQ(s->audioStart(), 0);
    EXPECT_EQ(Zmf_AudioSessionMode(), 3);   // AirPlay with video
    s->video = 3;
    EXPECT_EQ(s->audioStart(), 0);
    EXPECT_EQ(Zmf_AudioSessionMode(), 3);   // the second start returned at once
    s->audioStop();
    EXPECT_FALSE(Zmf_AudioInputRunning());
    EXPECT_EQ(s->audioStart(), 0);
    EXPECT_EQ(Zmf_AudioSessionMode(), 0);   // voice only
    s->audioStop();
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("AirPlaySupport");
    s.reset();   // one call screen listens to the route

    talkingWith(plainCall());
    auto session = AVAudioSession::sharedInstance();
    session->setCategory(AVAudioSessionCategoryPlayAndRecord, AVAudioSessionCategoryOptionAllowBluetooth);
    auto step = [&](auto change) {
        change();
        advance(0.01);   // what the change set off
    };
    step([&] { session->setHeadphonesPluggedForTests(true); });
    EXPECT_EQ(screen()->audioRoute, 0);
    step([&] { session->setBluetoothConnectedForTests(true); });
    EXPECT_EQ(screen()->audioRoute, 1);
    EXPECT_EQ(CallingViewController::bluetoothRoutes(), 1);
    step([&] { session->setHeadphonesPluggedForTests(false); });
    EXPECT_EQ(CallingViewController::bluetoothRoutes(), 1);
    step([&] { session->setBluetoothConnectedForTests(false); });
    EXPECT_EQ(CallingViewController::bluetoothRoutes(), 0);
    // Left with the receiver in a video call, the sound moves to the speaker.
    EXPECT_EQ(screen()->audioRoute, 2);
    EXPECT_EQ(session->currentRoute()->outputs.at(0)->portType, AVAudioSessionPortBuiltInSpeaker);
    // A route change while no call runs is not counted.
    MtcTestPeer::terminate(screen()->sessId, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    step([&] { session->setBluetoothConnectedForTests(true); });
    EXPECT_EQ(CallingViewController::bluetoothRoutes(), 0);
    advance(4);
    // A Bluetooth device seen in one call and gone outside it is forgotten at the next route
    // change without it, and the message button shows the speaker again.
    talkingWith(plainCall());
    step([&] { session->setHeadphonesPluggedForTests(true); });
    EXPECT_EQ(CallingViewController::bluetoothRoutes(), 1);
    EXPECT_EQ(screen()->audioRoute, 1);
    MtcTestPeer::terminate(screen()->sessId, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    step([&] { session->setBluetoothConnectedForTests(false); });
    advance(4);
    talkingWith(plainCall());
    EXPECT_EQ(screen()->messageButtonImage, "");
    step([&] { session->setHeadphonesPluggedForTests(false); });
    EXPECT_EQ(CallingViewController::bluetoothRoutes(), 0);
    EXPECT_EQ(screen()->messageButtonImage, "call-voicespeaker");
    session->resetForTests();
}

}  // namespace

namespace {

TEST_F(CallScreenTest, AReceivedCallsReportButtonEndsTheCallOnlyWhenConfirmed) {
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    const ZUINT in = ringIn("bv_88_3", true);
    advance(0.6);   // the call screen came in with one's own picture
    screen()->answerAction();
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7 && screen()->getCallViewHidden(); }));
    driver().tapAt(CGPoint{100, 400});   // the controls back over the peer's picture
    ASSERT_FALSE(screen()->getCallViewHidden());
    ASSERT_FALSE(driver().find(CallDetailViewIds::reportButton, panel())->isHidden());
    advance(3);
    screenshot("call_screen_controls");
    auto reportAlert = [] {
        for (const auto& a : UIAlertView::visibleAlertViews())
            if (a->title == "Reporting the student will end the call" && a->tag == 100) return true;
        return false;
    };
    ASSERT_TRUE(driver().tap(driver().find(CallDetailViewIds::reportButton, panel())));
    ASSERT_TRUE(reportAlert());
    ASSERT_TRUE(driver().tapText("Cancel"));
    EXPECT_FALSE(reportAlert());
    EXPECT_EQ(screen()->sessState, 7);
    ASSERT_TRUE(driver().tap(driver().find(CallDetailViewIds::reportButton, panel())));
    ASSERT_TRUE(driver().tapText("Report"));
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(in)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(CallScreenTest, TheActionBarsButtonsLeaveTheirEventsAndKitLogLines) {
    const ZUINT sess = talkingWith(plainCall());
    std::vector<bool> keyboards;
    auto token = NSNotificationCenter::defaultCenter().addObserver("kTextChatTalkNotification", [&](const NSNotification& n) {
        keyboards.push_back(boolValue(jsonAt(n.userInfo(), "OpenKeyboard")));
    });
    screen()->callViewEventWithType(1);
    screen()->callViewEventWithType(2);
    EXPECT_EQ(keyboards, (std::vector<bool>{true, false}));
    EXPECT_TRUE(screen()->getCallViewHidden());   // the chat comes over the call
    screen()->callViewEventWithType(9);            // no such button
    screen()->callViewEventWithType(4);
    EXPECT_EQ(screen()->sessState, 9);
    screen()->callViewEventWithType(3);            // no answering an ended call
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(events(), (std::vector<std::string>{"talk_message", "talk_hangup"}));
    std::vector<std::string> lines;
    for (const auto& [tag, line] : MtcTestPeer::logLines())
        if (tag == "Larkwell" && line.find("Action") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"talkMessageButtonAction", "messageBubbleButtonAction", "DeclineButtonAction",
                                               "AnswerButtonAction"}));
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

}  // namespace
