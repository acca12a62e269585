// The teacher call driver: a call's context turned into the library's transfer model, the
// permission and network checks before dialling, the end of a call opening the rating screen
// once both the report and the call screen's closing came, and the recharge screen and the
// in-call chat over the call screen.
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/QMTeacherChatScreens.h"
#include "src/teachers/api/BVTeachInfoModel.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/rating/QMCommentTeacherViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include <algorithm>
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMBaseButton.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/teachers/rating/BVStarView.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"
#include "src/wallet/QMWalletScreens.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/src/teachers/TeachersFixture.h"

namespace {

// The screen that calls: it owns the handler and records what the handler asks of it.
class CallerScreen : public QMCommonViewController, public BVVideoTalkLogicHandlerDelegate {
public:
    std::vector<std::string> calls;
    std::vector<std::string> hints;
    std::shared_ptr<UINavigationController> currentNavigationViewController() override { return navigationController(); }
    std::shared_ptr<UIViewController> superViewController() override { return self<UIViewController>(); }
    void showHintWithText(const std::string& text) override { hints.push_back(text); }
    void startLoadingView(const std::string& text) override { calls.push_back("calling " + text); }
    void stopLoadingView() override { calls.push_back("stop"); }
    void startLoadingViewWithText(const std::string& text) override { calls.push_back("loading " + text); }
    void resetChatButtonStatus() override { calls.push_back("reset button"); }
    void shouldBackToCourseViewController(bool back) override { calls.push_back(back ? "back to lesson" : "stay"); }
    void showTermErrorCode(long code) override { calls.push_back("term " + std::to_string(code)); }
    void callTermsAction() override { calls.push_back("term action"); }
    void writeRecordInfoToDatabase(const std::string& id) override { calls.push_back("record " + id); }
};

std::shared_ptr<BVChatListModel> teacherContext(const std::string& teacher = "t88") {
    auto model = std::make_shared<BVChatListModel>();
    model->myUId = "1001";
    model->myNickname = "Lin";
    model->myAvatarUrl = "http://img/me.png";
    model->targetUId = teacher;
    model->targetUcid = "3";
    model->targetNickname = "Ms Wu";
    model->targetAvatarUrl = "http://img/wu.png";
    model->restTime = 300;
    model->isFreeChat = 1;
    model->openID = "42";
    return model;
}

class CallFlowHandlerTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) return;
        registerWalletRoutes();
        registerTeacherChatRoutes();   // the chat over the call
        AppDelegate::registerRoutes();   // the recharge and the rating are presented in the app's stacks
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Granted);
        DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        api().on("brivo_my_callid", FakeApiServer::envelope(1, "ok", Json{{"cid", 4242}}));
        api().on(QMTeacherEndpoints::foreignCallInfo, FakeApiServer::envelope(1, "ok", Json{{"cid", 4242}, {"amount", 3.0}, {"minutes", 75}}));
        caller = push<CallerScreen>();
        handler = makeHandler(caller);
    }
    static std::shared_ptr<BVVideoTalkLogicHandler> makeHandler(const std::shared_ptr<CallerScreen>& screen) {
        auto h = std::make_shared<BVVideoTalkLogicHandler>();
        h->delegate = std::static_pointer_cast<BVVideoTalkLogicHandlerDelegate>(screen);
        return h;
    }
    // Starts the call and lets the permission answers and the dial run.
    void start(const std::shared_ptr<BVChatListModel>& model = teacherContext()) {
        handler->startVideoTalkWithChatListModel(model);
        runUntilIdle();
    }
    // Dials through the handler and waits until the kit has the call.
    ZUINT dialThroughHandler(const std::shared_ptr<BVChatListModel>& model = teacherContext()) {
        start(model);
        advance(0.6);
        EXPECT_TRUE(runUntil([] { return screen() && screen()->sessState == 4; }));
        return MtcTestPeer::lastCall() ? MtcTestPeer::lastCall()->sess : ZMAXUINT;
    }
    // The rating screens presented over the caller so far.
    std::shared_ptr<QMCommentTeacherViewController> presentedRating() const {
        auto nav = std::dynamic_pointer_cast<UINavigationController>(caller->navigationController()->presentedViewController());
        return nav ? std::dynamic_pointer_cast<QMCommentTeacherViewController>(nav->viewControllers().front()) : nullptr;
    }
    std::shared_ptr<UIAlertView> alert() { return driver().findOf<UIAlertView>(); }
    std::shared_ptr<BVCallEndInfoModel> report(long long cid) {
        auto r = std::make_shared<BVCallEndInfoModel>();
        r->cid = cid;
        return r;
    }
    void event(unsigned type, const std::shared_ptr<BVCallEndInfoModel>& model = nullptr) {
        handler->videoTalkSDKManagerUserEventType(facade(), type, model, std::nullopt);
    }
    std::shared_ptr<CallerScreen> caller;
    std::shared_ptr<BVVideoTalkLogicHandler> handler;
};

