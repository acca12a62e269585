#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace {

using App = VendorAppTestHandle::App;

// The answers the vendors' clients hand back, collected the way the application's share and
// pay managers receive them.
struct Answers : WXApiDelegate, WeiboSDKDelegate, QQApiInterfaceDelegate, TencentSessionDelegate {
    std::vector<std::shared_ptr<BaseResp>> wx;
    std::vector<std::shared_ptr<WBBaseResponse>> weibo;
    std::vector<std::shared_ptr<QQBaseResp>> qq;
    std::vector<std::string> qqLogin;
    std::shared_ptr<APIResponse> userInfo;
    void onResp(const std::shared_ptr<BaseResp>& resp) override { wx.push_back(resp); }
    void didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>& r) override { weibo.push_back(r); }
    void onResp(const std::shared_ptr<QQBaseResp>& r) override { qq.push_back(r); }
    void tencentDidLogin() override { qqLogin.push_back("login"); }
    void tencentDidNotLogin(bool cancelled) override { qqLogin.push_back(cancelled ? "cancelled" : "failed"); }
    void tencentDidNotNetWork() override { qqLogin.push_back("network"); }
    void getUserInfoResponse(const std::shared_ptr<APIResponse>& r) override { userInfo = r; }
};

// The application delegate offers incoming URLs to each client in turn, as the shell does.
class Delegate : public UIApplicationDelegate, public Object {
public:
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::vector<Json> alipay;
    std::vector<std::string> unhandled;
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        if (TencentOAuth::CanHandleOpenURL(url) && TencentOAuth::HandleOpenURL(url)) return true;
        if (WXApi::handleOpenURL(url, answers)) return true;
        if (QQApiInterface::handleOpenURL(url, answers)) return true;
        if (WeiboSDK::handleOpenURL(url, answers)) return true;
        if (AlipaySDK::defaultService().processOrderWithPaymentResult(url, [this](const Json& r) { alipay.push_back(r); }))
            return true;
        unhandled.push_back(url);
        return false;
    }
};

class SocialAndPayTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        UIApplication::resetForTests();
        OtherApps::reset();
        VendorAppTestHandle::reset();
        WXApi::resetForTests();
        WeiboSDK::resetForTests();
        QQApiInterface::resetForTests();
        AlipaySDK::defaultService().resetForTests();
        delegate = std::make_shared<Delegate>();
        UIApplication::sharedApplication().setDelegate(delegate);
        for (App a : {App::WeChat, App::QQ, App::Weibo, App::Alipay}) VendorAppTestHandle::install(a);
        ASSERT_TRUE(WXApi::registerApp("wx0123456789abcdef"));
        ASSERT_TRUE(WeiboSDK::registerApp("1234567890"));
    }
    // Lets the other application take the request and come back after its delay.
    void roundTrip() { RunLoop::main().advance(1.0); }
    std::shared_ptr<Delegate> delegate;
};

std::shared_ptr<SendMessageToWXReq> webpageShare(int scene) {
    auto page = WXWebpageObject::object();
    page->webpageUrl = "https://share.example.com/show/42";
    auto message = WXMediaMessage::message();
    message->title = "我的配音";
    message->description = "来听听";
    message->mediaObject = page;
    auto req = std::make_shared<SendMessageToWXReq>();
    req->message = message;
    req->scene = scene;
    return req;
}

