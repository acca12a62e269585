#include "platform/ui/kit/WebPageView.h"

#include "platform/core/URL.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebImage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace WebPage {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

struct Tag {
    std::string name;   // lower case
    bool closing = false;
    std::map<std::string, std::string> attributes;   // names in lower case, values decoded
};

// Reads the tag starting at html[i] == '<' (a letter or '/' and a letter follows); returns the
// position after its '>' (or the end of the text when the tag never closes).
std::size_t readTag(const std::string& html, std::size_t i, Tag& tag) {
    std::size_t p = i + 1;
    if (html[p] == '/') {
        tag.closing = true;
        ++p;
    }
    std::size_t nameStart = p;
    while (p < html.size() && !isSpace(html[p]) && html[p] != '>' && html[p] != '/') ++p;
    tag.name = lower(html.substr(nameStart, p - nameStart));
    while (p < html.size() && html[p] != '>') {
        if (isSpace(html[p]) || html[p] == '/') {
            ++p;
            continue;
        }
        std::size_t an = p;
        while (p < html.size() && !isSpace(html[p]) && html[p] != '>' && html[p] != '=' && html[p] != '/') ++p;
        std::string name = lower(html.substr(an, p - an));
        while (p < html.size() && isSpace(html[p])) ++p;
        std::string value;
        if (p < html.size() && html[p] == '=') {
            ++p;
            while (p < html.size() && isSpace(html[p])) ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                char q = html[p];
                std::size_t end = html.find(q, p + 1);
                if (end == std::string::npos) end = html.size();
                value = html.substr(p + 1, end - p - 1);
                p = std::min(html.size(), end + 1);
            } else {
                std::size_t vs = p;
                while (p < html.size() && !isSpace(html[p]) && html[p] != '>') ++p;
                value = html.substr(vs, p - vs);
            }
        }
        if (!name.empty() && !tag.attributes.count(name)) tag.attributes[name] = HTMLText::decodeEntities(value);
        if (an == p) ++p;   // a lone character that starts nothing
    }
    return p < html.size() ? p + 1 : html.size();
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Builds the blocks while the tags and texts go by.
class Builder {
public:
    Document document;

    void text(const std::string& raw) {
        if (pre_ > 0) {
            append(raw);
            return;
        }
        std::string collapsed;
        for (char c : raw) {
            if (isSpace(c)) {
                if (collapsed.empty() || collapsed.back() != ' ') collapsed += ' ';
            } else {
                collapsed += c;
            }
        }
        if (collapsed.empty()) return;
        if (collapsed.front() == ' ' && endsInSpace()) collapsed.erase(0, 1);
        append(collapsed);
    }

