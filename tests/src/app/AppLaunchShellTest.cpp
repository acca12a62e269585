// The app launched as main() does it: launch services, the tab bar, the login life cycle and
// the application's events.
#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"

#include "platform/core/Clock.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/DeviceInfo.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorLink.h"
#include "platform/sdk/common/VendorStartLog.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/device/OtherApps.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/teachers/records/QMChatRecordTotalViewController.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginScreen.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMNetKeys.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/share/QMCommonShareManager.h"
#include "src/foundation/share/QMCommonShareView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "platform/core/Clock.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/ads/QMFullScreenAdvertViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/home/filter/QMHomeFilterViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "tests/support/DeviceResets.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/AppLaunchTest.h"
#include "tests/support/FakeApiServer.h"
#include "tests/support/ui/Screenshots.h"

#include <fstream>

namespace {

// Teacher-chat messages from a named teacher, stored as the chat stores each one it receives:
// every message counts as unread.
void receiveTeacherMessages(const std::string& teacher, int messages) {
    BVChatWindowModel window;
    window.userID = teacher;
    window.userName = "Teacher " + teacher;
    window.recentMessageContent = "Hello";
    window.timestamp = 100;
    for (int i = 0; i < messages; ++i) BVChatCache::addOrUpdateChatWindow(window);
}


const bool launchResets = TestResets::add("app-launch", [] {
    QMIMManager::resetForTests();
    BVChatCache::resetForTests();
    UIApplication::resetForTests();
});

class LaunchTest : public AppLaunchTest {
protected:
    void SetUp() override {
        AppLaunchTest::SetUp();
        api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 1}});
        api().onEnvelope("youqian_callback", 1, "ok");
    }
    // A later launch: the guide was seen.
    std::shared_ptr<AppDelegate> launchAgain() {
        NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstalIntroduceDidShow");
        auto app = launch();
        advance(1);
        return app;
    }
    static int count(const std::string& notice) {
        return static_cast<int>(posted.count(notice));
    }
    void listen(const std::vector<std::string>& names) {
        for (const auto& name : names)
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(
                name, [](const NSNotification& n) { posted.insert(n.name); }));
    }
    static inline std::multiset<std::string> posted;
    std::vector<NSNotificationToken> tokens;
    void TearDown() override {
        posted.clear();
        tokens.clear();
        AppLaunchTest::TearDown();
    }
};

TEST_F(LaunchTest, ALaterLaunchGoesSplashToTabBarWithTheServicesStarted) {
    setInfo("CFBundleShortVersionString", "5.40");
    auto app = launchAgain();
    ASSERT_TRUE(app);
    EXPECT_EQ(QMLoginUser::userID(), "-10");                          // the guest
    ASSERT_TRUE(app->tabBarController);
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);   // the splash finished
    EXPECT_TRUE(app->window()->isKeyWindow());
    // Services in their places: push with its tag and environment, the call kit, the IM delegate.
    EXPECT_TRUE(JPushTestHandle::isSetUp());
    EXPECT_FALSE(JPushTestHandle::isProduction());                     // test mode
    EXPECT_EQ(JPushTestHandle::tags(), (std::set<std::string>{"540"}));
    EXPECT_TRUE(BVVideoTalkSDKManager::shareInstance()->kitStarted());
    EXPECT_EQ(QMIMManager::shareManager()->connectionStatusChangeDelegate(),
              std::dynamic_pointer_cast<QMIMConnectionStatusChangeDelegate>(app));
    EXPECT_EQ(UIApplication::sharedApplication().requestedUserNotificationTypes(), 7u);
    // The kits start in the launch's order, each with its key from the settings.
    using Start = VendorStartLog::Entry;
    std::vector<Start> starts = VendorStartLog::entries();
    ASSERT_GE(starts.size(), 8u);
    starts.resize(8);
    EXPECT_EQ(starts, (std::vector<Start>{{"CrashReporter", QMAppSettings::text("crashReporterAppKey")},
                                          {"JPUSHService", JPushTestHandle::appKey()},
                                          {"Mtc", ""},
                                          {"BaiduMobStat", QMAppSettings::text("statisticsAppId")},
                                          {"MobClick", QMAppSettings::text("analyticsAppKey")},
                                          {"WXApi", QMAppSettings::text("wechatAppId")},
                                          {"WeiboSDK", QMAppSettings::text("weiboAppKey")},
                                          {"TencentOAuth", QMAppSettings::text("qqAppId")}}));
    // Four tabs; the second titled by the review switch (absent: the rank list).
    std::vector<std::string> titles;
    for (const auto& vc : app->tabBarController->viewControllers())
        titles.push_back(std::static_pointer_cast<UINavigationController>(vc)->viewControllers().front()->tabBarItem()->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"首页", "排行榜", "消息", "我的"}));
    EXPECT_EQ(app->tabBarController->tabBar()->itemWidth, 93);
    EXPECT_EQ(app->tabBarController->tabBar()->itemSpacing, 0);
    for (const char* flag : {"kFirstInstall_DubbingClicked_Guide", "kFirstInstall_HomePage_Guide"})
        EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey(flag).is_null()) << flag;
    screenshot("launch-tab-bar");
}

