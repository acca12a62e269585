// Social-account logins against the vendors' stand-in applications and a fake open-API server
// on 127.0.0.1: what "user_third_login" carries per vendor, the failure texts, the login
// notices and the pop half a second after the reply, and answers that start no login.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/common/VendorLink.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/ApiTest.h"

namespace {

using App = VendorAppTestHandle::App;

const bool thirdLoginResetRegistered =
    TestResets::add("third-login", [] { QMLoginManager::sharedManager().resetThirdLoginForTests(); });

// The application hands every URL opened by another application to the login manager first,
// as the application delegate does.
class ThirdLoginAppDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMLoginManager::handelOpenURL(url);
    }
};

class ThirdLoginTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(openApi.start());
        for (const char* host : {"qqOpenApiHost", "weiboOpenApiHost", "wechatOpenApiHost"})
            QMAppSettings::setValueForTests(host, openApi.baseURL());
        for (App a : {App::WeChat, App::QQ, App::Weibo}) VendorAppTestHandle::install(a);
        ASSERT_TRUE(WXApi::registerApp(QMAppSettings::text("wechatAppId")));
        ASSERT_TRUE(WeiboSDK::registerApp(QMAppSettings::text("weiboAppKey")));
        UIApplication::sharedApplication().setDelegate(appDelegate);
        auto& manager = QMLoginManager::sharedManager();
        manager.setLoginScreenFactory(QMLoginViewController::makeLoginScreen);
        manager.setApplicationLoginSuccess([this] { ++appLoginSuccess; });

        openApi.on("/user/get_user_info", Json{{"ret", 0}, {"nickname", "小Q"}, {"gender", "女"},
                                               {"figureurl_qq_2", "http://q.example.com/a.png"}});
        openApi.on("/2/users/show.json", Json{{"name", "微博用户"}, {"avatar_hd", "http://w.example.com/a.png"}, {"gender", "n"}});
        openApi.on("/sns/oauth2/access_token", Json{{"access_token", "wx-at"}, {"openid", "wx-open"}, {"errcode", 0}});
        openApi.on("/sns/userinfo", Json{{"openid", "wx-open"}, {"nickname", "微信用户"},
                                         {"headimgurl", "http://x.example.com/a.png"}, {"sex", 1}});
        api().onEnvelope(QMNetEndpoints::thirdLogin, 1, "ok",
                         Json{{"uid", "3001"}, {"auth_token", "tok-3001"}, {"nickname", "第三方"}});
    }
    void TearDown() override {
        auto& manager = QMLoginManager::sharedManager();
        manager.setApplicationLoginSuccess(nullptr);
        manager.resetThirdLoginForTests();
        UIApplication::sharedApplication().setDelegate(nullptr);
        QMAppSettings::resetForTests();
        openApi.stop();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMLoginViewController> askForLogin() {
        QMLoginManager::sharedManager().showLoginViewSinceController(top());
        driver().advance(0.5);
        return top<QMLoginViewController>();
    }
    // Opens the panel and taps a vendor's icon.
    void tapVendor(const std::shared_ptr<QMLoginViewController>& screen, const UIViewId<QMDirectionButton>& button) {
        ASSERT_TRUE(driver().tap(driver().find(QMLoginIds::otherLogins, screen)));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tap(driver().find(button, screen)));
        EXPECT_TRUE(driver().find(QMLoginIds::socialOverlay, screen)->isHidden());
    }
    // Lets the vendor's application answer.
    void roundTrip() { driver().advance(1.0); }
    static std::string lastKind() {
        return NSUserDefaults::standardUserDefaults()->stringForKey(kLastLoginUserDefaultsKey).value_or("");
    }

    FakeApiServer openApi{FakeApiServer::Scheme::HTTP};
    std::shared_ptr<ThirdLoginAppDelegate> appDelegate = std::make_shared<ThirdLoginAppDelegate>();
    int appLoginSuccess = 0;
};

