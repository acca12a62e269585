// The web screen on its own: the page bridge's actions reach the screens registered with the
// router and the account side (QMAccountServices), and the close button.
#include "src/foundation/web/QMCommonWebViewController.h"

#include "platform/core/Json.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/kit/JSContext.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "tests/support/ui/Screenshots.h"
#include "tests/src/foundation/support/FakeAccountServices.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

const char* kMakerPage = R"(<html><head><title>配音活动</title></head><body>活动规则</body></html>)";

// A screen a route made, with what it was made for.
class RoutedScreen : public UIViewController {
public:
    explicit RoutedScreen(std::string made) : madeFor(std::move(made)) {}
    std::string madeFor;
};

// The album, work and material pages the bridge opens, as screens naming what they were made for.
class RoutedAlbums final : public QMAlbumsRoutes {
public:
    std::shared_ptr<UIViewController> album(const QMAlbumOpening& opening) override {
        return std::make_shared<RoutedScreen>("album " + opening.albumId + (opening.isVoxcast ? " (voxcast)" : ""));
    }
};
class RoutedWorks final : public QMWorksRoutes {
public:
    std::shared_ptr<UIViewController> workDetail(long workId, long fromPage, bool backToHome) override {
        return std::make_shared<RoutedScreen>("work " + std::to_string(workId) + " from " + std::to_string(fromPage) +
                                              (backToHome ? " back home" : ""));
    }
};
class RoutedStudio final : public QMStudioRoutes {
public:
    std::shared_ptr<UIViewController> courseMaterial(const std::string& courseId) override {
        return std::make_shared<RoutedScreen>("course " + courseId);
    }
};

class WebScreenTest : public ScreenTest {
protected:
    // The page comes from the fake server over plain HTTP, as from an outside host: the web
    // view trusts no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        account = FakeAccountServices::install();
        QMFoundationSettings::setValueForTests("pageBridgeHosts", Json::array({"127.0.0.1"}));
        api().on("/activity", [](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "text/html";
            r.body = kMakerPage;
        });
        QMRouter::registerRoutes<QMAlbumsRoutes>(std::make_shared<RoutedAlbums>());
        QMRouter::registerRoutes<QMWorksRoutes>(std::make_shared<RoutedWorks>());
        QMRouter::registerRoutes<QMStudioRoutes>(std::make_shared<RoutedStudio>());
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
    std::shared_ptr<QMCommonWebViewController> open(const std::function<void(QMCommonWebViewController&)>& setUp = {}) {
        auto screen = std::make_shared<QMCommonWebViewController>();
        screen->urlString = api().url("/activity");
        if (setUp) setUp(*screen);
        nav->pushViewController(screen, false);
        advance(1);
        EXPECT_TRUE(runUntil([&] {
            auto page = web(screen);
            return page && !page->isLoading() && page->mainFrameJavaScriptContext();
        }));
        return screen;
    }
    // The page sends a message through the bridge, as its own script would.
    void send(const std::shared_ptr<QMCommonWebViewController>& screen, const Json& message) {
        auto page = web(screen);
        auto context = page ? page->mainFrameJavaScriptContext() : nullptr;
        if (!context) {
            ADD_FAILURE() << "the page has not loaded: no script context to send through";
            return;
        }
        context->evaluateScript("qMJSExportObject.jsCallback(" + Json(message.dump()).dump() + ")");
        advance(1);
    }
    std::string topMadeFor() {
        auto top = std::dynamic_pointer_cast<RoutedScreen>(nav->topViewController());
        return top ? top->madeFor : std::string("(not a routed screen)");
    }

    std::shared_ptr<FakeAccountServices> account;
    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(WebScreenTest, BridgeActionsPushTheScreensTheAppRegistered) {
    struct Case {
        Json message;
        const char* opened;
    } cases[] = {
        {{{"action", 3}, {"albumId", 17}}, "album 17 (voxcast)"},
        {{{"action", 4}, {"dubbingId", "42"}}, "work 42 from 0"},
        {{{"action", 9}, {"courseId", 123}}, "course 123"},
    };
    auto screen = open();
    ASSERT_TRUE(screen->pageMayUseBridge());
    for (const auto& c : cases) {
        send(screen, c.message);
        EXPECT_EQ(topMadeFor(), c.opened) << c.message.dump();
        nav->popToViewController(screen, false);
        advance(1);
    }
    // A course action without a course id opens nothing.
    send(screen, {{"action", 9}, {"courseId", ""}});
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(WebScreenTest, WithoutRegisteredScreensTheActionsOpenNothing) {
    QMRouter::clear();
    auto screen = open();
    for (int action : {2, 3, 4, 9}) send(screen, {{"action", action}, {"albumId", 1}, {"dubbingId", 1}, {"courseId", 1}});
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(WebScreenTest, LoginActionAsksTheAccountSideFromTheWebScreen) {
    auto screen = open();
    send(screen, {{"action", 6}});
    ASSERT_EQ(account->loginShownFrom.size(), 1u);
    EXPECT_EQ(account->loginShownFrom[0].lock(), screen);

    // A screen pushed through the web screen needs a login first.
    auto next = std::make_shared<UIViewController>();
    screen->controlPushView(next);
    EXPECT_EQ(account->loginShownFrom.size(), 2u);
    account->loggedIn = true;
    screen->controlPushView(next);
    advance(1);
    EXPECT_EQ(nav->topViewController(), next);
}

TEST_F(WebScreenTest, CloseButtonHasTheSixteenPointSystemFont) {
    auto screen = open([](QMCommonWebViewController& s) { s.needClose = true; });
    const auto& items = screen->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);   // the base screen's fixed space, then the close item
    auto button = std::dynamic_pointer_cast<UIButton>(items[1]->customView);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "关闭");
    ASSERT_TRUE(button->titleLabel()->font());
    EXPECT_EQ(*button->titleLabel()->font(), *UIFont::systemFontOfSize(16));

    auto picture = ViewRenderer::renderImage(window, 2);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ViewRenderer::writePNG(picture, Screenshots::path("web-screen-close.png")));
    // The black title is drawn inside the button, in the bar.
    const CGRect rect = button->convertRect(button->bounds(), window);
    EXPECT_LT(rect.origin.y + rect.size.height, 64.5);
    bool dark = false;
    for (int y = int(rect.origin.y * 2); y < int((rect.origin.y + rect.size.height) * 2) && !dark; ++y)
        for (int x = int(rect.origin.x * 2); x < int((rect.origin.x + rect.size.width) * 2) && !dark; ++x) {
            auto p = picture->CGImage()->pixelAt(x, y);
            dark = p.a > 200 && p.r < 60 && p.g < 60 && p.b < 60;
        }
    EXPECT_TRUE(dark);
}