TEST_F(LaunchTest, TheReviewSwitchTitlesTheSecondTabAndAnIPadSpacesTheItems) {
    NSUserDefaults::standardUserDefaults()->setBool(true, "kQMAppNotReviewStatusKey");
    DeviceInfoTestHandle::setMachineName("iPad6,7");
    UIScreen::setMainScreenSize({768, 1024});
    auto app = launchAgain();
    auto teachers = std::static_pointer_cast<UINavigationController>(app->tabBarController->viewControllers()[1]);
    EXPECT_EQ(teachers->viewControllers().front()->tabBarItem()->title, "学习");
    EXPECT_EQ(app->tabBarController->tabBar()->itemSpacing, 25);
    EXPECT_EQ(app->tabBarController->tabBar()->itemWidth, 173);
}

TEST_F(LaunchTest, AnAccountTypeContainingZeroIsLoggedOutAtLaunch) {
    logIn("55");
    QMLoginUser::setType(Json("10"));
    launchAgain();
    EXPECT_EQ(QMLoginUser::userID(), "-10");
    EXPECT_FALSE(QMLoginUser::authToken());
}

TEST_F(LaunchTest, TheAttributionReportGoesOnceADayAndNeverAfterARefusal) {
    logIn("55");
    auto app = launchAgain();
    ASSERT_TRUE(waitForRequest("youqian_callback"));
    EXPECT_EQ(api().last("youqian_callback").param("uid"), "55");
    ASSERT_TRUE(runUntil([] { return NSUserDefaults::standardUserDefaults()->objectForKey("QMYouQianActicty") == Json("YES"); }));
    app->uploadYouqian();                                  // the same day: nothing
    advance(1);
    EXPECT_EQ(api().count("youqian_callback"), 1u);
    // The user comes back the next day (the phone put the app away meanwhile).
    auto& phone = UIApplication::sharedApplication();
    phone.setApplicationState(UIApplicationState::Background);
    advance(86400);
    phone.setApplicationState(UIApplicationState::Active);
    api().onEnvelope("youqian_callback", 0, "no");
    app->uploadYouqian();                                  // a day later: sent, refused
    ASSERT_TRUE(waitForRequest("youqian_callback", 2));
    runUntil([] { return NSUserDefaults::standardUserDefaults()->objectForKey("QMYouQianActicty") == Json("NO"); });
    phone.setApplicationState(UIApplicationState::Background);
    advance(3 * 86400);
    phone.setApplicationState(UIApplicationState::Active);
    app->uploadYouqian();                                  // never again
    advance(1);
    EXPECT_EQ(api().count("youqian_callback"), 2u);
}

TEST_F(LaunchTest, TwoRefusedRepliesGiveOneAlertWhoseButtonEndsTheLogin) {
    logIn("55");
    auto app = launchAgain();
    listen({"QMUserLoginoutDidChangeNotification"});
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>(""));
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>("again"));
    advance(1);
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "提示");
    EXPECT_EQ(alerts[0]->message, "您的Tovimo帐号已在其它地方登录，请重新登录！（403）");
    EXPECT_EQ(QMLoginUser::userID(), "-10");
    EXPECT_EQ(count("QMUserLoginoutDidChangeNotification"), 1);
    screenshot("forced-logout-alert");
}

TEST_F(LaunchTest, AfterThreeSetUpsOneRefusalMakesOneHandlerCall) {
    logIn("55");
    auto app = launchAgain();
    app->setupRootTabBarController();
    app->setupRootTabBarController();
    advance(1);
    EXPECT_EQ(app->tabSetUps(), 3);
    listen({"QMUserLoginoutDidChangeNotification"});
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>("x"));
    EXPECT_EQ(count("QMUserLoginoutDidChangeNotification"), 1);
}

TEST_F(LaunchTest, ALaterSetUpPopsTheStacksAndShowsTheSplashAgain) {
    auto app = launchAgain();
    app->navigationController2->pushViewController(std::make_shared<QMCommonViewController>(), false);
    advance(1);
    listen({"QMUserLoginDidChangeNotification"});
    app->setupRootTabBarController();
    EXPECT_TRUE(std::dynamic_pointer_cast<QMFullScreenAdvertViewController>(app->window()->rootViewController()));
    EXPECT_EQ(app->navigationController2->viewControllers().size(), 1u);
    EXPECT_EQ(count("QMUserLoginDidChangeNotification"), 1);
    EXPECT_TRUE(waitForSplashToEnd(*app));
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);
}

