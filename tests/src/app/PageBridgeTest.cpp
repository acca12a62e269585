#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/web/QMJSExportObject.h"
#include "src/foundation/web/QMNativeObject.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/JSContext.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/web/QMCommonViewController+DescriptionItem.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/share/QMCommonShareView.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/core/Json.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "tests/support/ui/ScreenTest.h"

#include <atomic>

namespace {

// A page of the maker's site: it keeps what the app answers in `got`.
const char* kMakerPage = R"(<html><head><title>配音活动</title></head><body>活动规则
<script>var got = null; var calls = 0; function nativeCallJs(text) { got = text; calls++; }</script></body></html>)";

class PageBridgeTest : public ScreenTest {
protected:
    // The pages come from the fake server over plain HTTP, as from an outside host: the web
    // view trusts no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        registerStudioRoutes();   // courses open their material page
        AppDelegate::registerServices();
        QMFoundationSettings::setValueForTests("pageBridgeHosts", Json::array({"127.0.0.1"}));
        api().on("/activity", [](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "text/html";
            r.body = kMakerPage;
        });
        api().on("/second", [](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "text/html";
            r.body = "<html><head><title>第二页</title></head><body>2</body></html>";
        });
        root = std::make_shared<UIViewController>();
        nav = UINavigationController::create(root);
        show(nav);
        advance(1);
    }
    void TearDown() override {
        nav.reset();
        ScreenTest::TearDown();
    }
    // The screen's page once it has one.
    std::shared_ptr<UIWebView> web(const std::shared_ptr<QMCommonWebViewController>& screen) {
        auto pages = driver().findAll(QMCommonWebIds::page, screen->view());
        return pages.empty() ? nullptr : pages.front();
    }
    // Pushes a web screen for the address and waits until its page has loaded.
    std::shared_ptr<QMCommonWebViewController> open(const std::string& url,
                                                    const std::function<void(QMCommonWebViewController&)>& setUp = {}) {
        auto screen = std::make_shared<QMCommonWebViewController>();
        screen->urlString = url;
        if (setUp) setUp(*screen);
        nav->pushViewController(screen, false);
        advance(1);
        EXPECT_TRUE(runUntil([&] {
            auto page = web(screen);
            return page && !page->isLoading() && page->mainFrameJavaScriptContext();
        }));
        return screen;
    }
    // Runs a script in the page, as the page itself would.
    Json run(const std::shared_ptr<QMCommonWebViewController>& screen, const std::string& script) {
        auto page = web(screen);
        auto context = page ? page->mainFrameJavaScriptContext() : nullptr;
        if (!context) {
            ADD_FAILURE() << "the page has not loaded: no script context to run in";
            return Json();
        }
        return context->evaluateScript(script);
    }
    static std::string send(const Json& message) {
        return "qMJSExportObject.jsCallback(" + Json(message.dump()).dump() + ")";
    }
    std::string localhostURL(const std::string& path) { return "http://localhost:" + std::to_string(api().port()) + path; }

    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(PageBridgeTest, AMakerPageGetsTheUserDataBeforeItsCallReturns) {
    QMLoginUser::setUserID("1024");
    QMLoginUser::setCommonUId("55");
    QMLoginUser::setNickname("Tom's \"best\" \\dub\nline\xE2\x80\xA8two");
    QMLoginUser::setSignature("it's me\r\n");
    QMLoginUser::setSex(1);
    auto screen = open(api().url("/activity"));
    EXPECT_TRUE(screen->pageMayUseBridge());
    EXPECT_EQ(screen->title(), "配音活动");
    // The call and the reply happen within one script: the page has the answer on return.
    Json got = run(screen, send({{"action", 1}}) + "; got");
    ASSERT_TRUE(got.is_string());
    Json user = Json::parse(got.get<std::string>());
    EXPECT_EQ(user["uid"], 1024);
    EXPECT_EQ(user["uc_id"], 55);
    EXPECT_EQ(user["nickname"], "Tom's \"best\" \\dub\nline\xE2\x80\xA8two");
    EXPECT_EQ(user["signature"], "it's me\r\n");
    EXPECT_EQ(user["sex"], 1);
    EXPECT_TRUE(user["email"].is_null());   // absent texts are null, not left out
    EXPECT_TRUE(user.contains("type"));
    EXPECT_EQ(got.get<std::string>().find('\n'), std::string::npos);   // compact text
}

