// The student's chat with a teacher against the fake API server: the title, the video-call
// button's pre-check and what the seconds left decide, every alert button, the refusals, the
// recharge screen and the read-only chat of the call records.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/CommonLib/QMCommonLibScreens.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVInputTextView.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMWalletScreens.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

std::string key(const char* k) { return QMLocalization::stringForKey(k); }

class StudentChatTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        registerWalletRoutes();
        registerCommonLibRoutes();   // its call button dials through the call library
        registerTeachersRoutes();    // through the teachers' call driver
        copyAppImages();
        logIn();
        QMLoginUser::setNickname(Json("Lin"));
        QMLoginUser::setAvatar(Json("http://img.example/lin.png"));
        // Both text tables as launch loads them: the application's and the call library's.
        QMLocalization::loadLanguageFiles();
        QMVideoTalkSDKLocalization::loadWithProjectType(BVVideoTalkSDKManager::kProjectType);
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        BVChatCache::setCurrentAppUserID("1001");
        api().onEnvelope(QMTeacherChatEndpoints::blocked, 1, "ok");
        // The call driver that gets the call asks for the microphone and is refused, so it
        // stops before dialling; its dial is its own tests' matter.
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Undetermined);
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(false);
        DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusNotDetermined);
    }
    void TearDown() override {
        if (app_) UIApplication::sharedApplication().setDelegate(nullptr);
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        ScreenTest::TearDown();
    }
    // The application's delegate, whose bar look the chat puts back each time it shows, with
    // the route to it that the delegate registers at launch.
    void useAppDelegate() {
        app_ = std::make_shared<AppDelegate>();
        UIApplication::sharedApplication().setDelegate(app_);
        AppDelegate::registerRoutes();
    }
    std::shared_ptr<AppDelegate> app_;
    static std::shared_ptr<BVChatListModel> room() {
        auto m = std::make_shared<BVChatListModel>();
        m->targetUId = "1077";
        m->targetUcid = "9077";
        m->targetNickname = "Anna Smith";
        m->targetAvatarUrl = "http://img.example/anna.jpg";
        return m;
    }
    std::shared_ptr<BVTextChatViewController> open(bool readOnly = false) {
        const auto before = api().count(QMTeacherChatEndpoints::blocked);
        auto chat = std::make_shared<BVTextChatViewController>(room(), readOnly);
        if (readOnly) {
            chat->setHideRightButton(true);
            chat->textChatDetailManager()->isChaneseTeacher = true;
        }
        pushScreen(chat);
        EXPECT_TRUE(waitForRequest(QMTeacherChatEndpoints::blocked, before + 1));
        EXPECT_TRUE(waitUntilQuiet());
        driver().runUntilIdle();
        return chat;
    }
    static void storeMessage(long long timestamp, bool mine, const std::string& text) {
        BVChatMessageModel message;
        message.userID = "1077";
        message.timestamp = timestamp;
        message.isMy = mine;
        message.messageStutus = 1;   // sent
        message.messageType = 1;
        message.content = text;
        BVChatCache::addOrUpdateChatMessage(message);
    }
    void answerPreCheck(long seconds) {
        api().onEnvelope("brivo_check_call", 1, "ok", {{"seconds", seconds}, {"call_status", 1}, {"is_attend", 1}});
    }
    // The call button in the navigation bar above the chat.
    std::shared_ptr<UIButton> callButton(const std::shared_ptr<BVTextChatViewController>& chat) {
        return driver().find(BVTextChatScreenIds::callButton, chat->navigationController()->view());
    }
    // Taps the call button and waits for the pre-check's answer.
    void tapCall(const std::shared_ptr<BVTextChatViewController>& chat) {
        const auto before = api().count("brivo_check_call");
        auto button = callButton(chat);
        ASSERT_TRUE(button);
        ASSERT_TRUE(driver().tap(button));
        ASSERT_TRUE(waitForRequest("brivo_check_call", before + 1));
        ASSERT_TRUE(waitUntilQuiet());
        driver().runUntilIdle();
    }
    std::shared_ptr<UIAlertView> alertTitled(const std::string& title) {
        for (const auto& a : driver().findAllOf<UIAlertView>())
            if (a->title == title) return a;
        return nullptr;
    }
    static bool callStarted(const std::shared_ptr<BVTextChatViewController>& chat) {
        return chat->videoTalkLogicHandler && chat->callListModel &&
               chat->videoTalkLogicHandler->chatListModel() == chat->callListModel;
    }
    static std::size_t events(const std::string& name, const std::string& detail) {
        std::size_t n = 0;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            n += e.name == name && e.detail.find(detail) != std::string::npos;
        return n;
    }
};

