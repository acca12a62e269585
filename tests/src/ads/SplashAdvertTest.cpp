// The splash at launch: the advert chosen from the "home" list and the daily own-advert count,
// the picture for the screen width, the countdown and the hand-over to the tab bar, skip, taps
// and HTML links telling the home page what to open, and the failures that end it at once.
#include "src/ads/QMFullScreenAdvertViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "src/ads/api/QMAdvertService.h"
#include "src/ads/QMAdvertWindowManager.h"
#include "src/model/QMAdvertisementModel.h"
#include "platform/store/NSFileManager.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/net/QMAPIGenerate.h"
#include "tests/support/app/AppLaunchTest.h"

#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "src/net/QMAppSettings.h"

#include <mutex>

namespace {

std::shared_ptr<QMAdvertisementModel> advert(const Json& item) { return QMModelAdapter::modelOfClass<QMAdvertisementModel>(item); }
Json own(long id, const std::string& pic = "/ad/pic.png") { return Json{{"id", id}, {"type", "advert"}, {"pic", pic}}; }
Json merged(Json item, const Json& more) {
    item.update(more);
    return item;
}
Json network(long id, const std::string& name = "baidu") { return Json{{"id", id}, {"type", "third_advert"}, {"son_type", name}}; }

TEST(SplashChoice, OwnAndNetworkAdvertsByListAndDailyCount) {
    struct Case {
        std::string name;
        std::vector<Json> list;
        bool mayShowOwn;
        long chosen;   // id, 0 for none
        bool counted;
    };
    const std::vector<Case> cases = {
        {"empty", {}, true, 0, false},
        {"only networks", {network(1), network(2)}, false, 1, false},
        {"one own, count used up", {own(3)}, false, 3, false},
        {"one network", {network(4)}, true, 4, false},
        {"only own adverts", {own(5), own(6)}, false, 5, false},
        {"own then network, may show", {own(7), network(8)}, true, 7, true},
        {"own then network, count used up", {own(7), network(8)}, false, 8, false},
        {"network A, own B, own C, network D", {network(10), own(11), own(12), network(13)}, true, 11, true},
        {"network A, own B, own C, network D, used up", {network(10), own(11), own(12), network(13)}, false, 10, false},
    };
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<QMAdvertisementModel>> list;
        for (const auto& item : c.list) list.push_back(advert(item));
        bool counted = true;
        auto chosen = QMFullScreenAdvertViewController::chooseAdvert(list, c.mayShowOwn, counted);
        EXPECT_EQ(chosen ? chosen->identifier.value_or(-1) : 0, c.chosen) << c.name;
        EXPECT_EQ(counted, c.counted) << c.name;
    }
}

TEST(SplashChoice, ThePictureFollowsTheScreenWidth) {
    auto item = advert(Json{{"pic", "s"}, {"mid_pic", "m"}, {"big_pic", "b"}});
    struct Case {
        double width;
        std::string picture;
    };
    for (const auto& c : std::vector<Case>{{320, "s"}, {321, "m"}, {375, "m"}, {376, "b"}, {414, "b"}, {768, "b"}})
        EXPECT_EQ(QMFullScreenAdvertViewController::pictureForWidth(*item, c.width), c.picture) << c.width;
}