TEST_F(PageBridgeTest, TheUserDataNoticeCarriesTheActionNameAsItsObjectAndTheParametersAsItsUserInformation) {
    auto screen = open(api().url("/activity"));
    struct Case {
        Json message, actionName, params;
    };
    const std::vector<Case> cases = {
        {{{"action", 1}, {"actionName", "getUserInfo"}, {"params", {{"from", "banner"}, {"n", 2}}}},
         "getUserInfo", {{"from", "banner"}, {"n", 2}}},
        {{{"action", "1"}, {"actionName", 7}, {"params", Json::array({1, "two"})}}, 7, Json::array({1, "two"})},
        {{{"action", 1}}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.dump());
        std::vector<std::pair<Json, Json>> notices;
        auto token = NSNotificationCenter::defaultCenter().addObserver(kQMJSExportCallBackMethodNotification, [&](const NSNotification& n) {
            auto name = std::dynamic_pointer_cast<QMJSExportActionName>(n.object);
            notices.emplace_back(name ? name->value() : Json("no action name object"), n.userInfo());
        });
        Json got = run(screen, send(c.message) + "; got");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, c.actionName);
        EXPECT_EQ(notices[0].second, c.params);
        EXPECT_TRUE(got.is_string());   // the page still has its answer
    }
}

TEST_F(PageBridgeTest, PagesOfOtherHostsGetNoBridgeAndNoUserData) {
    QMLoginUser::setUserID("1024");
    QMLoginUser::setNickname("secret name");
    auto foreign = open(localhostURL("/activity"));
    EXPECT_FALSE(foreign->pageMayUseBridge());
    ASSERT_TRUE(web(foreign)->mainFrameJavaScriptContext());
    EXPECT_FALSE(web(foreign)->mainFrameJavaScriptContext()->hasGlobal(kQMJSExportObjectName));
    // Even when a maker page asks, the foreign page in the other screen is not answered.
    auto maker = open(api().url("/activity"));
    run(maker, send({{"action", 1}}));
    EXPECT_TRUE(run(maker, "got").is_string());
    EXPECT_TRUE(run(foreign, "got").is_null());
    EXPECT_EQ(run(foreign, "calls"), 0);
}

TEST_F(PageBridgeTest, EveryMakerScreenAnswersItsOwnPage) {
    auto first = open(api().url("/activity"));
    auto second = open(api().url("/activity"));
    run(second, send({{"action", 1}}));
    EXPECT_EQ(run(first, "calls"), 1);
    EXPECT_EQ(run(second, "calls"), 1);
}

TEST_F(PageBridgeTest, MessagesThatAreNotJsonObjectsAreIgnored) {
    auto screen = open(api().url("/activity"));
    std::atomic<int> refreshes{0};
    auto token = NSNotificationCenter::defaultCenter().addObserver("needRefresh", [&](const NSNotification&) { ++refreshes; });
    for (const char* text : {"[1,2]", "7", "\"text\"", "not json", "", "{\"action\":1"}) {
        run(screen, "qMJSExportObject.jsCallback(" + Json(text).dump() + ")");
    }
    EXPECT_EQ(run(screen, "calls"), 0);
    EXPECT_EQ(refreshes, 0);
    // "refresh" = 1 asks for a reload offer, before and whatever the action.
    run(screen, send({{"action", 99}, {"refresh", "1"}}));
    EXPECT_EQ(refreshes, 1);
    run(screen, "qMJSExportObject.test()");
}