TEST_F(LaunchTest, AnIMKickLogsOutWithOneAlert) {
    RCIMServer::shared().registerUser("rong-55", "55");
    logIn("55");
    QMLoginUser::setRongToken(Json("rong-55"));
    auto app = launchAgain();
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("55"); }));
    RCIMServer::shared().kick("55");
    ASSERT_TRUE(runUntil([] { return !UIAlertView::visibleAlertViews().empty(); }));
    EXPECT_EQ(UIAlertView::visibleAlertViews()[0]->message, "您的Tovimo帐号已在其它地方登录，请重新登录.(融云)");
    EXPECT_EQ(QMLoginUser::userID(), "-10");
}

TEST_F(LaunchTest, TheLogoutWithoutTheLoginScreenEndsOnThePersonalCentre) {
    logIn("55");
    auto app = launchAgain();
    listen({"QMUserLoginoutDidChangeNotification"});
    app->logoutAndRelogin(std::nullopt, false);
    EXPECT_EQ(app->tabBarController->selectedIndex(), 3u);
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);
    EXPECT_EQ(QMLoginUser::userID(), "-10");
    EXPECT_EQ(count("QMUserLoginoutDidChangeNotification"), 1);
}

TEST_F(LaunchTest, TheBadgeSumsUnreadCountsOnEnteringTheBackgroundForAUserOnly) {
    logIn("55");
    auto app = launchAgain();
    QMIMManager::shareManager()->savePendingMsgCount(4);
    receiveTeacherMessages("w", 2);
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 6);
    EXPECT_EQ(UIApplication::sharedApplication().keepAliveTimeout(), 600);
    EXPECT_EQ(MtcTestPeer::wakeups().back(), 0);
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Active);
    EXPECT_EQ(MtcTestPeer::wakeups().back(), 1);
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 0);

    app->logoutAndRelogin(std::nullopt, false);            // a guest: no badge, no keep-alive
    UIApplication::sharedApplication().clearKeepAliveTimeout();
    UIApplication::sharedApplication().applicationIconBadgeNumber = 9;
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 9);
    EXPECT_EQ(UIApplication::sharedApplication().keepAliveTimeout(), 0);
}

TEST_F(LaunchTest, ACallThatRangOutUnansweredCountsOnTheCallRecordsAndTheTabDot) {
    logIn("55");
    api().onEnvelope("messages_index", 1, "", Json::object());   // no new assistant message
    auto app = launchAgain();
    auto centre = std::dynamic_pointer_cast<QMPersonCenterViewController>(app->navigationController4->viewControllers().front());
    ASSERT_TRUE(centre);
    app->tabBarController->setSelectedIndex(3);
    advance(1);
    ASSERT_TRUE(waitForRequest("messages_index"));
    advance(1);
    EXPECT_TRUE(centre->tabbarDot->isHidden());

    // The call library's notice of an incoming call that never talked, twice.
    NSNotificationCenter::defaultCenter().post(kTextChatMissedCallNotification);
    NSNotificationCenter::defaultCenter().post(kTextChatMissedCallNotification);
    const auto asked = api().count("messages_index");
    app->tabBarController->setSelectedIndex(0);
    app->tabBarController->setSelectedIndex(3);
    ASSERT_TRUE(waitForRequest("messages_index", asked + 1));
    ASSERT_TRUE(runUntil([&] { return !centre->tabbarDot->isHidden(); }));

    // The call records show both beside their second tab.
    auto records = std::make_shared<QMChatRecordTotalViewController>();
    app->navigationController4->pushViewController(records, false);
    advance(1);
    auto badge = driver().find(QMChatRecordTotalIds::missedCount, records);
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text(), "2");
}

TEST_F(LaunchTest, TheUsageNoticeComesOnceAfter1801SecondsAndAgainInANewVersion) {
    listen({"kAppUseTimeCommentTipDidShowNotification"});
    auto app = launchAgain();
    advance(1795);
    EXPECT_EQ(count("kAppUseTimeCommentTipDidShowNotification"), 0);
    advance(10);
    EXPECT_EQ(count("kAppUseTimeCommentTipDidShowNotification"), 1);
    advance(3600);
    app->startUsedTimer();
    advance(3600);
    EXPECT_EQ(count("kAppUseTimeCommentTipDidShowNotification"), 1);
    setInfo("CFBundleShortVersionString", "9.9.9");
    app->startUsedTimer();
    advance(1801);
    EXPECT_EQ(count("kAppUseTimeCommentTipDidShowNotification"), 2);
}

TEST_F(LaunchTest, TheDailyReminderExistsExactlyWhileTheSwitchIsOn) {
    auto app = launchAgain();
    auto reminders = [] {
        int n = 0;
        for (const auto& r : LocalNotifications::scheduledLocalNotifications())
            if (r->alertBody == "嗨，英语学习贵在坚持，该打卡咯~") ++n;
        return n;
    };
    EXPECT_EQ(reminders(), 0);
    NSUserDefaults::standardUserDefaults()->setBool(true, "kUserClockInNotificationKey");
    app->setupLocalNotification();
    app->setupLocalNotification();
    ASSERT_EQ(reminders(), 1);
    auto reminder = LocalNotifications::scheduledLocalNotifications().front();
    ASSERT_TRUE(reminder->fireDate);
    long long secondsOfDayEast8 = (static_cast<long long>(*reminder->fireDate) + 8 * 3600) % 86400;
    EXPECT_EQ(secondsOfDayEast8, 20 * 3600);
    EXPECT_EQ(reminder->repeatInterval, NSCalendarUnitDay);
    NSUserDefaults::standardUserDefaults()->setBool(false, "kUserClockInNotificationKey");
    app->setupLocalNotification();
    EXPECT_EQ(reminders(), 0);
}

