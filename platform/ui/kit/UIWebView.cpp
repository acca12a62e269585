#include "platform/ui/kit/UIWebView.h"


#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URL.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/JSContext.h"
#include "platform/ui/kit/WebPageView.h"
#include "platform/ui/kit/WebStyle.h"

#include <algorithm>
#include <cctype>
#include <string_view>

// ---------------------------------------------------------------------------------------
// NSURLRequest

NSURLRequest NSURLRequest::requestWithURL(const std::string& url) {
    NSURLRequest r;
    r.URL = url;
    return r;
}

std::string NSURLRequest::scheme() const {
    auto u = NSURL::URLWithString(URL);
    return u ? u->scheme() : std::string();
}

std::string NSURLRequest::host() const {
    auto u = NSURL::URLWithString(URL);
    return u ? u->host() : std::string();
}

// ---------------------------------------------------------------------------------------
// HTMLText

namespace HTMLText {

namespace {
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Appends `text` to `out` with its blanks collapsed to single spaces and none at the start;
// `space` says a blank is pending (written before the next character, unless out is empty).
template <class Out>
void appendCollapsed(Out& out, std::string_view text, bool& space) {
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
}

std::string collapse(const std::string& text) {
    std::string out;
    bool space = false;
    appendCollapsed(out, text, space);
    return out;
}

// The end of the element whose body starts at `from` ("</name" in any case), or npos.
std::size_t closing(const std::string& html, std::string_view name, std::size_t from) {
    return WebStyle::findInAnyCase(html, "</" + std::string(name), from);
}

// The attribute value of a start tag's text, or nullopt.
std::optional<std::string> attribute(const std::string& lowerTag, const std::string& name) {
    std::size_t pos = 0;
    while ((pos = lowerTag.find(name, pos)) != std::string::npos) {
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(lowerTag[pos - 1]));
        std::size_t p = pos + name.size();
        while (p < lowerTag.size() && std::isspace(static_cast<unsigned char>(lowerTag[p]))) ++p;
        if (!startsWord || p >= lowerTag.size() || lowerTag[p] != '=') {
            pos += name.size();
            continue;
        }
        ++p;
        while (p < lowerTag.size() && std::isspace(static_cast<unsigned char>(lowerTag[p]))) ++p;
        if (p >= lowerTag.size()) return std::string();
        char q = lowerTag[p];
        if (q == '"' || q == '\'') {
            std::size_t end = lowerTag.find(q, p + 1);
            return lowerTag.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
        }
        std::size_t end = p;
        while (end < lowerTag.size() && !std::isspace(static_cast<unsigned char>(lowerTag[end])) && lowerTag[end] != '>') ++end;
        return lowerTag.substr(p, end - p);
    }
    return std::nullopt;
}
}  // namespace

std::string decodeEntities(std::string_view text) {
    constexpr std::size_t kLongestReference = 11;   // "&" to ";" included
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        // A reference is short ("&#x10FFFF;" at the longest this reader knows): its ';' is looked
        // for only that far, never to the end of the text.
        const auto searchEnd = text.begin() + static_cast<long>(std::min(text.size(), i + kLongestReference));
        const auto semiAt = std::find(text.begin() + static_cast<long>(i), searchEnd, ';');
        const std::size_t semi = semiAt == searchEnd ? std::string::npos : static_cast<std::size_t>(semiAt - text.begin());
        if (semi == std::string::npos) {
            out += text[i++];
            continue;
        }
        const std::string name(text.substr(i + 1, semi - i - 1));
        static const std::pair<const char*, const char*> named[] = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"copy", "©"},
            {"hellip", "…"}, {"mdash", "—"}, {"ndash", "–"}, {"ldquo", "“"}, {"rdquo", "”"}, {"middot", "·"},
        };
        bool done = false;
        if (!name.empty() && name[0] == '#') {
            bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string digits = name.substr(hex ? 2 : 1);
            bool ok = !digits.empty() && digits.size() <= 8 &&
                      std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) { return hex ? std::isxdigit(c) : std::isdigit(c); });
            if (ok) {
                appendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
                done = true;
            }
        } else {
            for (auto& [n, v] : named)
                if (name == n) {
                    out += v;
                    done = true;
                    break;
                }
        }
        if (done) i = semi + 1;
        else out += text[i++];
    }
    return out;
}