TEST_F(CallFlowHandlerTest, TheContextBecomesTheTransferModelAndTheTeacherIsDialledWithoutHisPrefix) {
    dialThroughHandler();
    EXPECT_EQ(handler->chatListModel()->targetUId, "88");
    auto transfer = facade().transferModel;
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->moneyRestTime, "300");
    EXPECT_EQ(transfer->limitTime, "300");
    EXPECT_EQ(transfer->packageAvaibleTime, "-60");
    EXPECT_EQ(transfer->targetUcid, "3");
    EXPECT_EQ(transfer->targetPicUrl, "http://img/wu.png");
    EXPECT_EQ(transfer->myAvatarUrl, "http://img/me.png");
    EXPECT_EQ(transfer->openId, "42");
    EXPECT_EQ(transfer->isAttend, 1);
    EXPECT_FALSE(transfer->courseName);
    EXPECT_EQ(MtcTestPeer::lastCall()->uri.find("bv_88_3") != std::string::npos, true);
    EXPECT_EQ(facade().delegate().get(), static_cast<BVVideoTalkSDKDelegate*>(handler.get()));
    EXPECT_EQ(caller->calls.front(), "stop");   // before dialling
}

TEST_F(CallFlowHandlerTest, ALessonContextCarriesItsLessonAndPackage) {
    auto model = teacherContext("u88");
    model->restPackageTime = 1200;
    model->courseName = "Unit 1";
    model->courseID = "9";
    model->courseDownloadUrl = "http://cards/9.zip";
    model->cardImagePaths = {"/tmp/a.png"};
    dialThroughHandler(model);
    auto transfer = facade().transferModel;
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->packageAvaibleTime, "1140");
    EXPECT_EQ(transfer->courseName, "Unit 1");
    EXPECT_EQ(transfer->courseID, "9");
    EXPECT_EQ(transfer->courseDownloadUrl, "http://cards/9.zip");
    EXPECT_EQ(transfer->imagePaths, std::vector<std::string>{"/tmp/a.png"});
}

TEST_F(CallFlowHandlerTest, ATeacherIdOfTwoCharactersDialsNobody) {
    start(teacherContext("t8"));
    advance(0.6);
    EXPECT_FALSE(handler->chatListModel()->targetUId);
    EXPECT_FALSE(MtcTestPeer::lastCall());
    EXPECT_FALSE(screen() && screen()->sessState == 4);
}

TEST_F(CallFlowHandlerTest, ARefusedMicrophoneOnlyShowsItsAlert) {
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Denied);
    start();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "提示");
    EXPECT_EQ(shown->message, "请在iPhone的“设置-隐私-麦克风”中允许访问麦克风");
    EXPECT_EQ(shown->numberOfButtons(), 1);
    ASSERT_TRUE(driver().tapText("确定"));
    advance(0.6);
    EXPECT_TRUE(caller->calls.empty());
    EXPECT_FALSE(MtcTestPeer::lastCall());
}

TEST_F(CallFlowHandlerTest, ARefusedCameraAsksAndItsConfirmDialsAnyway) {
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusDenied);
    start();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "请在iPhone的“设置-隐私-相机”中允许访问相机");
    ASSERT_TRUE(driver().tapText("取消"));
    advance(0.6);
    EXPECT_FALSE(MtcTestPeer::lastCall());

    start();
    ASSERT_TRUE(driver().tapText("确定"));
    advance(0.6);
    EXPECT_TRUE(runUntil([] { return screen() && screen()->sessState == 4; }));
}