TEST_F(LaunchTest, UnpublishedDubbingsLeaveCachesOnlyWhenEveryFileIsInDocuments) {
    auto app = launchAgain();
    auto fm = NSFileManager::defaultManager();
    std::string caches = Sandbox::cachesPath() + "/localShowDir", documents = Sandbox::documentsPath() + "/localShowDir";
    fm->createDirectoryAtPath(caches, true);
    std::ofstream(caches + "/a.mp4") << "a";
    app->versionUpDateFunc();                              // first: copied over
    EXPECT_TRUE(fm->fileExistsAtPath(documents + "/a.mp4"));
    EXPECT_TRUE(fm->fileExistsAtPath(caches));
    std::ofstream(caches + "/b.mp4") << "b";               // a file made since
    app->versionUpDateFunc();                              // second: b moved first, then Caches goes
    EXPECT_TRUE(fm->fileExistsAtPath(documents + "/b.mp4"));
    EXPECT_FALSE(fm->fileExistsAtPath(caches));
}

TEST_F(LaunchTest, TheFreeCallBubbleShowsUntilTheTeachersTabIsVisited) {
    logIn("987");
    api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 0}});
    auto app = launchAgain();
    ASSERT_TRUE(runUntil([&] { return app->tabBarController->freeCallAdImageViewIsShow(); }));
    auto bubble = app->tabBarController->freeCallAdImageview.lock();
    EXPECT_FALSE(bubble->isHidden());
    advance(2.5);   // the IM connection-failure hint (no IM token stored) goes first
    screenshot("tab-bar-free-call-bubble");
    // What the user sees: the four titles with their icons and the bubble over the second tab.
    for (const char* title : {"首页", "排行榜", "消息", "我的"}) EXPECT_TRUE(driver().findText(title)) << title;
    for (const auto& item : app->tabBarController->tabBar()->items()) EXPECT_GT(item->image->size().width, 0);
    EXPECT_EQ(bubble->image()->size(), (CGSize{140, 42}));
    CGRect onScreen = bubble->convertRect(bubble->bounds(), nullptr);
    EXPECT_EQ(bubble->center().x, 93 + 93 * 0.5 + 5);   // 5 pt right of the second item's centre
    EXPECT_LT(onScreen.origin.y, app->tabBarController->tabBar()->frame().origin.y);
    EXPECT_TRUE(driver().isVisible(bubble));
    auto picture = snapshot();
    EXPECT_EQ(Screenshots::rgbAt(picture, onScreen.origin.x + 20, onScreen.origin.y + 4), 0xFF6B4A);   // the bubble's colour
    app->tabBarController->tabBar()->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<UIView>(app->tabBarController->tabBar()->itemButtons().at(1))));
    advance(1);
    EXPECT_TRUE(bubble->isHidden());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("freeChatAdShow987"));
    app->setupRootTabBarController();                      // a later set-up keeps it hidden
    advance(1);
    EXPECT_TRUE(bubble->isHidden());
}

