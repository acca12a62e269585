#include "platform/device/UILocalNotification.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIDevice.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallConfigManagers.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "platform/media/AVAudioSession.h"
#include "platform/sdk/callkit/Zmf.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/support/ui/UIDriver.h"
#include "platform/core/Log.h"

#include <fstream>

namespace {

using Config = BVJusTalkConfigHandler;
using HostSetUpTest = CallLibraryTest;

TEST_F(HostSetUpTest, AccountIdsAreFormedByTypeAndParsedByTheFirstAndLastUnderscore) {
    // Before the first sign-in every per-type answer is that of type 0.
    EXPECT_EQ(Config::SignCheckApi(), "user_tencentsign");
    EXPECT_EQ(Config::GetJustalkIDWithUid(std::string("5"), std::string("6"), 0), "bv_5_6");
    Config::GetJustalkAppKeyWithProjectType(2);
    struct Case {
        std::optional<std::string> uid, ucid;
        unsigned idType;
        std::optional<std::string> id;
    } cases[] = {{"5", "6", 0, "tm_5_6"}, {"5", "6", 1, "bv_5_6"}, {"", "6", 0, std::nullopt},
                 {std::nullopt, "6", 0, std::nullopt}, {"5", std::nullopt, 1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Config::GetJustalkIDWithUid(c.uid, c.ucid, c.idType), c.id) << c.uid.value_or("-");
    EXPECT_EQ(Config::GetJustalkIDWithUid(std::string("5"), std::string("6"), "tse", 1), "tse_5_6");

    struct Parse {
        std::string id;
        std::optional<std::string> uid, ucid, prefix;
        bool valid;
    } parses[] = {{"bv_12_34", "12", "34", "bv", true},
                  {"tm_a_b_9", "a_b", "9", "tm", true},   // "_" inside the uid stays
                  {"tse_12_0", "12", "0", "tse", false},   // ucid "0"
                  {"bv_12", std::nullopt, "12", "bv", false},
                  {"plain", std::nullopt, std::nullopt, std::nullopt, false},
                  {"bv_", std::nullopt, std::nullopt, std::nullopt, false}};
    for (const auto& p : parses) {
        EXPECT_EQ(Config::GetUidWithJustalkID(p.id), p.uid) << p.id;
        EXPECT_EQ(Config::GetUCIDWithJustalkID(p.id), p.ucid) << p.id;
        EXPECT_EQ(Config::GetIDPrefixWithJustalkID(p.id), p.prefix) << p.id;
        EXPECT_EQ(Config::IsValidJustalkID(p.id), p.valid) << p.id;
    }
    EXPECT_EQ(Config::GetUidWithJustalkUri(std::string("sip:bv_12_34@domain")), "12");
    EXPECT_EQ(Config::GetUidWithJustalkUri(std::string("bv_12_34")), std::nullopt);
}

TEST_F(HostSetUpTest, SettingsFollowTheStoredProjectType) {
    struct Case {
        unsigned type;
        std::optional<std::string> sign, callId, callInfo, notice;
        bool successOf1, chinese, onlyOut;
    } cases[] = {{0, "user_tencentsign", "user_getmycallid", "user_getcallinfo", std::nullopt, false, true, true},
                 {1, "teacher_tencentsign", "teacher_getmycallid", "teacher_getcallinfo", "teacher_connectcall", false, false, false},
                 {2, "brivo_justalksign", "brivo_my_callid", "brivo_call_info", std::nullopt, true, true, false},
                 {3, "brivo_justalksign", "brivo_myCallid", "brivo_callInfo", std::nullopt, true, true, true},
                 {7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true, false}};
    for (const auto& c : cases) {
        const std::string key = Config::GetJustalkAppKeyWithProjectType(c.type);
        EXPECT_EQ(key.size(), 24u) << c.type;
        EXPECT_EQ(Config::SignCheckApi(), c.sign) << c.type;
        EXPECT_EQ(Config::RequestUCallID(), c.callId) << c.type;
        EXPECT_EQ(Config::RequestCallInfo(), c.callInfo) << c.type;
        EXPECT_EQ(Config::NoticeReceiveCall(), c.notice) << c.type;
        EXPECT_EQ(Config::isRequestSuccessWithStatus(1), c.successOf1) << c.type;
        EXPECT_EQ(Config::IsChineseLanguage(), c.chinese) << c.type;
        EXPECT_EQ(Config::IsOnlyCallOutType(), c.onlyOut) << c.type;
    }
    // An unknown type answers with type 2's key.
    EXPECT_EQ(Config::GetJustalkAppKeyWithProjectType(7), Config::GetJustalkAppKeyWithProjectType(2));
    EXPECT_EQ(Config::CommentSecondsWithCallType(1), 59);
    EXPECT_EQ(Config::CommentSecondsWithCallType(2), 0);
    EXPECT_EQ(Config::GetBrushColorWithCallType(0), std::nullopt);
    EXPECT_EQ(Config::GetBrushColorWithCallType(2), UIColor::colorWithRed(0xeb / 255.0, 0, 0, 1));
    EXPECT_EQ(Config::GetBrushColorWithCallType(1), UIColor::colorWithRed(1, 0xd8 / 255.0, 0, 1));
    EXPECT_TRUE(Config::IsOpenCheckOnline(std::nullopt, false));
    EXPECT_FALSE(Config::IsOpenCheckOnline(std::string("NO"), true));
    EXPECT_FALSE(Config::IsOpenCheckOnline(std::string("YES"), false));
    // The router and password are deployment settings of the bundle, never literals in code.
    EXPECT_EQ(Config::routerAddress(), "http:router.justalk.larkwell.example.com:8080");
    EXPECT_EQ(Config::kitPassword().size(), 7u);
}

TEST_F(HostSetUpTest, StringTablesLoadOnceByTypeAndABrokenTableRaisesTheAlert) {
    EXPECT_EQ(QMVideoTalkSDKLocalizedString("kStringCallEnded"), "");   // nothing loaded yet
    QMVideoTalkSDKLocalization::loadWithProjectType(1);
    EXPECT_EQ(QMVideoTalkSDKLocalizedString("kStringCallEnded"), "Call ended");
    QMVideoTalkSDKLocalization::loadWithProjectType(2);                  // kept: already loaded
    EXPECT_EQ(QMVideoTalkSDKLocalizedString("kStringCallEnded"), "Call ended");
    EXPECT_EQ(QMVideoTalkSDKLocalizedString(std::nullopt), "");
    EXPECT_EQ(QMVideoTalkSDKLocalizedString("no such key"), "");

    QMVideoTalkSDKLocalization::resetForTests();
    QMVideoTalkSDKLocalization::loadWithProjectType(0);
    EXPECT_EQ(QMVideoTalkSDKLocalizedString("kStringCallEnded"), "通话已结束");

    for (const char* text : {"[1, 2]", "\"just text\"", "{broken"}) {
        QMVideoTalkSDKLocalization::resetForTests();
        std::ofstream(bundlePath() + "/videotalksdk_ch.json") << text;
        QMVideoTalkSDKLocalization::loadWithProjectType(2);
        EXPECT_EQ(QMVideoTalkSDKLocalizedString("kStringCallEnded"), "") << text;
        UIDriver driver;
        EXPECT_TRUE(driver.findText("看看videotalksdk_ch.json或videotalksdk_en.json文件，它有问题！")) << text;
        EXPECT_TRUE(driver.tapText("看看去"));
    }
    QMVideoTalkSDKLocalization::resetForTests();
    QMVideoTalkSDKLocalization::loadWithProjectType(9);   // no table for this type
    EXPECT_EQ(QMVideoTalkSDKLocalizedString("kStringCallEnded"), "");
}

TEST_F(HostSetUpTest, KitLogLinesAreDataAndSmallFunctionsAnswerAsTheDeviceSays) {
    QMVideoTalkLog("100%s done %d");
    QMVideoTalkLog("");
    auto lines = MtcTestPeer::logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], std::make_pair(std::string("Larkwell"), std::string("100%s done %d")));
    EXPECT_EQ(lines.back().second, "");