class SplashTest : public AppLaunchTest {
protected:
    void SetUp() override {
        AppLaunchTest::SetUp();
        if (HasFatalFailure()) return;
        waitsForSplash = false;
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.95, 0.55, 0.1, 1), {75, 100}));
        const std::string png(bytes->begin(), bytes->end());
        for (const char* path : {"/ad/pic.png", "/ad/mid.png", "/ad/big.png"}) {
            const std::string name = path;
            pictureServer.route("GET", name, [this, png, name](const LoopbackRequest&, LoopbackResponse& response) {
                std::lock_guard lock(mutex);
                pictures.push_back(name);
                response.contentType = "image/png";
                response.body = png;
            });
        }
        ASSERT_TRUE(pictureServer.start());
        api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 1}});
        NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstalIntroduceDidShow");
        pressed = NSNotificationCenter::defaultCenter().addObserver(
            "Notice_Tag_LaunchingAdsPressed", [this](const NSNotification& n) { presses.push_back(n.userInfo()); });
    }

    void TearDown() override {
        pictureServer.stop();
        AppLaunchTest::TearDown();
    }
    std::string picture(const std::string& path) const { return pictureServer.baseURL() + path; }

    void serve(const std::vector<Json>& list) { api().onEnvelope("advert_lists", 1, "", Json(list)); }

    // Launches the app and waits until the splash shows its advert (countdown running) or ended.
    std::shared_ptr<QMFullScreenAdvertViewController> launchSplash() {
        if (app) app->setupRootTabBarController();   // a later set-up shows a new splash
        else app = launch();
        auto splash = std::dynamic_pointer_cast<QMFullScreenAdvertViewController>(app->window()->rootViewController());
        EXPECT_TRUE(splash);
        if (!splash) return nullptr;
        // Without the answer to the advert list the splash has nothing to show: the test stops.
        const bool answered = runUntil([&] { return splash->timer || splash->ended(); });
        EXPECT_TRUE(answered) << "the advert list was not answered";
        if (!answered) return nullptr;
        runUntilIdle();
        return splash;
    }
    bool tabBarShown() const { return app && app->window()->rootViewController() == app->tabBarController; }
    Json dailyRecord() const { return NSUserDefaults::standardUserDefaults()->dictionaryForKey("-10_launching_show_self_ads_key"); }
    void setDailyCount(long count, double daysAgo = 0) {
        NSUserDefaults::standardUserDefaults()->setObject(Json{{"date", Clock::now() - daysAgo * 86400}, {"count", count}},
                                                          "-10_launching_show_self_ads_key");
    }

    std::shared_ptr<AppDelegate> app;
    std::vector<std::string> requestedPictures() {
        std::lock_guard lock(mutex);
        return pictures;
    }
    LoopbackHTTPServer pictureServer;   // pictures come from a plain web server, as from a CDN
    std::mutex mutex;
    std::vector<std::string> pictures;   // written on the server's thread
    std::vector<Json> presses;
    NSNotificationToken pressed;
};

TEST_F(SplashTest, AnOwnPictureCountsDownForSixSecondsAndHandsOverToTheTabBar) {
    serve({merged(own(1, picture("/ad/pic.png")), Json{{"mid_pic", picture("/ad/mid.png")}, {"big_pic", picture("/ad/big.png")}}),
           network(2)});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    EXPECT_EQ(api().last("advert_lists").query("type"), "home");
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::picture, splash)->isHidden());
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::page, splash)->isHidden());
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::networkAdvert, splash)->isHidden());
    ASSERT_TRUE(runUntil([&] { return driver().find(QMSplashAdvertIds::picture, splash)->image() != nullptr; }));
    EXPECT_EQ(requestedPictures(), std::vector<std::string>{"/ad/mid.png"});   // a 375-point screen
    EXPECT_EQ(integerValue(jsonAt(dailyRecord(), "count")), 1);
    EXPECT_TRUE(driver().findText("跳过(5)秒"));
    screenshot("splash_own_picture_375");

    for (int left = 4; left >= 0; --left) {
        advance(1);
        EXPECT_TRUE(driver().findText("跳过(" + std::to_string(left) + ")秒")) << left;
        EXPECT_FALSE(tabBarShown()) << left;
    }
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());
    EXPECT_FALSE(splash->timer);
    std::weak_ptr<QMFullScreenAdvertViewController> gone = splash;
    splash.reset();
    runUntilIdle();
    EXPECT_TRUE(gone.expired());   // released once the window let it go
    EXPECT_TRUE(presses.empty());
}

TEST_F(SplashTest, SkipEndsAtOnceAndNoLaterTickFollows) {
    serve({own(1, picture("/ad/pic.png"))});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(driver().tapText("跳过(5)秒"));
    runUntilIdle();
    EXPECT_TRUE(splash->isSkiped);
    EXPECT_TRUE(tabBarShown());
    EXPECT_FALSE(splash->timer);
    const auto ticks = splash->count;
    advance(10);
    EXPECT_EQ(splash->count, ticks);
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(dailyRecord().is_object());   // one advert alone is not counted
}