TEST_F(SocialAndPayTest, AWeChatShareCompletesThroughTheOpenURLRoundTripWithEachAnswerCode) {
    for (int code : {WXSuccess, WXErrCodeUserCancel, WXErrCodeSentFail, WXErrCodeAuthDeny}) {
        SCOPED_TRACE(code);
        VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", code}});
        ASSERT_TRUE(WXApi::sendReq(webpageShare(WXSceneTimeline)));
        std::size_t before = delegate->answers->wx.size();
        roundTrip();
        ASSERT_EQ(delegate->answers->wx.size(), before + 1);
        auto resp = std::dynamic_pointer_cast<SendMessageToWXResp>(delegate->answers->wx.back());
        ASSERT_TRUE(resp);
        EXPECT_EQ(resp->errCode, code);
    }
    auto sent = VendorAppTestHandle::requests(App::WeChat);
    ASSERT_EQ(sent.size(), 4u);
    Json req = Json::parse(sent[0].payload);
    EXPECT_EQ(sent[0].path, "message");
    EXPECT_EQ(req["scene"], WXSceneTimeline);
    EXPECT_EQ(req["webpageUrl"], "https://share.example.com/show/42");
    EXPECT_EQ(req["appId"], "wx0123456789abcdef");

    // The user stays in WeChat: nothing comes back.
    VendorAppTestHandle::silenceNext(App::WeChat);
    ASSERT_TRUE(WXApi::sendReq(webpageShare(WXSceneSession)));
    roundTrip();
    EXPECT_EQ(delegate->answers->wx.size(), 4u);
}