TEST_F(ThirdLoginTest, EachVendorLogsInWithItsFieldsAndThePushedScreenGoesHalfASecondAfterTheReply) {
    struct Case {
        const char* name;
        UIViewId<QMDirectionButton> button;
        std::function<Json()> expected;   // the vendor's fields of "user_third_login"
        const char* kind;
    };
    const std::string base = openApi.baseURL();
    const std::vector<Case> cases = {
        {"QQ", QMLoginIds::qqButton,
         [&] {
             auto oauth = QMLoginManager::sharedManager().tencentOAuth();
             return Json{{"token", oauth->openId}, {"type", "1"}, {"nickname", "小Q"},
                         {"avatar", "http://q.example.com/a.png"}, {"sex", "2"},
                         {"auth_url", base + "/user/get_user_info?oauth_consumer_key=" + QMAppSettings::text("qqAppId") +
                                          "&access_token=" + oauth->accessToken + "&openid=" + oauth->openId +
                                          "&format=json"}};
         },
         "QQ登录"},
        {"Weibo", QMLoginIds::weiboButton,
         [&] {
             auto record = openApi.last("/2/users/show.json");
             const std::string uid = record.query("uid");
             return Json{{"token", BVUtil::md5HexString(QMAppSettings::text("weiboProofText") + uid)},
                         {"type", "2"}, {"nickname", "微博用户"}, {"avatar", "http://w.example.com/a.png"}, {"sex", "0"},
                         {"auth_url", base + "/2/users/show.json?uid=" + uid + "&access_token=" + record.query("access_token")}};
         },
         "微博登录"},
        {"WeChat", QMLoginIds::weChatButton,
         [&] {
             return Json{{"token", "wx-open"}, {"type", "3"}, {"nickname", "微信用户"},
                         {"avatar", "http://x.example.com/a.png"}, {"sex", "1"},
                         {"auth_url", base + "/sns/userinfo?tovimo=1&access_token=wx-at&openid=wx-open"}};
         },
         "微信登录"},
    };
    auto home = top();
    std::size_t logins = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMLoginManager::sharedManager().logout();
        NSUserDefaults::standardUserDefaults()->removeObjectForKey(kLastLoginUserDefaultsKey);
        auto screen = askForLogin();
        ASSERT_TRUE(screen);
        // The login's answer is held until the vendor's round trip is over, so the half second
        // is counted from the answer and not from somewhere inside the round trip's clock.
        api().hold(QMNetEndpoints::thirdLogin);
        tapVendor(screen, c.button);
        roundTrip();
        ASSERT_TRUE(waitForRequest("user_third_login", ++logins));
        api().release(QMNetEndpoints::thirdLogin);
        ASSERT_TRUE(runUntil([&] { return lastKind() == c.kind; }));
        // The reply is in: the user is stored, the login notices come half a second later.
        EXPECT_TRUE(QMLoginManager::sharedManager().hasLogin());
        EXPECT_EQ(QMLoginUser::nickname(), "第三方");
        EXPECT_EQ(appLoginSuccess, int(logins) - 1);
        EXPECT_EQ(top(), screen);
        driver().advance(0.5);
        EXPECT_EQ(appLoginSuccess, int(logins));
        EXPECT_EQ(top(), home);

        auto sent = api().last(QMNetEndpoints::thirdLogin);
        const Json expected = c.expected();
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(sent.form(key), value.get<std::string>()) << key;
        EXPECT_FALSE(sent.form("devicetoken").empty());
        EXPECT_TRUE(Json::parse(sent.form("device_info")).contains("idfa"));
        EXPECT_FALSE(sent.hasForm("sign"));
    }
    // The WeChat code went to the code exchange with the app's id and secret.
    auto exchange = openApi.last("/sns/oauth2/access_token");
    EXPECT_EQ(exchange.query("appid"), QMAppSettings::text("wechatAppId"));
    EXPECT_EQ(exchange.query("secret"), QMAppSettings::text("wechatAppSecret"));
    EXPECT_EQ(exchange.query("grant_type"), "authorization_code");
    EXPECT_FALSE(exchange.query("code").empty());
    EXPECT_EQ(openApi.last("/sns/userinfo").query("openid"), "wx-open");
    // Weibo's request: the redirect page of the settings and scope "all".
    Json weibo = Json::parse(VendorAppTestHandle::requests(App::Weibo).at(0).payload);
    EXPECT_EQ(weibo.value("redirectURI", ""), QMAppSettings::text("weiboRedirectURI"));
    EXPECT_EQ(weibo.value("scope", ""), "all");
}