TEST_F(SplashTest, ATapOpensTheAdvertWithItsSharing) {
    serve({merged(own(1, picture("/ad/pic.png")), Json{{"url", "https://ad.example.com/summer"}, {"title", "暑期班"}, {"is_share", 1},
                                                   {"content", "一起来"}, {"share_pic", "https://pic.example.com/s.png"}})});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(driver().tap(driver().find(QMSplashAdvertIds::picture, splash)));
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (Json{{"url_string", "https://ad.example.com/summer"}, {"title", "暑期班"}, {"need_share", true},
                                {"share_content", "一起来"}, {"share_img", "https://pic.example.com/s.png"}}));
    EXPECT_FALSE(splash->timer);
}

TEST_F(SplashTest, AnAdvertWithoutAddressIgnoresTaps) {
    serve({merged(own(1, picture("/ad/pic.png")), Json{{"title", "看看"}})});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());
    driver().tap(driver().find(QMSplashAdvertIds::picture, splash));
    splash->didCLickAdvertImg();   // even reached directly
    runUntilIdle();
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(tabBarShown());
    EXPECT_TRUE(splash->timer);
    advance(6);
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
}

TEST_F(SplashTest, AnHtmlAdvertPostsTheFollowedLink) {
    serve({Json{{"id", 9}, {"type", "advert"}, {"html", "<a href=\"https://ad.example.com/in\">看</a>"},
                {"url", "https://ad.example.com/own"}, {"title", "网页"}}});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::page, splash)->isHidden());
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::picture, splash)->isHidden());
    EXPECT_EQ(driver().find(QMSplashAdvertIds::page, splash)->pageURL(), "about:blank");
    runUntilIdle();
    screenshot("splash_html_advert_375");
    driver().find(QMSplashAdvertIds::page, splash)->clickLink("https://ad.example.com/in");
    runUntilIdle();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (Json{{"url_string", "https://ad.example.com/in"}, {"title", "网页"}}));
    EXPECT_EQ(driver().find(QMSplashAdvertIds::page, splash)->pageURL(), "about:blank");   // the link was not followed in the splash
    EXPECT_TRUE(tabBarShown());
}

TEST_F(SplashTest, AnHtmlAdvertWithoutAddressSendsItsHtmlWhenTapped) {
    serve({Json{{"id", 9}, {"type", "advert"}, {"html", "<p>夏</p>"}, {"title", "网页"}}});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    splash->didCLickAdvertImg();
    runUntilIdle();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (Json{{"html", "<p>夏</p>"}, {"title", "网页"}}));
}

TEST_F(SplashTest, TheLoginScreenKeepsTheWindowWhenTheSplashEnds) {
    serve({own(1, picture("/ad/pic.png"))});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    auto login = std::make_shared<UIViewController>();
    NSNotificationCenter::defaultCenter().post(kQMFullScreenAdsNoNeedSkipNotification);
    app->window()->setRootViewController(login);
    EXPECT_TRUE(splash->noBack);
    splash->didClickSkipButton();
    advance(10);
    runUntilIdle();
    EXPECT_EQ(app->window()->rootViewController(), login);
}

TEST_F(SplashTest, TheDailyCountAllowsTwoOwnAdvertsWhenNetworksCompete) {
    struct Case {
        std::string name;
        std::optional<long> count;
        double daysAgo;
        bool ownShown;
        long countAfter;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, 0, true, 1},
        {"one today", 1, 0, true, 2},
        {"two today", 2, 0, false, 2},
        {"two yesterday", 2, 1, true, 1},
    };
    for (const auto& c : cases) {
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("-10_launching_show_self_ads_key");
        if (c.count) setDailyCount(*c.count, c.daysAgo);
        EXPECT_EQ(QMFullScreenAdvertViewController::needShowSelfAds(), c.ownShown) << c.name;
        if (c.ownShown) QMFullScreenAdvertViewController::saveTodayShowSelfAdsTimes();
        EXPECT_EQ(integerValue(jsonAt(dailyRecord(), "count")), c.countAfter) << c.name;
    }
    // Through a launch: with two own adverts today the network advert is chosen.
    setDailyCount(2);
    serve({own(1, picture("/ad/pic.png")), network(2, "tencent")});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->model);
    EXPECT_EQ(integerValue(jsonAt(dailyRecord(), "count")), 2);
}