std::string title(const std::string& html) {
    std::size_t open = WebStyle::findInAnyCase(html, "<title", 0);
    if (open == std::string::npos) return {};
    std::size_t start = html.find('>', open);
    if (start == std::string::npos) return {};
    std::size_t end = closing(html, "title", start + 1);
    if (end == std::string::npos) return {};
    return collapse(decodeEntities(html.substr(start + 1, end - start - 1)));
}

std::vector<std::string> inlineScripts(const std::string& html) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while ((pos = WebStyle::findInAnyCase(html, "<script", pos)) != std::string::npos) {
        std::size_t tagEnd = html.find('>', pos);
        if (tagEnd == std::string::npos) break;
        std::string tag = WebStyle::lower(html.substr(pos, tagEnd - pos));
        std::size_t end = closing(html, "script", tagEnd + 1);
        if (end == std::string::npos) end = html.size();
        auto type = attribute(tag, "type");
        bool javascript = !type || type->empty() || type->find("javascript") != std::string::npos ||
                          *type == "module" || type->find("ecmascript") != std::string::npos;
        // Scripts from elsewhere are not fetched: only what the page itself carries runs.
        if (javascript && !attribute(tag, "src")) out.push_back(html.substr(tagEnd + 1, end - tagEnd - 1));
        pos = end;
    }
    return out;
}

namespace {

// Counts what a text would hold, for room to be made for it once.
struct CountedText {
    std::size_t size = 0;
    bool empty() const { return size == 0; }
    CountedText& operator+=(char) {
        ++size;
        return *this;
    }
};

// Writes the page's text to `out`, collapsed as it is written: nothing but it and the piece
// being decoded is held.
template <class Out>
void writeTextContent(const std::string& html, Out& out) {
    bool space = false;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            std::size_t next = html.find('<', i);
            if (next == std::string::npos) next = html.size();
            // Only a text with references is decoded; any other is read where it stands.
            const std::string_view piece = std::string_view(html).substr(i, next - i);
            if (piece.find('&') == std::string_view::npos) appendCollapsed(out, piece, space);
            else appendCollapsed(out, decodeEntities(piece), space);
            i = next;
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            std::size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        std::size_t tagEnd = html.find('>', i);
        if (tagEnd == std::string::npos) break;
        bool skipped = false;
        for (std::string_view hidden : {"script", "style", "title", "head"}) {
            if (!WebStyle::hasInAnyCase(html, i + 1, hidden)) continue;   // after the '<'
            const std::size_t openSize = hidden.size() + 1;
            char after = i + openSize < html.size() ? html[i + openSize] : '>';
            if (after == '>' || std::isspace(static_cast<unsigned char>(after)) || after == '/') {
                std::size_t end = closing(html, hidden, tagEnd + 1);
                std::size_t endTag = end == std::string::npos ? std::string::npos : html.find('>', end);
                i = endTag == std::string::npos ? html.size() : endTag + 1;
                skipped = true;
                break;
            }
        }
        if (skipped) continue;
        space = !out.empty();   // block and inline boundaries both separate words here
        i = tagEnd + 1;
    }
}

}  // namespace

std::string textContent(const std::string& html) {
    // The text is counted first and written into room made for it, so a long page's text is
    // never held twice over while it grows.
    CountedText counted;
    writeTextContent(html, counted);
    std::string out;
    out.reserve(counted.size);
    writeTextContent(html, out);
    return out;
}

}  // namespace HTMLText

// ---------------------------------------------------------------------------------------
// UIWebView

UIWebView::UIWebView() { setUp(); }
UIWebView::UIWebView(CGRect frame) : UIView(frame) { setUp(); }

UIWebView::~UIWebView() {
    if (task_) task_->cancel();
    // Pages go before their thread.
    context_.reset();
}

void UIWebView::setUp() {
    scriptThread_ = std::make_shared<JSScriptThread>("WebThread");
    setBackgroundColor(UIColor::whiteColor());
}

std::shared_ptr<UIScrollView> UIWebView::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<UIScrollView>(bounds());
        scrollView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        scrollView_->alwaysBounceVertical = true;
        addSubview(scrollView_);
    }
    return scrollView_;
}

