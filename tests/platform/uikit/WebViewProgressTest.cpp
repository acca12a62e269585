#include "platform/ui/kit/WebViewProgress.h"

#include "platform/net/LoopbackHTTPServer.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class ForwardedDelegate : public UIWebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& r, UIWebViewNavigationType) override {
        events.push_back("should");
        return r.scheme() == "http" || r.URL == "about:blank";
    }
    void webViewDidStartLoad(UIWebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(UIWebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(UIWebView&, const NSError&) override { events.push_back("fail"); }
    std::vector<std::string> events;
};

class ProgressRecorder : public WebViewProgressDelegate {
public:
    void webViewProgress(WebViewProgress&, float value) override { values.push_back(value); }
    std::vector<float> values;
};

class WebProgressTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        server.setHandler([](const LoopbackRequest&, LoopbackResponse& res) {
            res.contentType = "text/html";
            res.body = "<html><head><title>t</title></head><body>" + std::string(20000, 'x') + "</body></html>";
        });
        ASSERT_TRUE(server.start());
        web = std::make_shared<UIWebView>(rootView()->bounds());
        proxy = std::make_shared<WebViewProgress>();
        screen = std::make_shared<ForwardedDelegate>();
        recorder = std::make_shared<ProgressRecorder>();
        proxy->webViewProxyDelegate = screen;
        proxy->progressDelegate = recorder;
        web->delegate = proxy;
    }
    void TearDown() override {
        web.reset();
        server.stop();
        KitTest::TearDown();
    }
    LoopbackHTTPServer server;
    std::shared_ptr<UIWebView> web;
    std::shared_ptr<WebViewProgress> proxy;
    std::shared_ptr<ForwardedDelegate> screen;
    std::shared_ptr<ProgressRecorder> recorder;
};

}  // namespace

TEST_F(WebProgressTest, ProxyPassesEveryCallOnAndReportsProgressUpToOne) {
    web->loadRequest(NSURLRequest::requestWithURL(server.baseURL() + "/page"));
    ASSERT_TRUE(runUntil([&] { return screen->events.size() == 3; }));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"should", "start", "finish"}));
    ASSERT_GE(recorder->values.size(), 2u);
    EXPECT_FLOAT_EQ(recorder->values.front(), WebViewProgress::kInitialProgress);
    EXPECT_FLOAT_EQ(recorder->values.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(recorder->values.begin(), recorder->values.end()));

    // A refused address is refused through the proxy, and moves no bar.
    std::size_t reports = recorder->values.size();
    web->loadRequest(NSURLRequest::requestWithURL("itms-apps://itunes.example/app"));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->events.back(), "should");
    EXPECT_EQ(recorder->values.size(), reports);

    // The next load starts the bar again.
    web->reload();
    ASSERT_TRUE(runUntil([&] { return screen->events.back() == "finish" && screen->events.size() == 7; }));
    EXPECT_FLOAT_EQ(recorder->values[reports], WebViewProgress::kInitialProgress);
    EXPECT_FLOAT_EQ(recorder->values.back(), 1.0f);
}

TEST_F(WebProgressTest, AFailedLoadCompletesTheBar) {
    LoopbackHTTPServer closed;
    ASSERT_TRUE(closed.start());
    std::string dead = closed.baseURL() + "/x";
    closed.stop();
    web->loadRequest(NSURLRequest::requestWithURL(dead));
    ASSERT_TRUE(runUntil([&] { return !screen->events.empty() && screen->events.back() == "fail"; }));
    EXPECT_FLOAT_EQ(proxy->progress(), 1.0f);
}

TEST_F(WebProgressTest, BarGrowsWithProgressAndFadesOutWhenComplete) {
    auto bar = std::make_shared<WebViewProgressView>(CGRect{{0, 42}, {375, 2}});
    rootView()->addSubview(bar);
    bar->setProgress(0.5f, true);
    EXPECT_DOUBLE_EQ(bar->progressBarView()->frame().size.width, 375 * 0.5);
    EXPECT_EQ(bar->progressBarView()->alpha(), 1);

    bar->setProgress(1.0f, true);
    EXPECT_DOUBLE_EQ(bar->progressBarView()->frame().size.width, 375);
    advance(WebViewProgressView::kFadeOutDelay + WebViewProgressView::kFadeAnimationDuration + 0.01);
    EXPECT_EQ(bar->progressBarView()->alpha(), 0);
    EXPECT_DOUBLE_EQ(bar->progressBarView()->frame().size.width, 0);

    // A new load during a fade shows the bar again at once.
    bar->setProgress(1.0f, true);
    bar->setProgress(0.1f, true);
    advance(1);
    EXPECT_EQ(bar->progressBarView()->alpha(), 1);
    EXPECT_NEAR(bar->progressBarView()->frame().size.width, 37.5, 1e-4);

    bar->setBarColor(UIColor::redColor());
    EXPECT_EQ(bar->barColor(), UIColor::redColor());
}
