#include "platform/ui/kit/UIWebView.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/device/OtherApps.h"
#include "platform/ui/kit/JSContext.h"
#include "tests/platform/uikit/KitTestFixture.h"

#include <map>
#include <mutex>
#include <thread>

namespace {

class RecordingWebDelegate : public UIWebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType type) override {
        asked.emplace_back(request.URL, type);
        events.push_back("should:" + request.URL);
        std::string scheme = request.scheme();
        return request.URL == "about:blank" || scheme == "http" || scheme == "https";
    }
    void webViewDidStartLoad(UIWebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(UIWebView& w) override {
        events.push_back("finish");
        ++finished;
        titles.push_back(w.pageTitle());
    }
    void webViewDidFailLoadWithError(UIWebView&, const NSError& e) override {
        events.push_back("fail");
        errors.push_back(e);
    }
    void webViewDidChangeProgress(UIWebView&, double p) override { progress.push_back(p); }

    std::vector<std::pair<std::string, UIWebViewNavigationType>> asked;
    std::vector<std::string> events, titles;
    std::vector<NSError> errors;
    std::vector<double> progress;
    int finished = 0;
};

class WebViewTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        server.setHandler([this](const LoopbackRequest& req, LoopbackResponse& res) {
            std::lock_guard<std::mutex> lock(mutex);
            ++hits[req.path];
            agents[req.path] = req.header("User-Agent").value_or("");
            auto it = pages.find(req.path);
            if (it == pages.end()) {
                res.status = 404;
                res.contentType = "text/html";
                res.body = "<html><head><title>Not Found</title></head><body>missing</body></html>";
                return;
            }
            res.contentType = "text/html; charset=utf-8";
            res.body = it->second;
        });
        ASSERT_TRUE(server.start());
        web = std::make_shared<UIWebView>(rootView()->bounds());
        rootView()->addSubview(web);
        delegate = std::make_shared<RecordingWebDelegate>();
        web->delegate = delegate;
    }
    void TearDown() override {
        web.reset();
        server.stop();
        KitTest::TearDown();
    }
    void page(const std::string& path, const std::string& html) {
        std::lock_guard<std::mutex> lock(mutex);
        pages[path] = html;
    }
    int hitsOf(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") {
        return "http://" + host + ":" + std::to_string(server.port()) + path;
    }
    bool load(const std::string& address) {
        int before = delegate->finished + static_cast<int>(delegate->errors.size());
        web->loadRequest(NSURLRequest::requestWithURL(address));
        return runUntil([&] { return delegate->finished + static_cast<int>(delegate->errors.size()) > before; });
    }

    LoopbackHTTPServer server;
    std::mutex mutex;
    std::map<std::string, std::string> pages, agents;
    std::map<std::string, int> hits;
    std::shared_ptr<UIWebView> web;
    std::shared_ptr<RecordingWebDelegate> delegate;
};

// The page bridge of the app's web pages: the page calls jsCallback with a message, the
// native side answers by calling the page's nativeCallJs before jsCallback returns.
std::shared_ptr<JSExportObject> makeBridge(const std::shared_ptr<UIWebView>& web, std::vector<std::string>* messages,
                                           std::vector<bool>* onScriptThread) {
    auto bridge = std::make_shared<JSExportObject>();
    std::weak_ptr<JSContext> context = web->mainFrameJavaScriptContext();
    bridge->exportFunction("jsCallback", [web = std::weak_ptr<UIWebView>(web), messages, onScriptThread](const std::vector<Json>& args) -> Json {
        onScriptThread->push_back(!RunLoop::isMainThread());
        messages->push_back(args.empty() ? "" : args[0].get<std::string>());
        auto w = web.lock();
        auto ctx = w ? w->mainFrameJavaScriptContext() : nullptr;
        if (ctx && ctx->isOnScriptThread()) {
            Json user = {{"uid", 7}, {"nickname", "O'Neil \\ \"小明\"\n😀"}};
            std::string text = user.dump();
            std::string quoted;
            for (char c : text) {
                if (c == '\\' || c == '\'') quoted += '\\';
                if (c == '\n') { quoted += "\\n"; continue; }
                quoted += c;
            }
            ctx->evaluateScript("nativeCallJs('" + quoted + "')");
        }
        return nullptr;
    });
    bridge->exportFunction("echo", [](const std::vector<Json>& args) -> Json { return args.empty() ? Json() : args[0]; });
    bridge->exportFunction("boom", [](const std::vector<Json>&) -> Json { throw std::runtime_error("native failure"); });
    return bridge;
}

