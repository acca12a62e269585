#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/TempDir.h"

#include <httplib.h>

#include <mutex>

namespace {

const std::string kPushKey = "0123456789abcdef01234567";

class Shell : public UIApplicationDelegate, public RemoteNotificationReceiver, public Object {
public:
    std::vector<Json> received;
    void didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& token) override {
        JPUSHService::registerDeviceToken(token);
    }
    void didReceiveRemoteNotification(const Json& userInfo) override {
        received.push_back(userInfo);
        JPUSHService::handleRemoteNotification(userInfo);
    }
};

class PushTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        UIApplication::resetForTests();
        JPushTestHandle::reset();
        shell = std::make_shared<Shell>();
        UIApplication::sharedApplication().setDelegate(shell);
        for (const char* n : {kJPFNetworkDidSetupNotification, kJPFNetworkDidRegisterNotification,
                              kJPFNetworkDidLoginNotification, kJPFNetworkFailedRegisterNotification,
                              kJPFNetworkDidCloseNotification})
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(
                n, [this](const NSNotification& note) { notices.push_back(note.name); }));
    }
    std::shared_ptr<Shell> shell;
    std::vector<NSNotificationToken> tokens;
    std::vector<std::string> notices;
};

TEST_F(PushTest, SetUpRegistersOnceTheDeviceTokenArrivesAndDeliversPayloads) {
    JPUSHService::registerForRemoteNotificationTypes(7);
    JPUSHService::setupWithOption(Json::object(), kPushKey, "appstore", false);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(JPushTestHandle::isSetUp());
    EXPECT_EQ(JPushTestHandle::channel(), "appstore");
    EXPECT_FALSE(JPushTestHandle::isProduction());
    EXPECT_EQ(JPushTestHandle::notificationTypes(), 7u);
    EXPECT_TRUE(UIApplication::sharedApplication().registeredForRemoteNotifications);
    EXPECT_EQ(JPUSHService::registrationID(), "");

    JPushTestHandle::deliverDeviceToken(Bytes{0xde, 0xad, 0xbe, 0xef, 1, 2, 3, 4});
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(JPUSHService::registrationID().empty());
    EXPECT_EQ(notices, (std::vector<std::string>{kJPFNetworkDidSetupNotification, kJPFNetworkDidRegisterNotification,
                                                 kJPFNetworkDidLoginNotification}));

    Json payload = {{"type", "comments"}, {"data", {{"id", 9}}}, {"aps", {{"alert", "新评论"}}}};
    JPushTestHandle::deliverRemoteNotification(payload);
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(shell->received.size(), 1u);
    EXPECT_EQ(shell->received[0]["type"], "comments");
    EXPECT_EQ(JPushTestHandle::lastHandledNotification()["data"]["id"], 9);
}

TEST_F(PushTest, TagsAndAliasAnswerWithTheServiceCodes) {
    std::vector<int> codes;
    auto cb = [&](int code, const std::set<std::string>&, const std::string&) { codes.push_back(code); };
    JPUSHService::setTags({"540"}, "ios", cb);   // before set-up
    JPUSHService::setupWithOption(Json::object(), kPushKey, "appstore", true);
    JPUSHService::setTags({"540"}, "ios", cb);
    JPUSHService::setTags({""}, "ios", cb);
    JPUSHService::setTags({"540"}, std::string(41, 'a'), cb);
    JPushTestHandle::setNetworkAvailable(false);
    JPUSHService::setTags({"541"}, "ios", cb);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(codes, (std::vector<int>{JPushTagsNotSetUp, JPushTagsOK, JPushTagsInvalid, JPushAliasInvalid,
                                       JPushTagsTimeout}));
    EXPECT_EQ(JPushTestHandle::tags(), std::set<std::string>{"540"});
    EXPECT_EQ(JPushTestHandle::alias(), "ios");

    // A malformed app key sets nothing up.
    JPushTestHandle::reset();
    JPUSHService::setupWithOption(Json::object(), "not-a-key", "appstore", true);
    EXPECT_FALSE(JPushTestHandle::isSetUp());
}

TEST(AnalyticsTest, TheRecorderKeepsStartsPagesEventsAndReportsInOrder) {
    Clock::useVirtual(1'700'000'000.0);
    RunLoop::main().reset();
    AnalyticsRecorder::reset();
    MobClick::event("before_start");   // nothing is recorded before the start
    MobClick::startWithAppkey("0123456789abcdef01234567", MobClick::REALTIME, "appstore");
    CrashReporter::Config config;
    config.version = "5.40_Build1";
    CrashReporter::startWithAppId("crash-app-id", config);
    CrashReporter::setUserIdentifier("42");

    MobClick::beginLogPageView("QMHomeViewController");
    RunLoop::main().advance(12.5);
    MobClick::endLogPageView("QMHomeViewController");
    MobClick::event("JPushNotifOpened");
    MobClick::event("reward_success_Payment", {{"click", "WeChat_payment_success_Payment"}});
    CrashReporter::reportException("驰声打分错误", "打分失败（错误码：60010）",
                                   Json{{"userID", "42"}, {"errorCode", 60010}});

    auto all = AnalyticsRecorder::entries();
    std::vector<std::string> kinds;
    for (auto& e : all) kinds.push_back(e.client + ":" + e.kind + ":" + e.name);
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         "MobClick:start:0123456789abcdef01234567", "CrashReporter:start:crash-app-id",
                         "MobClick:pageBegin:QMHomeViewController", "MobClick:pageEnd:QMHomeViewController",
                         "MobClick:event:JPushNotifOpened", "MobClick:event:reward_success_Payment",
                         "CrashReporter:exception:驰声打分错误"}));
    EXPECT_EQ(Json::parse(all[1].detail)["version"], "5.40_Build1");
    EXPECT_EQ(Json::parse(all[5].detail)["click"], "WeChat_payment_success_Payment");
    Json report = Json::parse(all[6].detail);
    EXPECT_EQ(report["reason"], "打分失败（错误码：60010）");
    EXPECT_EQ(report["userInfo"]["errorCode"], 60010);
    EXPECT_EQ(report["userIdentifier"], "42");
    EXPECT_DOUBLE_EQ(AnalyticsRecorder::pageDurations()["QMHomeViewController"], 12.5);

    BaiduMobStat::defaultStat().shortAppVersion = "5.4.1";
    BaiduMobStat::defaultStat().startWithAppId("");   // no id: not started
    BaiduMobStat::defaultStat().logEvent("x", "y");
    EXPECT_TRUE(AnalyticsRecorder::entries("BaiduMobStat", "").empty());
}

}  // namespace