TEST_F(StudentChatTest, TheScreenShowsTheTeacherTheCallButtonAndTheChat) {
    QMLoginUser::setUserID(Json(1001));   // a number in the store: its decimal text
    useAppDelegate();
    storeMessage(1700000000, false, "Hello Lin, ready for today's lesson?");
    storeMessage(1700000030, true, "Yes! Can we talk about films?");
    auto chat = open();
    EXPECT_EQ(chat->title(), "Anna Smith");
    auto model = chat->chatRoomModel();
    EXPECT_EQ(model->myUId, "1001");
    EXPECT_EQ(model->myUCID, QMLoginUser::commonUId());
    EXPECT_EQ(model->myNickname, "Lin");
    EXPECT_EQ(model->myAvatarUrl, "http://img.example/lin.png");
    EXPECT_EQ(chat->textChatDetailManager()->chatListModel(), model);
    EXPECT_EQ(chat->textChatDetailManager()->parentViewController(), chat);
    EXPECT_EQ(chat->textChatDetailManager()->delegate.lock().get(), static_cast<BVTextChatDetailDelegate*>(chat.get()));
    EXPECT_FALSE(chat->textChatDetailManager()->inputHidden());
    // The input bar sits on the screen's bottom edge, under the navigation bar's content.
    auto bars = driver().findAllOf<BVInputTextView>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(driver().isVisible(bars[0]));
    const CGRect onScreen = bars[0]->convertRect(bars[0]->bounds(), nullptr);
    EXPECT_EQ(CGRectGetMaxY(onScreen), 667);
    EXPECT_EQ(onScreen.size.height, 44);
    // The send button reads its title from the call library's table, loaded at launch.
    EXPECT_EQ(driver().findText("发送"), driver().find(BVInputTextViewIds::sendButton, bars[0]));
    auto call = callButton(chat);
    ASSERT_TRUE(call);
    EXPECT_EQ(chat->navigationItem()->rightBarButtonItem()->customView, call);
    EXPECT_FALSE(call->titleForState(UIControlStateNormal));
    EXPECT_FALSE(call->imageForState(UIControlStateNormal)->isBlank());
    EXPECT_TRUE(driver().isVisible(call));
    screenshot("teacherchat_student_chat");
    expectReleasedAfterPop(chat);
}