TEST_F(CallFlowHandlerTest, NoNetworkAtDialTimeStopsTheLoadingAndSaysSo) {
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    start();
    advance(0.6);
    EXPECT_EQ(caller->calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(caller->hints, std::vector<std::string>{"网络异常，充值失败"});
    EXPECT_FALSE(MtcTestPeer::lastCall());
}

TEST_F(CallFlowHandlerTest, TheSecondEntryChecksTheNetworksKind) {
    handler->setChatListModel(teacherContext("88"));
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    handler->requestVideoTalking();
    EXPECT_EQ(caller->calls, std::vector<std::string>{"reset button"});

    caller->calls.clear();
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
    handler->requestVideoTalking();
    EXPECT_EQ(caller->hints.back(), "您正在使用移动网络，通话将消耗较多流量");
    advance(1.9);
    EXPECT_TRUE(caller->calls.empty());
    advance(0.2);
    ASSERT_FALSE(caller->calls.empty());
    EXPECT_EQ(caller->calls.front(), "calling 正在呼叫...");
    EXPECT_TRUE(handler->isRequestLoading);
}

// The rating screen opens once both the report (event 0) and the closing of the call screen
// (event 2) came, in either order, and never twice.
TEST_F(CallFlowHandlerTest, EventOrders) {
    struct Case {
        std::vector<std::pair<unsigned, long long>> events;   // (type, report cid; -1 for no report)
        bool opens;
        long long cid;
    };
    const std::vector<Case> cases = {
        {{{0, 7}, {2, -1}}, true, 7},
        {{{2, -1}, {0, 7}}, true, 7},
        {{{2, -1}, {0, -1}}, true, 0},   // the report could not be fetched: an empty one
        {{{2, -1}}, false, 0},
        {{{0, 7}}, false, 0},
        {{{1, -1}, {0, 7}}, false, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        BVVideoTalkLogicHandler::resetForTests();
        handler = makeHandler(caller);
        for (const auto& [type, cid] : cases[i].events) event(type, cid < 0 ? nullptr : report(cid));
        auto rating = presentedRating();
        EXPECT_EQ(bool(rating), cases[i].opens);
        if (rating) {
            ASSERT_TRUE(rating->endInfoModel);
            EXPECT_EQ(rating->endInfoModel->cid, cases[i].cid);
            EXPECT_FALSE(handler->heldReport());
            EXPECT_FALSE(BVVideoTalkLogicHandler::callScreenClosed());
            caller->navigationController()->dismissViewControllerAnimated(false);
            const auto& [type, cid] = cases[i].events.back();   // the same event again opens nothing
            event(type, cid < 0 ? nullptr : report(cid));
            EXPECT_FALSE(presentedRating());
        }
        caller->navigationController()->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(CallFlowHandlerTest, EveryEventStopsTheLoading) {
    event(1);
    event(5);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"stop", "stop"}));
}

// A call too short to be rated leaves the call screen's closing behind; the next call must
// not open its rating screen on its report alone, before its own call screen has closed.
TEST_F(CallFlowHandlerTest, ANewDialForgetsTheClosingOfAnUnratedCall) {
    event(2);
    ASSERT_TRUE(BVVideoTalkLogicHandler::callScreenClosed());
    event(0, report(3));   // a stale report from elsewhere is forgotten as well
    caller->navigationController()->dismissViewControllerAnimated(false);
    event(2);
    const ZUINT sess = dialThroughHandler();
    EXPECT_FALSE(BVVideoTalkLogicHandler::callScreenClosed());
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    advance(5);
    ASSERT_TRUE(runUntil([&] { return !callScreenShown(); }));
    event(0, report(8));
    EXPECT_FALSE(presentedRating());
    event(2);
    ASSERT_TRUE(presentedRating());
    EXPECT_EQ(presentedRating()->endInfoModel->cid, 8);
}

TEST_F(CallFlowHandlerTest, TheLibraryAskingForTheLessonIsPassedOnOnceTheRatingOpened) {
    handler->shouldBackToCourseViewController(false);
    EXPECT_TRUE(handler->shouldPopToCourseAndTeacher);
    event(0, report(5));
    EXPECT_TRUE(caller->calls.empty() || caller->calls.back() != "back to lesson");
    event(2);
    EXPECT_EQ(caller->calls.back(), "back to lesson");
    EXPECT_FALSE(handler->shouldPopToCourseAndTeacher);
}

TEST_F(CallFlowHandlerTest, LibraryNoticesAreForwarded) {
    handler->startLoadingViewWithText("结算中...");
    handler->showTermExceptionCode(1000);
    handler->callTermAction();
    handler->writeRecordInfoToDB(Json(42));
    handler->backToLoginAgain();
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"loading 结算中...", "term 1000", "term action", "record 42"}));
    EXPECT_TRUE(handler->respondsToShowHint());
}