namespace {

// The device listens to a push host over the loopback connection, as the running app does with
// the demo server.
class PushLoopbackTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        Sandbox::setHome(home.str());
        ASSERT_TRUE(http.start());
        service = std::make_unique<JPushLoopbackService>(http, [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        });
        JPUSHService::setServiceHost(http.baseURL());
    }
    void TearDown() override {
        JPushTestHandle::reset();
        service->shutdown();
        http.stop();
        PushTest::TearDown();
    }
    bool logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The device's own token, once the app has it.
    std::string deviceToken() {
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return !JPUSHService::registrationID().empty(); }, 10));
        return Crypto::hex(FileIO::readFile(home.str() + "/Library/push-device-token").value_or(Bytes{}));
    }
    TempDir home{"push-home"};
    LoopbackHTTPServer http;
    std::unique_ptr<JPushLoopbackService> service;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(PushLoopbackTest, APushShowsAsABannerInTheBackgroundAndOpensTheApp) {
    JPUSHService::registerForRemoteNotificationTypes(7);
    JPUSHService::setupWithOption(Json::object(), kPushKey, "appstore", false);
    const std::string token = deviceToken();
    ASSERT_EQ(token.size(), 64u);
    // The token is the installation's: asked again, the device hands the same one.
    EXPECT_EQ(token, Crypto::hex(FileIO::readFile(home.str() + "/Library/push-device-token").value_or(Bytes{})));

    // Active: straight to the delegate, no banner.
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    ASSERT_TRUE(service->push(token, Json{{"aps", {{"alert", "Lucy 关注了你"}, {"badge", 1}}}, {"type", "fans"}}));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shell->received.size() == 1; }, 10));
    EXPECT_EQ(shell->received[0]["type"], "fans");
    EXPECT_TRUE(JPushBanners::shown().empty());

    // In the background: a banner and the badge; opening it hands it over as opened.
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Background);
    ASSERT_TRUE(service->push(token, Json{{"aps", {{"alert", "Lucy 评论了你的作品"}, {"badge", 3}}},
                                          {"type", "shows"}, {"data", {{"tyid", "88"}}}}));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return JPushBanners::shown().size() == 1; }, 10));
    EXPECT_EQ(JPushBanners::shown()[0].text, "Lucy 评论了你的作品");
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 3);
    EXPECT_EQ(shell->received.size(), 1u);
    JPushBanners::open(JPushBanners::shown()[0].id);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shell->received.size() == 2; }, 10));
    EXPECT_EQ(shell->received[1]["data"]["tyid"], "88");
    EXPECT_TRUE(JPushBanners::shown().empty());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationState::Active);
}

TEST_F(PushLoopbackTest, BadPushesAreRefusedAndLogged) {
    JPUSHService::registerForRemoteNotificationTypes(7);
    JPUSHService::setupWithOption(Json::object(), kPushKey, "appstore", false);
    const std::string token = deviceToken();
    struct Case {
        std::string token;
        Json payload;
        const char* logged;
    };
    const Case cases[] = {
        {token, Json::array({1, 2}), "not a JSON object"},
        {token, Json{{"type", "fans"}}, "without an \"aps\" object"},
        {token, Json{{"aps", {{"alert", 5}}}}, "alert is not text"},
        {token, Json{{"aps", {{"badge", -2}}}}, "badge is not a count"},
        {token, Json{{"aps", {{"alert", std::string(5000, 'x')}}}}, "over 4096 bytes"},
        {"../../etc", Json{{"aps", Json::object()}}, "malformed device token"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(service->push(c.token, c.payload)) << c.logged;
        EXPECT_TRUE(logged(c.logged)) << c.logged;
    }
    // A poll for a token that is no token is refused too, and nothing came through.
    httplib::Client raw("127.0.0.1", http.port());
    auto res = raw.Get("/push/poll?token=zz&ack=0");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    ASSERT_TRUE(service->push(token, Json{{"aps", {{"alert", "ok"}}}, {"type", "system"}}));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shell->received.size() == 1; }, 10));
    EXPECT_EQ(shell->received[0]["type"], "system");
}

}  // namespace