const char* kBridgePage = R"HTML(<html><head><title>活动页</title>
<script>
var received = null, order = 'none';
function nativeCallJs(json) { received = JSON.parse(json); }
setTimeout(function () {
  qMJSExportObject.jsCallback('{"action":1,"actionName":"getUser"}');
  order = received ? 'reply-before-return' : 'reply-late';
}, 100);
</script></head><body><p>Hello &amp; welcome</p></body></html>)HTML";

}  // namespace

TEST_F(WebViewTest, LoadsAPageRunsItsScriptsInOrderAndKeepsItsText) {
    page("/index.html", R"HTML(<!DOCTYPE html><html><head><title> 英语 &amp; 配音 </title>
<style>p { color: red }</style>
<script>var steps = []; steps.push('one');</script>
<script type="text/template"><p>not run</p></script>
<script src="/remote.js"></script>
</head><body><!-- hidden --><h1>标题</h1><p>第一段&nbsp;text&#33;</p>
<script>steps.push('two'); document.title = document.title + '!';</script></body></html>)HTML");
    ASSERT_TRUE(load(url("/index.html")));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should:" + url("/index.html"), "start", "finish"}));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("steps.join(',')"), "one,two");
    EXPECT_EQ(web->pageTitle(), "英语 & 配音!");
    EXPECT_EQ(web->pageText(), "标题 第一段 text!");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.URL"), url("/index.html"));
    EXPECT_EQ(hitsOf("/remote.js"), 0);   // scripts from elsewhere are not fetched
    ASSERT_FALSE(delegate->progress.empty());
    EXPECT_DOUBLE_EQ(delegate->progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(delegate->progress.begin(), delegate->progress.end()));
    EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, PageScriptCallsANativeObjectAndGetsTheReplyThroughAPageFunction) {
    page("/bridge.html", kBridgePage);
    std::vector<std::string> messages;
    std::vector<bool> onScriptThread;
    std::weak_ptr<UIWebView> w = web;   // the web view keeps the maker: it must not keep the web view
    web->exposeObjectToPages("qMJSExportObject", [&, w] { return makeBridge(w.lock(), &messages, &onScriptThread); },
                             [](const std::string& host) { return host == "127.0.0.1"; });
    ASSERT_TRUE(load(url("/bridge.html")));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("typeof qMJSExportObject"), "object");
    EXPECT_TRUE(messages.empty());   // the page calls it 100 ms after loading

    advance(0.1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], R"({"action":1,"actionName":"getUser"})");
    EXPECT_EQ(onScriptThread, std::vector<bool>{true});
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("order"), "reply-before-return");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("received.uid"), "7");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("received.nickname === \"O'Neil \\\\ \\\"小明\\\"\\n😀\""), "true");
}