TEST_F(CallFlowHandlerTest, AWholeCallOpensTheRatingOnceTheCallScreenClosed) {
    const ZUINT sess = dialThroughHandler();
    talk(sess);
    advance(70);
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::foreignCallInfo) == 1; }));
    runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(presentedRating());   // the call screen is still there
    advance(3.6);
    auto rating = presentedRating();
    ASSERT_TRUE(rating && rating->endInfoModel);
    EXPECT_EQ(rating->endInfoModel->amount, 3.0);
    EXPECT_EQ(rating->endInfoModel->userID, "88");
    EXPECT_EQ(std::count(caller->calls.begin(), caller->calls.end(), "loading 结算中..."), 1);
}

TEST_F(CallFlowHandlerTest, ADialKeepsTheScreenshotsOfEarlierCalls) {
    const std::string folder = NSHomeDirectory() + "/Documents/screenShots";
    auto files = NSFileManager::defaultManager();
    ASSERT_TRUE(files->createDirectoryAtPath(folder, true));
    ASSERT_TRUE(files->createFileAtPath(folder + "/image1.png", Bytes{1, 2, 3}));
    ASSERT_TRUE(files->createFileAtPath(folder + "/image7.png", Bytes{1, 2, 3}));
    dialThroughHandler();
    auto names = files->contentsOfDirectoryAtPath(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"image1.png", "image7.png"}));
    EXPECT_EQ(files->contentsAtPath(folder + "/image7.png"), (Bytes{1, 2, 3}));
}

// The application's hand-off of WeChat's answer to the WeChat Pay manager.
class WeChatHandOff : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        WXApi::handleOpenURL(url, QMWXPayManager::sharedManager());
        return true;
    }
};

TEST_F(CallFlowHandlerTest, ARechargePaidDuringACallRunsTheCallPastItsOldEnd) {
    QMLocalization::loadLanguageFiles();
    VendorAppTestHandle::reset();
    VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
    ASSERT_TRUE(WXApi::registerApp(QMAppSettings::text("wechatAppId")));
    auto handOff = std::make_shared<WeChatHandOff>();
    UIApplication::sharedApplication().setDelegate(handOff);
    api().onEnvelope("funds_price", 1, "ok", Json::array({Json{{"price", "50"}, {"isdefault", 1}}}));
    api().onEnvelope("funds_activity", 1, "ok", Json::array());
    api().onEnvelope("funds_deposit", 1, "ok",
                     Json{{"order_id", "W1"}, {"wx_app_id", "wx"}, {"wx_mch_account", "1900000109"}, {"prepay_id", "p"},
                          {"nonce_str", "n"}, {"timestamp", "1500000000"}, {"sign", "S"}});
    // 400 s were paid for when the call began; the recharge buys 600 more.
    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", Json{{"seconds", 1000}, {"call_status", 1}});

    auto context = teacherContext();
    context->restTime = 400;
    context->isFreeChat = 0;
    const ZUINT sess = dialThroughHandler(context);
    talk(sess);
    advance(100);   // 300 s left: the call offers a recharge
    ASSERT_TRUE(driver().tapText("去充值"));
    advance(0.6);
    auto nav = std::dynamic_pointer_cast<UINavigationController>(screen()->presentedViewController());
    ASSERT_TRUE(nav);
    auto recharge = std::dynamic_pointer_cast<QMRechargeViewController>(nav->viewControllers().front());
    ASSERT_TRUE(recharge);
    ASSERT_TRUE(runUntil([&] { return api().count("funds_activity") > 0 && !shownLoading(recharge); }));
    advance(0.5);
    VendorAppTestHandle::answerNext(VendorAppTestHandle::App::WeChat, {{"errCode", 0}});
    ASSERT_TRUE(driver().tap(recharge->wxPayButton));
    ASSERT_TRUE(runUntil([] { return !VendorAppTestHandle::requests(VendorAppTestHandle::App::WeChat).empty(); }));
    advance(0.6);   // WeChat answers
    ASSERT_TRUE(runUntil([&] { return handler->chatListModel()->restTime == 1000; }));
    EXPECT_EQ(facade().transferModel->moneyRestTime, "1000");

    auto talked = [this] {
        auto timer = driver().find(CallingIds::panel, screen())->countTalkTimeSesstimer;
        return timer ? timer->allSessTimeSec() : std::int64_t{0};
    };
    advance(static_cast<double>(400 - talked()));   // the old end: the call goes on
    EXPECT_EQ(talked(), 400);
    EXPECT_EQ(screen()->sessState, 7);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, 0);
    advance(static_cast<double>(999 - talked()));
    EXPECT_EQ(screen()->sessState, 7);
    advance(1);   // 1000 s talked: now nothing is left
    EXPECT_EQ(screen()->sessState, 9);
    EXPECT_EQ(MtcTestPeer::call(sess)->endedByApplicationWith, EN_MTC_CALL_TERM_STATUS_NORMAL);
    UIApplication::sharedApplication().setDelegate(nullptr);
    QMWXPayManager::sharedManager()->resetForTests();
}