TEST_F(SplashTest, WhatCannotBeShownEndsTheSplashAtOnce) {
    struct Case {
        std::string name;
        std::function<void()> serve;
    };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope("advert_lists", 0, "busy"); }},
        {"empty list", [&] { serve({}); }},
        {"server error", [&] { api().fail("advert_lists"); }},
        {"own advert without picture or html", [&] { serve({Json{{"id", 1}, {"type", "advert"}, {"html", ""}}}); }},
        {"unknown network", [&] { serve({network(1, "xunfei")}); }},
        {"InMobi has no splash", [&] { serve({network(1, "inmobi")}); }},
    };
    for (const auto& c : cases) {
        api().clearFaults("advert_lists");
        c.serve();
        auto splash = launchSplash();
        ASSERT_TRUE(splash) << c.name;
        EXPECT_TRUE(splash->ended()) << c.name;
        runUntilIdle();
        EXPECT_TRUE(tabBarShown()) << c.name;
        EXPECT_FALSE(splash->timer) << c.name;
        EXPECT_FALSE(dailyRecord().is_object()) << c.name;
    }
}

TEST_F(SplashTest, ThePictureIsChosenByTheScreenWidth) {
    setScreenWidth(320);
    serve({merged(own(1, picture("/ad/pic.png")), Json{{"mid_pic", picture("/ad/mid.png")}, {"big_pic", picture("/ad/big.png")}})});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMSplashAdvertIds::picture, splash)->image() != nullptr; }));
    EXPECT_EQ(requestedPictures(), std::vector<std::string>{"/ad/pic.png"});
    EXPECT_DOUBLE_EQ(splash->bottomHeight, 103);
    screenshot("splash_own_picture_320");
}

}  // namespace

namespace {

TEST_F(SplashTest, AnIpadShowsItsOwnBottomStrip) {
    DeviceInfoTestHandle::setMachineName("iPad6,7");
    UIScreen::setMainScreenSize({768, 1024}, 2);
    for (auto& w : UIApplication::sharedApplication().windows()) w->setFrame(UIScreen::mainScreen()->bounds());
    serve({merged(own(1, picture("/ad/pic.png")), Json{{"mid_pic", picture("/ad/mid.png")}, {"big_pic", picture("/ad/big.png")}})});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    app->window()->setFrame(UIScreen::mainScreen()->bounds());
    ASSERT_TRUE(runUntil([&] { return driver().find(QMSplashAdvertIds::picture, splash)->image() != nullptr; }));
    EXPECT_DOUBLE_EQ(splash->bottomHeight, 250);
    EXPECT_EQ(requestedPictures(), std::vector<std::string>{"/ad/big.png"});
    runUntilIdle();
    EXPECT_DOUBLE_EQ(driver().find(QMSplashAdvertIds::picture, splash)->frame().size.height, 1024 - 250);
    screenshot("splash_own_picture_ipad");
    DeviceInfoTestHandle::setMachineName("iPhone9,1");
}

}  // namespace