std::string UIWebView::defaultUserAgent() {
    return "Mozilla/5.0 (iPhone; CPU iPhone OS 10_3 like Mac OS X) AppleWebKit/603.1.30 (KHTML, like Gecko) Mobile/14E277";
}

std::string UIWebView::userAgent() const {
    if (!customUserAgent.empty()) return customUserAgent;
    if (auto ua = NSUserDefaults::standardUserDefaults()->stringForKey("UserAgent"); ua && !ua->empty()) return *ua;
    return defaultUserAgent();
}

NSURLRequest UIWebView::request() const {
    if (index_ >= 0 && index_ < static_cast<long>(history_.size())) return history_[static_cast<std::size_t>(index_)].request;
    return {};
}

bool UIWebView::canGoBack() const { return index_ > 0; }
bool UIWebView::canGoForward() const { return index_ >= 0 && index_ + 1 < static_cast<long>(history_.size()); }

void UIWebView::loadRequest(const NSURLRequest& request) { start(Entry{request, nullptr}, UIWebViewNavigationType::Other, -1); }

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    start(Entry{NSURLRequest::requestWithURL(baseURL.empty() ? "about:blank" : baseURL), std::make_shared<const std::string>(html)},
          UIWebViewNavigationType::Other, -1);
}

void UIWebView::reload() {
    if (index_ < 0) return;
    start(history_[static_cast<std::size_t>(index_)], UIWebViewNavigationType::Reload, index_);
}

void UIWebView::goBack() {
    if (!canGoBack()) return;
    start(history_[static_cast<std::size_t>(index_ - 1)], UIWebViewNavigationType::BackForward, index_ - 1);
}

void UIWebView::goForward() {
    if (!canGoForward()) return;
    start(history_[static_cast<std::size_t>(index_ + 1)], UIWebViewNavigationType::BackForward, index_ + 1);
}

void UIWebView::clickLink(const std::string& href) {
    std::string target = href;
    if (auto base = NSURL::URLWithString(url_); base && !base->host().empty())
        if (auto resolved = NSURL::URLWithString(href, *base)) target = resolved->absoluteString();
    start(Entry{NSURLRequest::requestWithURL(target), nullptr}, UIWebViewNavigationType::LinkClicked, -1);
}

void UIWebView::stopLoading() {
    if (task_) task_->cancel();
    task_.reset();
    if (loading_) {
        ++load_;
        loading_ = false;
        setProgress(0);
    }
}

void UIWebView::setProgress(double p) {
    progress_ = p;
    if (auto d = delegate.lock()) d->webViewDidChangeProgress(*this, p);
}