// A first launch stacks its overlays on the home tab (the filter guide in the window, the
// textbook guide over the page's foot, the free-call bubble rising from the tab bar over it):
// each goes with its own tap, also where the bubble lies over the textbook guide, and none
// comes back on the next launch.
TEST_F(LaunchTest, OnAFirstLaunchEachHomeOverlayGoesWithItsOwnTap) {
    logIn("987");
    api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 0}});
    const Json course{{"id", "1"}, {"title", "A Rainy Morning"}, {"album_title", "日常英语"}, {"pic", ""}, {"views", 8}, {"isalbum", 0}};
    api().onEnvelope("home_index", 1, "ok",
                     Json{{"current_level", 0},
                          {"list", Json::array({Json{{"id", "5"}, {"module", "course"}, {"title", "热门课程"},
                                                     {"course", Json::array({course, course, course})}}})}});
    auto app = launchAgain();
    auto stack = std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->viewControllers().at(0));
    ASSERT_TRUE(stack);
    auto main = std::dynamic_pointer_cast<QMHomeMainViewController>(stack->viewControllers().front());
    ASSERT_TRUE(main);
    auto page = main->homePageViewController;
    ASSERT_TRUE(runUntil([&] {
        advance(0.2);
        return app->tabBarController->freeCallAdImageViewIsShow() && main->filterGuideImageView && page->myCourseGuideImageView;
    }));
    advance(2.5);   // the IM connection-failure hint goes first
    screenshot("first-launch-home-overlays");
    auto bubble = app->tabBarController->freeCallAdImageview.lock();
    const CGRect bubbleOnScreen = bubble->convertRect(bubble->bounds(), nullptr);
    const CGRect guideOnScreen = page->myCourseGuideImageView->convertRect(page->myCourseGuideImageView->bounds(), nullptr);
    // The textbook guide, where the bubble covers it when the two meet, else its middle.
    const CGRect both = CGRectIntersection(bubbleOnScreen, guideOnScreen);
    const CGPoint onGuide = CGRectIsEmpty(both) ? CGPoint{CGRectGetMidX(guideOnScreen), CGRectGetMidY(guideOnScreen)}
                                                : CGPoint{CGRectGetMidX(both), CGRectGetMidY(both)};
    driver().tapAt(onGuide);
    driver().runUntilIdle();
    EXPECT_FALSE(page->myCourseGuideImageView);
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstallHomePageGuideMyAlbum"));
    EXPECT_FALSE(bubble->isHidden());

    // The filter guide opens the filter and does not come back.
    const CGRect filterGuide = main->filterGuideImageView->convertRect(main->filterGuideImageView->bounds(), nullptr);
    driver().tapAt({CGRectGetMidX(filterGuide), CGRectGetMidY(filterGuide)});
    driver().runUntilIdle();
    EXPECT_FALSE(main->filterGuideImageView);
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstallHomePageGuideFilterButton"));
    advance(1);
    auto root = app->window()->rootViewController();
    auto filter = root ? std::dynamic_pointer_cast<UINavigationController>(root->presentedViewController()) : nullptr;
    ASSERT_TRUE(filter);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMHomeFilterViewController>(filter->viewControllers().front()));
    root->dismissViewControllerAnimated(false);
    driver().runUntilIdle();
    advance(1);
    EXPECT_FALSE(main->filterGuideImageView);

    // The bubble goes once the teachers tab is opened, and stays gone on the home tab.
    app->tabBarController->tabBar()->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<UIView>(app->tabBarController->tabBar()->itemButtons().at(1))));
    advance(1);
    EXPECT_TRUE(bubble->isHidden());
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<UIView>(app->tabBarController->tabBar()->itemButtons().at(0))));
    advance(1);
    EXPECT_TRUE(bubble->isHidden());
    EXPECT_FALSE(main->filterGuideImageView);
    EXPECT_FALSE(page->myCourseGuideImageView);
    screenshot("first-launch-home-overlays-gone");
}

// An alert dims everything the app shows, the free-call bubble over the tab bar included, even
// one that comes up while the alert is shown.
TEST_F(LaunchTest, AnAlertDimsTheFreeCallBubble) {
    logIn("987");
    api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 0}});
    api().hold("free_chat_ten_minutes");
    auto app = launchAgain();
    advance(2.5);   // the IM connection-failure hint goes first
    auto home = app->navigationController->topViewController();
    auto alert = UIAlertController::alertControllerWithTitle("提示", std::string("网络不给力"), UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("知道了", UIAlertActionStyle::Default, nullptr));
    home->presentViewController(alert, false);
    advance(0.5);
    api().release("free_chat_ten_minutes");
    ASSERT_TRUE(runUntil([&] { return app->tabBarController->freeCallAdImageViewIsShow(); }));
    advance(0.5);
    auto bubble = app->tabBarController->freeCallAdImageview.lock();
    const CGRect onScreen = bubble->convertRect(bubble->bounds(), nullptr);
    const CGPoint inBubble{onScreen.origin.x + 20, onScreen.origin.y + 4};
    screenshot("tab-bar-free-call-bubble-under-alert");
    EXPECT_NE(Screenshots::rgbAt(snapshot(), inBubble.x, inBubble.y), 0xFF6B4A);
    ASSERT_TRUE(driver().tapText("知道了"));
    advance(0.5);
    EXPECT_EQ(Screenshots::rgbAt(snapshot(), inBubble.x, inBubble.y), 0xFF6B4A);
}