TEST_F(PageBridgeTest, BackRefreshAloneSwitchesTheReloadOnReappearance) {
    auto screen = open(api().url("/activity"));
    run(screen, send({{"backRefresh", 1}}));
    EXPECT_TRUE(screen->needBackRefresh);
    run(screen, send({{"action", 0}, {"backRefresh", "0"}}));
    EXPECT_FALSE(screen->needBackRefresh);
}

TEST_F(PageBridgeTest, CloseActionsPopWithoutAnimationAndRunTheCallBack) {
    for (int action : {12, 13}) {
        int calledBack = 0;
        auto screen = open(api().url("/activity"), [&](QMCommonWebViewController& s) { s.callBackBlock = [&] { ++calledBack; }; });
        run(screen, send({{"action", action}}));
        runUntilIdle();
        EXPECT_EQ(nav->topViewController(), root) << action;
        EXPECT_EQ(calledBack, 1) << action;
    }
}

TEST_F(PageBridgeTest, BackActionStepsThroughThePageHistoryFirst) {
    auto screen = open(api().url("/activity"), [](QMCommonWebViewController& s) { s.needGoBack = true; });
    web(screen)->clickLink(api().url("/second"));
    ASSERT_TRUE(runUntil([&] { return !web(screen)->isLoading() && screen->title() == "第二页"; }));
    // The second page is the maker's too, so it has a bridge of its own.
    run(screen, send({{"action", 7}}));
    ASSERT_TRUE(runUntil([&] { return !web(screen)->isLoading() && screen->title() == "配音活动"; }));
    EXPECT_EQ(nav->topViewController(), screen);
    run(screen, send({{"action", 7}}));
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(PageBridgeTest, RepliesEscapeEverythingThatWouldEndTheScriptString) {
    struct Case {
        const char* text;
        const char* literal;
    };
    const Case cases[] = {
        {"plain", "'plain'"},
        {"a'b", "'a\\'b'"},
        {"a\"b", "'a\\\"b'"},
        {"a\\b", "'a\\\\b'"},
        {"a\nb\rc", "'a\\nb\\rc'"},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "'a\\u2028b\\u2029'"},
        {"中文\xE2\x80\xA6", "'中文\xE2\x80\xA6'"},   // other characters pass as they are
    };
    for (const auto& c : cases) EXPECT_EQ(QMCommonWebViewController::scriptStringLiteral(c.text), c.literal) << c.text;
}

TEST_F(PageBridgeTest, OtherSchemesGoToTheSystemAndThePageStays) {
    std::vector<std::string> handedOver;
    UIApplication::sharedApplication().setOpenURLHandler([&](const std::string& url) {
        handedOver.push_back(url);
        return true;
    });
    auto screen = open(api().url("/activity"));
    for (const char* link : {"tel:10086", "mailto:help@example.com", "larkwell://show?id=3"}) {
        web(screen)->clickLink(link);
        runUntilIdle();
        EXPECT_EQ(screen->urlString, link);
        EXPECT_EQ(screen->title(), "配音活动");
        EXPECT_FALSE(web(screen)->isLoading());
    }
    EXPECT_EQ(handedOver, (std::vector<std::string>{"tel:10086", "mailto:help@example.com", "larkwell://show?id=3"}));
}

TEST_F(PageBridgeTest, HtmlTextIsShownWhenThereIsNoAddress) {
    auto screen = open("", [](QMCommonWebViewController& s) {
        s.htmlString = "<html><head><title></title></head><body>说明</body></html>";
        s.titleStr = "帮助";
    });
    EXPECT_EQ(web(screen)->pageText(), "说明");
    EXPECT_EQ(screen->title(), "");   // the page's empty title replaces the given one
    EXPECT_FALSE(screen->pageMayUseBridge());   // a text without an address is no maker page
}

TEST_F(PageBridgeTest, TheUserAgentCarriesTheVersionOnce) {
    open(api().url("/activity"));
    open(api().url("/activity"));
    const std::string agent = NSUserDefaults::standardUserDefaults()->stringForKey("UserAgent").value_or("");
    EXPECT_NE(agent.find("/APP-VERSION=5.3.0"), std::string::npos);
    EXPECT_EQ(agent.find("APP-VERSION"), agent.rfind("APP-VERSION"));
}