namespace {

TEST_F(SplashTest, TheWindowManagerShowsTheSplashOnlyWithADownloadedPicture) {
    serve({});
    auto splash = launchSplash();
    ASSERT_TRUE(splash);
    runUntilIdle();
    auto manager = QMAdvertWindowManager::sharedInstance();
    const std::string path = QMAdvertService::homeScreenImagePath();
    NSFileManager::defaultManager()->removeItemAtPath(path);
    EXPECT_FALSE(manager->showFullScreenAdvert());
    FileIO::writeFileAtomically(path, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
    EXPECT_FALSE(manager->showFullScreenAdvert());
    EXPECT_FALSE(manager->window);

    auto jpeg = UIImageJPEGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.2, 0.4, 0.9, 1), {75, 133}), 0.75);
    ASSERT_TRUE(jpeg);
    ASSERT_TRUE(FileIO::writeFileAtomically(path, *jpeg));
    ASSERT_TRUE(manager->showFullScreenAdvert());
    ASSERT_TRUE(manager->window);
    EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), manager->window);
    EXPECT_DOUBLE_EQ(manager->window->windowLevel, UIWindowLevelStatusBar - 1);
    auto shown = std::dynamic_pointer_cast<QMFullScreenAdvertViewController>(manager->window->rootViewController());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->image);
    runUntilIdle();

    std::weak_ptr<UIWindow> managerWindow = manager->window;
    manager->hideFullScreenAdvert();
    EXPECT_FALSE(manager->window);
    EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), app->window());
    shown.reset();
    runUntilIdle();
    EXPECT_TRUE(managerWindow.expired());
    NSFileManager::defaultManager()->removeItemAtPath(path);
}

}  // namespace

namespace {

using AdNetworkTestHandle::Network;

class NetworkSplashTest : public SplashTest {
protected:
    void SetUp() override {
        SplashTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(exchange.start());
        setAppSetting("harmightAdsHost", exchange.baseURL());
        exchange.onPrefix("/track/", [](const RecordedRequest&, LoopbackResponse& r) { r.body = "ok"; });
    }
    void TearDown() override {
        exchange.stop();
        SplashTest::TearDown();
    }
    FakeApiServer exchange;   // the ad exchange and its trackers, on plain HTTP
    // The "home_display_adver" events so far as "show:baidu", "click:xunfei", ...
    static std::vector<std::string> splashEvents() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
            if (e.name != "home_display_adver") continue;
            const Json attributes = Json::parse(e.detail);
            for (auto it = attributes.begin(); it != attributes.end(); ++it) out.push_back(it.key() + ":" + it.value().get<std::string>());
        }
        return out;
    }
    static long eventCount(const std::string& name) {
        long n = 0;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) n += e.name == name;
        return n;
    }
    static std::vector<std::string> networkReports(const std::string& network) {
        std::vector<std::string> out;
        for (const auto& r : AdNetworkTestHandle::reports())
            if (r.network == network) out.push_back(r.kind);
        return out;
    }
    std::shared_ptr<QMFullScreenAdvertViewController> launchNetwork(const std::string& name) {
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        serve({network(1, name)});
        return launchSplash();
    }
    bool endsWithin(const std::shared_ptr<QMFullScreenAdvertViewController>& splash, double seconds) {
        advance(seconds);
        runUntilIdle();
        return splash->ended() && tabBarShown();
    }
    Json exchangeReply(const std::string& landing) {
        return Json{{"id", "r1"},
                    {"ad", {{"banner_ad", {{"title", "外教一对一"}, {"landing", landing}, {"image_url", picture("/ad/pic.png")},
                                           {"impress", {exchange.baseURL() + "/track/imp"}}}}}}};
    }
};

TEST_F(NetworkSplashTest, BaiduShowsWithTheSkipButtonAndEndsOnClickOrDismiss) {
    auto splash = launchNetwork("baidu");
    ASSERT_TRUE(splash);
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::networkAdvert, splash)->isHidden());
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::picture, splash)->isHidden());
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());   // until Baidu shows its advert
    advance(0.3);
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());
    EXPECT_EQ(splashEvents(), std::vector<std::string>{"show:baidu"});
    EXPECT_EQ(eventCount("bd_kaiping_display"), 1);
    ASSERT_FALSE(AdNetworkTestHandle::reports().empty());
    EXPECT_EQ(AdNetworkTestHandle::reports().front().placement, "2873613");
    splash->baiduSplashAd->userTapped();
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(splashEvents(), (std::vector<std::string>{"show:baidu", "click:baidu"}));
    EXPECT_EQ(eventCount("bd_kaiping_click"), 1);
    EXPECT_FALSE(splash->timer);
    EXPECT_TRUE(presses.empty());   // Baidu opens its own page

    // The network closing its advert ends the splash as skipped.
    splash = launchNetwork("Baidu");
    ASSERT_TRUE(splash);
    advance(0.3);
    splash->baiduSplashAd->userDismissed();
    runUntilIdle();
    EXPECT_TRUE(splash->isSkiped);
    EXPECT_TRUE(splash->ended());
}