TEST_F(LaunchTest, ShareKeysTheTrackingRequestAndTheBarAppearanceComeWithTheLaunch) {
    // The tracking endpoint is an outside server, trusted by the system's roots: plain HTTP here.
    FakeApiServer tracker(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(tracker.start());
    setAppSetting("trackingEndpoint", tracker.baseURL());
    launchAgain();
    auto share = QMCommonShare::sharedInstance();
    EXPECT_TRUE(share->initFlagWeChat && share->initFlagWeibo && share->initFlagQQ && share->isChannelInit);
    auto panel = QMCommonShareManager::sharedManager()->shareView();
    EXPECT_EQ(panel->titleLabel->text(), "分享到");
    EXPECT_EQ(QMCommonShareManager::sharedManager()->socialTypes, (std::vector<long>{3, 4, 5, 6, 7}));
    // The install-tracking GET with the analytics key in its path.
    const std::string ping = "/ping/" + QMAppSettings::text("analyticsAppKey") + "/";
    ASSERT_TRUE(runUntil([&] { return tracker.count(ping) == 1; }));
    EXPECT_FALSE(tracker.last(ping).query("idfv").empty());
    EXPECT_TRUE(tracker.last(ping).hasQuery("devicename"));
    // Search bars made from now on have the background colour's image; back titles go out of sight.
    EXPECT_TRUE(std::make_shared<UISearchBar>()->backgroundImage);
    EXPECT_EQ(UIBarButtonItem::appearance().backButtonTitlePositionAdjustment, (UIOffset{0, -100}));
}

// An official contest's web page carries a "报名" button, a link of the app's own scheme: the
// phone hands it back to the app, whose router opens the contest's page, and its "点击报名"
// signs the user up.
TEST_F(LaunchTest, AContestPagesSignUpButtonOpensTheContestPageWhoseButtonSignsUp) {
    auto app = launchAgain();
    OtherApps::installHook();
    // The contest's page from a web host of its own, over plain HTTP as an outside host.
    LoopbackHTTPServer site;
    site.route("GET", "/web/contest/7", [](const LoopbackRequest&, LoopbackResponse& response) {
        response.contentType = "text/html; charset=utf-8";
        response.body = "<html><head><title>春季配音大赛</title></head><body><h1>春季配音大赛</h1>"
                        "<a class=\"button\" href=\"larkwell://dubmatch_detail?contestId=7\">报名</a>"
                        "<p>点“报名”，在比赛页点“点击报名”。</p></body></html>";
    });
    site.start();
    const long long now = static_cast<long long>(Clock::now());
    api().onEnvelope("match_contest_detail", 1, "",
                     Json{{"id", "7"}, {"title", "春季配音大赛"}, {"begin_time", std::to_string(now - 86400)},
                          {"end_time", std::to_string(now + 7 * 86400)}, {"join_nums", "3"}, {"is_join", "0"}, {"code", ""},
                          {"uid", "2"}, {"rank_type", "1"}});
    api().onEnvelope("match_showTop", 1, "", Json::array());
    api().onEnvelope("match_contest_join", 1, "报名成功");
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = site.baseURL() + "/web/contest/7";
    web->titleStr = "春季配音大赛";
    app->navigationController->pushViewController(web, false);
    ASSERT_TRUE(runUntil([&] { return driver().findText("报名") != nullptr; }));
    auto button = driver().findText("报名");
    // On the link's first character (the label runs the page's width).
    driver().tapAt(button->convertPoint(CGPoint{8, button->bounds().size.height / 2}, nullptr));
    advance(1);
    ASSERT_FALSE(OtherApps::openedURLs().empty()) << web->urlString;
    EXPECT_EQ(OtherApps::openedURLs().back(), "larkwell://dubmatch_detail?contestId=7");
    auto contest = std::dynamic_pointer_cast<QMDubMatchInfoViewController>(app->navigationController->topViewController());
    ASSERT_TRUE(contest);
    EXPECT_EQ(contest->matchId, "7");
    ASSERT_TRUE(runUntil([&] { return driver().findText("点击报名") != nullptr; }));
    ASSERT_TRUE(driver().tapText("点击报名"));
    ASSERT_TRUE(waitForRequest("match_contest_join", 1));
    EXPECT_EQ(api().last("match_contest_join").param("contest_id"), "7");
    ASSERT_TRUE(runUntil([&] { return driver().findText("立即参赛") != nullptr; }));
    EXPECT_TRUE(driver().findText("报名成功"));
    screenshot("contest-signed-up-from-its-web-page");
    OtherApps::reset();
    site.stop();
}

TEST_F(LaunchTest, OpenedURLsReachTheRouterBeforeTheShareAndPaymentClients) {
    auto app = launchAgain();
    OtherApps::install("alipay");
    Json paid;
    AlipaySDK::defaultService().payOrder("order=1", "lwalipay", [&paid](const Json& result) { paid = result; });
    advance(1);
    // The application's own link: the router opens the album on the selected tab.
    OtherApps::returnToApplication("larkwell://goto_album?albumId=3", "com.apple.mobilesafari");
    advance(1);
    auto album = std::dynamic_pointer_cast<QMSpecialViewController>(app->navigationController->topViewController());
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "3");
    // A payment answer dressed in the own scheme stays with the router (an unknown action: the
    // home tab's root) and never reaches the payment client.
    OtherApps::returnToApplication(VendorLink::make("larkwell", "safepay", Json{{"resultStatus", "9000"}}), "x");
    advance(1);
    EXPECT_EQ(app->navigationController->viewControllers().size(), 1u);
    EXPECT_TRUE(paid.is_null());
    // The payment client's own answer: the router declines it, the payment client takes it.
    OtherApps::returnToApplication(VendorLink::make("lwalipay", "safepay", Json{{"resultStatus", "9000"}}), "com.alipay.iphoneclient");
    advance(1);
    EXPECT_EQ(paid.value("resultStatus", ""), "9000");
    // A share answer is the share clients'; anything is answered YES.
    EXPECT_TRUE(QMCommonShare::handleOpenURL(VendorLink::make(QMAppSettings::text("wechatAppId"), "share", Json{{"kind", "message"}, {"errCode", 0}})));
    EXPECT_FALSE(QMCommonShare::handleOpenURL("larkwell://goto_album?albumId=3"));
    EXPECT_EQ(app->applicationOpenURL(UIApplication::sharedApplication(), "nobody://here", ""), std::optional<bool>(true));
    OtherApps::reset();
}