void UIWebView::start(const Entry& entry, UIWebViewNavigationType type, long historyIndex) {
    auto self = sharedAs<UIWebView>();
    if (auto d = delegate.lock(); d && !d->webViewShouldStartLoadWithRequest(*this, entry.request, type)) return;
    // A "tel:" address is no page: it goes to the application's open URL, which brings up the
    // phone's call prompt, and the page shown stays as it is.
    if (entry.request.scheme() == "tel") {
        UIApplication::sharedApplication().openURL(entry.request.URL);
        return;
    }
    stopLoading();
    auto load = ++load_;
    loading_ = true;
    if (auto d = delegate.lock()) d->webViewDidStartLoad(*this);
    if (load != load_) return;   // the delegate started another load
    setProgress(0.1);
    std::weak_ptr<UIWebView> weak = self;
    if (entry.html) {
        RunLoop::main().post([weak, load, entry, historyIndex] {
            if (auto s = weak.lock()) s->pageArrived(load, entry, historyIndex, entry.request.URL, entry.html);
        });
        return;
    }
    std::string scheme = entry.request.scheme();
    if (entry.request.URL == "about:blank") {
        RunLoop::main().post([weak, load, entry, historyIndex] {
            if (auto s = weak.lock()) s->pageArrived(load, entry, historyIndex, entry.request.URL, std::make_shared<const std::string>());
        });
        return;
    }
    if (scheme != "http" && scheme != "https") {
        NSError error(NSURLErrorDomain, HTTPErrorCode::UnsupportedURL, "unsupported URL: " + entry.request.URL);
        RunLoop::main().post([weak, load, error] {
            if (auto s = weak.lock()) s->fail(load, error);
        });
        return;
    }
    HTTPRequest http;
    http.method = entry.request.HTTPMethod.empty() ? "GET" : entry.request.HTTPMethod;
    http.url = entry.request.URL;
    for (auto& [name, value] : entry.request.allHTTPHeaderFields) http.headers.set(name, value);
    if (!http.headers.has("User-Agent")) http.headers.set("User-Agent", userAgent());
    if (!http.headers.has("Accept")) http.headers.set("Accept", "text/html,application/xhtml+xml,*/*;q=0.8");
    http.body = entry.request.HTTPBody;
    http.timeout = requestTimeout;
    task_ = HTTPClient::shared().dataTask(
        std::move(http),
        [weak, load, entry, historyIndex](const HTTPResponse& response, const std::optional<NSError>& error) {
            auto s = weak.lock();
            if (!s || load != s->load_) return;
            s->task_.reset();
            if (error) {
                s->fail(load, *error);
                return;
            }
            s->pageArrived(load, entry, historyIndex, response.url.empty() ? entry.request.URL : response.url,
                           std::make_shared<const std::string>(response.text()));
        },
        {},
        [weak, load](std::int64_t done, std::int64_t total) {
            auto s = weak.lock();
            if (!s || load != s->load_ || total <= 0) return;
            s->setProgress(0.1 + 0.7 * std::min(1.0, double(done) / double(total)));
        });
}

void UIWebView::fail(std::uint64_t load, const NSError& error) {
    if (load != load_) return;
    auto self = sharedAs<UIWebView>();
    loading_ = false;
    setProgress(0);
    if (auto d = delegate.lock()) d->webViewDidFailLoadWithError(*this, error);
}

void UIWebView::pageArrived(std::uint64_t load, const Entry& entry, long historyIndex, const std::string& finalURL,
                            std::shared_ptr<const std::string> html) {
    if (load != load_) return;
    auto self = sharedAs<UIWebView>();
    if (historyIndex < 0) {
        if (index_ + 1 < static_cast<long>(history_.size())) history_.resize(static_cast<std::size_t>(index_ + 1));
        history_.push_back(entry);
        index_ = static_cast<long>(history_.size()) - 1;
    } else {
        index_ = historyIndex;
    }
    url_ = finalURL;
    html_ = std::move(html);
    text_.clear();
    text_.shrink_to_fit();
    textTaken_ = false;

    // A new page gets a new script context; the old page's timers and objects go with it. Its
    // title and text are taken out for it before the page is read and drawn, and the text goes
    // with the page made of it: it is never held beside the page read (pageText takes it out
    // again when it is asked for).
    JSContext::Page page{url_, HTMLText::title(*html_), HTMLText::textContent(*html_), userAgent(), pageMemoryLimit};
    auto context = JSContext::create(scriptThread_, page);
    title_ = std::move(page.title);
    page = {};
    showPage();
    std::weak_ptr<UIWebView> weak = self;
    std::weak_ptr<JSContext> weakContext = context;
    std::string base = url_;
    context->onNavigate = [weak, base](const std::string& href) {
        // Runs on the script thread: the load itself belongs to the main thread.
        RunLoop::main().post([weak, base, href] {
            auto s = weak.lock();
            if (!s) return;
            std::string target = href;
            if (auto b = NSURL::URLWithString(base); b && !b->host().empty())
                if (auto r = NSURL::URLWithString(href, *b)) target = r->absoluteString();
            s->start(Entry{NSURLRequest::requestWithURL(target), nullptr}, UIWebViewNavigationType::Other, -1);
        });
    };
    context->onTimer = [weak, weakContext](long id, double seconds) {
        RunLoop::main().postAfter(seconds, [weak, weakContext, id] {
            auto s = weak.lock();
            auto c = weakContext.lock();
            if (s && c && s->context_ == c) c->fireTimer(id);
        });
    };
    context_ = context;
    setProgress(std::max(progress_, 0.8));
    // The inline scripts run in order in one hand-over to the script thread.
    context->evaluateScripts(HTMLText::inlineScripts(*html_));
    if (load != load_) return;   // a script started another load
    setProgress(0.9);
    std::string host;
    if (auto u = NSURL::URLWithString(url_)) host = u->host();
    for (auto& e : exposed_) {
        bool allowed = e.hostAllowed && !host.empty() && e.hostAllowed(host);
        if (allowed && e.make) context->setObject(e.name, e.make());
    }
    loading_ = false;
    setProgress(1.0);
    if (auto d = delegate.lock()) d->webViewDidFinishLoad(*this);
}

