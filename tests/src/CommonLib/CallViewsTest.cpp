#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"
#include "platform/device/DeviceInfo.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallStatusView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CircleButton.h"
#include "src/CommonLib/QMUserVideoTalkSDK/FloatWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/GradientView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/HintTextViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/QMCallWaitView.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/CommonLib/api/Settings.h"
#include "src/CommonLib/QMUserVideoTalkSDK/WaitingView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/utils/QMStringsTable.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "platform/ui/UIAlertView.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/support/ui/Screenshots.h"

#include <filesystem>

namespace {

// The call screen's views: the action bar, the caller card, the status line, the error bar,
// the statistics panel, the floating window, screenshots and the small views beside them.
class CallViewsTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    }
    ZUINT talkingWith(const std::shared_ptr<BVUserTalkTransferModel>& model = plainCall()) {
        const ZUINT sess = dial(model);
        talk(sess);
        return sess;
    }
    static std::shared_ptr<BVUserTalkTransferModel> lessonWithCards() {
        auto model = lessonCall();
        model->imagePaths = {"/cards/1.png", "/cards/2.png"};
        return model;
    }
    // The teacher's photo, served by the fake server: a face of plain shapes.
    std::string servePhoto() {
        UIGraphicsBeginImageContextWithOptions(CGSize{120, 120}, true, 1);
        auto c = UIGraphicsGetCurrentContext();
        c->setFillColor(UIColor_Hex::colorWithHexString("f2c14e"));
        UIRectFill({0, 0, 120, 120});
        c->setFillColor(UIColor_Hex::colorWithHexString("e07a5f"));
        c->fillEllipseInRect({25, 20, 70, 80});
        c->setFillColor(UIColor_Hex::colorWithHexString("3d405b"));
        c->fillEllipseInRect({42, 45, 10, 10});
        c->fillEllipseInRect({68, 45, 10, 10});
        c->fillRect({48, 75, 24, 5});
        const auto png = UIImagePNGRepresentation(UIGraphicsGetImageFromCurrentImageContext());
        UIGraphicsEndImageContext();
        const std::string body(png->begin(), png->end());
        if (!photos.isRunning()) { EXPECT_TRUE(photos.start()); }
        photos.on("/t/88.png", [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
        return photos.url("/t/88.png");
    }
    std::shared_ptr<BVUserTalkTransferModel> withPhoto(std::shared_ptr<BVUserTalkTransferModel> model) {
        model->targetPicUrl = servePhoto();
        return model;
    }
    FakeApiServer photos;   // the picture host
    // The floating window's picture of that kind it made last (the front-most; an earlier one can
    // stay behind it), or null.
    std::shared_ptr<ZmfView> shownRender(const UIViewId<ZmfView>& id, const std::shared_ptr<FloatWindow>& floating) {
        auto all = driver().findAll(id, floating);
        return all.empty() ? nullptr : all.back();
    }
    // The controls along the bottom of the call screen.
    std::shared_ptr<VideoCallingView> bar() { return driver().find(CallingIds::controls, screen()); }
    std::shared_ptr<CallDetailView> panel() { return driver().find(CallingIds::panel, screen()); }
    // A finger on a window away from the screen's origin (the floating window), given in screen
    // points: each point is taken into the window where the window is at that moment.
    void touchWindow(const std::shared_ptr<UIWindow>& w, const std::vector<CGPoint>& screenPoints,
                     std::optional<CGPoint> liftAt = std::nullopt) {
        auto at = [&](CGPoint p) { return CGPoint{p.x - w->frame().origin.x, p.y - w->frame().origin.y}; };
        auto send = [&](const std::shared_ptr<UITouch>& t) {
            UIEvent e;
            e.timestamp = Clock::uptime();
            e.allTouches = {t};
            w->sendEvent(e);
        };
        auto t = driver().beginTouch(at(screenPoints.front()), 1);
        send(t);
        for (std::size_t i = 1; i < screenPoints.size(); ++i) {
            advance(0.02);
            driver().moveTouch(t, at(screenPoints[i]));
            send(t);
        }
        advance(0.02);
        if (liftAt) driver().moveTouch(t, at(*liftAt));
        driver().endTouch(t);
        send(t);
    }
    std::vector<std::string> shownControls() {
        std::vector<std::string> out;
        const std::pair<const char*, std::shared_ptr<CallActionView>> controls[] = {
            {"answer", driver().find(VideoCallingViewIds::answer, bar())},
            {"message", driver().find(VideoCallingViewIds::message, bar())},
            {"decline", driver().find(VideoCallingViewIds::decline, bar())},
            {"camera", driver().find(VideoCallingViewIds::camera, bar())}};
        for (const auto& [name, view] : controls)
            if (!view->isHidden()) out.push_back(name);
        return out;
    }
};

// ---- the action bar and the caller card -------------------------------------------------------

TEST_F(CallViewsTest, TheActionBarShowsItsControlsByCallState) {
    const ZUINT in = ringIn("bv_88_3", true, Json{{"peer_avatar", servePhoto()}}.dump());
    advance(0.6);
    EXPECT_EQ(shownControls(), (std::vector<std::string>{"answer"}));
    EXPECT_FALSE(driver().find(CallingIds::waiting, screen())->isHidden());
    screenshot("call_ringing_in");
    ASSERT_TRUE(driver().tap(driver().find(VideoCallingViewIds::answerButton, bar())));
    EXPECT_EQ(shownControls(), (std::vector<std::string>{"message", "decline", "camera"}));
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    // The caller's data names a photo: it comes blurred behind the call.
    ASSERT_TRUE(runUntil([&] { return callPart<UIImageView>("callBackground")->image() != nullptr; }));
    advance(0.6);
    EXPECT_TRUE(driver().find(VideoCallingViewIds::cameraButton, bar())->isEnabled());
    EXPECT_TRUE(driver().find(CallingIds::waiting, screen())->isHidden());
    MtcTestPeer::terminate(in, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    // Ended: the bar's controls are cleared away, disabled, and the card shows large in the middle.
    EXPECT_FALSE(driver().find(VideoCallingViewIds::declineButton, bar())->isEnabled());
    EXPECT_EQ(driver().find(VideoCallingViewIds::message, bar())->layer().borderColor, Settings::whiteDisabledTextColor());
    EXPECT_FALSE(driver().find(CallingIds::waiting, screen())->isHidden());
    EXPECT_EQ(driver().find(WaitingViewIds::avatar, driver().find(CallingIds::waiting, screen()))->frame().size.width, 120);
    EXPECT_FALSE(driver().find(WaitingViewIds::name, driver().find(CallingIds::waiting, screen()))->isHidden());
    screenshot("call_ended_look");
    advance(4);

    // A dial: decline, message and camera, the camera disabled (grey ring) until the kit rings.
    const ZUINT out = dial(withPhoto(plainCall()));
    ASSERT_TRUE(runUntil([&] { return callPart<UIImageView>("callBackground")->image() != nullptr; }));
    EXPECT_EQ(shownControls(), (std::vector<std::string>{"message", "decline", "camera"}));
    EXPECT_EQ(driver().find(WaitingViewIds::name, driver().find(CallingIds::waiting, screen()))->text(), "Ms Wu");
    EXPECT_EQ(driver().find(WaitingViewIds::avatar, driver().find(CallingIds::waiting, screen()))->frame().size.width, 70);
    screenshot("call_dialling");
    peerEnds(out, EN_MTC_CALL_TERM_STATUS_DECLINE);
}

TEST_F(CallViewsTest, TheUnreadBadgeGrowsWithTheCountAndBecomesADotAtAHundred) {
    const ZUINT sess = talkingWith();
    struct Case {
        long count;
        bool shown;
        std::string title;
        CGFloat size;
    };
    const Case cases[] = {{0, false, "", 0}, {1, true, "1", 20}, {10, true, "10", 20}, {11, true, "11", 24}, {99, true, "99", 24}, {100, true, "", 10}};
    const CGRect control = driver().find(VideoCallingViewIds::message, bar())->frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        bar()->setMessageNum(c.count);
        EXPECT_EQ(!driver().find(VideoCallingViewIds::unread, bar())->isHidden(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(driver().find(VideoCallingViewIds::unread, bar())->titleForState(UIControlStateNormal).value_or(""), c.title);
        const CGRect f = driver().find(VideoCallingViewIds::unread, bar())->frame();
        EXPECT_EQ(f.size.width, c.size);
        EXPECT_EQ(driver().find(VideoCallingViewIds::unread, bar())->layer().cornerRadius, c.size / 2);
        // Its top-right corner stays on the control's top-right corner.
        EXPECT_EQ(f.origin.x + f.size.width, control.origin.x + control.size.width);
        EXPECT_EQ(f.origin.y, control.origin.y);
    }
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(CallViewsTest, TheStatusLineShowsFullBarsWhenTalkingAndTheCardShowsLargeWithBothCamerasOff) {
    const ZUINT sess = talkingWith();
    auto statusLine = driver().find(CallDetailViewIds::status, panel());
    ASSERT_TRUE(statusLine);
    auto& status = *statusLine;
    EXPECT_FALSE(status.isHidden());
    EXPECT_EQ(status.signalImageName(), "call-signal-4");
    MtcTestPeer::setNetworkStatus(sess, -2, true);
    ASSERT_TRUE(runUntil([&] { return status.signalImageName() == "call-signal-1"; }));
    // The time ends just right of the centre and the bars stand after it.
    const CGFloat centre = status.bounds().size.width / 2;
    auto time = driver().find(CallStatusViewIds::time, statusLine);
    EXPECT_EQ(time->frame(), (CGRect{centre + 5 - 150, 0, 150, 20}));
    const CGRect bars = driver().find(CallStatusViewIds::signal, statusLine)->frame();
    EXPECT_EQ(bars, (CGRect{centre + 10, 20 - 2 - 14, 20, 14}));   // 2 above the label's bottom

    // Own camera off, then the peer's: the caller card stands in for the pictures.
    driver().tapAt(CGPoint{100, 400});
    ASSERT_FALSE(screen()->getCallViewHidden());
    EXPECT_TRUE(driver().find(CallingIds::topShadow, screen())->isHidden());   // no shadows outside a lesson
    EXPECT_TRUE(driver().find(CallingIds::lesson, screen())->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(VideoCallingViewIds::cameraButton, bar())));
    screenshot("call_own_camera_off");
    NSNotificationCenter::defaultCenter().post(MtcCallVideoReceiveStatusChangedNotification, nullptr,
                                               Json{{MtcCallIdKey, sess}, {MtcCallVideoStatusKey, "coff"}});
    ASSERT_TRUE(screen()->bothCameraOff);
    EXPECT_FALSE(driver().find(CallingIds::waiting, screen())->isHidden());
    EXPECT_EQ(driver().find(WaitingViewIds::avatar, driver().find(CallingIds::waiting, screen()))->frame().size.width, 120);
    screenshot("call_both_cameras_off");
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(CallViewsTest, AVoiceCallShowsTheCardAndATapKeepsTheControls) {
    facade().call(std::string("88"), std::string("Lin"), std::string("Ms Wu"), plainCall());
    advance(0.6);
    ASSERT_TRUE(runUntil([] { return MtcTestPeer::lastCall().has_value() && screen()->sessState == 4; }));
    const ZUINT sess = MtcTestPeer::lastCall()->sess;
    MtcTestPeer::ring(sess);
    MtcTestPeer::answer(sess, false);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    EXPECT_EQ(screen()->video, 3);
    driver().tapAt(CGPoint{187, 400});
    EXPECT_FALSE(screen()->getCallViewHidden());
    advance(2);
    screenshot("call_voice_only");
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

// Mend: a lesson the teacher rang in has no lesson time on this side; its clock counts the talk
// up instead of counting down from nothing and ending the call two seconds in.
TEST_F(CallViewsTest, ALessonRungInIsNotEndedByAClockItWasNeverGiven) {
    auto lesson = lessonCall();
    const auto data = lesson->courseInfoJsonData();
    const ZUINT in = ringIn("bv_88_3", true, std::string(data.begin(), data.end()));
    screen()->answerAction();
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    EXPECT_TRUE(screen()->weike);
    advance(5);
    EXPECT_EQ(screen()->sessState, 7);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(driver().find(CallStatusViewIds::time, panel())->text(), "00:05");
    EXPECT_EQ(screen()->talkSeconds(), 5);
    MtcTestPeer::terminate(in, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
}

// ---- the error bar -----------------------------------------------------------------------------

TEST_F(CallViewsTest, TheErrorBarGrowsWithItsTextAndIsClosedAndShownAgain) {
    const ZUINT sess = talkingWith();
    std::vector<bool> notices;
    auto token = NSNotificationCenter::defaultCenter().addObserver(KErrorWindowStatusChanged, [&](const NSNotification& n) {
        notices.push_back(boolValue(jsonAt(n.userInfo(), "ErrorWindowStatus")));
    });
    ASSERT_TRUE(screen()->setErrorText(std::string("One line"), false));
    auto bar = driver().find(CallErrorIds::errorButton, screen()->callErrorViewController);
    EXPECT_EQ(bar->frame().size.height, 30);
    EXPECT_EQ(driver().find(CallErrorIds::closeButton, screen()->callErrorViewController)->titleForState(UIControlStateNormal), "✕");
    EXPECT_EQ(notices.back(), false);
    screenshot("call_error_bar_one_line");
    // The same text again changes nothing.
    EXPECT_FALSE(screen()->setErrorText(std::string("One line"), false));
    const std::string long_ = "The teacher's network is very poor at the moment and the picture may stand still for a while, "
                              "please wait until it comes back or end the call and try again later";
    ASSERT_TRUE(screen()->setErrorText(long_, false));
    const CGFloat tall = bar->frame().size.height;
    EXPECT_GT(tall, 45);   // three lines of 13 points
    EXPECT_EQ(screen()->errorWindow->frame().size.height, tall);
    screenshot("call_error_bar_three_lines");
    // Closed by its "✕": hidden, not dropped; the same text keeps it hidden, a new one shows it.
    ASSERT_TRUE(driver().tap(driver().find(CallErrorIds::closeButton, screen()->callErrorViewController)));
    EXPECT_FALSE(screen()->errorWindowOpen());
    EXPECT_TRUE(screen()->errorWindow);
    EXPECT_EQ(notices.back(), true);
    EXPECT_FALSE(screen()->setErrorText(long_, false));
    EXPECT_FALSE(screen()->errorWindowOpen());
    EXPECT_TRUE(screen()->setErrorText(std::string("Another"), false));
    EXPECT_TRUE(screen()->errorWindowOpen());
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

// ---- statistics --------------------------------------------------------------------------------

TEST_F(CallViewsTest, StatisticsSlideInForTheCallAndRefreshEachSecondUntilATapOnTheText) {
    const ZUINT sess = talkingWith();
    ASSERT_TRUE(driver().tap(driver().find(CallingIds::statisticsArea, screen())));
    auto panel = driver().find(StatisticsViewIds::panel, screen());
    ASSERT_TRUE(panel);
    EXPECT_EQ(driver().find(StatisticsViewIds::kinds, panel)->selectedSegmentIndex(), 1);   // a video call shows "Video"
    advance(0.4);
    EXPECT_EQ(panel->frame().origin.y, 0);
    EXPECT_NE(driver().find(StatisticsViewIds::text, panel)->text().find("\"video\""), std::string::npos);
    EXPECT_NE(driver().find(StatisticsViewIds::text, panel)->text().find("\"Talking\":true"), std::string::npos);
    screenshot("call_statistics");
    // The figures follow the kit each second.
    MtcTestPeer::setNetworkStatus(sess, 1);
    advance(1);
    EXPECT_NE(driver().find(StatisticsViewIds::text, panel)->text().find("\"NetSta\":1"), std::string::npos);
    driver().find(StatisticsViewIds::kinds, panel)->setSelectedSegmentIndex(2);
    driver().find(StatisticsViewIds::kinds, panel)->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_NE(driver().find(StatisticsViewIds::text, panel)->text().find("\"mpt\""), std::string::npos);
    // A tap on the text slides it down and the screen lets it go.
    ASSERT_TRUE(driver().tap(driver().find(StatisticsViewIds::text, panel)));
    advance(0.4);
    EXPECT_FALSE(screen()->statisticsView);
    EXPECT_FALSE(panel->superview());
    std::weak_ptr<StatisticsView> gone = panel;
    panel.reset();
    advance(2);
    EXPECT_TRUE(gone.expired());
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(CallViewsTest, TheStatisticsOfAVoiceCallShowVoiceAndAnEndedSessionShowsNotRunning) {
    auto panel = StatisticsView::create(CGRect{0, 0, 375, 667}, 12345, false);
    EXPECT_EQ(driver().find(StatisticsViewIds::kinds, panel)->selectedSegmentIndex(), 0);
    advance(0.1);
    EXPECT_EQ(driver().find(StatisticsViewIds::text, panel)->text(), QMLocalizedStringFromTable("Not running", "Justalk"));
    panel->done();
    advance(0.4);
    EXPECT_TRUE(panel->isHidden());
}

// ---- screenshots -------------------------------------------------------------------------------

TEST_F(CallViewsTest, ScreenshotsAreNumberedAndTheButtonWaitsForTheShotToGo) {
    const ZUINT sess = talkingWith();
    driver().tapAt(CGPoint{100, 400});
    ASSERT_FALSE(screen()->getCallViewHidden());
    auto button = driver().find(CallDetailViewIds::screenshotButton, panel());
    ASSERT_TRUE(driver().tap(button));
    const std::string folder = NSHomeDirectory() + "/Documents/screenShots";
    EXPECT_TRUE(std::filesystem::exists(folder + "/image1.png"));
    EXPECT_FALSE(button->userInteractionEnabled);
    auto shot = driver().find(CallingIds::shot, screen());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->frame().size.width, 375 - 60);
    EXPECT_EQ(shot->frame().size.height, 667 - 60);   // 667 / 375 is 1
    advance(0.4);
    EXPECT_TRUE(button->userInteractionEnabled);
    EXPECT_FALSE(screen()->screenshotView);
    ASSERT_TRUE(driver().tap(button));
    EXPECT_TRUE(std::filesystem::exists(folder + "/image2.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/image3.png"));
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

// ---- the floating window -----------------------------------------------------------------------

TEST_F(CallViewsTest, TheFloatingWindowFollowsThePeersCamera) {
    const ZUINT sess = talkingWith(lessonWithCards());
    auto floating = screen()->floatWindow;
    ASSERT_TRUE(floating && floating->isShow);
    ASSERT_TRUE(shownRender(FloatWindowIds::remote, floating) && shownRender(FloatWindowIds::own, floating));
    auto peerCamera = [&](const char* status) {
        NSNotificationCenter::defaultCenter().post(MtcCallVideoReceiveStatusChangedNotification, nullptr,
                                                   Json{{MtcCallIdKey, sess}, {MtcCallVideoStatusKey, status}});
    };
    // The peer turns his camera off: the window shows the own camera over its whole size.
    peerCamera("coff");
    EXPECT_EQ(screen()->cameraOpenType, 3u);
    EXPECT_TRUE(shownRender(FloatWindowIds::remote, floating)->isHidden());
    EXPECT_FALSE(shownRender(FloatWindowIds::own, floating)->isHidden());
    EXPECT_EQ(shownRender(FloatWindowIds::own, floating)->frame(), (CGRect{0, 0, 95, 140}));
    // And on again: the peer fills the window, the own camera back in its corner.
    peerCamera("nrml");
    EXPECT_EQ(screen()->cameraOpenType, 0u);
    EXPECT_FALSE(shownRender(FloatWindowIds::remote, floating)->isHidden());
    EXPECT_FALSE(shownRender(FloatWindowIds::own, floating)->isHidden());
    EXPECT_EQ(shownRender(FloatWindowIds::own, floating)->frame(), (CGRect{95 - 24 - 5, 5, 24, 32}));
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(CallViewsTest, TheCardButtonShrinksTheCallIntoTheFloatingWindowAndATapBringsItBack) {
    const ZUINT sess = talkingWith(lessonWithCards());
    // Talking in a lesson with cards opens the whiteboard at once, the call in the floating window.
    ASSERT_TRUE(screen()->floatWindow);
    auto floating = screen()->floatWindow;
    EXPECT_TRUE(FloatWindow::showing());
    EXPECT_FALSE(floating->isHidden());
    EXPECT_EQ(floating->frame(), (CGRect{375 - 100, 69, 95, 140}));
    ASSERT_TRUE(shownRender(FloatWindowIds::remote, floating));
    ASSERT_TRUE(shownRender(FloatWindowIds::own, floating));
    EXPECT_EQ(shownRender(FloatWindowIds::own, floating)->frame(), (CGRect{95 - 24 - 5, 5, 24, 32}));
    EXPECT_FALSE(MtcDoodleManager::IsHiddenOfDoodleView());   // the whiteboard is open

    // A dial and another caller are refused while it shows; the call keeps its lesson.
    facade().call(std::string("99"), std::string("Lin"), std::string("Mr Q"), plainCall());
    advance(0.1);
    bool refused = false;
    for (const auto& a : UIAlertView::visibleAlertViews()) refused = refused || a->message == "Now in the calling...";
    EXPECT_TRUE(refused);
    for (const auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(facade().GetExtraUserMessage()->imagePaths.size(), 2u);
    EXPECT_TRUE(screen()->weike);
    const ZUINT other = dialInTaken("bv_77_1", true);
    EXPECT_EQ(screen()->getCallId(), sess);
    ASSERT_TRUE(MtcTestPeer::call(other));
    EXPECT_EQ(MtcTestPeer::call(other)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_BUSY);


    // Dragged past the left edge it stays on the screen, settling in 0.2 s.
    touchWindow(floating, {{320, 140}, {300, 140}, {200, 140}, {0, 140}, {-200, 140}});
    EXPECT_EQ(floating->center().x, 95.0 / 2);   // held at the edge while dragging
    touchWindow(floating, {{40, 140}, {55, 140}, {150, 140}}, CGPoint{700, 140});
    EXPECT_GT(floating->runningAnimationCount(), 0u);   // let go further on: it settles there in 0.2 s
    advance(0.25);
    EXPECT_EQ(floating->runningAnimationCount(), 0u);
    EXPECT_EQ(floating->center().x, 375 - 95.0 / 2);

    // A tap brings the call screen back and tells the chat.
    int backFromSmallWindow = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver("kTextChatPressedSmallVideoWindowNotification",
                                                                   [&](const NSNotification&) { ++backFromSmallWindow; });
    touchWindow(floating, {floating->center()});
    EXPECT_GT(backFromSmallWindow, 0);
    EXPECT_FALSE(FloatWindow::showing());
    EXPECT_TRUE(floating->isHidden());
    EXPECT_TRUE(callScreenShown());

    // The card button opens it again; the peer's camera going off shows one's own over it all.
    driver().tapAt(CGPoint{100, 400});   // the controls back
    ASSERT_FALSE(screen()->getCallViewHidden());
    ASSERT_TRUE(driver().tap(driver().find(CallDetailViewIds::cardsButton, panel())));
    ASSERT_TRUE(FloatWindow::showing());
    floating->changeCameraOpenType(3);
    EXPECT_TRUE(shownRender(FloatWindowIds::remote, floating)->isHidden());
    EXPECT_EQ(shownRender(FloatWindowIds::own, floating)->frame(), (CGRect{0, 0, 95, 140}));
    floating->changeCameraOpenType(1);
    EXPECT_TRUE(floating->isHidden());
    floating->changeCameraOpenType(0);
    EXPECT_FALSE(floating->isHidden());
    EXPECT_EQ(shownRender(FloatWindowIds::own, floating)->frame(), (CGRect{95 - 24 - 5, 5, 24, 32}));
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_FALSE(FloatWindow::showing());
}

TEST_F(CallViewsTest, AFloatingWindowOfAVoiceCallIsEmptyAndIgnoresCameraTypesOnceDismissed) {
    auto window = FloatWindow::create(CGRect{275, 69, 95, 140});
    EXPECT_TRUE(window->isHidden());   // nothing shows before show
    window->video = false;
    window->show(7);
    EXPECT_FALSE(window->isHidden());
    EXPECT_FALSE(window->remote);
    EXPECT_TRUE(FloatWindow::showing());
    window->dismiss();
    EXPECT_FALSE(FloatWindow::showing());
    window->changeCameraOpenType(0);
    EXPECT_TRUE(window->isHidden());
    // A tap without a delegate posts nothing; with one, the chat hears first, then the owner.
    std::vector<std::string> order;
    auto token = NSNotificationCenter::defaultCenter().addObserver("kTextChatIntoVideoNotification",
                                                                   [&](const NSNotification&) { order.push_back("into video"); });
    window->show(7);
    touchWindow(window, {window->center()});
    EXPECT_TRUE(order.empty());
    struct Owner : FloatWindowDelegate {
        std::vector<std::string>* order = nullptr;
        void floatWindowClick() override { order->push_back("click"); }
    };
    auto owner = std::make_shared<Owner>();
    owner->order = &order;
    window->floatWindowDelegate = owner;
    touchWindow(window, {window->center()});
    EXPECT_EQ(order, (std::vector<std::string>{"into video", "click"}));
    window->dismiss();
}

// ---- small views -------------------------------------------------------------------------------

TEST_F(CallViewsTest, WaitTextsShowTheLastTwoLastAndHideFiveSecondsLater) {
    NSUserDefaults::standardUserDefaults()->setObject(Json{"A", "B", "C", "D", "E"}, "kUserCallWaitInfoArray");
    auto wait = QMCallWaitView::create(CGRect{0, 0, 300, 40});
    std::vector<std::string> shown{driver().find(QMCallWaitViewIds::text, wait)->text()};
    for (int i = 0; i < 4; ++i) {
        advance(5);
        shown.push_back(driver().find(QMCallWaitViewIds::text, wait)->text());
    }
    EXPECT_TRUE(shown[0] == "A" || shown[0] == "B" || shown[0] == "C");
    EXPECT_EQ(shown[3], "D");
    EXPECT_EQ(shown[4], "E");
    EXPECT_FALSE(wait->isHidden());
    advance(5);
    EXPECT_TRUE(wait->isHidden());

    NSUserDefaults::standardUserDefaults()->setObject(Json{"only"}, "kUserCallWaitInfoArray");
    auto one = QMCallWaitView::create(CGRect{0, 0, 300, 40});
    EXPECT_EQ(driver().find(QMCallWaitViewIds::text, one)->text(), "only");
    advance(4.9);
    EXPECT_FALSE(one->isHidden());
    advance(0.2);
    EXPECT_TRUE(one->isHidden());

    NSUserDefaults::standardUserDefaults()->removeObjectForKey("kUserCallWaitInfoArray");
    auto none = QMCallWaitView::create(CGRect{0, 0, 300, 40});
    EXPECT_TRUE(none->isHidden());
    none->setCallWaitTalkType(1);
    none->changeCallWaitWaitingStatusWithType(3);
    EXPECT_FALSE(none->isHidden());
    none->changeCallWaitWaitingStatusWithType(6);
    EXPECT_TRUE(none->isHidden());
}

TEST_F(CallViewsTest, ClocksCountTheSecondsABusyMainThreadMadeTheirTimersSkip) {
    auto upLabel = std::make_shared<UILabel>();
    auto downLabel = std::make_shared<UILabel>();
    auto up = MtcSessTimer::start(upLabel);
    auto down = MtcSessTimer::start(downLabel, 100);
    advance(2);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(upLabel->text(), "00:02");
    // The main thread is held up for 3.5 s: the timers fire once for the three seconds missed.
    RunLoop::main().post([] { Clock::moveVirtual(3.5); });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(upLabel->text(), "00:05");
    EXPECT_EQ(downLabel->text(), "01:35");
    advance(0.5);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(upLabel->text(), "00:06");
    EXPECT_EQ(downLabel->text(), "01:34");
    EXPECT_EQ(up->allSessTimeSec(), 6);
    up->stop();
    down->stop();
}

TEST_F(CallViewsTest, AResumedCountdownGoesOnFromItsStartLessTheTimeSince) {
    auto label = std::make_shared<UILabel>();
    auto down = MtcSessTimer::start(label, 100);
    advance(10);
    down->pauseTimer();
    advance(20);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(label->text(), "01:30");   // held while paused
    down->resume();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(label->text(), "01:10");   // the paid time ran on
    advance(1);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(label->text(), "01:09");
    down->stop();
}

TEST_F(CallViewsTest, SmallViewsPaintAsTheirPaletteSays) {
    EXPECT_EQ(Settings::callAnswerColor(), UIColor::colorWithRed(38 / 255.0, 214 / 255.0, 80 / 255.0, 1));
    EXPECT_EQ(Settings::callEndColor(), UIColor::colorWithRed(252 / 255.0, 60 / 255.0, 64 / 255.0, 1));
    Settings::setSkinColor(UIColor::redColor());
    EXPECT_EQ(Settings::skinColor(), UIColor_Hex::colorWithHexString("34495e"));   // the skin stays
    EXPECT_NEAR(Settings::brightnessValueOfColor(Settings::colorWithBrightnessValue(UIColor::redColor(), 0.6)), 0.6, 1e-6);

    // A vertical gradient of (dark, light) is dark at the bottom and light at the top.
    auto gradient = std::make_shared<GradientView>(std::vector<UIColor>{UIColor::blackColor(), UIColor::whiteColor()}, 0);
    gradient->setFrame(CGRect{0, 0, 40, 100});
    auto picture = ViewRenderer::renderImage(gradient, 1);
    ASSERT_TRUE(picture);
    EXPECT_LT(Screenshots::rgbAt(picture, 20, 98) & 0xff, 0x20);
    EXPECT_GT(Screenshots::rgbAt(picture, 20, 2) & 0xff, 0xe0);

    // A disabled round button keeps its shape with a faint ring.
    auto circle = std::make_shared<CircleButton>(CGRect{0, 0, 60, 60});
    circle->setImage(UIImage::imageNamed("message_normal"));
    circle->awakeFromNib();
    EXPECT_EQ(circle->layer().cornerRadius, 30);
    // Its backgrounds are plain images of its own size at scale 1: clear, half white, white.
    const std::pair<UIControlState, unsigned> backgrounds[] = {
        {UIControlStateNormal, 0x00}, {UIControlStateHighlighted, 0x7f}, {UIControlStateSelected, 0xff}};
    for (const auto& [state, alpha] : backgrounds) {
        auto background = circle->backgroundImageForState(state);
        ASSERT_TRUE(background) << state;
        EXPECT_EQ(background->size(), (CGSize{60, 60})) << state;
        EXPECT_EQ(background->scale(), 1) << state;
        EXPECT_NEAR(Screenshots::alphaAt(background, 30, 30), static_cast<int>(alpha), 1) << state;
    }
    EXPECT_EQ(circle->layer().borderWidth, 1);
    circle->setEnabled(false);
    EXPECT_EQ(circle->layer().borderColor, UIColor::colorWithWhite(1, 0.3));
    EXPECT_EQ(circle->layer().cornerRadius, 30);
    // On a tablet the ring is 1.5 points wide.
    DeviceInfoTestHandle::setMachineName("iPad6,11");
    auto tabletCircle = std::make_shared<CircleButton>(CGRect{0, 0, 60, 60});
    tabletCircle->awakeFromNib();
    EXPECT_EQ(tabletCircle->layer().borderWidth, 1.5);
    EXPECT_EQ(tabletCircle->layer().cornerRadius, 30);

    // A hint of one short line is 60 points high; a long one grows.
    auto hint = std::make_shared<HintTextViewController>(false);
    hint->view()->setFrame(CGRect{0, 0, 315, 60});
    hint->setHintText("Short");
    EXPECT_EQ(hint->textButton()->frame().size.height, 60);
    hint->setHintText(std::string(400, 'w'));
    EXPECT_GT(hint->textButton()->frame().size.height, 60);

    // An action view's image changes only for the normal state; it has no caption of its own.
    auto action = std::make_shared<CallActionView>(CGRect{0, 0, 75, 75});
    action->customButtonWithImage("message_normal", nullptr, [](const std::shared_ptr<Object>&) {});
    auto highlighted = action->button->imageForState(UIControlStateHighlighted);
    action->setImage("call-voicespeaker");
    EXPECT_EQ(action->button->imageForState(UIControlStateHighlighted), highlighted);
    action->setText("ignored");
    EXPECT_FALSE(action->label);
}

TEST_F(CallViewsTest, TheCardButtonShakesOnceAtATime) {
    const ZUINT sess = talkingWith(lessonWithCards());
    touchWindow(screen()->floatWindow, {screen()->floatWindow->center()});   // back to the call
    auto details = panel();
    ASSERT_TRUE(details);
    details->recvDoodleOperateMessage();
    EXPECT_TRUE(CallDetailView::courseIconShaking());
    auto dot = driver().find(CallDetailViewIds::cardsDot, details);
    ASSERT_TRUE(dot);
    EXPECT_FALSE(dot->isHidden());
    EXPECT_EQ(dot->layer().cornerRadius, 3.5);
    advance(0.1);
    details->recvDoodleOperateMessage();   // a second one during the shake only shows the point
    advance(2.5);
    EXPECT_FALSE(CallDetailView::courseIconShaking());
    const CGFloat w = details->bounds().size.width;
    EXPECT_EQ(driver().find(CallDetailViewIds::cardsButton, details)->frame().origin.x, w - 40 - 5 - 40);   // rests 5 left of the camera switch
    screenshot("call_lesson_card_red_point");
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

}  // namespace

namespace {

// A lesson call on the phone widths: the lesson panel while it rings, then the card button with
// its red point, the lesson's countdown and the shadows over the pictures.
TEST_F(CallViewsTest, ALessonCallLooksRightOnBothPhoneWidths) {
    for (const CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        const std::string tag = std::to_string(static_cast<int>(width));
        auto model = withPhoto(lessonCall());
        model->targetName = "Ms Wu";
        const ZUINT sess = dial(model);
        MtcTestPeer::ring(sess);
        ASSERT_TRUE(runUntil([] { return screen()->sessState == 5; }));
        ASSERT_TRUE(runUntil([&] { return callPart<UIImageView>("callBackground")->image() != nullptr; }));
        EXPECT_FALSE(driver().find(CallingIds::lesson, screen())->isHidden());
        EXPECT_EQ(driver().find(CallingIds::lesson, screen())->frame().size.height, 70);
        screenshot("call_lesson_ringing_" + tag);
        MtcTestPeer::answer(sess, true);
        ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
        advance(3);
        driver().tapAt(CGPoint{width / 2, 400});   // the controls over the pictures
        ASSERT_FALSE(screen()->getCallViewHidden());
        EXPECT_FALSE(driver().find(CallingIds::topShadow, screen())->isHidden());   // shadows only in a lesson
        screen()->recvDoodleOperate();   // the teacher drew on the board
        advance(3);
        auto dot = driver().find(CallDetailViewIds::cardsDot, panel());
        ASSERT_TRUE(dot);
        EXPECT_FALSE(dot->isHidden());
        EXPECT_TRUE(driver().find(CallDetailViewIds::cardsProgress, panel())->isHidden());   // no download on a dialled call
        EXPECT_EQ(driver().find(CallStatusViewIds::time, panel())->text(), "29:54");
        screenshot("call_lesson_talking_" + tag);
        peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
        advance(4);
    }
}

}  // namespace