TEST_F(NetworkSplashTest, TencentShowsOverTheWindowWithoutSkipButton) {
    auto splash = launchNetwork("tencent");
    ASSERT_TRUE(splash);
    advance(0.3);
    EXPECT_TRUE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());
    EXPECT_EQ(splashEvents(), std::vector<std::string>{"show:tencent"});
    EXPECT_EQ(networkReports("gdt"), (std::vector<std::string>{"load", "show"}));
    ASSERT_TRUE(splash->tencentBottomImageView);
    EXPECT_EQ(splash->tencentBottomImageView->image()->name(), "fullScreenAdvert");
    EXPECT_DOUBLE_EQ(splash->tencentBottomImageView->frame().size.height, splash->bottomHeight);
    splash->tencentSplashAd->userTapped();
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(splashEvents(), (std::vector<std::string>{"show:tencent", "click:tencent"}));

    splash = launchNetwork("tencent");
    ASSERT_TRUE(splash);
    advance(0.3);
    splash->tencentSplashAd->userClosed();
    runUntilIdle();
    EXPECT_TRUE(splash->ended());
    EXPECT_TRUE(tabBarShown());
}

TEST_F(NetworkSplashTest, IflytekShowsItsPictureUnderTheMarkAndATapEndsTheSplash) {
    AdNetworkTestHandle::fillNext(Network::IFly, "9E4B2D7F1A3C58604B2D9F7E1C3A5B8D",
                                  {Json{{"adId", "ifly-1"}, {"title", "学英语"}, {"image", picture("/ad/big.png")}}});
    auto splash = launchNetwork("iflytek");
    ASSERT_TRUE(splash);
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());   // at once
    advance(0.3);
    ASSERT_TRUE(runUntil([&] { return !splashEvents().empty(); }));
    EXPECT_EQ(splashEvents(), std::vector<std::string>{"show:xunfei"});
    EXPECT_EQ(networkReports("ifly"), (std::vector<std::string>{"load", "attach", "impression"}));
    auto shown = std::dynamic_pointer_cast<UIImageView>(driver().find(QMSplashAdvertIds::networkAdvert, splash)->subviews().front());
    ASSERT_TRUE(shown && shown->image());   // behind the "推广" mark
    EXPECT_TRUE(driver().findText("推广"));
    screenshot("splash_network_advert_375");
    ASSERT_TRUE(driver().tap(driver().find(QMSplashAdvertIds::networkAdvert, splash)));
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(splashEvents(), (std::vector<std::string>{"show:xunfei", "click:xunfei"}));
    EXPECT_EQ(networkReports("ifly").back(), "click");
    // The network objects go with the screen once the window let it go.
    std::weak_ptr<QMFullScreenAdvertViewController> gone = splash;
    std::weak_ptr<IFLYNativeAd> network = splash->iflyNativeAd;
    splash.reset();
    runUntilIdle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(network.expired());
}