    void start(const Tag& t) {
        const std::string& n = t.name;
        if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
            flush();
            heading_ = n[1] - '0';
            current_.heading = heading_;
        } else if (n == "li") {
            flush();
            current_.listDepth = std::max<int>(1, static_cast<int>(lists_.size()));
            if (!lists_.empty() && lists_.back().ordered) current_.marker = std::to_string(++lists_.back().counter) + ".";
            else current_.marker = "•";
            ++items_;
        } else if (n == "ul" || n == "ol") {
            flush();
            lists_.push_back({n == "ol", 0});
        } else if (n == "br") {
            append("\n");
        } else if (n == "hr") {
            flush();
            Block rule;
            rule.kind = Block::Kind::Rule;
            document.blocks.push_back(rule);
        } else if (n == "img") {
            flush();
            Block image;
            image.kind = Block::Kind::Image;
            image.source = attribute(t, "src");
            image.alt = attribute(t, "alt");
            image.width = number(attribute(t, "width"));
            image.height = number(attribute(t, "height"));
            if (!image.source.empty()) document.blocks.push_back(image);
        } else if (n == "b" || n == "strong" || n == "th") {
            ++bold_;
            if (n == "th") text(" ");
        } else if (n == "i" || n == "em" || n == "cite") {
            ++italic_;
        } else if (n == "a") {
            links_.push_back(attribute(t, "href"));
        } else if (n == "td") {
            text(" ");
        } else if (n == "pre") {
            flush();
            ++pre_;
            current_.preformatted = true;
        } else if (n == "body") {
            std::string style = lower(attribute(t, "style"));
            for (const char* key : {"background-color", "background"}) {
                std::size_t at = style.find(key);
                while (at != std::string::npos && at > 0 && style[at - 1] == '-') at = style.find(key, at + 1);
                if (at == std::string::npos) continue;
                std::size_t colon = style.find(':', at);
                if (colon == std::string::npos) continue;
                std::size_t end = style.find(';', colon);
                if (auto c = parseColor(trim(style.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1)))) {
                    document.background = c;
                    break;
                }
            }
            if (!document.background) document.background = parseColor(attribute(t, "bgcolor"));
        } else if (isBlock(n)) {
            flush();
        }
    }

    void end(const Tag& t) {
        const std::string& n = t.name;
        if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
            flush();
            heading_ = 0;
            current_.heading = 0;
        } else if (n == "li") {
            flush();
            if (items_ > 0) --items_;
            current_.listDepth = items_ > 0 ? static_cast<int>(lists_.size()) : 0;
        } else if (n == "ul" || n == "ol") {
            flush();
            if (!lists_.empty()) lists_.pop_back();
            current_.listDepth = items_ > 0 ? static_cast<int>(lists_.size()) : 0;
        } else if (n == "b" || n == "strong" || n == "th") {
            if (bold_ > 0) --bold_;
        } else if (n == "i" || n == "em" || n == "cite") {
            if (italic_ > 0) --italic_;
        } else if (n == "a") {
            if (!links_.empty()) links_.pop_back();
        } else if (n == "pre") {
            flush();
            if (pre_ > 0) --pre_;
            current_.preformatted = pre_ > 0;
        } else if (isBlock(n)) {
            flush();
        }
    }

    void finish() { flush(); }

private:
    struct List {
        bool ordered;
        int counter;
    };

    static bool isBlock(const std::string& n) {
        return isOneOf(n, {"p", "div", "section", "article", "header", "footer", "nav", "main", "aside", "blockquote",
                           "form", "table", "tr", "dl", "dt", "dd", "figure", "figcaption", "address", "center",
                           "body", "html", "thead", "tbody", "tfoot", "caption", "fieldset", "legend", "details",
                           "summary", "video", "audio", "iframe", "canvas", "option", "select", "textarea"});
    }

    static std::string attribute(const Tag& t, const char* name) {
        auto it = t.attributes.find(name);
        return it == t.attributes.end() ? std::string() : trim(it->second);
    }

    static double number(const std::string& s) {
        double v = 0;
        std::size_t i = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) v = v * 10 + (s[i++] - '0');
        // A percentage or anything past the digits is no size in points.
        if (i < s.size() && s.compare(i, std::string::npos, "px") != 0) return 0;
        return std::min(v, 10000.0);
    }

    bool endsInSpace() const {
        if (current_.runs.empty()) return true;
        const std::string& last = current_.runs.back().text;
        return last.empty() || last.back() == ' ' || last.back() == '\n';
    }

    void append(const std::string& s) {
        Run look;
        look.bold = bold_ > 0;
        look.italic = italic_ > 0;
        look.link = links_.empty() ? std::string() : links_.back();
        if (!current_.runs.empty()) {
            Run& last = current_.runs.back();
            if (last.bold == look.bold && last.italic == look.italic && last.link == look.link) {
                last.text += s;
                return;
            }
        }
        look.text = s;
        current_.runs.push_back(std::move(look));
    }

    void flush() {
        // Leading and trailing blanks of the block go; a block of blanks is no block.
        while (!current_.runs.empty()) {
            std::string& t = current_.runs.front().text;
            std::size_t a = 0;
            while (a < t.size() && isSpace(t[a])) ++a;
            t.erase(0, a);
            if (!t.empty()) break;
            current_.runs.erase(current_.runs.begin());
        }
        while (!current_.runs.empty()) {
            std::string& t = current_.runs.back().text;
            while (!t.empty() && isSpace(t.back())) t.pop_back();
            if (!t.empty()) break;
            current_.runs.pop_back();
        }
        if (current_.runs.empty()) return;   // keeps a pending marker or heading for the text to come
        document.blocks.push_back(current_);
        Block next;
        next.heading = heading_;
        next.listDepth = items_ > 0 ? static_cast<int>(lists_.size()) : 0;
        next.preformatted = pre_ > 0;
        current_ = next;
    }

    Block current_;
    std::vector<List> lists_;
    int items_ = 0, heading_ = 0, bold_ = 0, italic_ = 0, pre_ = 0;
    std::vector<std::string> links_;
};

}  // namespace

