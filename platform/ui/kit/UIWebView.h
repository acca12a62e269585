#pragma once
// The embedded web view. It loads a URL through the HTTP client, or an HTML text, asks its
// delegate before every load, keeps a back-forward list, and runs the page's inline scripts
// in order on its script thread (JSContext). Pages are drawn as a plain mobile browser would
// (see WebPageView: text with its structure, pictures, tables, and the page's style sheets as
// WebStyle reads them) in the view's scroll view; the view also keeps the page's title, text
// content (taken out of the HTML when asked for) and HTML.
//
// Native objects reach page scripts in two ways: the owner may put one into the page's
// script context itself (mainFrameJavaScriptContext()->setObject, typically once the page
// has finished loading), or register it with exposeObjectToPages, giving the hosts it trusts:
// the web view then installs a fresh object after every finished load of a page whose host
// the owner allows, and none in any other page.
#include "platform/core/Types.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HTTPTask;
class JSContext;
class JSExportObject;
class JSScriptThread;
class UIScrollView;
class UIWebView;
class WebPageView;

struct NSURLRequest {
    std::string URL;   // the absolute address
    std::string HTTPMethod = "GET";
    std::vector<std::pair<std::string, std::string>> allHTTPHeaderFields;
    Bytes HTTPBody;
    double timeoutInterval = 60;

    static NSURLRequest requestWithURL(const std::string& url);
    // The URL's scheme and host ("" when the address cannot be parsed).
    std::string scheme() const;
    std::string host() const;
};

enum class UIWebViewNavigationType { LinkClicked = 0, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    // Asked before every load (webView:shouldStartLoadWithRequest:navigationType:).
    virtual bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                                   UIWebViewNavigationType navigationType) {
        (void)webView; (void)request; (void)navigationType; return true;
    }
    virtual void webViewDidStartLoad(UIWebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(UIWebView& webView) { (void)webView; }
    virtual void webViewDidFailLoadWithError(UIWebView& webView, const NSError& error) { (void)webView; (void)error; }
    // Load progress from 0 to 1 (0 again when nothing loads); used by progress proxies.
    virtual void webViewDidChangeProgress(UIWebView& webView, double progress) { (void)webView; (void)progress; }
};

class UIWebView : public UIView {
public:
    UIWebView();
    explicit UIWebView(CGRect frame);
    ~UIWebView() override;

    std::weak_ptr<UIWebViewDelegate> delegate;

    // --- loading ---
    void loadRequest(const NSURLRequest& request);
    // Shows the text as a page (asks the delegate with "about:blank", or with the base URL).
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    void reload();
    void stopLoading();
    bool isLoading() const { return loading_; }
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    // What a tap on a link of the page does (relative addresses resolve against the page).
    void clickLink(const std::string& href);
    // The request of the page shown (or being loaded).
    NSURLRequest request() const;
    // 0 to 1 while loading, 1 once finished, 0 before anything loaded.
    double estimatedProgress() const { return progress_; }

    // --- the page ---
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    // The script context of the page shown (the "documentView.webView.mainFrame.javaScriptContext"
    // of the platform); none before the first page.
    std::shared_ptr<JSContext> mainFrameJavaScriptContext() const { return context_; }
    // document.title as the page has it now (the <title> text unless a script changed it).
    std::string pageTitle();
    // The page's text without tags, scripts and styles, whitespace collapsed.
    const std::string& pageText() const;
    const std::string& pageHTML() const;
    // The address of the page shown ("about:blank" for an HTML text without a base URL).
    const std::string& pageURL() const { return url_; }

    // Exposes a native object under `name` to pages whose host `hostAllowed` accepts; `make`
    // gives a new object for each page. Pages of other hosts (and HTML texts without a base
    // URL, whose host is empty) get no object of that name.
    void exposeObjectToPages(const std::string& name, std::function<std::shared_ptr<JSExportObject>()> make,
                             std::function<bool(const std::string& host)> hostAllowed);
    void removeExposedObject(const std::string& name);

    // --- settings ---
    // The User-Agent sent and seen by pages: this when set, else the "UserAgent" user default,
    // else the default agent.
    std::string customUserAgent;
    std::string userAgent() const;
    static std::string defaultUserAgent();
    bool allowsInlineMediaPlayback = false;
    bool scalesPageToFit = false;
    std::shared_ptr<UIScrollView> scrollView();
    // The drawn page (none before the first page).
    std::shared_ptr<WebPageView> pageView() const { return pageView_; }
    void layoutSubviews() override;

    // Timeout of page requests in seconds.
    double requestTimeout = 60;
    // Memory each page's scripts may hold (see JSContext::Page).
    std::size_t pageMemoryLimit = 64u << 20;

private:
    struct Entry {
        NSURLRequest request;
        // An HTML text rather than a request: held once, by the history and the page shown.
        std::shared_ptr<const std::string> html;
    };
    struct Exposed {
        std::string name;
        std::function<std::shared_ptr<JSExportObject>()> make;
        std::function<bool(const std::string&)> hostAllowed;
    };
    void setUp();
    void start(const Entry& entry, UIWebViewNavigationType type, long historyIndex);
    void pageArrived(std::uint64_t load, const Entry& entry, long historyIndex, const std::string& finalURL,
                     std::shared_ptr<const std::string> html);
    void fail(std::uint64_t load, const NSError& error);
    void setProgress(double p);
    void showPage();
    void layoutPage();
    // Lays the page out again when what is scrolled into view was laid out by estimate.
    void showScrolledPart();
    bool showingScrolledPart_ = false;
    std::vector<Entry> history_;
    long index_ = -1;
    std::uint64_t load_ = 0;
    bool loading_ = false;
    double progress_ = 0;
    std::shared_ptr<HTTPTask> task_;
    std::shared_ptr<JSScriptThread> scriptThread_;
    std::shared_ptr<JSContext> context_;
    std::string url_, title_;
    // The page's text once asked for (taken out of its HTML then).
    mutable std::string text_;
    mutable bool textTaken_ = false;
    std::shared_ptr<const std::string> html_;   // the page's markup, shared with its history entry
    std::vector<Exposed> exposed_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<WebPageView> pageView_;
};

// Pieces of an HTML text, as the web view reads them.
namespace HTMLText {
std::string title(const std::string& html);
std::string textContent(const std::string& html);
// Bodies of the inline scripts in document order (scripts with a src, or of a type that is
// not JavaScript, are left out).
std::vector<std::string> inlineScripts(const std::string& html);
std::string decodeEntities(std::string_view text);
}  // namespace HTMLText