TEST_F(WebViewTest, PagesOfHostsTheCallerDoesNotAllowGetNoNativeObject) {
    page("/bridge.html", kBridgePage);
    std::vector<std::string> messages;
    std::vector<bool> onScriptThread;
    std::weak_ptr<UIWebView> w = web;
    auto make = [&, w] { return makeBridge(w.lock(), &messages, &onScriptThread); };
    std::vector<std::string> hostsAsked;
    web->exposeObjectToPages("qMJSExportObject", make, [&](const std::string& host) {
        hostsAsked.push_back(host);
        return host == "m.larkwell.example";
    });

    ASSERT_TRUE(load(url("/bridge.html")));
    ASSERT_EQ(delegate->finished, 1);
    EXPECT_EQ(hostsAsked, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("typeof qMJSExportObject"), "undefined");
    advance(0.2);   // the page's call fails in the page
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("received === null"), "true");

    // An HTML text without an address has no host: the caller is not even asked.
    web->loadHTMLString(kBridgePage);
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 2; }));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("typeof qMJSExportObject"), "undefined");
    EXPECT_EQ(hostsAsked.size(), 1u);

    // Once the caller trusts the host, the next page of it gets a fresh object.
    web->exposeObjectToPages("qMJSExportObject", make, [](const std::string& host) { return host == "127.0.0.1"; });
    ASSERT_TRUE(load(url("/bridge.html")));
    advance(0.1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WebViewTest, NativeValuesAndErrorsCrossIntoThePage) {
    page("/p.html", "<html><body>x</body></html>");
    ASSERT_TRUE(load(url("/p.html")));
    std::vector<std::string> messages;
    std::vector<bool> threads;
    web->mainFrameJavaScriptContext()->setObject("bridge", makeBridge(web, &messages, &threads));
    struct Case { std::string script, expected; };
    for (const Case& c : {
             Case{"bridge.echo('中文😀') === '中文😀'", "true"},
             Case{"bridge.echo('😀').length", "2"},
             Case{"JSON.stringify(bridge.echo({a: [1, 2.5, true, null], b: '引号\"'}))", R"({"a":[1,2.5,true,null],"b":"引号\""})"},
             Case{"bridge.echo(undefined) === null", "true"},
             Case{"try { bridge.boom(); 'no' } catch (e) { String(e.message).indexOf('native failure') >= 0 }", "true"},
             Case{"typeof bridge.missing", "undefined"},
         }) {
        EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(c.script), c.expected) << c.script;
    }
    Json echoed = web->mainFrameJavaScriptContext()->evaluateScript("bridge.echo('\\uD83D\\uDE00 ok')");
    EXPECT_EQ(echoed, Json("😀 ok"));
}

TEST_F(WebViewTest, ScriptErrorsGiveEmptyResultsAndAreReported) {
    web->loadHTMLString("<script>var ok = 1; throw new Error('page broke');</script><script>var after = 2;</script>");
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 1; }));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("after"), "2");   // later scripts still run
    std::vector<std::string> reported;
    web->mainFrameJavaScriptContext()->exceptionHandler = [&](const std::string& m) { reported.push_back(m); };
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("nosuch.thing"), "");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("nosuch"), std::string::npos);
    EXPECT_TRUE(web->mainFrameJavaScriptContext()->exception().has_value());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("'fine'"), "fine");
    EXPECT_FALSE(web->mainFrameJavaScriptContext()->exception().has_value());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("undefined"), "");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("{"), "");   // a syntax error
}

// A hostile page whose script never ends still loads: that script is stopped in its time (see
// JSContextTime for how it is reported), the page's later scripts run and the web view goes on answering.
TEST_F(WebViewTest, APageScriptThatNeverEndsIsStoppedAndThePageLoads) {
    page("/spin.html", "<html><head><title>Spin</title></head><body>text"
                       "<script>var before = 1;</script><script>while (true) { before++; }</script>"
                       "<script>var after = 2;</script></body></html>");
    ASSERT_TRUE(load(url("/spin.html")));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("after"), "2");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("before > 1"), "true");
    EXPECT_EQ(web->pageTitle(), "Spin");
}

