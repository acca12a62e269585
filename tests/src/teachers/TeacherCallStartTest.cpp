// The call button of a foreign teacher's page against the fake API server: the login gate, the
// permission alerts, the pre-check and its answers, the decision by the seconds left with both
// alerts' buttons, and the context handed to the call handler.
#include "platform/core/Json.h"
#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/CommonLib/QMCommonLibScreens.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teacherchat/QMTeacherChatScreens.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMWalletScreens.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace teacher_call_start_test {

Json teacher() {
    return {{"tch_id", 1077}, {"uc_id", 9077}, {"nickname", "Anna Smith"}, {"avatar", "http://img.example/anna.jpg"},
            {"is_online", 1}, {"price", "2"}, {"star", "4.9"}, {"total_online", "7200"}, {"tvm_id", "0"}};
}

std::size_t events(const std::string& name, const std::string& detail = {}) {
    std::size_t n = 0;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
        n += e.name == name && (detail.empty() || e.detail.find(detail) != std::string::npos);
    return n;
}

class TeacherCallStartTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWalletRoutes();
        registerCommonLibRoutes();   // the call button dials through the call library
        registerTeacherChatRoutes();   // the message button opens the chat
        copyAppImages();
        logIn();
        QMLoginUser::setNickname(Json("Lin"));
        QMLoginUser::setAvatar(Json("http://img.example/lin.png"));
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        // The screen's checks pass; the handler's own microphone question is refused, so it
        // stops before dialling (its dial is the call driver's own tests' matter).
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Undetermined);
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(false);
        DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusNotDetermined);
        api().onEnvelope(QMTeacherEndpoints::freeChat, 1, "ok", Json{{"is_attend", 1}});
        api().onEnvelope(QMTeacherEndpoints::muchLesson, 1, "ok", Json::object());
        api().onEnvelope(QMTeacherEndpoints::teacherComments, 1, "ok", Json::array());
        api().onEnvelope(QMTeacherEndpoints::teacherDetail, 1, "ok", teacher());
    }
    void TearDown() override {
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        ScreenTest::TearDown();
    }
    std::shared_ptr<BVForeignTeacherInfoViewController> open() {
        auto page = std::make_shared<BVForeignTeacherInfoViewController>();
        page->teacherId = 1077;
        pushScreen(page);
        EXPECT_TRUE(runUntil([&] { return !driver().findAll(BVForeignTeacherInfoIds::callButton, page->view()).empty(); }));
        // The button comes with the teacher's details; the page's other answers (the lessons,
        // the reviews) may still be on their way, and each one read closes the page's top HUD,
        // which would be a hint the test is about to look for.
        EXPECT_TRUE(waitUntilQuiet());
        driver().runUntilIdle();
        return page;
    }
    // Taps the call button and waits for the pre-check's answer.
    void tapCall(const std::shared_ptr<BVForeignTeacherInfoViewController>& page, bool expectRequest = true) {
        const auto before = api().count(QMTeacherEndpoints::foreignCheckCall);
        // Undecided for the screen's check; the question it asks is refused, so the handler
        // that gets the context stops at its own microphone check instead of dialling.
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Undetermined);
        ASSERT_TRUE(driver().tap(driver().find(BVForeignTeacherInfoIds::callButton, page)));
        if (expectRequest) { ASSERT_TRUE(waitForRequest("brivo_check_call", before + 1)); }
        driver().runUntilIdle();
    }
    std::shared_ptr<UIAlertView> alertTitled(const std::string& title) {
        for (const auto& a : driver().findAllOf<UIAlertView>())
            if (a->title == title) return a;
        return nullptr;
    }
};

}  // namespace teacher_call_start_test
using namespace teacher_call_start_test;