TEST_F(ThirdLoginTest, FailuresShowTheirTextsOnTheLoginScreen) {
    struct Case {
        const char* name;
        App app;
        std::function<void()> arrange;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"QQ cancelled", App::QQ, [] { VendorAppTestHandle::answerNext(App::QQ, Json{{"result", "-4"}, {"accessToken", ""}}); },
         "已取消登录"},
        {"Weibo cancelled", App::Weibo, [] { VendorAppTestHandle::answerNext(App::Weibo, Json{{"statusCode", -1}}); },
         "已取消登录"},
        {"Weibo denied", App::Weibo, [] { VendorAppTestHandle::answerNext(App::Weibo, Json{{"statusCode", -3}}); },
         "登录失败，请重试"},
        {"Weibo record failed", App::Weibo, [&] { openApi.fail("/2/users/show.json", 500); }, "登录失败，请重试"},
        {"WeChat cancelled", App::WeChat, [] { VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", -2}}); },
         "已取消登录"},
        {"WeChat bad code", App::WeChat,
         [&] { openApi.on("/sns/oauth2/access_token", Json{{"errcode", 40029}, {"errmsg", "invalid code"}}); },
         "invalid code"},
        {"server refused", App::QQ, [&] { api().onEnvelope(QMNetEndpoints::thirdLogin, 0, "账号已被冻结"); }, "账号已被冻结"},
    };
    auto screen = askForLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const auto& button = c.app == App::QQ      ? QMLoginIds::qqButton
                             : c.app == App::Weibo ? QMLoginIds::weiboButton
                                                   : QMLoginIds::weChatButton;
        tapVendor(screen, button);
        roundTrip();
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.shown) != nullptr; }));
        EXPECT_FALSE(driver().findText("正在登录..."));
        EXPECT_EQ(top(), screen);
        driver().advance(2.5);
        openApi.clearFaults("/2/users/show.json");
    }
    EXPECT_FALSE(QMLoginManager::sharedManager().hasLogin());
    EXPECT_EQ(appLoginSuccess, 0);
}

// A vendor's answer that no pending login of that vendor asked for, or a WeChat answer with
// another state than the request's, starts nothing (a forged answer used to log in whoever
// its code belonged to).
TEST_F(ThirdLoginTest, AnswersNoPendingLoginAskedForStartNoLogin) {
    auto screen = askForLogin();
    const std::string weChatScheme = QMAppSettings::text("wechatAppId");
    const std::string weiboScheme = "wb" + QMAppSettings::text("weiboAppKey");
    auto forgedWeChat = [&](const std::string& state) {
        return VendorLink::make(weChatScheme, "auth", Json{{"kind", "auth"}, {"errCode", 0}, {"code", "forged"}, {"state", state}});
    };
    const std::string forgedWeibo = VendorLink::make(
        weiboScheme, "auth", Json{{"kind", "auth"}, {"statusCode", 0}, {"userID", "victim"}, {"accessToken", "stolen"}});

    // Nothing pending: neither answer is a login.
    EXPECT_TRUE(QMLoginManager::handelOpenURL(forgedWeChat(QMAppSettings::text("wechatLoginState"))));
    EXPECT_TRUE(QMLoginManager::handelOpenURL(forgedWeibo));
    driver().runUntilIdle();
    EXPECT_EQ(openApi.count(), 0u);
    EXPECT_FALSE(driver().findText("正在登录..."));

    // A WeChat login pending: a share answer and an answer with another state are ignored, the
    // answer to our request goes on. Each request carries a state of its own.
    VendorAppTestHandle::silenceNext(App::WeChat);
    tapVendor(screen, QMLoginIds::weChatButton);
    roundTrip();
    const std::string state = Json::parse(VendorAppTestHandle::requests(App::WeChat).back().payload).value("state", "");
    EXPECT_NE(state, QMAppSettings::text("wechatLoginState"));
    EXPECT_TRUE(QMLoginManager::handelOpenURL(VendorLink::make(weChatScheme, "message", Json{{"kind", "message"}, {"errCode", 0}})));
    EXPECT_TRUE(QMLoginManager::handelOpenURL(forgedWeChat(QMAppSettings::text("wechatLoginState"))));
    EXPECT_TRUE(QMLoginManager::handelOpenURL(forgedWeibo));   // pending is WeChat's, not Weibo's
    driver().runUntilIdle();
    EXPECT_EQ(openApi.count(), 0u);
    EXPECT_TRUE(QMLoginManager::handelOpenURL(forgedWeChat(state)));
    ASSERT_TRUE(waitForRequest("user_third_login"));
    EXPECT_EQ(openApi.last("/sns/oauth2/access_token").query("code"), "forged");
    // The answer is used once: the same URL again does nothing.
    EXPECT_TRUE(QMLoginManager::handelOpenURL(forgedWeChat(state)));
    driver().runUntilIdle();
    EXPECT_EQ(openApi.count("/sns/oauth2/access_token"), 1u);

    driver().advance(0.5);   // the login screen goes
    QMLoginManager::sharedManager().logout();
    auto again = askForLogin();
    ASSERT_TRUE(again);
    VendorAppTestHandle::silenceNext(App::WeChat);
    tapVendor(again, QMLoginIds::weChatButton);
    roundTrip();
    EXPECT_NE(Json::parse(VendorAppTestHandle::requests(App::WeChat).back().payload).value("state", ""), state);
}

}  // namespace