TEST_F(WebViewTest, TheDelegateDecidesEveryLoadAndRefusedAddressesLeaveThePage) {
    page("/one.html", "<html><head><title>One</title></head><body>"
                      "<script>function call() { location.href = 'tel:10086'; }</script></body></html>");
    page("/two.html", "<html><head><title>Two</title></head><body>second</body></html>");
    ASSERT_TRUE(load(url("/one.html")));

    web->stringByEvaluatingJavaScriptFromString("call()");
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(delegate->asked.back().first, "tel:10086");
    EXPECT_EQ(delegate->asked.back().second, UIWebViewNavigationType::Other);
    EXPECT_EQ(web->pageTitle(), "One");
    EXPECT_FALSE(web->isLoading());

    web->clickLink("two.html");
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 2; }));
    EXPECT_EQ(delegate->asked.back().second, UIWebViewNavigationType::LinkClicked);
    EXPECT_EQ(web->pageTitle(), "Two");
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());

    web->goBack();
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 3; }));
    EXPECT_EQ(delegate->asked.back().second, UIWebViewNavigationType::BackForward);
    EXPECT_EQ(web->pageTitle(), "One");
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());

    web->reload();
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 4; }));
    EXPECT_EQ(delegate->asked.back().second, UIWebViewNavigationType::Reload);
    EXPECT_EQ(hitsOf("/one.html"), 3);
    EXPECT_TRUE(web->canGoForward());   // a reload keeps the forward list
}

TEST_F(WebViewTest, FailedLoadsAreReportedAndKeepThePageShown) {
    page("/one.html", "<html><head><title>One</title></head></html>");
    ASSERT_TRUE(load(url("/one.html")));
    LoopbackHTTPServer closed;
    ASSERT_TRUE(closed.start());
    std::string dead = closed.baseURL() + "/x.html";
    closed.stop();
    ASSERT_TRUE(load(dead));
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].domain, NSURLErrorDomain);
    EXPECT_EQ(web->pageTitle(), "One");
    EXPECT_EQ(web->estimatedProgress(), 0);

    // A scheme the web view cannot load, which the delegate let through.
    web->delegate.reset();
    web->loadRequest(NSURLRequest::requestWithURL("ftp://127.0.0.1/file"));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(web->pageTitle(), "One");
    EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, UserAgentComesFromTheSettingAndReachesServerAndPage) {
    page("/ua.html", "<html></html>");
    ASSERT_TRUE(load(url("/ua.html")));
    EXPECT_EQ(agents["/ua.html"], UIWebView::defaultUserAgent());

    std::string agent = UIWebView::defaultUserAgent() + "/APP-VERSION=3.2.0";
    NSUserDefaults::standardUserDefaults()->registerDefaults(Json{{"UserAgent", agent}});
    ASSERT_TRUE(load(url("/ua.html")));
    EXPECT_EQ(agents["/ua.html"], agent);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), agent);
}

TEST_F(WebViewTest, TimersOfAPageThatWasLeftNeverFire) {
    page("/a.html", "<script>setTimeout(function () { location.href = '/b.html'; }, 500);</script>");
    page("/c.html", "<html><head><title>C</title></head></html>");
    ASSERT_TRUE(load(url("/a.html")));
    ASSERT_TRUE(load(url("/c.html")));
    advance(1);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(hitsOf("/b.html"), 0);
    EXPECT_EQ(web->pageTitle(), "C");
}

// A page's many inline scripts run in one go, in their order, each with its own errors: one that
// throws or does not parse stops only itself, every error is reported, and what a script left
// for the next is there.
TEST_F(WebViewTest, ManyInlineScriptsRunInOrderEachWithItsOwnErrors) {
    std::string html = "<script>var seen = [];</script>";
    for (int k = 0; k < 3000; ++k) {
        html += "<p>" + std::to_string(k) + "</p>";
        if (k % 1000 == 500) html += "<script>seen.push('thrown'); throw new Error('script " + std::to_string(k) + " broke');</script>";
        else if (k % 1000 == 700) html += "<script>seen.push('half' +;</script>";
        else html += "<script>seen.push(" + std::to_string(k) + ");</script>";
    }
    html += "<script>var last = seen.length;</script>";
    web->loadHTMLString(html);
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 1; }));
    std::string expected;
    for (int k = 0; k < 3000; ++k) {
        if (k % 1000 == 700) continue;   // never parsed, so never ran
        if (!expected.empty()) expected += ",";
        expected += k % 1000 == 500 ? "thrown" : std::to_string(k);
    }
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("seen.join(',')"), expected);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("last"), std::to_string(3000 - 3));
    EXPECT_EQ(web->pageText().substr(0, 6), "0 1 2 ");
}