TEST_F(PageBridgeTest, PagesOpenAlbumsWorksAndMaterialPages) {
    std::atomic<int> refreshes{0};
    auto token = NSNotificationCenter::defaultCenter().addObserver("needRefresh", [&](const NSNotification&) { ++refreshes; });
    auto screen = open(api().url("/activity"));
    run(screen, send({{"action", 3}, {"albumId", 77}, {"refresh", 1}}));
    EXPECT_EQ(refreshes, 1);
    advance(1);
    auto album = std::dynamic_pointer_cast<QMSpecialViewController>(nav->topViewController());
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "77");
    EXPECT_TRUE(album->isVoxcast());
    nav->popViewControllerAnimated(false);

    run(screen, send({{"action", 4}, {"dubbingId", "42"}}));
    advance(1);
    auto work = std::dynamic_pointer_cast<QMDubbingCommentViewController>(nav->topViewController());
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 42);
    nav->popViewControllerAnimated(false);

    for (const Json& missing : {Json{{"action", 9}}, Json{{"action", 9}, {"courseId", ""}}}) {
        run(screen, send(missing));
        advance(1);
        EXPECT_EQ(nav->topViewController(), screen);
    }
    run(screen, send({{"action", 9}, {"courseId", 123}}));
    advance(1);
    auto material = std::dynamic_pointer_cast<QMDubbingPublicViewController>(nav->topViewController());
    ASSERT_TRUE(material);
    EXPECT_EQ(material->courseId(), "123");
}

// The shell's open-URL road, as far as share answers go.
class PageBridgeShareDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

TEST_F(PageBridgeTest, ShareSetUpShowsTheButtonOrOpensThePanelWithTheAppIcon) {
    auto appDelegate = std::make_shared<PageBridgeShareDelegate>();
    UIApplication::sharedApplication().setDelegate(appDelegate);
    VendorAppTestHandle::install(VendorAppTestHandle::App::WeChat);
    QMCommonShare::resetForTests();
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    QMCommonShare::sharedInstance()->initShareView();
    auto screen = open(api().url("/activity"));
    run(screen, send({{"action", 5}, {"app_share", 1}, {"title", "我的配音"}, {"url", "http://share/1"}}));
    advance(1);
    EXPECT_FALSE(driver().find(QMCommonWebIds::shareButton, nav->navigationBar())->isHidden());
    EXPECT_FALSE(driver().findOf<QMCommonShareView>());
    EXPECT_EQ(screen->shareTitle, "我的配音");

    run(screen, send({{"action", 5}, {"title", "活动"}, {"desc", "快来"}, {"url", "http://share/2"}}));
    advance(1);
    // The facade's panel opens inside the page; WeChat friends takes the page.
    auto panel = driver().findOf<QMCommonShareView>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isDescendantOfView(screen->view()));
    EXPECT_EQ(screen->shareImage->name(), "AppIcon");
    EXPECT_TRUE(driver().find(QMCommonWebIds::shareButton, nav->navigationBar())->isHidden());
    ASSERT_TRUE(driver().findText("微信好友"));
    ASSERT_TRUE(driver().tap(driver().findText("微信好友")->superview()));
    advance(2);
    auto sent = VendorAppTestHandle::requests(VendorAppTestHandle::App::WeChat);
    ASSERT_EQ(sent.size(), 1u);
    Json request = Json::parse(sent[0].payload);
    EXPECT_EQ(request["title"], "活动");
    EXPECT_EQ(request["description"], "快来");
    EXPECT_EQ(request["webpageUrl"], "http://share/2");
    EXPECT_EQ(request["scene"], 0);
    bool hinted = false;
    for (const auto& hud : ProgressHUD::allHUDsForView(screen->view())) hinted = hinted || hud->detailsLabelText() == "分享成功";
    EXPECT_TRUE(hinted);
    QMCommonShare::resetForTests();
}

