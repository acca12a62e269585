#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/callkit/Zmf.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/WaitingView.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

TEST_F(CallTest, ADialCarriesTheInformationAndSetUpDataAndTalksThroughItsStates) {
    const ZUINT sess = dial();
    auto call = *MtcTestPeer::lastCall();
    EXPECT_EQ(call.uri, UserFormUri(3, "bv_88_3"));
    Json info = Json::parse(call.info);
    EXPECT_EQ(info["MtcCallInfoHasVideoKey"], true);
    EXPECT_EQ(info["MtcCallInfoDisplayNameKey"], "Lin");
    EXPECT_EQ(info["MtcCallInfoPeerDisplayNameKey"], "Ms Wu");
    EXPECT_EQ(Json::parse(info["MtcCallInfoUserDataKey"].get<std::string>()),
              (Json{{"peer_avatar", "a.png"}, {"remain_time", "600"}}));
    EXPECT_EQ(Json::parse(info["MtcCallInfoServerUserDataKey"].get<std::string>()), (Json{{"is_vip", "1"}}));
    // The set-up data is attached to the session right after the dial.
    ASSERT_EQ(call.mpt.size(), 1u);
    EXPECT_EQ(call.mpt[0].first, R"({"peer_avatar":"a.png","remain_time":"600"})");
    EXPECT_EQ(call.mpt[0].second, call.mpt[0].first);
    EXPECT_TRUE(callScreenShown());
    EXPECT_EQ(driver().find(WaitingViewIds::name, driver().find(CallingIds::waiting, screen()))->text(), "Ms Wu");   // the caller card
    EXPECT_EQ(lastTone(), "13");   // ring-back
    EXPECT_EQ(facade().callType, 1u);

    MtcTestPeer::ring(sess);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 5; }));
    MtcTestPeer::answer(sess, true);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    EXPECT_EQ(host->calls, (std::vector<std::string>{"stop loading", "action 5", "record 42"}));
    EXPECT_EQ(series("CallingViewController"), (std::vector<long>{1, 2, 3}));
    for (const auto& r : records("CallingViewController")) EXPECT_EQ(r.flow, std::to_string(sess)) << r.action;

    advance(12);
    MtcTestPeer::sendInfo(sess, "Video Pause");
    ASSERT_TRUE(runUntil([] { return screen()->errorLineVisible(); }));
    screenshot("call_screen_talking");
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_EQ(screen()->stateText(), "通话已结束");
    screenshot("call_screen_ended");
    EXPECT_EQ(lastTone(), "18 2000");
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"stop loading", "action 5", "record 42", "term 1000", "term action", "stop loading"}));
    advance(2.9);
    EXPECT_TRUE(callScreenShown());
    advance(0.2);
    advance(0.6);   // the cross-dissolve back to the window's own screen
    EXPECT_FALSE(callScreenShown());
    EXPECT_EQ(host->calls.back(), "stop loading");   // event 2 reaches the host only with a known call id
    EXPECT_EQ(facade().callType, 0u);
    EXPECT_FALSE(CallingViewController::keepAlive());
}