TEST_F(LaunchTest, NotificationsOpenedActiveAndLocalGoToTheParser) {
    auto app = launchAgain();
    auto& application = UIApplication::sharedApplication();
    auto tabs = app->tabBarController;
    // Opened from the lock screen: the push service's form first.
    application.setApplicationState(UIApplicationState::Inactive);
    int fetched = -1;
    app->didReceiveRemoteNotificationFetch({{"type", "shows"}, {"data", {{"tyid", "88"}}}}, [&fetched](int r) { fetched = r; });
    advance(1);
    EXPECT_EQ(fetched, 0);
    auto work = std::dynamic_pointer_cast<QMDubbingCommentViewController>(app->navigationController->topViewController());
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 88);
    EXPECT_FALSE(AnalyticsRecorder::entries("MobClick", "event").empty());
    bool opened = false;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) opened = opened || e.name == "JPushNotifOpened";
    EXPECT_TRUE(opened);
    // A type the push form leaves to the IM form: the IM service's payload opens its target.
    app->didReceiveRemoteNotification({{"appData", R"({"type":"shows","tyid":"91"})"}});
    advance(1);
    work = std::dynamic_pointer_cast<QMDubbingCommentViewController>(app->navigationController->topViewController());
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 91);
    // While active only the update prompt is considered.
    application.setApplicationState(UIApplicationState::Active);
    app->navigationController->popToRootViewControllerAnimated(false);
    app->didReceiveRemoteNotification({{"type", "shows"}, {"data", {{"tyid", "5"}}}});
    advance(1);
    EXPECT_EQ(app->navigationController->viewControllers().size(), 1u);
    app->didReceiveRemoteNotification({{"type", "version"}});
    advance(1);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews()[0]->message, "有新版本,更新一下?");
    ASSERT_TRUE(driver().tapText("不更新"));
    advance(1);
    // A local notification of the IM service: its tab, after the call kit heard of it.
    auto local = std::make_shared<UILocalNotification>();
    local->userInfo = std::make_shared<const Json>(Json{{"type", "system"}});
    app->didReceiveLocalNotification(local);
    advance(1);
    EXPECT_EQ(tabs->selectedIndex(), 3u);
    EXPECT_EQ(BVVideoTalkSDKManager::shareInstance()->applicationEvents().back(), 0u);
}

TEST_F(LaunchTest, TheAlertButtonShowsTheLoginScreenWhoseSuccessBuildsTheTabBarWithBothNotices) {
    logIn("55");
    auto app = launchAgain();
    listen({"QMUserLoginoutDidChangeNotification", "QMFullScreenAdsNoNeedSkipNotification", "QMUserLoginDidChangeNotification",
            "QMUserLoginDidSuccessNotification", "QMUserLoginDidFailNotification"});
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>("elsewhere"));
    advance(1);
    EXPECT_EQ(UIAlertView::visibleAlertViews().at(0)->message, "elsewhere");
    ASSERT_TRUE(driver().tapText("确定"));
    advance(1);
    auto& login = QMLoginManager::sharedManager();
    ASSERT_TRUE(login.currentControllerIsLoginViewController(app->window()));
    EXPECT_EQ(count("QMUserLoginoutDidChangeNotification"), 2);       // the handler's, then the logout's
    EXPECT_EQ(count("QMFullScreenAdsNoNeedSkipNotification"), 1);
    // While the login screen is the root, a refusal brings no alert and logs nobody out.
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>("again"));
    app->onConnectionStatusChanged(6);
    advance(1);
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    EXPECT_EQ(count("QMUserLoginoutDidChangeNotification"), 2);
    // A failed login only posts its notice; the login screen stays.
    login.didLoginFailure(std::string("密码错误"));
    advance(1);
    EXPECT_EQ(count("QMUserLoginDidFailNotification"), 1);
    EXPECT_TRUE(login.currentControllerIsLoginViewController(app->window()));
    // A login: the tab set-up again, both notices, the splash and then the tab bar.
    logIn("56");
    const std::size_t advertRequests = api().count("advert_lists");
    login.didLoginSuccess();
    EXPECT_EQ(app->tabSetUps(), 2);
    EXPECT_EQ(count("QMUserLoginDidSuccessNotification"), 1);
    EXPECT_EQ(count("QMUserLoginDidChangeNotification"), 2);          // the set-up's, then the login's
    // The splash asks for its advert and gives way to the tab bar on the (failed) reply.
    ASSERT_TRUE(waitForRequest("advert_lists", advertRequests + 1));
    advance(1);
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);
    EXPECT_EQ(app->tabBarController->selectedIndex(), 0u);
}