TEST_F(TeacherCallStartTest, TheSecondsLeftDecideBetweenDiallingAndTheTwoAlerts) {
    const std::string fiveMinutes = QMLocalization::stringForKey("chatRoom_moneyNOFiveMinutes");
    const std::string noMoney = QMLocalization::stringForKey("chatRoom_moneyNO");
    struct Case { long seconds; const char* alert; };   // "" dials at once
    for (const auto& c : {Case{300, ""}, Case{299, "five"}, Case{60, "five"}, Case{59, "none"}, Case{0, "none"}}) {
        SCOPED_TRACE(c.seconds);
        api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", {{"seconds", c.seconds}, {"call_status", 1}, {"is_attend", 1}});
        auto page = open();
        tapCall(page);
        const auto request = api().last(QMTeacherEndpoints::foreignCheckCall);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.param("tch_id"), "1077");
        EXPECT_EQ(request.param("uc_id"), QMLoginUser::commonUId().value_or(""));
        EXPECT_TRUE(events("Teacher_foreignerteacher_info", "calling") > 0);
        ASSERT_TRUE(page->videoTalkLogicHandler);
        auto context = page->callListModel;
        ASSERT_TRUE(context);
        EXPECT_EQ(context->targetUId, "1077");
        EXPECT_EQ(context->targetUcid, "9077");
        EXPECT_EQ(context->targetNickname, "Anna Smith");
        EXPECT_EQ(context->targetAvatarUrl, "http://img.example/anna.jpg");
        EXPECT_EQ(context->myUId, "1001");
        EXPECT_EQ(context->myNickname, "Lin");
        EXPECT_EQ(context->myAvatarUrl, "http://img.example/lin.png");
        EXPECT_EQ(context->time, c.seconds);
        EXPECT_EQ(context->restTime, c.seconds);
        EXPECT_EQ(context->isFreeChat, 1);
        EXPECT_FALSE(context->openID);
        EXPECT_EQ(page->videoTalkLogicHandler->chatListModel() == context, std::string(c.alert).empty());
        EXPECT_EQ(alertTitled(fiveMinutes) != nullptr, std::string(c.alert) == "five");
        EXPECT_EQ(alertTitled(noMoney) != nullptr, std::string(c.alert) == "none");
        if (std::string(c.alert) == "five") screenshot("teacher_call_five_minutes");
        if (std::string(c.alert) == "none" && c.seconds == 0) screenshot("teacher_call_no_money");
        // Touches come back in every case.
        EXPECT_TRUE(driver().find(BVForeignTeacherInfoIds::callButton, page)->userInteractionEnabled);
        EXPECT_TRUE(navigation()->navigationBar()->userInteractionEnabled);
        for (const auto& a : driver().findAllOf<UIAlertView>()) a->dismissWithClickedButtonIndex(-1, false);
        driver().runUntilIdle();
        expectReleasedAfterPop(page);
    }
}

TEST_F(TeacherCallStartTest, TheFiveMinuteAlertGoesOnHalfASecondLaterOrOffersTheRecharge) {
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", {{"seconds", 120}, {"call_status", 1}});
    auto page = open();
    tapCall(page);
    auto alert = alertTitled(QMLocalization::stringForKey("chatRoom_moneyNOFiveMinutes"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag, 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QMLocalization::stringForKey("chatRoom_goonCall"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QMLocalization::stringForKey("chatRoom_addMoney"));
    alert->buttonTapped(0);
    advance(0.4);
    EXPECT_FALSE(page->videoTalkLogicHandler->chatListModel());
    advance(0.2);
    EXPECT_EQ(page->videoTalkLogicHandler->chatListModel(), page->callListModel);
    driver().runUntilIdle();
    for (const auto& a : driver().findAllOf<UIAlertView>()) a->dismissWithClickedButtonIndex(-1, false);

    // Its second button pushes the recharge screen and starts nothing.
    tapCall(page);
    alert = alertTitled(QMLocalization::stringForKey("chatRoom_moneyNOFiveMinutes"));
    ASSERT_TRUE(alert);
    auto context = page->callListModel;
    alert->buttonTapped(1);
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMRechargeViewController>());
    advance(1.0);
    EXPECT_NE(page->videoTalkLogicHandler->chatListModel(), context);
}

TEST_F(TeacherCallStartTest, TheNoMoneyAlertLogsItsButtonsAndOffersTheRecharge) {
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", {{"seconds", 30}, {"call_status", 1}});
    auto page = open();
    tapCall(page);
    auto alert = alertTitled(QMLocalization::stringForKey("chatRoom_moneyNO"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag, 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QMLocalization::stringForKey("chatRoom_cancel"));
    alert->buttonTapped(0);
    driver().runUntilIdle();
    EXPECT_EQ(events("Teacher_foreignerteacher_continue"), 1u);
    EXPECT_FALSE(top<QMRechargeViewController>());

    tapCall(page);
    alert = alertTitled(QMLocalization::stringForKey("chatRoom_moneyNO"));
    ASSERT_TRUE(alert);
    alert->buttonTapped(1);
    driver().runUntilIdle();
    EXPECT_EQ(events("Teacher_foreignerteacher_charge"), 1u);
    EXPECT_TRUE(top<QMRechargeViewController>());
}

TEST_F(TeacherCallStartTest, RefusalsFailuresAndNoNetworkGiveTheTouchesBack) {
    struct Case { const char* name; Json reply; bool fail; std::string hint; bool highlightOff; };
    for (const auto& c : {Case{"refused by the server", FakeApiServer::envelope(1, "老师正在通话中", {{"call_status", 0}, {"seconds", 900}}), false, "老师正在通话中", false},
                          Case{"another status", FakeApiServer::envelope(0, "余额查询失败"), false, "余额查询失败", true},
                          Case{"failed", Json(), true, QMLocalization::stringForKey("tel_failure"), false}}) {
        SCOPED_TRACE(c.name);
        api().clearFaults(QMTeacherEndpoints::foreignCheckCall);
        if (c.fail) api().fail(QMTeacherEndpoints::foreignCheckCall, 500);
        else api().on(QMTeacherEndpoints::foreignCheckCall, c.reply);
        auto page = open();
        tapCall(page);
        EXPECT_TRUE(driver().findText(c.hint));
        ASSERT_TRUE(page->videoTalkLogicHandler);
        EXPECT_FALSE(page->videoTalkLogicHandler->chatListModel());
        EXPECT_TRUE(driver().find(BVForeignTeacherInfoIds::callButton, page)->userInteractionEnabled);
        EXPECT_TRUE(navigation()->navigationBar()->userInteractionEnabled);
        EXPECT_EQ(driver().find(BVForeignTeacherInfoIds::callButton, page)->adjustsImageWhenHighlighted, !c.highlightOff);
        expectReleasedAfterPop(page);
    }
    // No network: nothing is sent and the button can be tapped again.
    auto page = open();
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Granted);
    const auto before = api().count(QMTeacherEndpoints::foreignCheckCall);
    ASSERT_TRUE(driver().tap(driver().find(BVForeignTeacherInfoIds::callButton, page)));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignCheckCall), before);
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("mysetting_NoNetWork")));
    EXPECT_TRUE(driver().find(BVForeignTeacherInfoIds::callButton, page)->userInteractionEnabled);
}