    struct Version {
        std::string system;
        int major;
        bool below;
    } versions[] = {{"7.1.2", 8, true}, {"8.0", 8, false}, {"10.3", 8, false}, {"9.3", 10, true}};
    for (const auto& v : versions) {
        UIDevice::currentDevice().systemVersion = v.system;
        EXPECT_EQ(SystemVersionBelow(v.major), v.below) << v.system;
    }
    EXPECT_EQ(AppDisplayName(), "Larkwell");

    auto& app = UIApplication::sharedApplication();
    app.setOpenURLHandler([](const std::string&) { return true; }, [](const std::string&) { return true; });
    DialPhoneNumber("(010) 1234");
    DialPhoneNumber("");
    ASSERT_EQ(app.openedURLs().size(), 1u);
    EXPECT_EQ(app.openedURLs()[0], "tel:%28010%29%201234");
}

TEST_F(HostSetUpTest, ApplicationEventsReachTheKitAndTheTokenIsNeverLogged) {
    std::vector<std::string> console;
    Log::setSink([&](LogLevel, const std::string& line) { console.push_back(line); });
    setUpLibrary();
    auto& app = UIApplication::sharedApplication();
    Bytes token(32);
    for (std::size_t i = 0; i < token.size(); ++i) token[i] = static_cast<std::uint8_t>(0xA0 + i);
    facade().application(app, 5, Json::binary(token));
    Json push = MtcTestPeer::lastPushParameters();
    const std::string hex = push["Notify.APNS.Token"].get<std::string>();
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.substr(0, 6), "A0A1A2");
    EXPECT_EQ(push["Notify.APNS.AppId"], "com.larkwell.app");
    EXPECT_EQ(push["Notify.APNS.Invite.Expiration"], "60");
    Json payload = Json::parse(push["Notify.APNS.Invite.Payload"].get<std::string>());
    EXPECT_EQ(payload["aps"]["alert"]["loc-key"], "${MediaType} call from %@");
    EXPECT_EQ(payload["aps"]["alert"]["loc-args"], Json::array({"${Caller}"}));
    EXPECT_EQ(payload["aps"]["sound"], "A_Journey.m4r");
    EXPECT_EQ(payload["callid"], "${CallId}");
    EXPECT_EQ(push["Notify.APNS.Invite.Payload"], payload.dump());   // compact JSON text

    facade().application(app, 5, Json::binary(Bytes{}));   // an empty token still goes to the kit
    EXPECT_EQ(MtcTestPeer::lastPushParameters()["Notify.APNS.Token"], "");
    facade().application(app, 5, Json("A0A1"));            // not bytes: ignored
    EXPECT_EQ(MtcTestPeer::lastPushParameters()["Notify.APNS.Token"], "");
    facade().application(app, 6, Json("not an error"));
    for (const auto& line : console) EXPECT_EQ(line.find("A0A1A2"), std::string::npos) << line;
    for (const auto& [tag, line] : MtcTestPeer::logLines()) EXPECT_EQ(line.find("A0A1A2"), std::string::npos) << line;

    // The library's keep-alive replaces the host's; the foreground removes it.
    app.setKeepAliveTimeout(900, [] {});
    facade().application(app, 1, Json());
    EXPECT_EQ(app.keepAliveTimeout(), 600);
    ASSERT_TRUE(app.keepAliveHandler());
    facade().application(app, 2, Json());
    EXPECT_FALSE(app.keepAliveHandler());

    // A local notification cancels every local notification.
    LocalNotifications::scheduleLocalNotification(std::make_shared<UILocalNotification>());
    facade().application(app, 0, Json());
    EXPECT_TRUE(LocalNotifications::scheduledLocalNotifications().empty());
    Log::setSink({});
}

}  // namespace