TEST_F(SocialAndPayTest, SharesThatCannotBeSentAreRefusedBeforeLeavingTheApplication) {
    auto empty = std::make_shared<SendMessageToWXReq>();
    EXPECT_FALSE(WXApi::sendReq(empty));
    auto text = std::make_shared<SendMessageToWXReq>();
    text->bText = true;
    EXPECT_FALSE(WXApi::sendReq(text));   // no text
    auto big = webpageShare(0);
    big->message->thumbData.assign(40 * 1024, 1);
    EXPECT_FALSE(WXApi::sendReq(big));
    EXPECT_FALSE(WXApi::sendReq(nullptr));

    VendorAppTestHandle::uninstall(App::WeChat);
    EXPECT_FALSE(WXApi::isWXAppInstalled());
    EXPECT_FALSE(WXApi::sendReq(webpageShare(0)));
    EXPECT_TRUE(OtherApps::openedURLs().empty());

    VendorAppTestHandle::uninstall(App::QQ);
    auto qq = SendMessageToQQReq::reqWithContent(QQApiTextObject::objectWithText("hi"));
    auto oauth = std::make_shared<TencentOAuth>("1105000000", delegate->answers);   // registers the app id
    EXPECT_EQ(QQApiInterface::sendReq(qq), EQQAPIQQNOTINSTALLED);
    VendorAppTestHandle::install(App::QQ);
    EXPECT_EQ(QQApiInterface::sendReq(SendMessageToQQReq::reqWithContent(nullptr)), EQQAPIMESSAGECONTENTNULL);

    // URLs that belong to nobody, or that cannot be read, reach no client.
    for (const std::string url : {"wx0123456789abcdef://message?payload=@@@", "wx0123456789abcdef://message",
                                  "other://thing?payload=e30", "larkwell://play_course?id=1"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(WXApi::handleOpenURL(url, delegate->answers));
        EXPECT_FALSE(WeiboSDK::handleOpenURL(url, delegate->answers));
        EXPECT_FALSE(AlipaySDK::defaultService().processOrderWithPaymentResult(url));
    }
    EXPECT_TRUE(delegate->answers->wx.empty());
}

TEST_F(SocialAndPayTest, WeChatPayCarriesTheSignedOrderAndAnswersWithErrCode) {
    auto pay = std::make_shared<PayReq>();
    pay->partnerId = "1900000109";
    pay->prepayId = "wx201410272009395522657a690389285100";
    pay->nonceStr = "5K8264ILTKCH16CQ2502SI8ZNMTM67VS";
    pay->timeStamp = 1412000000;
    pay->package = "Sign=WXPay";
    pay->sign = "C380BEC2BFD727A4B6845133519F3AD6";
    for (int code : {0, -2, -1}) {
        SCOPED_TRACE(code);
        VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", code}, {"errStr", code ? "" : "ok"}}, 2.0);
        ASSERT_TRUE(WXApi::sendReq(pay));
        RunLoop::main().advance(1.5);
        std::size_t before = delegate->answers->wx.size();
        RunLoop::main().advance(1.0);
        ASSERT_EQ(delegate->answers->wx.size(), before + 1);
        auto resp = std::dynamic_pointer_cast<PayResp>(delegate->answers->wx.back());
        ASSERT_TRUE(resp);
        EXPECT_EQ(resp->errCode, code);
    }
    Json sent = Json::parse(VendorAppTestHandle::requests(App::WeChat).at(0).payload);
    EXPECT_EQ(sent["partnerId"], "1900000109");
    EXPECT_EQ(sent["prepayId"], "wx201410272009395522657a690389285100");
    EXPECT_EQ(sent["timeStamp"], 1412000000);
    EXPECT_EQ(sent["package"], "Sign=WXPay");
    EXPECT_EQ(sent["sign"], "C380BEC2BFD727A4B6845133519F3AD6");

    pay->sign.clear();
    EXPECT_FALSE(WXApi::sendReq(pay));
}

TEST_F(SocialAndPayTest, AlipayReturnsEachResultStatusThroughTheApplicationScheme) {
    struct Case {
        const char* name;
        Json answer;
        bool nothing;
        Json expected;   // "resultStatus", or null when the dictionary has none
    };
    const std::vector<Case> cases = {
        {"paid", Json{{"resultStatus", "9000"}}, false, "9000"},
        {"processing", Json{{"resultStatus", "8000"}}, false, "8000"},
        {"failed", Json{{"resultStatus", "4000"}}, false, "4000"},
        {"cancelled", Json{{"resultStatus", "6001"}}, false, "6001"},
        {"network error", Json{{"resultStatus", "6002"}}, false, "6002"},
        {"another code", Json{{"resultStatus", "1234"}}, false, "1234"},
        {"nothing", Json::object(), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.nothing) VendorAppTestHandle::answerNothingNext(App::Alipay);
        else VendorAppTestHandle::answerNext(App::Alipay, c.answer);
        std::vector<Json> results;
        AlipaySDK::defaultService().payOrder("partner=\"2088\"&sign=\"abc\"", "Larkwell",
                                             [&](const Json& r) { results.push_back(r); });
        roundTrip();
        ASSERT_EQ(results.size(), 1u);
        if (c.expected.is_null()) EXPECT_FALSE(results[0].contains("resultStatus"));
        else EXPECT_EQ(results[0]["resultStatus"], c.expected);
    }
    auto sent = VendorAppTestHandle::requests(App::Alipay);
    ASSERT_EQ(sent.size(), cases.size());
    EXPECT_EQ(Json::parse(sent[0].payload)["order"], "partner=\"2088\"&sign=\"abc\"");
    EXPECT_TRUE(delegate->alipay.empty());   // every answer went to its pending payment

    // Without the Alipay application the payment fails at once with its network code.
    VendorAppTestHandle::uninstall(App::Alipay);
    std::vector<Json> results;
    AlipaySDK::defaultService().payOrder("order", "Larkwell", [&](const Json& r) { results.push_back(r); });
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["resultStatus"], "6002");
    AlipaySDK::defaultService().payOrder("", "Larkwell", [&](const Json& r) { results.push_back(r); });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(results.back()["resultStatus"], "4000");
}