TEST_F(StudentChatTest, TheSecondsLeftStartTheCallOrAskWithEachButtonDoingItsPart) {
    const std::string goOn = key("chatRoom_moneyNOFiveMinutes"), noMoney = key("chatRoom_moneyNO");
    struct Case {
        long seconds;
        std::string alert;        // "" starts at once
        NSInteger button;         // the alert button pressed
        bool starts, recharges;   // the call starts half a second later; the recharge screen opens
    } cases[] = {
        {300, "", -1, true, false},
        {299, goOn, 0, true, false},     {299, goOn, 1, false, true},
        {60, goOn, 0, true, false},      {60, goOn, 1, false, true},
        {59, noMoney, 0, false, false},  {59, noMoney, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, button " + std::to_string(c.button));
        answerPreCheck(c.seconds);
        auto chat = open();
        tapCall(chat);
        const auto request = api().last("brivo_check_call");
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.param("tch_id"), "1077");
        EXPECT_EQ(request.param("uc_id"), QMLoginUser::commonUId().value_or("0"));
        auto call = chat->callListModel;
        ASSERT_TRUE(call);
        EXPECT_EQ(call->targetUId, "1077");
        EXPECT_EQ(call->targetUcid, "9077");
        EXPECT_EQ(call->targetNickname, "Anna Smith");
        EXPECT_EQ(call->targetAvatarUrl, "http://img.example/anna.jpg");
        EXPECT_EQ(call->myUId, "1001");
        EXPECT_EQ(call->myNickname, "Lin");
        EXPECT_EQ(call->myAvatarUrl, "http://img.example/lin.png");
        EXPECT_EQ(call->time, c.seconds);
        EXPECT_EQ(call->restTime, c.seconds);
        EXPECT_TRUE(navigation()->navigationBar()->userInteractionEnabled);

        if (c.alert.empty()) {
            // No balance alert; the driver's own microphone question may show.
            EXPECT_FALSE(alertTitled(goOn));
            EXPECT_FALSE(alertTitled(noMoney));
            EXPECT_TRUE(callStarted(chat));
        } else {
            auto alert = alertTitled(c.alert);
            ASSERT_TRUE(alert);
            EXPECT_EQ(driver().findAllOf<UIAlertView>().size(), 1u);
            EXPECT_EQ(alert->tag, c.alert == goOn ? 1 : 0);
            EXPECT_EQ(alert->message, "");
            EXPECT_EQ(alert->buttonTitleAtIndex(0), key(c.alert == goOn ? "chatRoom_goonCall" : "chatRoom_cancel"));
            EXPECT_EQ(alert->buttonTitleAtIndex(1), key("chatRoom_addMoney"));
            EXPECT_FALSE(callStarted(chat));
            if (c.seconds == 299 && c.button == 0) screenshot("teacherchat_student_chat_go_on_alert");
            if (c.seconds == 59 && c.button == 0) screenshot("teacherchat_student_chat_no_money_alert");
            ASSERT_TRUE(driver().tapText(alert->buttonTitleAtIndex(c.button)));
            driver().advance(0.4);
            EXPECT_FALSE(callStarted(chat));
            driver().advance(0.2);
            EXPECT_EQ(callStarted(chat), c.starts);
        }
        driver().runUntilIdle();
        EXPECT_EQ(bool(top<QMRechargeViewController>()), c.recharges);
        if (c.recharges) {
            // Back from the recharge screen: the chat again, with no new pre-check.
            const auto checks = api().count("brivo_check_call");
            ASSERT_TRUE(waitUntilQuiet());
            ASSERT_TRUE(driver().goBack());
            driver().advance(1);
            EXPECT_EQ(top(), chat);
            EXPECT_EQ(api().count("brivo_check_call"), checks);
            EXPECT_FALSE(callStarted(chat));
        }
        for (const auto& a : driver().findAllOf<UIAlertView>()) a->dismissWithClickedButtonIndex(-1, false);
        driver().runUntilIdle();
        expectReleasedAfterPop(chat);
    }
    EXPECT_EQ(events("Teacher_foreignerteacher_message", "video"), std::size(cases));
}

TEST_F(StudentChatTest, NoNetworkRefusalsAndFailuresEachSayWhyAndStartNothing) {
    auto chat = open();
    // No network: a hint and no request.
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    ASSERT_TRUE(driver().tap(callButton(chat)));
    driver().runUntilIdle();
    EXPECT_EQ(api().count("brivo_check_call"), 0u);
    EXPECT_TRUE(driver().findText("网络不给力,请稍后再试!"));
    EXPECT_TRUE(chat->videoTalkLogicHandler);
    EXPECT_FALSE(chat->callListModel);
    screenshot("teacherchat_student_chat_no_network");
    driver().advance(3);
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);

    struct Case {
        const char* name;
        Json reply;   // none: the request fails
        std::string hint;
    } cases[] = {
        {"the teacher cannot take the call", FakeApiServer::envelope(1, "老师正在通话中", {{"call_status", 0}, {"seconds", 900}}),
         "老师正在通话中"},
        {"another status", FakeApiServer::envelope(0, "余额查询失败"), "余额查询失败"},
        {"the request fails", Json(), "呼叫失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults("brivo_check_call");
        if (c.reply.is_null()) api().fail("brivo_check_call", 500);
        else api().on("brivo_check_call", c.reply);
        tapCall(chat);
        EXPECT_TRUE(driver().findText(c.hint));
        EXPECT_FALSE(chat->callListModel);
        EXPECT_FALSE(chat->videoTalkLogicHandler->chatListModel());
        EXPECT_TRUE(driver().findAllOf<UIAlertView>().empty());
        EXPECT_TRUE(navigation()->navigationBar()->userInteractionEnabled);
        driver().advance(3);
        EXPECT_FALSE(driver().findText(c.hint));
    }
}