// The batch itself, straight on a context: every error goes to the handler in the order of the
// scripts, and the last script's error is the context's exception.
TEST_F(WebViewTest, AContextRunsABatchOfScriptsInOrder) {
    auto thread = std::make_shared<JSScriptThread>("BatchThread");
    auto context = JSContext::create(thread, JSContext::Page{"about:blank", "t", "", "agent"});
    std::vector<std::string> reported;
    context->exceptionHandler = [&](const std::string& m) { reported.push_back(m); };
    context->evaluateScripts({"var order = 'a';", "order += 'b'; nosuch();", "order += 'c';", "order += ;", "order += 'd'; missing.x"});
    EXPECT_EQ(context->evaluateScriptToString("order"), "abcd");
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NE(reported[0].find("nosuch"), std::string::npos);
    EXPECT_NE(reported[1].find("SyntaxError"), std::string::npos);
    EXPECT_NE(reported[2].find("missing"), std::string::npos);
    context->evaluateScripts({"order += 'e';", "undefinedName"});
    ASSERT_TRUE(context->exception());
    EXPECT_NE(context->exception()->find("undefinedName"), std::string::npos);
    context->evaluateScripts({});
    EXPECT_EQ(context->evaluateScriptToString("order"), "abcde");
    context.reset();
}

// The page's texts reach its scripts as they are: quotes, back slashes, control characters,
// characters of every width (one past U+FFFF is two units, as in any browser), and ill-formed
// bytes as U+FFFD.
TEST_F(WebViewTest, ThePageTextsReachTheScriptsWhole) {
    auto thread = std::make_shared<JSScriptThread>("TextThread");
    const std::string text = "say \"hi\" \\ back\nline\ttab\x01 é 中文 😀 end\x7f";
    auto context = JSContext::create(thread, JSContext::Page{"http://127.0.0.1/a?b=\"c\"", "标题 \"t\"", text, "agent/1.0"});
    EXPECT_EQ(context->evaluateScriptToString("document.body.innerText"), text);
    EXPECT_EQ(context->evaluateScriptToString("String(document.body.innerText.length)"), "38");
    EXPECT_EQ(context->evaluateScriptToString("document.body.innerText.charCodeAt(31).toString(16)"), "d83d");
    EXPECT_EQ(context->evaluateScriptToString("document.title"), "标题 \"t\"");
    EXPECT_EQ(context->evaluateScriptToString("document.URL"), "http://127.0.0.1/a?b=\"c\"");
    EXPECT_EQ(context->evaluateScriptToString("navigator.userAgent"), "agent/1.0");
    context.reset();

    // Without a character past U+FFFF the text goes in as it stands, control characters too.
    static const char narrowText[] = "say \"hi\" \\ back\nline\ttab\x01\x00 é 中文 end\x7f";
    const std::string narrow(narrowText, sizeof narrowText - 1);
    auto plain = JSContext::create(thread, JSContext::Page{"about:blank", "t", narrow, "agent"});
    EXPECT_EQ(plain->evaluateScriptToString("document.body.innerText"), narrow);
    EXPECT_EQ(plain->evaluateScriptToString("String(document.body.innerText.length)"), std::to_string(narrow.size() - 5));
    EXPECT_EQ(plain->evaluateScriptToString("document.body.innerText.charCodeAt(29).toString(16)"), "4e2d");
    EXPECT_EQ(plain->evaluateScriptToString("String(document.body.innerText.charCodeAt(25))"), "0");
    plain.reset();

    auto damaged = JSContext::create(thread, JSContext::Page{"about:blank", "a\xff", "x\xc3(y", "agent"});
    EXPECT_EQ(damaged->evaluateScriptToString("document.body.innerText"), "x\uFFFD(y");
    EXPECT_EQ(damaged->evaluateScriptToString("document.title"), "a\uFFFD");
    damaged.reset();
}