TEST_F(CallFlowHandlerTest, RechargeOverTheCallAndAPaymentRefreshesTheSecondsLeft) {
    const ZUINT sess = dialThroughHandler();
    talk(sess);
    screen()->showEndTalkWayWithType(2);
    ASSERT_TRUE(driver().tapText("去充值"));
    advance(0.6);
    auto nav = std::dynamic_pointer_cast<UINavigationController>(screen()->presentedViewController());
    ASSERT_TRUE(nav);
    auto recharge = std::dynamic_pointer_cast<QMRechargeViewController>(nav->viewControllers().front());
    ASSERT_TRUE(recharge);
    EXPECT_TRUE(recharge->isPresentToShowSelfViewController);
    EXPECT_EQ(recharge->delegate.lock().get(), static_cast<QMMyAccountRefreshDelegate*>(handler.get()));
    EXPECT_EQ(screen()->sessState, 7);   // the call goes on underneath

    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 1, "ok", Json{{"seconds", 1800}, {"call_status", 1}});
    recharge->delegate.lock()->shouldReloadAccountPage();
    ASSERT_TRUE(runUntil([&] { return handler->chatListModel()->restTime == 1800; }));
    auto sent = api().last(QMTeacherEndpoints::foreignCheckCall);
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(sent.param("tch_id"), "88");
    EXPECT_EQ(sent.param("uc_id"), "77");

    api().onEnvelope(QMTeacherEndpoints::foreignCheckCall, 0, "余额不足", Json::object());
    handler->shouldReloadAccountPage();
    ASSERT_TRUE(runUntil([&] { return !caller->hints.empty(); }));
    EXPECT_EQ(caller->hints.back(), "余额不足");
    EXPECT_EQ(handler->chatListModel()->restTime, 1800);

    api().fail(QMTeacherEndpoints::foreignCheckCall, 500);
    caller->calls.clear();
    handler->shouldReloadAccountPage();
    ASSERT_TRUE(runUntil([&] { return caller->hints.size() == 2; }));
    EXPECT_EQ(caller->hints.back(), "访问失败，请检查网络!");
    EXPECT_EQ(caller->calls, std::vector<std::string>{"stop"});
}

TEST_F(CallFlowHandlerTest, OneInCallChatIsReusedAndTheEndOfTheCallClosesIt) {
    const ZUINT sess = dialThroughHandler();
    talk(sess);
    auto post = [&](bool remoteVideoOff, bool keyboard) {
        NSNotification n{kTextChatTalkNotification};
        n.objects[kSuperViewControllerKey] = screen();
        n.userInfoPtr = std::make_shared<const Json>(
            Json{{"RemotoVideoStatus", remoteVideoOff}, {"OpenKeyboard", keyboard}, {"kSuperViewControllerSpeakerID", "bv_88_3"}});
        NSNotificationCenter::defaultCenter().post(n);
    };
    post(true, true);
    auto chat = std::dynamic_pointer_cast<BVTextChatDetailManager>(handler->textChatVCInVideoTalkMode);
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->isVideoPush());
    EXPECT_TRUE(chat->needAdjustOriginY);
    EXPECT_TRUE(chat->shouldOpenKeyboard);
    EXPECT_EQ(chat->modalPresentationStyle, UIModalPresentationStyle::OverFullScreen);
    EXPECT_FALSE(chat->chatListModel());
    advance(0.1);
    EXPECT_EQ(chat->chatListModel(), handler->chatListModel());
    EXPECT_EQ(BVChatCache::currentTextChatTargetUserID(), "88");
    EXPECT_EQ(screen()->presentedViewController(), chat);
    chat->dismissViewControllerAnimated(false);

    post(false, false);
    EXPECT_EQ(handler->textChatVCInVideoTalkMode, chat);
    EXPECT_TRUE(chat->needAdjustOriginY);   // set when it was made
    EXPECT_FALSE(chat->shouldOpenKeyboard);

    NSNotificationCenter::defaultCenter().post(kTextChatPopTeacherInfoNotification);
    EXPECT_EQ(handler->textChatVCInVideoTalkMode, chat);
    advance(0.1);
    EXPECT_FALSE(handler->textChatVCInVideoTalkMode);
    post(true, true);   // no longer observed
    EXPECT_FALSE(handler->textChatVCInVideoTalkMode);
}