TEST_F(StudentChatTest, ASecondPressAndTheCallTeacherNoticeReuseTheFirstCallDriver) {
    answerPreCheck(900);
    auto chat = open();
    tapCall(chat);
    auto driverMade = chat->videoTalkLogicHandler;
    ASSERT_TRUE(driverMade);
    EXPECT_TRUE(callStarted(chat));
    for (const auto& a : driver().findAllOf<UIAlertView>()) a->dismissWithClickedButtonIndex(-1, false);

    NSNotificationCenter::defaultCenter().post("CALLTEACHER");
    ASSERT_TRUE(waitForRequest("brivo_check_call", 2));
    ASSERT_TRUE(waitUntilQuiet());
    driver().runUntilIdle();
    EXPECT_EQ(chat->videoTalkLogicHandler, driverMade);
    EXPECT_TRUE(callStarted(chat));
    EXPECT_EQ(events("Teacher_foreignerteacher_message", "video"), 2u);
    for (const auto& a : driver().findAllOf<UIAlertView>()) a->dismissWithClickedButtonIndex(-1, false);
    driver().runUntilIdle();

    // Gone with the screen: the notice reaches no one.
    expectReleasedAfterPop(chat);
    NSNotificationCenter::defaultCenter().post("CALLTEACHER");
    driver().runUntilIdle();
    EXPECT_EQ(api().count("brivo_check_call"), 2u);
}

TEST_F(StudentChatTest, TheCallDriversBusyIndicatorAndHintsShowOnTheChat) {
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Granted);
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
    answerPreCheck(900);
    auto chat = open();
    chat->startLoadingView("正在呼叫...");
    auto busy = ProgressHUD::HUDForView(chat->view());
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy, shownBusyHUD(chat));
    EXPECT_EQ(chat->view()->subviews().back(), busy);
    EXPECT_TRUE(driver().findText("正在呼叫..."));
    screenshot("teacherchat_student_chat_calling");

    // The network goes between the pre-check and the dial: the driver stops the busy
    // indicator and says so on the chat.
    api().hold("brivo_check_call");
    ASSERT_TRUE(driver().tap(callButton(chat)));
    ASSERT_TRUE(waitForRequest("brivo_check_call"));
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    api().release("brivo_check_call");
    ASSERT_TRUE(waitUntilQuiet());
    driver().runUntilIdle();
    EXPECT_TRUE(callStarted(chat));
    EXPECT_FALSE(shownBusyHUD(chat));
    EXPECT_TRUE(driver().findText(key("myaccount_depositFailByNetwork")));
    driver().advance(3);
    EXPECT_FALSE(driver().findText(key("myaccount_depositFailByNetwork")));
}

TEST_F(StudentChatTest, FromTheCallRecordsTheChatIsReadOnly) {
    storeMessage(1700000000, false, "See you tomorrow");
    auto chat = open(true);
    EXPECT_TRUE(driver().findAll(BVTextChatScreenIds::callButton, chat->navigationController()->view()).empty());
    EXPECT_FALSE(chat->navigationItem()->rightBarButtonItem());
    EXPECT_TRUE(chat->textChatDetailManager()->inputHidden());
    for (const auto& bar : driver().findAllOf<BVInputTextView>()) EXPECT_FALSE(driver().isVisible(bar));
    ASSERT_EQ(chat->textChatDetailManager()->messages().size(), 1u);
    EXPECT_EQ(chat->textChatDetailManager()->messages()[0].content, "See you tomorrow");
    screenshot("teacherchat_student_chat_read_only");
    expectReleasedAfterPop(chat);
}

TEST_F(StudentChatTest, ComingBackToTheChatPutsTheAppsBarLookBack) {
    useAppDelegate();
    auto chat = open();
    const auto appLook = UINavigationBar::appearance().barTintColor();
    EXPECT_EQ(appLook, QMStyleSheet::currentStyleSheet()->colorOfLighterText);
    // The photo picker gives every bar its own look while it is open.
    UINavigationBar::appearance().setBarTintColor(UIColor_Hex::colorWithHexString("34495e"));
    pushScreen(std::make_shared<UIViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_EQ(top(), chat);
    EXPECT_EQ(UINavigationBar::appearance().barTintColor(), appLook);
    EXPECT_TRUE(navigation()->navigationBar()->userInteractionEnabled);
}

TEST_F(StudentChatTest, TheTabBarStaysOutOfTheChatAndGetsItsHeightBack) {
    auto tabs = std::make_shared<UITabBarController>();
    auto list = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    tabs->setViewControllers({list});
    show(tabs);
    auto bar = tabs->tabBar();
    ASSERT_FALSE(bar->isHidden());
    auto chat = std::make_shared<BVTextChatViewController>(room(), false);
    list->pushViewController(chat, false);
    ASSERT_TRUE(waitForRequest(QMTeacherChatEndpoints::blocked));
    ASSERT_TRUE(waitUntilQuiet());
    driver().runUntilIdle();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->frame().size.height, 0);
    list->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_EQ(bar->frame().size.height, 49);
}

}  // namespace