TEST_F(NetworkSplashTest, IflytekWithoutAdvertWaitsForTheCountdownAndOtherFailuresEndAtOnce) {
    struct Case {
        std::string name;
        std::function<void()> script;
        bool endsAtOnce;
    };
    const std::string unit = "9E4B2D7F1A3C58604B2D9F7E1C3A5B8D";
    const std::vector<Case> cases = {
        {"no advert now (70200)", [&] { AdNetworkTestHandle::failNext(Network::IFly, unit, 70200); }, false},
        {"empty fill", [&] { AdNetworkTestHandle::fillNext(Network::IFly, unit, {}); }, false},
        {"load error", [&] { AdNetworkTestHandle::failNext(Network::IFly, unit, 70500); }, true},
        {"picture fails", [&] { AdNetworkTestHandle::fillNext(Network::IFly, unit, {Json{{"image", picture("/ad/missing.png")}}}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        auto splash = launchNetwork("iflytek");
        ASSERT_TRUE(splash);
        advance(0.3);
        // The network's answer and the picture's download, when one follows, read.
        EXPECT_TRUE(waitUntilQuiet());
        runUntilIdle();
        EXPECT_EQ(splash->ended(), c.endsAtOnce);
        if (!c.endsAtOnce) { EXPECT_TRUE(endsWithin(splash, 6)); }
        EXPECT_TRUE(splashEvents().empty());
    }
    // A tap before any advert came still logs the click and ends the splash.
    AdNetworkTestHandle::silenceNext(Network::IFly, unit);
    auto splash = launchNetwork("iflytek");
    ASSERT_TRUE(driver().tap(driver().find(QMSplashAdvertIds::networkAdvert, splash)));

    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(splashEvents(), std::vector<std::string>{"click:xunfei"});
}

TEST_F(NetworkSplashTest, TheExchangeShowsItsPictureAndATapTellsTheHomePage) {
    exchange.on("/r", exchangeReply("https://land.example.com/teacher"));
    setScreenWidth(320);
    auto splash = launchNetwork("harmight");
    ASSERT_TRUE(splash);
    EXPECT_FALSE(driver().find(QMSplashAdvertIds::skipButton, splash)->isHidden());
    ASSERT_TRUE(runUntil([&] { return !splashEvents().empty(); }));
    EXPECT_EQ(splashEvents(), std::vector<std::string>{"show:harmight"});
    const Json banner = exchange.last("/r").json()["imp"][0]["banner"];
    EXPECT_EQ(banner, (Json{{"spaceid", "106"}, {"type", 3}, {"w", 320}, {"h", 568 - 103}}));
    ASSERT_TRUE(runUntil([&] { return exchange.count("/track/imp") == 1; }));
    runUntilIdle();
    screenshot("splash_exchange_advert_320");
    ASSERT_TRUE(driver().tap(driver().find(QMSplashAdvertIds::networkAdvert, splash)));
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
    EXPECT_TRUE(splash->isSkiped);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (Json{{"url_string", "https://land.example.com/teacher"}, {"title", "外教一对一"}}));
    EXPECT_EQ(splashEvents(), (std::vector<std::string>{"show:harmight", "click:harmight"}));
    EXPECT_FALSE(splash->presentedViewController());

    // Without a landing page only the title goes to the home page.
    presses.clear();
    exchange.on("/r", exchangeReply(""));
    splash = launchNetwork("harmight");
    ASSERT_TRUE(runUntil([&] { return !splashEvents().empty(); }));
    ASSERT_TRUE(driver().tap(driver().find(QMSplashAdvertIds::networkAdvert, splash)));
    runUntilIdle();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (Json{{"title", "外教一对一"}}));

    // A failed query ends the splash at once.
    exchange.fail("/r", 500);
    splash = launchNetwork("harmight");
    ASSERT_TRUE(runUntil([&] { return splash->ended(); }));
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
}

TEST_F(NetworkSplashTest, FailuresEndAtOnceAndASilentNetworkIsEndedByTheCountdown) {
    AdNetworkTestHandle::failNext(Network::Baidu, "2873613", 1);
    auto splash = launchNetwork("baidu");
    EXPECT_TRUE(endsWithin(splash, 0.3));
    AdNetworkTestHandle::failNext(Network::GDT, "8020716248631519", 5004);
    splash = launchNetwork("tencent");
    EXPECT_TRUE(endsWithin(splash, 0.3));
    EXPECT_TRUE(splashEvents().empty());

    AdNetworkTestHandle::silenceNext(Network::Baidu, "2873613");
    splash = launchNetwork("baidu");
    advance(5.5);
    runUntilIdle();
    EXPECT_FALSE(splash->ended());
    EXPECT_TRUE(endsWithin(splash, 0.5));
    EXPECT_TRUE(splash->isSkiped);
    // A late callback after the end changes nothing.
    splash->splashDidDismissScreen(*splash->baiduSplashAd);
    runUntilIdle();
    EXPECT_TRUE(tabBarShown());
}

}  // namespace