TEST_F(LaunchTest, CancellingTheRootLoginScreenShowsTheFirstTab) {
    logIn("55");
    auto app = launchAgain();
    app->tabBarController->setSelectedIndex(3);
    NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, std::make_shared<QMTextObject>("elsewhere"));
    advance(1);
    ASSERT_TRUE(driver().tapText("确定"));
    advance(1);
    auto& login = QMLoginManager::sharedManager();
    ASSERT_TRUE(login.currentControllerIsLoginViewController(app->window()));
    // The root login screen shows no cancel button: its back arrow cancels.
    auto screen = login.loginViewController()->loginViewController();
    const auto items = screen->navigationItem()->leftBarButtonItems();
    ASSERT_FALSE(items.empty());
    ASSERT_TRUE(items.back()->customView);
    ASSERT_TRUE(driver().tap(items.back()->customView));
    advance(1);
    EXPECT_EQ(app->window()->rootViewController(), app->tabBarController);
    EXPECT_EQ(app->tabBarController->selectedIndex(), 0u);
    EXPECT_EQ(QMLoginUser::userID(), "-10");
}

TEST_F(LaunchTest, OnlyTheIMStatusOfALoginElsewhereLogsOutEvenDuringTheGuide) {
    logIn("55");
    auto app = launch();                                   // a first launch: the guide is the root
    advance(1);
    ASSERT_FALSE(app->tabBarController);
    for (int status : {0, 1, 2, 3, 4, 5, 7, 8, 9, 31004})
        app->onConnectionStatusChanged(status);
    advance(1);
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    EXPECT_EQ(QMLoginUser::userID(), "55");
    app->onConnectionStatusChanged(6);
    advance(1);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(QMLoginUser::userID(), "-10");
    auto guide = app->window()->rootViewController();
    ASSERT_TRUE(driver().tapText("确定"));                  // logs out again; without a tab bar nothing else
    advance(1);
    EXPECT_EQ(app->window()->rootViewController(), guide);
    EXPECT_FALSE(app->tabBarController);
}

TEST_F(LaunchTest, TheClockInSwitchDecidesTheReminderAtEveryActivation) {
    auto app = launchAgain();
    auto reminders = [] {
        std::vector<std::shared_ptr<UILocalNotification>> out;
        for (const auto& r : LocalNotifications::scheduledLocalNotifications())
            if (r->alertBody == "嗨，英语学习贵在坚持，该打卡咯~") out.push_back(r);
        return out;
    };
    auto& application = UIApplication::sharedApplication();
    auto activateAgain = [&] {
        application.setApplicationState(UIApplicationState::Background);
        application.setApplicationState(UIApplicationState::Active);
        advance(1);
    };
    auto clockIn = std::make_shared<QMClockInViewController>();
    clockIn->saveClockInAlertStatus(true);
    EXPECT_TRUE(clockIn->getClockInAlertStatus());
    activateAgain();
    activateAgain();
    auto scheduled = reminders();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]->applicationIconBadgeNumber, 1);
    EXPECT_EQ(scheduled[0]->soundName, UILocalNotificationDefaultSoundName);
    EXPECT_EQ((static_cast<long long>(*scheduled[0]->fireDate) + 8 * 3600) % 86400, 20 * 3600);
    clockIn->saveClockInAlertStatus(false);
    activateAgain();
    EXPECT_TRUE(reminders().empty());
}

TEST_F(LaunchTest, RecordedAudioMovesToDocumentsByTheRule) {
    logIn("55");
    QMDiskCacheManager caches("recordedAudio");
    QMDiskDocumentsManager documents("recordedAudio");
    const std::string from = caches.getCacheDirectory() + "/d1", to = documents.getDocumentsDirectory() + "/d1";
    auto fm = NSFileManager::defaultManager();
    fm->createDirectoryAtPath(from, true);
    fm->createDirectoryAtPath(to, true);
    struct Case {
        const char* file;
        bool moves;
    };
    const Case cases[] = {
        {"a.caf", true},          // every recording
        {"7_u55.mp4", true},      // the current user's video
        {"55.x.mp4", true},       // no "u": the whole name before the first "." is the user
        {"7_u56.mp4", false},     // another user's video
        {"notes.txt", false},     // anything else
        {"kept.caf", false},      // its target exists already
    };
    for (const auto& c : cases) std::ofstream(from + "/" + c.file) << c.file;
    std::ofstream(to + "/kept.caf") << "already there";
    launchAgain();
    for (const auto& c : cases) {
        EXPECT_EQ(fm->fileExistsAtPath(to + "/" + c.file), c.moves || std::string(c.file) == "kept.caf") << c.file;
        EXPECT_EQ(fm->fileExistsAtPath(from + "/" + c.file), !c.moves) << c.file;
    }
}

}  // namespace