std::string Block::text() const {
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

std::optional<UIColor> parseColor(const std::string& raw) {
    std::string s = lower(trim(raw));
    if (auto bang = s.find('!'); bang != std::string::npos) s = trim(s.substr(0, bang));   // "!important"
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (!s.empty() && s[0] == '#') {
        std::string h = s.substr(1);
        if (!std::all_of(h.begin(), h.end(), [&](char c) { return hex(c) >= 0; })) return std::nullopt;
        if (h.size() == 3) return UIColor::colorWithRed(hex(h[0]) * 17 / 255.0, hex(h[1]) * 17 / 255.0, hex(h[2]) * 17 / 255.0, 1);
        if (h.size() == 6)
            return UIColor::colorWithRed((hex(h[0]) * 16 + hex(h[1])) / 255.0, (hex(h[2]) * 16 + hex(h[3])) / 255.0,
                                         (hex(h[4]) * 16 + hex(h[5])) / 255.0, 1);
        return std::nullopt;
    }
    if (s.rfind("rgb(", 0) == 0 && s.back() == ')') {
        std::vector<double> parts;
        std::string inner = s.substr(4, s.size() - 5);
        std::size_t p = 0;
        while (p <= inner.size() && parts.size() < 4) {
            std::size_t comma = inner.find(',', p);
            std::string part = trim(inner.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
            if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
                part.size() > 3)
                return std::nullopt;
            parts.push_back(std::min(255, std::stoi(part)));
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
        if (parts.size() != 3) return std::nullopt;
        return UIColor::colorWithRed(parts[0] / 255.0, parts[1] / 255.0, parts[2] / 255.0, 1);
    }
    static const std::pair<const char*, const char*> names[] = {
        {"white", "#ffffff"}, {"black", "#000000"}, {"red", "#ff0000"}, {"green", "#008000"}, {"blue", "#0000ff"},
        {"yellow", "#ffff00"}, {"gray", "#808080"}, {"grey", "#808080"}, {"silver", "#c0c0c0"}, {"orange", "#ffa500"},
        {"whitesmoke", "#f5f5f5"}, {"ivory", "#fffff0"}, {"beige", "#f5f5dc"}, {"lightgray", "#d3d3d3"},
    };
    for (auto& [name, value] : names)
        if (s == name) return parseColor(value);
    return std::nullopt;
}

Document read(const std::string& html) {
    Builder b;
    const std::string lowered = lower(html);
    std::size_t i = 0;
    const std::size_t n = html.size();
    std::string pending;   // text not yet handed to the builder
    auto textUpTo = [&](std::size_t end) {
        pending += html.substr(i, end - i);
        i = end;
    };
    auto flushText = [&] {
        if (!pending.empty()) b.text(HTMLText::decodeEntities(pending));
        pending.clear();
    };
    while (i < n) {
        std::size_t lt = html.find('<', i);
        if (lt == std::string::npos) {
            textUpTo(n);
            break;
        }
        textUpTo(lt);
        if (html.compare(i, 4, "<!--") == 0) {
            std::size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? n : end + 3;
            continue;
        }
        char next = i + 1 < n ? html[i + 1] : '\0';
        bool startTag = std::isalpha(static_cast<unsigned char>(next));
        bool endTag = next == '/' && i + 2 < n && std::isalpha(static_cast<unsigned char>(html[i + 2]));
        if (next == '!' || next == '?' || (next == '/' && !endTag && i + 2 < n)) {   // "</ p>" is no tag either
            std::size_t end = html.find('>', i);
            i = end == std::string::npos ? n : end + 1;
            continue;
        }
        if (!startTag && !endTag) {
            textUpTo(i + 1);   // a lone '<' is text
            continue;
        }
        flushText();
        Tag tag;
        i = readTag(html, i, tag);
        if (tag.closing) {
            b.end(tag);
            continue;
        }
        // Elements whose content is never shown: skip to their end tag.
        if (isOneOf(tag.name, {"script", "style", "title", "template", "noscript"})) {
            std::size_t close = lowered.find("</" + tag.name, i);
            if (close == std::string::npos) {
                i = n;
            } else {
                std::size_t gt = html.find('>', close);
                i = gt == std::string::npos ? n : gt + 1;
            }
            continue;
        }
        b.start(tag);
    }
    flushText();
    b.finish();
    return std::move(b.document);
}

}  // namespace WebPage

// ---------------------------------------------------------------------------------------
// WebPageView

namespace {

UIColor textColor() { return UIColor::colorWithWhite(0.13, 1); }
UIColor linkColor() { return UIColor::colorWithRed(0.0, 0.4, 0.8, 1); }

CGFloat headingSize(int level) {
    static const CGFloat sizes[] = {WebPageView::kBodyFontSize, 24, 20, 18, 17, 16, 16};
    return sizes[std::clamp(level, 0, 6)];
}

NSAttributedString attributedBlock(const WebPage::Block& block) {
    NSAttributedString out;
    CGFloat size = headingSize(block.heading);
    NSParagraphStyle paragraph;
    paragraph.lineSpacing = block.heading ? 2 : 4;
    if (!block.marker.empty()) {
        NSStringAttributes a;
        a.font = UIFont::systemFontOfSize(size);
        a.foregroundColor = textColor();
        // Wrapped lines of a list item start under its text, not under its bullet.
        NSAttributedString marker(block.marker + " ", a);
        paragraph.headIndent = std::ceil(TextMeasure::sizeThatFits(marker, {1000, 1000}).width);
        a.paragraphStyle = paragraph;
        out.appendAttributedString(NSAttributedString(block.marker + " ", a));
    }
    for (const auto& run : block.runs) {
        NSStringAttributes a;
        bool bold = run.bold || block.heading > 0;
        a.font = run.italic && !bold ? UIFont::italicSystemFontOfSize(size)
                 : bold             ? UIFont::boldSystemFontOfSize(size)
                                    : UIFont::systemFontOfSize(size);
        a.foregroundColor = run.link.empty() ? textColor() : linkColor();
        a.paragraphStyle = paragraph;
        if (!run.link.empty()) a.link = run.link;
        out.appendAttributedString(NSAttributedString(run.text, a));
    }
    return out;
}

}  // namespace

WebPageView::WebPageView() {
    setBackgroundColor(UIColor::clearColor());
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    std::weak_ptr<UITapGestureRecognizer> weakTap = tap;
    WebPageView* self = this;
    tap->addAction([self, weakTap] {
        auto t = weakTap.lock();
        if (t && t->state() == UIGestureRecognizerState::Ended) self->tapped(t->locationInView(self->sharedAs<UIView>()));
    });
    addGestureRecognizer(tap);
}

void WebPageView::setDocument(WebPage::Document document, const std::string& baseURL) {
    for (auto& v : views_) {
        if (auto image = std::dynamic_pointer_cast<UIImageView>(v)) UIImageView_WebCache::cancelCurrentImageLoad(image);
        v->removeFromSuperview();
    }
    views_.clear();
    document_ = std::move(document);
    baseURL_ = baseURL;
    auto base = NSURL::URLWithString(baseURL_);
    std::weak_ptr<WebPageView> weak = sharedAs<WebPageView>();
    for (const auto& block : document_.blocks) {
        if (block.kind == WebPage::Block::Kind::Text) {
            auto label = std::make_shared<UILabel>();
            label->setNumberOfLines(0);
            label->setAttributedText(attributedBlock(block));
            addSubview(label);
            views_.push_back(label);
        } else if (block.kind == WebPage::Block::Kind::Image) {
            auto image = std::make_shared<UIImageView>();
            image->contentMode = UIViewContentMode::ScaleAspectFit;
            addSubview(image);
            views_.push_back(image);
            std::string url = block.source;
            if (base && !base->host().empty())
                if (auto resolved = NSURL::URLWithString(block.source, *base)) url = resolved->absoluteString();
            auto scheme = NSURL::URLWithString(url);
            if (scheme && (scheme->scheme() == "http" || scheme->scheme() == "https")) {
                UIImageView_WebCache::setImageWithURL(image, url, nullptr, 0, {},
                                                      [weak](const std::shared_ptr<UIImage>& picture, const std::optional<NSError>&,
                                                             ImageCacheType, const std::string&) {
                                                          auto s = weak.lock();
                                                          if (!s || !picture) return;
                                                          CGFloat before = s->height_;
                                                          s->layoutAtWidth(s->width_);
                                                          if (s->height_ != before && s->onContentHeightChange) s->onContentHeightChange();
                                                      });
            }
        } else {
            auto rule = std::make_shared<UIView>();
            rule->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
            addSubview(rule);
            views_.push_back(rule);
        }
    }
    if (width_ > 0) layoutAtWidth(width_);
}

CGFloat WebPageView::layoutAtWidth(CGFloat width) {
    width_ = width;
    const CGFloat column = std::max<CGFloat>(1, width - 2 * kMargin);
    CGFloat y = kMargin;
    CGFloat lastGap = 0;
    for (std::size_t i = 0; i < views_.size() && i < document_.blocks.size(); ++i) {
        const auto& block = document_.blocks[i];
        auto& view = views_[i];
        CGFloat before = block.heading ? 10 : 0;
        y += std::max<CGFloat>(0, before - lastGap);
        if (block.kind == WebPage::Block::Kind::Text) {
            CGFloat indent = 18.0 * std::min(block.listDepth, 4);
            CGFloat w = std::max<CGFloat>(1, column - indent);
            auto label = std::static_pointer_cast<UILabel>(view);
            CGSize fit = label->sizeThatFits({w, 100000});
            view->setFrame({kMargin + indent, y, w, std::ceil(fit.height)});
            y += std::ceil(fit.height);
            lastGap = block.listDepth > 0 && block.heading == 0 ? 6 : 12;
        } else if (block.kind == WebPage::Block::Kind::Image) {
            auto imageView = std::static_pointer_cast<UIImageView>(view);
            CGSize natural{block.width, block.height};
            if (auto picture = imageView->image()) {
                CGSize s = picture->size();
                if (natural.width <= 0 && natural.height <= 0) natural = s;
                else if (natural.width <= 0 && s.height > 0) natural.width = natural.height * s.width / s.height;
                else if (natural.height <= 0 && s.width > 0) natural.height = natural.width * s.height / s.width;
            }
            CGSize shown{0, 0};
            if (natural.width > 0 && natural.height > 0) {
                CGFloat scale = std::min<CGFloat>(1, column / natural.width);
                shown = {std::floor(natural.width * scale), std::floor(natural.height * scale)};
            }
            view->setFrame({kMargin + std::floor((column - shown.width) / 2), y, shown.width, shown.height});
            y += shown.height;
            lastGap = shown.height > 0 ? 12 : 0;
        } else {
            view->setFrame({kMargin, y + 4, column, 1});
            y += 9;
            lastGap = 8;
        }
        y += lastGap;
    }
    height_ = std::ceil(y - lastGap + kMargin);
    return height_;
}

std::string WebPageView::linkAtPoint(CGPoint point) const {
    for (const auto& view : views_) {
        auto label = std::dynamic_pointer_cast<UILabel>(view);
        if (!label || !CGRectContainsPoint(label->frame(), point) || !label->attributedText()) continue;
        const NSAttributedString& text = *label->attributedText();
        CGPoint local{point.x - label->frame().origin.x, point.y - label->frame().origin.y};
        CGFloat w = label->bounds().size.width;
        unsigned long index = TextMeasure::characterIndexAtPoint(text, w, local);
        if (index == NSNotFound || index >= text.length()) return {};
        NSRange range{};
        auto attributes = text.attributesAtIndex(index, &range);
        if (!attributes.link) return {};
        for (const CGRect& r : TextMeasure::selectionRects(text, w, range))
            if (CGRectContainsPoint(r, local)) return *attributes.link;
        return {};
    }
    return {};
}

void WebPageView::tapped(CGPoint point) {
    std::string href = linkAtPoint(point);
    if (!href.empty() && onLink) onLink(href);
}