void UIWebView::showPage() {
    auto scroll = scrollView();
    if (!pageView_) {
        pageView_ = std::make_shared<WebPageView>();
        std::weak_ptr<UIWebView> weak = sharedAs<UIWebView>();
        pageView_->onLink = [weak](const std::string& href) {
            if (auto s = weak.lock()) s->clickLink(href);
        };
        pageView_->onContentHeightChange = [weak] {
            if (auto s = weak.lock()) s->layoutPage();
        };
        scroll->insertSubview(pageView_, 0);
        scroll->observeScrolling(sharedAs<UIWebView>(), [weak] {
            if (auto s = weak.lock()) s->showScrolledPart();
        });
    }
    pageView_->setDocument(WebPage::read(pageHTML()), url_);
    scroll->setContentOffset({-scroll->contentInset().left, -scroll->contentInset().top});
    layoutPage();
}

void UIWebView::layoutPage() {
    if (!pageView_ || !scrollView_) return;
    CGSize size = scrollView_->bounds().size;
    pageView_->setVisibleRect(scrollView_->bounds());
    CGFloat height = pageView_->layoutAtWidth(size.width);
    pageView_->setFrame({0, 0, size.width, std::max(height, size.height)});
    pageView_->setBackgroundColor(pageView_->document().background.value_or(UIColor::clearColor()));
    scrollView_->setContentSize({size.width, height});
}

void UIWebView::showScrolledPart() {
    if (!pageView_ || !scrollView_ || showingScrolledPart_) return;
    const CGRect visible = scrollView_->bounds();
    if (!pageView_->needsLayoutToShow(visible)) return;
    showingScrolledPart_ = true;
    // What the user sees stays where it is while the text above it is measured.
    const auto anchor = pageView_->blockReachingBelow(CGRectGetMinY(visible));
    const CGFloat before = anchor ? CGRectGetMinY(pageView_->blockFrame(*anchor)) : 0;
    layoutPage();
    const CGFloat moved = anchor ? CGRectGetMinY(pageView_->blockFrame(*anchor)) - before : 0;
    if (moved != 0) scrollView_->setContentOffset({visible.origin.x, visible.origin.y + moved});
    showingScrolledPart_ = false;
}

void UIWebView::layoutSubviews() {
    UIView::layoutSubviews();
    if (pageView_ && pageView_->frame().size.width != bounds().size.width) layoutPage();
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    // A web view that has loaded nothing still has its empty document (an empty title, the
    // browser's user agent), as on the device.
    if (!context_) context_ = JSContext::create(scriptThread_, JSContext::Page{"about:blank", "", "", userAgent(), pageMemoryLimit});
    auto context = context_;
    return context->evaluateScriptToString(script);
}

const std::string& UIWebView::pageText() const {
    if (!textTaken_) {
        text_ = HTMLText::textContent(pageHTML());
        textTaken_ = true;
    }
    return text_;
}

const std::string& UIWebView::pageHTML() const {
    static const std::string none;
    return html_ ? *html_ : none;
}

std::string UIWebView::pageTitle() {
    auto context = context_;
    return context ? context->evaluateScriptToString("document.title") : title_;
}

void UIWebView::exposeObjectToPages(const std::string& name, std::function<std::shared_ptr<JSExportObject>()> make,
                                    std::function<bool(const std::string& host)> hostAllowed) {
    removeExposedObject(name);
    exposed_.push_back(Exposed{name, std::move(make), std::move(hostAllowed)});
}

void UIWebView::removeExposedObject(const std::string& name) {
    exposed_.erase(std::remove_if(exposed_.begin(), exposed_.end(), [&](const Exposed& e) { return e.name == name; }),
                   exposed_.end());
}