TEST_F(CallTest, ALessonDialCarriesTheLessonForm) {
    dial(lessonCall());
    Json info = Json::parse(MtcTestPeer::lastCall()->info);
    EXPECT_EQ(Json::parse(info["MtcCallInfoUserDataKey"].get<std::string>()),
              (Json{{"peer_avatar", "a.png"}, {"courseTime", "30"}, {"remain_time", "1800"}, {"lsn_title", "Unit 1"},
                    {"lsn_id", "9"}, {"lsn_downloadurl", "http://cards/9.zip"}}));
    EXPECT_EQ(Json::parse(info["MtcCallInfoServerUserDataKey"].get<std::string>()), (Json{{"tch_lesson_id", "9"}}));

    // The plain and lesson forms by their edge values.
    BVUserTalkTransferModel empty;
    EXPECT_EQ(Json::parse(empty.jsonData()), (Json{{"peer_avatar", ""}, {"remain_time", "0"}}));
    Json lesson = Json::parse(empty.courseInfoJsonData());
    EXPECT_EQ(lesson["courseTime"], "0");
    BVUserTalkTransferModel short59;
    short59.moneyRestTime = "59";
    EXPECT_EQ(Json::parse(short59.courseInfoJsonData())["courseTime"], "0");
    auto read = BVUserTalkTransferModel::fromSetUpText(R"({"lsn_title":"A","course_title":"B","x":1,"remain_time":"5"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->courseName, "A");
    EXPECT_EQ(read->moneyRestTime, "5");
}

TEST_F(CallTest, BadDialArgumentsOnlyStopTheHostsLoadingView) {
    facade().call(std::string("88"), std::string("Lin"), std::string(""), plainCall());
    facade().call(std::nullopt, std::string("Lin"), std::string("Ms Wu"), plainCall());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"stop loading", "stop loading"}));
    advance(1);
    EXPECT_FALSE(MtcTestPeer::lastCall());
}

TEST_F(CallTest, IncomingCallsRingAndAreAnsweredDeclinedOrRefused) {
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    const ZUINT in = ringIn("bv_88_3", true, R"({"peer_avatar":"t.png","remain_time":"300"})");
    EXPECT_TRUE(callScreenShown());
    EXPECT_EQ(facade().callType, 2u);
    ASSERT_TRUE(facade().transferModel);
    EXPECT_EQ(facade().transferModel->targetPicUrl, "t.png");
    EXPECT_EQ(MtcTestPeer::call(in)->alerts, (std::vector<int>{EN_MTC_CALL_ALERT_RING}));
    EXPECT_EQ(host->calls, (std::vector<std::string>{"action 2"}));

    // Another teacher calling meanwhile is refused as busy; the current call rings on.
    const ZUINT other = MtcTestPeer::dialIn("bv_99_1", false, "");
    for (int i = 0; i < 10 && MtcTestPeer::call(other)->endedByApplicationWith == 0; ++i) {
        runUntil([] { return false; }, 0.05);
        advance(0.05);
    }
    EXPECT_EQ(MtcTestPeer::call(other)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_BUSY);
    EXPECT_EQ(screen()->sessState, 1);
    EXPECT_EQ(screen()->getCallId(), in);

    screen()->answerAction();
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
    EXPECT_TRUE(MtcTestPeer::call(in)->answered || !MtcTestPeer::call(in)->ended);

    // The same teacher calling again replaces the call.
    const ZUINT again = ringIn("bv_88_3", true);
    EXPECT_EQ(MtcTestPeer::call(in)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);

    // Declining it sends 1002 and closes the screen.
    QMLogBufferManager::sharedManager()->bufferArray.clear();
    screen()->declineAction();
    EXPECT_EQ(MtcTestPeer::call(again)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_DECLINE);
    EXPECT_EQ(series("CallingViewController").front(), 6);
    // The record carries where the decline came from: the call stack as pretty-printed JSON
    // text of the stack's lines.
    std::shared_ptr<QMLogModel> declined;
    for (const auto& m : QMLogBufferManager::sharedManager()->bufferArray)
        if (m->module == "CallingViewController" && m->action.value_or("") == "declineWithText:") declined = m;
    ASSERT_TRUE(declined);
    ASSERT_TRUE(declined->logInfo.is_object());
    const Json& stack = declined->logInfo["stack"];
    ASSERT_TRUE(stack.is_string());
    const Json lines = Json::parse(stack.get<std::string>(), nullptr, false);
    ASSERT_TRUE(lines.is_array());
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_TRUE(line.is_string());
    EXPECT_NE(stack.get<std::string>().find("\n    \""), std::string::npos);   // indented, one line a frame
}

TEST_F(CallTest, ACellularCallBlocksTheAnswerUntilItEnds) {
    DeviceInfoTestHandle::setCellularCalls({CTCallStateConnected});
    ringIn("bv_88_3", false);
    screen()->answerAction();
    EXPECT_EQ(screen()->sessState, 1);
    EXPECT_TRUE(driver().findText("请先挂断电话，再接听Larkwell的通话。"));
    driver().tapText("好");
    DeviceInfoTestHandle::setCellularCalls({CTCallStateDisconnected});
    screen()->answerAction();
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 7; }));
}