// A screen's handler keeps observing the call screen after its own call until that call's end
// notice; a later call dialled by another handler is answered by that one alone.
TEST_F(CallFlowHandlerTest, OnlyTheHandlerThatDialledAnswersTheCallScreen) {
    auto other = push<CallerScreen>();
    auto earlier = makeHandler(other);
    earlier->initNotification();
    const ZUINT sess = dialThroughHandler();
    talk(sess);
    NSNotification n{kTextChatTalkNotification};
    n.objects[kSuperViewControllerKey] = screen();
    NSNotificationCenter::defaultCenter().post(n);
    EXPECT_TRUE(handler->textChatVCInVideoTalkMode);
    EXPECT_FALSE(earlier->textChatVCInVideoTalkMode);
    screen()->presentedViewController()->dismissViewControllerAnimated(false);

    NSNotification pay{kVideoViewControllerGotoAliPay};
    pay.objects[kSuperViewControllerKey] = screen();
    NSNotificationCenter::defaultCenter().post(pay);
    auto nav = std::dynamic_pointer_cast<UINavigationController>(screen()->presentedViewController());
    ASSERT_TRUE(nav);
    auto recharge = std::dynamic_pointer_cast<QMRechargeViewController>(nav->viewControllers().front());
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->delegate.lock().get(), static_cast<QMMyAccountRefreshDelegate*>(handler.get()));
}

TEST_F(CallFlowHandlerTest, TheTeachersConversationWindowIsStoredFromItsFacts) {
    BVChatCache::setCurrentAppUserID("1001");
    auto info = std::make_shared<BVTeachInfoModel>();
    info->userId = 88;
    info->nickName = "Ms Wu";
    info->avatar = "http://img/wu.png";
    info->countryChstr = "英国";
    info->star = "4.5";
    info->levelName = "A";
    info->price = "2";
    info->sex = 2;
    info->isCollect = "1";
    handler->saveTeacherInfo(info);
    auto window = BVChatCache::fetchChatWindowWithUserID("88");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->userName, "Ms Wu");
    EXPECT_EQ(window->headPicPath, "http://img/wu.png");
    EXPECT_EQ(window->countryChstr, "英国");
    EXPECT_EQ(window->sex, 2);
    EXPECT_TRUE(BVChatCache::isHaveChatWindowCacheWithUserID(std::string("88")));
    EXPECT_FALSE(BVChatCache::isHaveChatWindowCacheWithUserID(std::nullopt));

    auto back = handler->teachInfoModelWithUserID(std::string("88"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userId, 88);
    EXPECT_EQ(back->nickName, "Ms Wu");
    EXPECT_EQ(back->price, "2");
    EXPECT_FALSE(handler->teachInfoModelWithUserID(std::nullopt));

    // Without facts nothing is stored.
    BVChatCache::setCurrentAppUserID("1002");
    handler->saveTeacherInfo(nullptr);
    EXPECT_TRUE(BVChatCache::chatWindows().empty());
}

TEST_F(CallFlowHandlerTest, TheTeacherSideContextComesFromTheSpeakersAccount) {
    QMLoginUser::setTeacherID("55");
    QMLoginUser::setNickname("Teacher Ann");
    NSNotification n{kTextChatTalkNotification};
    n.userInfoPtr = std::make_shared<const Json>(Json{{"kSuperViewControllerSpeakerID", "tm_1001_77"}});
    auto model = handler->getChatListModelWithNotification(n);
    EXPECT_EQ(model->myUId, "55");
    EXPECT_EQ(model->myNickname, "Teacher Ann");
    EXPECT_EQ(model->targetUId, "1001");
    EXPECT_EQ(model->targetUcid, "77");
    EXPECT_EQ(handler->getCurrentChatRoomModel()->type, "1");
}