TEST_F(TeacherCallStartTest, TheLoginGateAndThePermissionAlertsComeBeforeAnyRequest) {
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", {{"seconds", 900}, {"call_status", 1}});
    auto page = open();
    // Microphone and camera refused: two alerts, one after the other; nothing sent.
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Denied);
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusDenied);
    ASSERT_TRUE(driver().tap(driver().find(BVForeignTeacherInfoIds::callButton, page)));
    driver().runUntilIdle();
    auto alerts = driver().findAllOf<UIAlertView>();
    std::vector<std::string> messages;
    for (const auto& a : alerts) messages.push_back(a->message);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "请在:设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "请在:设置-隐私-相机 里面把英语Tovimo的相机权限打开"), messages.end());
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignCheckCall), 0u);
    EXPECT_TRUE(driver().find(BVForeignTeacherInfoIds::callButton, page)->userInteractionEnabled);
    EXPECT_FALSE(page->videoTalkLogicHandler);
    // Closing a permission alert is logged like the no-money alert's first button (same tag).
    alerts.front()->buttonTapped(0);
    driver().runUntilIdle();
    EXPECT_EQ(events("Teacher_foreignerteacher_continue"), 1u);
    for (const auto& a : driver().findAllOf<UIAlertView>()) a->dismissWithClickedButtonIndex(-1, false);

    // Logged out: the login screen, no permission asked, nothing sent.
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Granted);
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
    QMLoginUser::setAuthToken(Json());
    ASSERT_TRUE(driver().tap(driver().find(BVForeignTeacherInfoIds::callButton, page)));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignCheckCall), 0u);
}

TEST_F(TeacherCallStartTest, TheFreeTitleLogsItsTapAndTheMessageButtonOpensTheChatAfterTheLogin) {
    api().onEnvelope(QMTeacherEndpoints::freeChat, 1, "ok", Json{{"is_attend", 0}});
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", {{"seconds", 600}, {"call_status", 1}});
    auto page = open();
    EXPECT_EQ(driver().find(BVForeignTeacherInfoIds::callButton, page)->titleForState(UIControlStateNormal).value_or(""), QMLocalization::stringForKey("freeChat"));
    tapCall(page);
    EXPECT_EQ(events("free_talk_calling"), 1u);

    // The message button is shown disabled; its action opens the chat with the teacher.
    EXPECT_FALSE(driver().find(BVForeignTeacherInfoIds::messageButton, page->navigationController()->view())->isEnabled());
    page->onMessageButton();
    driver().runUntilIdle();
    auto chat = top<BVTextChatViewController>();
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->hidesBottomBarWhenPushed);
    ASSERT_TRUE(chat->chatRoomModel());
    EXPECT_EQ(chat->chatRoomModel()->targetUId, "1077");
    EXPECT_EQ(chat->chatRoomModel()->targetUcid, "9077");
    EXPECT_EQ(chat->chatRoomModel()->myUId, "1001");
    EXPECT_EQ(chat->chatRoomModel()->restTime, 0);
}