TEST_F(CallTest, AudioThatCannotStartEndsTheDialWithMinusSixAndTheAnswerWithMinusSeven) {
    Zmf_FailNextAudioStarts(1);
    facade().call(std::string("88"), std::string("Lin"), std::string("Ms Wu"), plainCall());
    advance(0.6);
    ASSERT_TRUE(runUntil([] { return screen() && screen()->sessState == 9; }));
    EXPECT_FALSE(MtcTestPeer::lastCall());   // nothing was dialled
    EXPECT_TRUE(driver().findText("音频设备启动失败。"));
    EXPECT_EQ(screen()->stateText(), "通话已结束");
    driver().tapText("结束");
    advance(4);

    Zmf_FailNextAudioStarts(1);
    const ZUINT in = ringIn("bv_88_3", false);
    screen()->answerAction();
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(in)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_EQ(host->count("term 1000"), 2u);   // both codes below 1 end as a normal ending
}

TEST_F(CallTest, TheNetworkWatchEndsADialLostForTwentySeconds) {
    dial();
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    advance(19);
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    advance(5);
    EXPECT_EQ(screen()->sessState, 4);

    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    advance(20);
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_TRUE(host->hints.empty());
    advance(1.0);
    EXPECT_EQ(host->hints, (std::vector<std::string>{"网络不可用，请检查网络设置"}));
}

// The slide-card download posts the notice without a status when it fails; that says nothing
// about the network and neither ends a dial nor spares one the watch is counting down.
TEST_F(CallTest, TheNetworkWatchIgnoresANoticeWithoutAStatus) {
    dial();
    NSNotificationCenter::defaultCenter().post(kReachabilityChangedNotification);
    advance(25);
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->sessState, 4);
    EXPECT_TRUE(host->hints.empty());

    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    advance(10);
    NSNotificationCenter::defaultCenter().post(kReachabilityChangedNotification);
    advance(10);
    EXPECT_EQ(screen()->sessState, 9);
}

// Mend: the watch ends with a dial that was not answered, and acts only while its dial is
// being set up; a lost network later never ends another call or shows the hint.
TEST_F(CallTest, TheNetworkWatchEndsWithAnUnansweredDial) {
    const ZUINT sess = dial();
    MtcTestPeer::decline(sess);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    advance(4);
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    advance(25);
    EXPECT_TRUE(host->hints.empty());
}

struct Ending {
    bool talked;
    int code;
    std::string reason;
    std::string text;   // the state text after the ending
    std::string tone;   // the last tone started
    double closesAfter;
    bool termAction;
};

TEST_F(CallTest, EachTerminationCodeEndsWithItsTextToneAndDelay) {
    const std::string busy = "file " + bundlePath() + "/zh-Hans.lproj/busy.amr";
    const Ending endings[] = {
        {true, 1000, "", "通话已结束", "18 2000", 3, true},
        {false, 1000, "", "通话已结束", "18 2000", 3, true},
        {true, 1107, "", "通话已结束", "18 2000", 3, true},
        {false, 1001, "", "", busy, 3, false},
        {false, 1002, "倒计时结束", "倒计时结束", busy, 3, false},
        {false, 1100, "", "无人接听", busy, 3, false},
        {true, 1100, "", "对方暂时无法接通", "18 2000", 3, false},
        {false, 1101, "", "对方不在线", busy, 3, false},
        {false, 1102, "", "对方未安装Larkwell", "18 2000", 3, false},
        {false, 1210, "", "没有网络连接", "18 2000", 3, false},
        {true, 1210, "", "对方暂时无法接通", "18 2000", 3, false},
        {false, 1500, "", "对方暂时无法接通", busy, 3, false},
        {true, 1500, "", "对方暂时无法接通", "18 2000", 3, false},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(std::to_string(e.code) + (e.talked ? " talking" : " dialling"));
        host->calls.clear();
        const ZUINT sess = dial();
        if (e.talked) talk(sess);
        const std::string before = screen()->stateText();
        peerEnds(sess, e.code, e.reason);
        EXPECT_EQ(screen()->stateText(), e.text.empty() ? before : e.text);   // "" leaves the text as it was
        EXPECT_EQ(lastTone(), e.tone);
        EXPECT_EQ(host->count("term action"), e.termAction ? 1u : 0u);
        EXPECT_EQ(host->count("term " + std::to_string(e.code)), 1u);
        advance(e.closesAfter - 0.1);
        EXPECT_TRUE(callScreenShown());
        advance(0.8);
        EXPECT_FALSE(callScreenShown());
    }
}