TEST_F(SocialAndPayTest, WeiboAndQQSharesMapTheirCodes) {
    for (int code : {0, -1, -2}) {
        SCOPED_TRACE(code);
        VendorAppTestHandle::answerNext(App::Weibo, Json{{"statusCode", code}});
        auto message = WBMessageObject::message();
        message->text = "我的配音 来听听";
        auto page = WBWebpageObject::object();
        page->objectID = "weiboDataId";
        page->webpageUrl = "https://share.example.com/show/42";
        message->mediaObject = page;
        auto req = WBSendMessageToWeiboRequest::requestWithMessage(message);
        req->userInfo = {{"ShareMessageFrom", "QMCommonShareManager"}};
        ASSERT_TRUE(WeiboSDK::sendRequest(req));
        roundTrip();
        ASSERT_FALSE(delegate->answers->weibo.empty());
        EXPECT_EQ(delegate->answers->weibo.back()->statusCode, code);
        EXPECT_EQ(delegate->answers->weibo.back()->requestUserInfo["ShareMessageFrom"], "QMCommonShareManager");
    }
    EXPECT_EQ(Json::parse(VendorAppTestHandle::requests(App::Weibo).at(0).payload)["objectID"], "weiboDataId");

    auto oauth = std::make_shared<TencentOAuth>("1105000000", delegate->answers);
    for (const std::string result : {"0", "-4"}) {
        VendorAppTestHandle::answerNext(App::QQ, Json{{"result", result}});
        ASSERT_EQ(QQApiInterface::SendReqToQZone(SendMessageToQQReq::reqWithContent(
                      QQApiNewsObject::objectWithURL("https://share.example.com/show/42", "t", "d", {}, 3))),
                  EQQAPISENDSUCESS);
        roundTrip();
        ASSERT_FALSE(delegate->answers->qq.empty());
        EXPECT_EQ(delegate->answers->qq.back()->result, result);
    }
    EXPECT_EQ(Json::parse(VendorAppTestHandle::requests(App::QQ).at(0).payload)["target"], "qzone");
}

TEST_F(SocialAndPayTest, QQLoginRoundTripThenTheUserRecordOverHTTP) {
    LoopbackHTTPServer openApi;
    std::string seenQuery;
    openApi.route("GET", "/user/get_user_info", [&](const LoopbackRequest& req, LoopbackResponse& res) {
        seenQuery = req.queryValue("access_token").value_or("") + "|" + req.queryValue("openid").value_or("");
        res.contentType = "application/json";
        res.body = R"({"ret":0,"nickname":"小明","gender":"男"})";
    });
    ASSERT_TRUE(openApi.start());
    TencentOAuth::setOpenApiHost(openApi.baseURL());

    auto oauth = std::make_shared<TencentOAuth>("1105000000", delegate->answers);
    VendorAppTestHandle::answerNext(App::QQ, Json{{"result", "-4"}, {"accessToken", ""}});
    ASSERT_TRUE(oauth->authorize({"get_user_info", "get_simple_userinfo"}, false));
    roundTrip();
    ASSERT_EQ(delegate->answers->qqLogin, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(oauth->getUserInfo());

    ASSERT_TRUE(oauth->authorize({"get_user_info"}, false));
    roundTrip();
    ASSERT_EQ(delegate->answers->qqLogin.back(), "login");
    EXPECT_FALSE(oauth->accessToken.empty());
    ASSERT_TRUE(oauth->getUserInfo());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->answers->userInfo != nullptr; }, 10.0));
    EXPECT_EQ(delegate->answers->userInfo->retCode, 0);
    EXPECT_EQ((*delegate->answers->userInfo->jsonResponse)["nickname"], "小明");
    EXPECT_EQ(seenQuery, oauth->accessToken + "|" + oauth->openId);

    openApi.stop();
}

TEST_F(SocialAndPayTest, WeChatLoginAnswersWithACodeAndTheState) {
    auto auth = std::make_shared<SendAuthReq>();
    auth->scope = "snsapi_userinfo";
    auth->state = "larkwell-login";
    ASSERT_TRUE(WXApi::sendReq(auth));
    roundTrip();
    ASSERT_EQ(delegate->answers->wx.size(), 1u);
    auto resp = std::dynamic_pointer_cast<SendAuthResp>(delegate->answers->wx[0]);
    ASSERT_TRUE(resp);
    EXPECT_EQ(resp->errCode, 0);
    EXPECT_FALSE(resp->code.empty());
    EXPECT_EQ(resp->state, "larkwell-login");
    auto noScope = std::make_shared<SendAuthReq>();
    EXPECT_FALSE(WXApi::sendReq(noScope));
}

}  // namespace