TEST_F(PageBridgeTest, EveryLiveWebScreenReactsToTheAppWideNotices) {
    auto first = open(api().url("/activity"));
    auto second = open(api().url("/activity"));
    const auto loads = api().count("/activity");
    NSNotificationCenter::defaultCenter().post("Refresh");
    ASSERT_TRUE(waitForRequest("/activity", loads + 2));
    NSNotificationCenter::defaultCenter().post("needRefresh");
    runUntilIdle();
    EXPECT_TRUE(UIScrollView_Refresh::header(web(first)->scrollView()));
    EXPECT_TRUE(UIScrollView_Refresh::header(web(second)->scrollView()));
    NSNotificationCenter::defaultCenter().post("webviewDoback");
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(PageBridgeTest, CloseTakesTheRightSideAndLeavesWhateverTheHistory) {
    auto screen = open(api().url("/activity"), [](QMCommonWebViewController& s) {
        s.needClose = true;
        s.needShare = true;
        s.needGoBack = true;
    });
    EXPECT_TRUE(driver().findAll(QMCommonWebIds::shareButton, nav->navigationBar()).empty());
    web(screen)->clickLink(api().url("/second"));
    ASSERT_TRUE(runUntil([&] { return !web(screen)->isLoading() && screen->title() == "第二页"; }));
    screen->close();
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(PageBridgeTest, VoxcastBackWithoutHistoryReturnsToTheFirstTabAndEmptiesEveryStack) {
    auto app = std::make_shared<AppDelegate>();
    auto tabs = std::make_shared<QMTabBarController>();
    auto home = QMNavigationController::create(std::make_shared<UIViewController>());
    auto discover = QMNavigationController::create(std::make_shared<UIViewController>());
    tabs->setViewControllers({home, discover});
    app->tabBarController = tabs;
    app->navigationController = home;
    app->navigationController2 = discover;
    UIApplication::sharedApplication().setDelegate(app);
    window->setRootViewController(tabs);
    tabs->setSelectedIndex(1);
    home->pushViewController(std::make_shared<UIViewController>(), false);
    auto screen = std::make_shared<QMCommonWebViewController>();
    screen->urlString = api().url("/activity");
    screen->isVoxcast = true;
    discover->pushViewController(screen, false);
    advance(1);
    ASSERT_TRUE(runUntil([&] { return screen->pageMayUseBridge(); }));
    // A page asking for the phone binding gets it on the selected tab's stack.
    run(screen, send({{"action", 2}}));
    advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<CellPhoneViewController>(discover->topViewController()));
    EXPECT_TRUE(std::dynamic_pointer_cast<CellPhoneViewController>(discover->topViewController())->hideCustomNavigationView());
    discover->popViewControllerAnimated(false);
    advance(1);
    screen->doBack();
    advance(1);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(discover->viewControllers().size(), 1u);
}

TEST_F(PageBridgeTest, DescriptionItemOpensItsPageInTheWebScreen) {
    auto screen = std::make_shared<QMCommonViewController>();
    nav->pushViewController(screen, false);
    advance(1);
    const std::string title = "规则";
    const std::string url = api().url("/second");
    QMCommonViewController_DescriptionItem::addRightDescriptionItemWithText(screen, nullptr, &url);
    QMCommonViewController_DescriptionItem::addRightDescriptionItemWithText(screen, &title, nullptr);
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().empty());
    QMCommonViewController_DescriptionItem::addRightDescriptionItemWithText(screen, &title, &url);
    ASSERT_EQ(screen->navigationItem()->rightBarButtonItems().size(), 1u);
    auto item = screen->navigationItem()->rightBarButtonItems()[0];
    EXPECT_EQ(item->title, "规则");
    item->performAction();
    advance(1);
    auto web = std::dynamic_pointer_cast<QMCommonWebViewController>(nav->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, url);
    EXPECT_EQ(web->titleStr, "规则");
}