// One whole call on the test clock: dialled from the caller, answered by the teacher, talked
// past a minute and hung up by the teacher; the settlement served, the rating sent, the share
// screen 1.0 s later with the call's screenshot, a share to moments, and the close taking the
// whole modal stack away.
TEST_F(CallFlowHandlerTest, AWholeCallFromDialToShare) {
    QNFakeStore store;
    copyAppImages();
    setSetting("fileStoreUploadHost", store.url());
    QMLoginUser::setUploadPicToken("pic-token");
    QMLoginUser::setNickname("Lin");
    auto shell = std::make_shared<TeachersAppDelegate>();
    UIApplication::sharedApplication().setDelegate(shell);
    QMCommonShare::resetForTests();
    VendorAppTestHandle::reset();
    VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    NSUserDefaults::standardUserDefaults()->setObject(Json(true), "kQMAppNotReviewStatusKey");
    api().on(QMTeacherEndpoints::foreignCallInfo, FakeApiServer::envelope(1, "ok",
                                                        Json{{"cid", 4242}, {"amount", 6.0}, {"minutes", 75}, {"tch_nickname", "Ms Wu"},
                                                             {"share_url", "http://share.example.com/call/4242"}}));
    api().on(QMTeacherEndpoints::foreignComments, Json{{"status", 1}, {"msg", "ok"}});
    api().onEnvelope(QMTeacherEndpoints::foreignScreenPic, 1, "ok");

    const ZUINT sess = dialThroughHandler();
    talk(sess);
    // The call screen keeps a screenshot of the call.
    const std::string folder = NSHomeDirectory() + "/Documents/screenShots";
    UIGraphicsBeginImageContextWithOptions({60, 100}, true, 2);
    UIGraphicsGetCurrentContext()->setRGBFillColor(0.2, 0.6, 0.9, 1);
    UIRectFill({0, 0, 60, 100});
    auto shot = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(NSFileManager::defaultManager()->createDirectoryAtPath(folder, true));
    ASSERT_TRUE(NSFileManager::defaultManager()->createFileAtPath(folder + "/image1.png", *UIImagePNGRepresentation(shot)));
    advance(75);
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::foreignCallInfo) == 1; }));
    runUntil([] { return false; }, 0.2);
    advance(3.6);
    auto rating = presentedRating();
    ASSERT_TRUE(rating);
    runUntilIdle();
    EXPECT_EQ(rating->moneyLabels->text(), "￥6.0");
    EXPECT_EQ(driver().find(QMCommentTeacherIds::teacherName, rating)->text(), "我与Ms Wu通话1分15秒");
    ASSERT_TRUE(driver().tap(rating->starView->starButtons.at(3)));
    ASSERT_TRUE(driver().tap(rating->submitCommentButton));
    ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::foreignComments) == 1; }));
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignComments).param("teach_star"), "4");
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignComments).param("cid"), "4242");
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignComments).param("tch_id"), "88");
    ASSERT_TRUE(runUntil([&] { return driver().findText("评价成功") != nullptr; }));
    advance(1.05);
    runUntilIdle();
    auto share = std::dynamic_pointer_cast<QMTeacherShareController>(rating->navigationController()->topViewController());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->screenShotsArray, (std::vector<std::string>{folder + "/image1.png", "img1.png"}));
    EXPECT_EQ(share->totalTime, 75);
    EXPECT_EQ(share->cid, "4242");
    screenshot("teacher-whole-call-share");

    driver().dragToBottom(driver().find(QMTeacherShareIds::scroll, share));
    runUntilIdle();
    ASSERT_TRUE(driver().tap(share->friendBtn));
    ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::foreignScreenPic) == 1; }));
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignScreenPic).param("cid"), "4242");
    ASSERT_TRUE(runUntil([] { return !VendorAppTestHandle::requests(VendorAppTestHandle::App::WeChat).empty(); }));
    const Json sent = Json::parse(VendorAppTestHandle::requests(VendorAppTestHandle::App::WeChat).back().payload);
    EXPECT_EQ(sent.value("scene", -1L), 1);
    advance(2.5);

    auto stack = rating->navigationController();
    ASSERT_TRUE(driver().tap(std::dynamic_pointer_cast<UIView>(share->navigationItem()->leftBarButtonItem()->customView)));
    runUntilIdle();
    advance(1);
    EXPECT_FALSE(caller->navigationController()->presentedViewController());
    QMCommonShare::resetForTests();
}

}  // namespace