TEST_F(WebViewTest, HTMLTextPiecesForTheWebView) {
    EXPECT_EQ(HTMLText::decodeEntities("a&amp;b &lt;i&gt; &#20013;&#x6587; &bogus; &#xZZ; &"), "a&b <i> 中文 &bogus; &#xZZ; &");
    EXPECT_EQ(HTMLText::decodeEntities("&#0;&#x110000;"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(HTMLText::title("<TITLE>Big</TITLE>"), "Big");
    EXPECT_EQ(HTMLText::title("<p>no title</p>"), "");
    EXPECT_EQ(HTMLText::inlineScripts("<SCRIPT type='text/javascript'>a()</SCRIPT><script type=module>b()</script>"
                                      "<script type=\"text/x-template\">c</script><script src=x.js></script><script>d()"),
              (std::vector<std::string>{"a()", "b()", "d()"}));
    EXPECT_EQ(HTMLText::textContent("<p>a</p><p>b<br/>c</p><script>x<y</script><style>s</style>  d "), "a b c d");
    EXPECT_EQ(HTMLText::textContent("<b>unterminated"), "unterminated");
}

TEST_F(WebViewTest, AWebViewReleasedWithTimersAndObjectsPendingLeavesNothingBehind) {
    page("/a.html", "<script>setTimeout(function () { location.href = '/b.html'; }, 500);</script>");
    ASSERT_TRUE(load(url("/a.html")));
    std::weak_ptr<JSContext> context = web->mainFrameJavaScriptContext();
    std::weak_ptr<UIWebView> weakWeb = web;
    web->removeFromSuperview();
    web.reset();
    EXPECT_TRUE(weakWeb.expired());
    EXPECT_TRUE(context.expired());
    advance(1);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(hitsOf("/b.html"), 0);
}

TEST_F(WebViewTest, APageThatEatsMemoryFailsInsideThePageOnly) {
    web->pageMemoryLimit = 4u << 20;
    web->loadHTMLString("<script>var caught = 'no';"
                        "try { var s = 'x'; for (var i = 0; i < 40; ++i) s = s + s; caught = 'no:' + s.length; }"
                        "catch (e) { caught = 'yes'; }</script>");
    ASSERT_TRUE(runUntil([&] { return delegate->finished == 1; }));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("caught"), "yes");
    // Memory came back: the page works on.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("s = null; [1, 2, 3].join('-')"), "1-2-3");
}

TEST_F(WebViewTest, AFreshWebViewAnswersFromItsEmptyDocument) {
    auto blank = std::make_shared<UIWebView>();
    EXPECT_EQ(blank->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), blank->userAgent());
    EXPECT_EQ(blank->stringByEvaluatingJavaScriptFromString("document.title"), "");
    EXPECT_EQ(blank->pageTitle(), "");
    EXPECT_FALSE(blank->canGoBack());
}

TEST_F(WebViewTest, ATelAddressGoesToTheCallPromptAndThePageStays) {
    OtherApps::reset();
    OtherApps::installHook();
    page("/index.html", "<html><head><title>热线</title></head><body>call us</body></html>");
    ASSERT_TRUE(load(url("/index.html")));
    delegate->events.clear();
    web->delegate.reset();   // the hotline's web view has no delegate
    web->loadRequest(NSURLRequest::requestWithURL("tel:4001234567"));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(OtherApps::openedURLs(), (std::vector<std::string>{"tel:4001234567"}));
    EXPECT_TRUE(OtherApps::canOpen("tel:4001234567"));
    EXPECT_TRUE(delegate->errors.empty());
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->pageURL(), url("/index.html"));
    OtherApps::reset();
}