TEST_F(CallTest, EndingsWithoutNetworkAfterTheGuardOrOfARingingCallHaveTheirOwnText) {
    // A hang-up here closes after 1 s without a tone.
    const ZUINT first = dial();
    talk(first);
    screen()->declineAction();
    EXPECT_EQ(MtcTestPeer::call(first)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    advance(0.9);
    EXPECT_TRUE(callScreenShown());
    advance(0.7);
    EXPECT_FALSE(callScreenShown());

    const ZUINT second = dial();
    talk(second);
    MtcTestPeer::setNetworkAvailable(false);
    MtcTestPeer::terminate(second, EN_MTC_CALL_TERM_STATUS_NETWORK);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    EXPECT_EQ(screen()->stateText(), "网络不可用，请检查网络设置");
    MtcTestPeer::setNetworkAvailable(true);
    advance(4);

    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    const ZUINT in = ringIn("bv_88_3", false);
    MtcTestPeer::terminate(in, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    EXPECT_EQ(screen()->titleText(), "对方已取消通话");
    EXPECT_EQ(facade().callType, 0u);
}

TEST_F(CallTest, TheDisconnectGuardIsArmedOnceAndCancelledByRecovery) {
    const ZUINT sess = dial();
    talk(sess);
    MtcTestPeer::setNetworkStatus(sess, -3);
    ASSERT_TRUE(runUntil([] { return screen()->disconnectedTiming; }));
    advance(10);
    MtcTestPeer::setNetworkStatus(sess, 0);   // recovered
    ASSERT_TRUE(runUntil([] { return !screen()->disconnectedTiming; }));
    advance(30);
    EXPECT_EQ(screen()->sessState, 7);

    MtcTestPeer::setNetworkStatus(sess, -3);
    ASSERT_TRUE(runUntil([] { return screen()->disconnectedTiming; }));
    advance(20);
    MtcTestPeer::setNetworkStatus(sess, -3);   // again: the first arming counts
    advance(0.05);
    advance(9.9);
    EXPECT_EQ(screen()->sessState, 7);
    advance(0.1);
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_EQ(screen()->stateText(), "通话已结束");
}

TEST_F(CallTest, ALogoutEndsTheCallByItsState) {
    // Dialled and confirmed by the kit (state 4): the screen closes at once.
    dial();
    logOut();
    EXPECT_FALSE(callScreenShown());
    advance(1);

    signIn();
    const ZUINT sess = dial();
    talk(sess);
    logOut();
    EXPECT_EQ(screen()->stateText(), "通话已结束");
    advance(1.9);
    EXPECT_TRUE(callScreenShown());
    advance(0.8);
    EXPECT_FALSE(callScreenShown());

    signIn();
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    advance(1);
    const ZUINT in = ringIn("bv_88_3", false);
    logOut();
    EXPECT_EQ(MtcTestPeer::call(in)->endedByApplicationWith, 0);   // the kit had ended it with the logout
    EXPECT_FALSE(callScreenShown());
}

TEST_F(CallTest, AConnectionChangeEndsACallUnderWay) {
    const ZUINT sess = dial();
    talk(sess);
    screen()->connectionChanged();
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    advance(5);
    EXPECT_FALSE(callScreenShown());
}

}  // namespace