namespace {

TEST_F(HostSetUpTest, TheCameraStartsByModeAndTheSoundGoesToTheSpeakerWithoutAHeadset) {
    setUpLibrary();   // the kit's media layer
    struct Case {
        int mode;
        bool front;
        std::vector<std::string> running;
    } cases[] = {{0, false, {ZmfVideoCaptureFront}}, {1, true, {ZmfVideoCaptureBack}}, {2, true, {ZmfVideoCaptureFront}},
                 {2, false, {ZmfVideoCaptureBack}}, {3, true, {}}};
    auto& camera = BVCameraConfigManager::shareInstance();
    for (const auto& c : cases) {
        Zmf_VideoCaptureStopAll();
        camera.cameraVideo = c.mode;
        camera.frontCamera = c.front;
        camera.videoCaptureStart();
        EXPECT_EQ(Zmf_VideoCapturesRunning(), c.running) << c.mode;
    }
    Zmf_VideoCaptureStopAll();

    auto& speaker = BVSpeakerConfigManager::shareInstance();
    auto session = AVAudioSession::sharedInstance();
    session->setHeadphonesPluggedForTests(true);
    EXPECT_TRUE(speaker.isHeadsetPluggedIn());
    session->setHeadphonesPluggedForTests(false);
    EXPECT_FALSE(speaker.isHeadsetPluggedIn());
    speaker.resetOutputTarget();
    auto route = session->currentRoute();
    ASSERT_TRUE(route && !route->outputs.empty());
    EXPECT_EQ(route->outputs[0]->portType, AVAudioSessionPortBuiltInSpeaker);
}

}  // namespace
