#include "platform/ui/kit/WebPageView.h"

#include "platform/core/URL.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebImage.h"
#include "platform/ui/kit/WebTableLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace WebPage {

namespace {

using WebStyle::isSpace;
using WebStyle::lower;
using WebStyle::trim;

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

bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

bool isHeading(const std::string& n) { return n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6'; }

// What the reader needs to know of a tag, looked up once for each element.
enum TagFlags : unsigned {
    kBlockTag = 1u << 0,            // laid out as a box unless a style says otherwise
    kVoidTag = 1u << 1,             // never has content
    kSectionTag = 1u << 2,          // <thead>, <tbody>, <tfoot>
    kCellTag = 1u << 3,             // <td>, <th>
    kRowTag = 1u << 4,              // <tr>
    kTableTag = 1u << 5,            // <table>
    kListTag = 1u << 6,             // <ul>, <ol>
    kItemTag = 1u << 7,             // <li>
    kParagraphTag = 1u << 8,        // <p>
    kCaptionTag = 1u << 9,          // <caption>
    kKeepsParagraphTag = 1u << 10,  // a block that leaves an open paragraph open
    kDocumentTag = 1u << 11,        // <html>, <head>, <body>
    kBreakTag = 1u << 12,           // <br>
    kRuleTag = 1u << 13,            // <hr>
    kImageTag = 1u << 14,           // <img>
    kPreTag = 1u << 15,             // <pre>
    kAnchorTag = 1u << 16,          // <a>
};

unsigned tagFlags(const std::string& name) {
    static const std::unordered_map<std::string_view, unsigned> flags = [] {
        std::unordered_map<std::string_view, unsigned> f;
        for (std::string_view n : {"p", "div", "section", "article", "header", "footer", "nav", "main", "aside", "blockquote", "form",
                                   "table", "tr", "td", "th", "ul", "ol", "li", "dl", "dt", "dd", "figure", "figcaption", "address",
                                   "center", "caption", "fieldset", "legend", "details", "summary", "video", "audio", "iframe",
                                   "canvas", "option", "select", "textarea", "pre"})
            f[n] |= kBlockTag;
        for (std::string_view n : {"br", "hr", "img", "meta", "link", "input", "wbr", "col", "source", "area", "base", "embed", "param",
                                   "track", "keygen"})
            f[n] |= kVoidTag;
        for (std::string_view n : {"thead", "tbody", "tfoot"}) f[n] |= kSectionTag;
        for (std::string_view n : {"td", "th"}) f[n] |= kCellTag;
        for (std::string_view n : {"ul", "ol"}) f[n] |= kListTag;
        for (std::string_view n : {"td", "th", "tr", "li", "dd", "dt"}) f[n] |= kKeepsParagraphTag;
        f["tr"] |= kRowTag;
        f["table"] |= kTableTag;
        f["li"] |= kItemTag;
        f["p"] |= kParagraphTag;
        f["caption"] |= kCaptionTag;
        for (std::string_view n : {"html", "head", "body"}) f[n] |= kDocumentTag;
        f["br"] |= kBreakTag;
        f["hr"] |= kRuleTag;
        f["img"] |= kImageTag;
        f["pre"] |= kPreTag;
        f["a"] |= kAnchorTag;
        return f;
    }();
    if (isHeading(name)) return kBlockTag;
    auto it = flags.find(name);
    return it == flags.end() ? 0 : it->second;
}

// What every page starts from, as a browser's own style sheet.
const WebStyle::Sheet& defaultSheet() {
    static const WebStyle::Sheet sheet = [] {
        WebStyle::Sheet s;
        s.add("body{margin:12px;color:#212121;font-size:16px}"
              "p,ul,ol,dl,pre,blockquote,table,form,figure{margin:0 0 12px}"
              "h1,h2,h3,h4,h5,h6{font-weight:bold;margin:10px 0 12px}"
              "h1{font-size:24px}h2{font-size:20px}h3{font-size:18px}h4{font-size:17px}h5,h6{font-size:16px}"
              "ul,ol{padding-left:18px}li{margin-bottom:6px}hr{margin:4px 0 8px}img{margin-bottom:12px}"
              "a{color:#0066cc}b,strong,th{font-weight:bold}i,em,cite{font-style:italic}small{font-size:13px}"
              "center{text-align:center}th{text-align:center}td,th{padding:2px;vertical-align:middle}"
              "blockquote{margin-left:16px}dd{margin-left:24px}");
        return s;
    }();
    return sheet;
}

std::string attribute(const Tag& t, const char* name) {
    auto it = t.attributes.find(name);
    return it == t.attributes.end() ? std::string() : trim(it->second);
}

double number(const std::string& s) {
    double v = 0;
    std::size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) v = v * 10 + (s[i++] - '0');
    // A percentage or anything past the digits is no size in points.
    if (i < s.size() && s.compare(i, std::string::npos, "px") != 0) return 0;
    return std::min(v, 10000.0);
}

// A text longer than kLongText is shown in pieces of about kPieceBytes, each ending at a
// break (a blank or a wide character), so no text is laid out in one go for longer than a piece
// takes; a word is cut after kLongestWord bytes wherever it is (it would wrap within itself
// anyway), as text with no breaks costs the most to lay out.
constexpr std::size_t kLongText = 4096;
constexpr std::size_t kPieceBytes = 1024;
constexpr std::size_t kLongestWord = 256;
// A text of more than kManyRuns looks (links, marked words) is shown in pieces too, each of at
// least kPieceRuns runs and ending at a break: the cost of laying a text out grows faster than
// its number of runs.
constexpr std::size_t kManyRuns = 256;
constexpr std::size_t kPieceRuns = 128;

std::size_t utf8Length(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// The pieces of a page before they become boxes: texts and tags, the style sheets taken out.
struct Token {
    bool isTag = false;
    std::string_view text;   // good while the token is handed on
    Tag tag;
};

std::size_t mix(std::size_t seed, std::size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }
std::size_t hashOf(double v) { return std::hash<double>{}(v); }
std::size_t hashOf(const UIColor& c) { return UIColorHash{}(c); }
std::size_t hashOf(const std::optional<UIColor>& c) { return c ? hashOf(*c) : 7; }

struct LookHash {
    std::size_t operator()(const Look& l) const {
        std::size_t h = mix(std::hash<std::string>{}(l.link), hashOf(l.color));
        h = mix(h, hashOf(l.fontSize));
        h = mix(h, hashOf(l.background));
        return mix(h, (l.bold ? 1u : 0u) | (l.italic ? 2u : 0u));
    }
};

// Enough of a style to tell most apart; equal styles always hash alike.
struct StyleHash {
    std::size_t operator()(const WebStyle::Style& s) const {
        std::size_t h = mix(hashOf(s.color), hashOf(s.fontSize));
        h = mix(h, hashOf(s.background));
        h = mix(h, (s.bold ? 1u : 0u) | (s.italic ? 2u : 0u) | static_cast<unsigned>(s.textAlign) << 2 | static_cast<unsigned>(s.display) << 5);
        for (int side = 0; side < 4; ++side) {
            h = mix(h, hashOf(s.margin[static_cast<std::size_t>(side)]));
            h = mix(h, hashOf(s.padding[static_cast<std::size_t>(side)]));
            h = mix(h, hashOf(s.border[static_cast<std::size_t>(side)].width));
        }
        h = mix(h, s.lineHeight ? hashOf(s.lineHeight->value) : 3);
        return mix(h, s.width ? hashOf(s.width->value) : 5);
    }
};

// Values held once however often they come: each is stored in `values` at the index it first
// got, and found again by value.
template <class Value, class Hash>
class Interned {
public:
    explicit Interned(std::vector<Value>& values) : values_(values), index_(0, Probe{this}, Same{this}) {}
    Interned(const Interned&) = delete;
    Interned& operator=(const Interned&) = delete;
    std::uint32_t indexOf(Value&& value) {
        values_.push_back(std::move(value));
        const auto added = static_cast<std::uint32_t>(values_.size() - 1);
        auto [at, isNew] = index_.insert(added);
        if (!isNew) values_.pop_back();
        return *at;
    }

private:
    struct Probe {
        const Interned* self;
        std::size_t operator()(std::uint32_t i) const { return Hash{}(self->values_[i]); }
    };
    struct Same {
        const Interned* self;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return self->values_[a] == self->values_[b]; }
    };
    std::vector<Value>& values_;
    std::unordered_set<std::uint32_t, Probe, Same> index_;
};

// Builds the boxes and blocks while the tags and texts go by.
class Builder {
public:
    explicit Builder(const WebStyle::Sheet& sheet) : sheet_(sheet) {
        html_.tag = "html";
        WebPage::Box body;
        body.tag = tagIndex("body");
        document.boxes.push_back(body);
        // The stack never grows past its reserve, so the elements it holds (and path_'s pointers
        // to them) stay where they are.
        stack_.reserve(kMaxOpen + 1);
        Open root;
        root.element.tag = "body";
        root.box = 0;
        root.at.fill(-1);
        root.at[NearestBox] = 0;
        root.boxes = 1;
        stack_.push_back(root);
        path_ = {&html_, &stack_[0].element};
        restyleRoot(Tag{});
    }

    Document document;

    void text(std::string_view raw) {
        if (hidden()) return;
        if (pre()) {
            if (!ensureCell(raw)) return;
            append(raw);
            return;
        }
        if (raw.empty() || !ensureCell(raw)) return;
        // Written collapsed straight into the page's text, once its size is known.
        const bool afterSpace = endsInSpace();
        const std::size_t size = collapse(raw, afterSpace, nullptr);
        if (size == 0) return;
        runFor(size);
        collapse(raw, afterSpace, &document.text);
    }

    // Writes `raw` to `out` (when given) with each stretch of blanks as one space, none first
    // when `afterSpace`; returns how many bytes that comes to.
    static std::size_t collapse(std::string_view raw, bool afterSpace, std::string* out) {
        std::size_t size = 0;
        bool space = false;
        auto put = [&](char c) {
            ++size;
            if (out) out->push_back(c);
        };
        for (char c : raw) {
            if (isSpace(c)) {
                space = true;
                continue;
            }
            if (space && (size > 0 || !afterSpace)) put(' ');
            space = false;
            put(c);
        }
        if (space && (size > 0 || !afterSpace)) put(' ');
        return size;
    }

    void start(const Tag& t) {
        const std::string& n = t.name;
        const unsigned flags = tagFlags(n);
        if ((flags & kDocumentTag) && n == "html") {
            html_ = element(t);
            htmlStyle_.apply(declarations(t, {&html_}), 16);
            return;
        }
        if ((flags & kDocumentTag) && n == "body") {
            restyleRoot(t);
            return;
        }
        if (flags & kDocumentTag) return;   // <head>
        const bool isVoid = flags & kVoidTag;
        if (hidden()) {
            if (!isVoid) push(hiddenOpen(t));
            return;
        }
        closeImplied(n, flags);

        Open open;
        open.element = element(t);
        open.flags = flags;
        const Open& parent = stack_.back();
        path_.push_back(&open.element);
        const WebStyle::Declarations& declared = declarations(t, path_);
        path_.pop_back();
        open.style = parent.style.inherited();
        open.style.apply(declared, parent.style.fontSize);
        if (open.style.display == WebStyle::Display::None || t.attributes.count("hidden")) {
            if (!isVoid) {
                open.hidden = true;
                push(std::move(open));
            }
            return;
        }
        if (flags & kBreakTag) {
            append("\n");
            return;
        }
        if (flags & (kRuleTag | kImageTag)) {
            Block leaf;
            leaf.kind = flags & kRuleTag ? Block::Kind::Rule : Block::Kind::Image;
            Picture picture;
            if (flags & kImageTag) {
                picture.source = attribute(t, "src");
                picture.alt = attribute(t, "alt");
                picture.width = number(attribute(t, "width"));
                picture.height = number(attribute(t, "height"));
                if (picture.source.empty()) return;
            }
            leaf.style = shared(open.style);
            flush();
            ensureCell("x");
            if (flags & kImageTag) {
                leaf.picture = static_cast<std::uint32_t>(document.pictures.size());
                document.pictures.push_back(std::move(picture));
            }
            leaf.firstRun = static_cast<std::uint32_t>(document.runs.size());
            addLeaf(leaf);
            return;
        }
        if (isVoid) return;

        const int current = currentBox();
        const Box::Kind currentKind = document.boxes[static_cast<std::size_t>(current)].kind;
        if (flags & kSectionTag) {
            push(std::move(open));   // their rows belong to the table itself
            return;
        }
        bool makesBox = open.style.display == WebStyle::Display::Block ||
                        (open.style.display == WebStyle::Display::Normal && (flags & kBlockTag));
        if (makesBox && boxDepth() >= kMaxBoxDepth) {
            // Too deep for another box: what it holds still starts a block of its own.
            makesBox = false;
            flush();
        }
        if (isHeading(n)) open.heading = n[1] - '0';
        if (flags & kListTag) open.list = n == "ol" ? 2 : 1;
        if (flags & kPreTag) open.pre = true;
        if (flags & kAnchorTag) {
            open.link = attribute(t, "href");
            open.linkSerial = ++linkSerial_;
        }
        if (flags & kTableTag) open.table = tableAttributes(t);
        if (flags & kItemTag) {
            open.item = true;
            Open* list = nearestList();
            open.marker = list && list->list == 2 ? ++list->counter : -1;
        }
        if (!makesBox) {
            push(std::move(open));
            return;
        }
        Box::Kind kind = Box::Kind::Flow;
        if (flags & kTableTag) kind = Box::Kind::Table;
        else if ((flags & kRowTag) && (currentKind == Box::Kind::Table || currentKind == Box::Kind::Row)) kind = Box::Kind::Row;
        else if ((flags & kCellTag) && currentKind != Box::Kind::Flow && currentKind != Box::Kind::Cell) kind = Box::Kind::Cell;
        if (kind == Box::Kind::Row && currentKind == Box::Kind::Row) closeTo(currentBoxOpen());
        if (kind == Box::Kind::Cell && currentKind == Box::Kind::Table) openImplied("tr");
        if (kind == Box::Kind::Flow && n != "caption") ensureCell("x");
        flush();
        Box box;
        box.kind = kind;
        box.tag = tagIndex(n);
        box.style = shared(open.style);
        if (kind == Box::Kind::Cell)
            box.colspan = static_cast<std::uint8_t>(std::clamp(static_cast<int>(number(attribute(t, "colspan"))), 1, kMaxColumns));
        open.box = addBox(box);
        push(std::move(open));
    }

    void end(const Tag& t) {
        const std::string& n = t.name;
        if (n == "html" || n == "body" || n == "head" || n == "br") return;
        auto open = openByTag_.find(n);
        if (open == openByTag_.end() || open->second.empty()) return;
        const std::size_t at = open->second.back();
        // An end tag does not reach out of a table or its cell.
        if (stack_.back().at[NearestWall] > static_cast<int>(at) && !isOneOf(n, {"table", "tr", "tbody", "thead", "tfoot", "td", "th"})) return;
        closeTo(at);
    }

    void finish() {
        flush();
        // What is still open ends with the page.
        for (const Open& open : stack_) closeBox(open);
        // What was made room for and not taken goes, unless it is little.
        auto fit = [](auto& v) {
            if (v.capacity() > v.size() + v.size() / 8) v.shrink_to_fit();
        };
        fit(document.boxes);
        fit(document.blocks);
        fit(document.text);
        fit(document.runs);
        fit(document.looks);
        fit(document.styles);
        fit(document.pictures);
        document.background = document.styleOf(document.boxes[0]).background;
        if (!document.background) document.background = htmlStyle_.background;
    }

    static constexpr int kMaxColumns = 32;

    // Makes room for about as many boxes, blocks, runs and looks as the page will make, and for
    // its text.
    void reserve(std::size_t boxes, std::size_t blocks, std::size_t runs, std::size_t links, std::size_t text) {
        document.text.reserve(text);
        document.looks.reserve(links + 8);
        document.boxes.reserve(boxes + 1);
        document.blocks.reserve(blocks + 1);
        document.runs.reserve(runs + 1);
    }

private:
    static constexpr int kMaxBoxDepth = 40;
    static constexpr std::size_t kMaxOpen = 400;

    struct TableAttributes {
        double border = 0, padding = -1, spacing = -1;
    };

    // The kinds of open element the reader finds the nearest of. A paragraph, item, row, cell or
    // table section is found only up to what walls it in (a table or a cell, a list, a table), as
    // a new element closes only those inside the same table, cell or list.
    enum Nearest {
        NearestBox,            // an element that made a box
        NearestPre,            // <pre>
        NearestLink,           // an element with a link
        NearestList,           // <ul> or <ol>
        NearestItem,           // <li>
        NearestHeading,        // <h1>..<h6>
        NearestTable,          // <table>
        NearestBackground,     // an inline element with a background, up to the nearest box
        NearestWall,           // <table>, <td> or <th>: what an end tag does not reach out of
        OpenParagraph,  // <p>, walled by a table, a cell or a caption
        OpenItem,       // <li>, walled by a list, a table or a cell
        OpenRow,        // <tr>, walled by a table
        OpenCell,       // <td> or <th>, walled by a row or a table
        OpenSection,    // <thead>, <tbody>, <tfoot> or <tr>, walled by a table
        kNearestKinds
    };

    struct Open {
        WebStyle::Element element;
        WebStyle::Style style;
        int box = -1;           // the box this element made
        bool hidden = false;    // display:none, with everything in it
        int heading = 0;
        int list = 0;           // 1: <ul>, 2: <ol>
        int counter = 0;
        bool item = false;
        std::int32_t marker = 0;   // a list item's (see Block::item), until its first text takes it
        bool pre = false;
        std::optional<std::string> link;
        std::uint32_t linkSerial = 0;   // numbers the link elements from 1, in order
        std::optional<TableAttributes> table;
        // What the open elements from the root to this one come to, kept as each is opened so
        // that nothing walks the stack: where the nearest of a kind is (-1: none) ...
        std::array<int, kNearestKinds> at{};
        // ... and how many boxes and lists are open.
        int boxes = 0, lists = 0;
        unsigned flags = 0;   // of its tag
    };

    Open hiddenOpen(const Tag& t) const {
        Open open;
        open.element = element(t);
        open.flags = tagFlags(t.name);
        open.style = stack_.back().style;
        open.hidden = true;
        return open;
    }

    static WebStyle::Element element(const Tag& t) {
        WebStyle::Element e;
        e.tag = t.name;
        e.id = attribute(t, "id");
        std::string classes = attribute(t, "class");
        std::size_t p = 0;
        while (p < classes.size()) {
            while (p < classes.size() && isSpace(classes[p])) ++p;
            std::size_t s = p;
            while (p < classes.size() && !isSpace(classes[p])) ++p;
            if (p > s && e.classes.size() < 32) e.classes.push_back(classes.substr(s, p - s));
        }
        return e;
    }

    static TableAttributes tableAttributes(const Tag& t) {
        TableAttributes a;
        if (t.attributes.count("border")) a.border = attribute(t, "border").empty() ? 1 : std::min(number(attribute(t, "border")), 20.0);
        if (t.attributes.count("cellpadding")) a.padding = std::min(number(attribute(t, "cellpadding")), 100.0);
        if (t.attributes.count("cellspacing")) a.spacing = std::min(number(attribute(t, "cellspacing")), 100.0);
        return a;
    }

    // The element's look: the default sheet, then what its attributes say, then the page's
    // sheets, then its own style attribute.
    // An element with no attributes on a page without sheets has its tag's defaults as they are.
    const WebStyle::Declarations& declarations(const Tag& t, const std::vector<const WebStyle::Element*>& path) const {
        // The default sheet names types only: what it gives an element depends on its tag alone.
        auto known = defaultsByTag_.find(t.name);
        if (known == defaultsByTag_.end()) known = defaultsByTag_.emplace(t.name, defaultSheet().matching({path.back()})).first;
        if (t.attributes.empty() && sheet_.rules().empty()) return known->second;
        WebStyle::Declarations& d = declared_;
        d = known->second;
        if (!t.attributes.empty()) d.merge(hints(t));
        if (!sheet_.rules().empty()) d.merge(sheet_.matching(path, &matchBudget_));
        if (auto style = t.attributes.find("style"); style != t.attributes.end()) d.merge(WebStyle::parseDeclarations(style->second));
        return d;
    }

    // The old presentational attributes, as the declarations they stand for.
    WebStyle::Declarations hints(const Tag& t) const {
        WebStyle::Declarations d;
        const std::string& n = t.name;
        if (auto c = parseColor(attribute(t, "bgcolor"))) d.background = c;
        if (n == "font")
            if (auto c = parseColor(attribute(t, "color"))) d.color = c;
        if (isOneOf(n, {"table", "td", "th"}))
            if (auto w = WebStyle::parseLength(attribute(t, "width")); w && w->unit != WebStyle::Length::Unit::Em && w->value >= 0) d.width = w;
        std::string align = lower(attribute(t, "align"));
        if (n == "table" && align == "center") {
            d.margin[WebStyle::Left] = d.margin[WebStyle::Right] = WebStyle::Length{};
            d.marginAuto[WebStyle::Left] = d.marginAuto[WebStyle::Right] = true;
        } else if (!align.empty()) {
            d.merge(WebStyle::parseDeclarations("text-align:" + align));
        }
        std::string valign = lower(attribute(t, "valign"));
        if (!valign.empty()) d.merge(WebStyle::parseDeclarations("vertical-align:" + valign));
        if (n == "table") {
            TableAttributes a = tableAttributes(t);
            if (a.border > 0) d.merge(WebStyle::parseDeclarations("border:" + std::to_string(static_cast<int>(a.border)) + "px solid #808080"));
            if (a.spacing >= 0) d.spacing = a.spacing;
        }
        if ((n == "td" || n == "th") && stack_.back().at[NearestTable] >= 0) {
            const TableAttributes& a = *stack_[static_cast<std::size_t>(stack_.back().at[NearestTable])].table;
            if (a.border > 0) d.merge(WebStyle::parseDeclarations("border:1px solid #808080"));
            if (a.padding >= 0)
                for (auto& side : d.padding) side = WebStyle::Length{a.padding, WebStyle::Length::Unit::Points};
        }
        return d;
    }

    void restyleRoot(const Tag& t) {
        Open& root = stack_[0];
        root.element = element(t);
        root.element.tag = "body";
        WebStyle::Style style = htmlStyle_.inherited();
        Tag body = t;
        body.name = "body";
        style.apply(declarations(body, {&html_, &root.element}), 16);
        style.display = WebStyle::Display::Block;
        root.style = style;
        document.boxes[0].style = shared(style);
    }

    void push(Open&& open) {
        // Past the deepest nesting kept, a new element takes the place of the innermost one (as
        // its next sibling), so deeper markup still gets its own elements.
        if (stack_.size() >= kMaxOpen) closeTo(stack_.size() - 1);
        const Open& parent = stack_.back();
        const int index = static_cast<int>(stack_.size());
        const std::string& tag = open.element.tag;
        open.at = parent.at;
        open.boxes = parent.boxes + (open.box >= 0);
        open.lists = parent.lists + (open.list != 0);
        auto mark = [&](Nearest kind, bool is) {
            if (is) open.at[kind] = index;
        };
        auto walled = [&](Nearest kind, bool is, bool wall) {
            if (is) open.at[kind] = index;
            else if (wall) open.at[kind] = -1;
        };
        mark(NearestBox, open.box >= 0);
        mark(NearestPre, open.pre);
        mark(NearestLink, open.link.has_value());
        mark(NearestList, open.list != 0);
        mark(NearestItem, open.item);
        mark(NearestHeading, open.heading != 0);
        mark(NearestTable, open.table.has_value());
        if (open.box >= 0) open.at[NearestBackground] = -1;
        else mark(NearestBackground, open.style.background.has_value());
        const unsigned flags = open.flags;
        const bool table = flags & kTableTag, cell = flags & kCellTag, row = flags & kRowTag;
        mark(NearestWall, table || cell);
        walled(OpenParagraph, flags & kParagraphTag, table || cell || (flags & kCaptionTag));
        walled(OpenItem, flags & kItemTag, (flags & kListTag) || table || cell);
        walled(OpenRow, row, table);
        walled(OpenCell, cell, row || table);
        walled(OpenSection, (flags & kSectionTag) || row, table);
        openByTag_[tag].push_back(static_cast<std::size_t>(index));
        stack_.push_back(std::move(open));
        path_.push_back(&stack_.back().element);
    }

    // The style boxes and blocks hold for `style`: the one of the page's styles that is the same.
    std::uint32_t shared(const WebStyle::Style& style) {
        if (lastStyle_ < document.styles.size() && document.styles[lastStyle_] == style) return lastStyle_;
        lastStyle_ = styles_.indexOf(WebStyle::Style(style));
        return lastStyle_;
    }

    std::uint16_t tagIndex(const std::string& name) {
        if (auto known = tags_.find(name); known != tags_.end()) return known->second;
        if (document.tags.size() >= Box::kMaxTags) return static_cast<std::uint16_t>(Box::kMaxTags);   // past the names kept
        const auto index = static_cast<std::uint16_t>(document.tags.size());
        tags_.emplace(name, index);
        document.tags.push_back(name);
        return index;
    }

    bool hidden() const { return stack_.back().hidden; }
    bool pre() const { return stack_.back().at[NearestPre] >= 0; }

    std::size_t currentBoxOpen() const { return static_cast<std::size_t>(std::max(0, stack_.back().at[NearestBox])); }
    int currentBox() const { return stack_[currentBoxOpen()].box; }
    int boxDepth() const { return stack_.back().boxes; }

    Open* nearestList() { return stack_.back().at[NearestList] >= 0 ? &stack_[static_cast<std::size_t>(stack_.back().at[NearestList])] : nullptr; }

    // Closes the element at `index` and everything opened inside it.
    void closeTo(std::size_t index) {
        if (index == 0 || index >= stack_.size()) return;
        // Text so far belongs to the box it was written in; closing inline elements keeps it going.
        if (std::any_of(stack_.begin() + static_cast<long>(index), stack_.end(), [](const Open& o) { return o.box >= 0; })) flush();
        for (std::size_t i = index; i < stack_.size(); ++i) {
            openByTag_[stack_[i].element.tag].pop_back();
            closeBox(stack_[i]);
        }
        stack_.erase(stack_.begin() + static_cast<long>(index), stack_.end());
        path_.resize(index + 1);
    }

    // What a new element ends by itself: an open paragraph before a block, an open list item
    // before the next one, an open row or cell before the next one.
    void closeImplied(const std::string& n, unsigned flags) {
        auto closeOpen = [&](Nearest kind) {
            if (const int at = stack_.back().at[kind]; at >= 1) closeTo(static_cast<std::size_t>(at));
        };
        if (flags & kItemTag) closeOpen(OpenItem);
        if (flags & kRowTag) closeOpen(OpenRow);
        if (flags & kCellTag) closeOpen(OpenCell);
        if (flags & kSectionTag) closeOpen(OpenSection);
        if ((flags & kBlockTag) && !(flags & kKeepsParagraphTag)) closeOpen(OpenParagraph);
        if (isHeading(n) && isHeading(stack_.back().element.tag)) closeTo(stack_.size() - 1);
    }

    // Opens an element the markup left out (a row for a cell written straight into a table).
    void openImplied(const char* name) {
        Tag t;
        t.name = name;
        start(t);
    }

    // Content that sits straight in a table or a row goes in a cell of its own, as browsers put
    // it; blanks between a table's tags are no content. False when the content is to be dropped.
    bool ensureCell(std::string_view content) {
        const Box::Kind kind = document.boxes[static_cast<std::size_t>(currentBox())].kind;
        if (kind != Box::Kind::Table && kind != Box::Kind::Row) return true;
        if (std::all_of(content.begin(), content.end(), isSpace)) return false;
        if (kind == Box::Kind::Table) openImplied("tr");
        openImplied("td");
        return true;
    }

    // Boxes and blocks are added where the reader is: a box's come while it is open, after it
    // and before whatever comes after it, so that what a box holds is the stretch of both made
    // while it was open.
    int addBox(Box box) {
        const auto index = static_cast<std::uint32_t>(document.boxes.size());
        box.firstBlock = box.endBlock = static_cast<std::uint32_t>(document.blocks.size());
        box.endBox = index + 1;
        document.boxes.push_back(box);
        return static_cast<int>(index);
    }

    void addLeaf(const Block& block) { document.blocks.push_back(block); }

    // The box an element made ends where the reader is.
    void closeBox(const Open& open) {
        if (open.box < 0) return;
        Box& box = document.boxes[static_cast<std::size_t>(open.box)];
        box.endBlock = static_cast<std::uint32_t>(document.blocks.size());
        box.endBox = static_cast<std::uint32_t>(document.boxes.size());
    }

    // The runs of the block being written (open_), their text document.text from blockText_ on.
    bool inBlock() const { return !open_.empty(); }

    bool endsInSpace() const {
        if (!inBlock() || document.text.size() == blockText_) return true;
        const char last = document.text.back();
        return last == ' ' || last == '\n';
    }

    void append(std::string_view s) {
        runFor(s.size());
        document.text.append(s);
    }

    // Makes room in the block's runs for the next `size` bytes of text, in the look of where the
    // reader is: the last run when it has that look, else a new one.
    void runFor(std::size_t size) {
        const Open& top = stack_.back();
        Look look;
        look.bold = top.style.bold;
        look.italic = top.style.italic;
        look.color = top.style.color;
        look.fontSize = top.style.fontSize;
        if (const int at = top.at[NearestLink]; at >= 0) look.link = *stack_[static_cast<std::size_t>(at)].link;
        if (const int at = top.at[NearestBackground]; at >= 0) look.background = stack_[static_cast<std::size_t>(at)].style.background;
        if (inBlock() && document.looks[open_.back().look] == look) {
            open_.back().length += static_cast<std::uint32_t>(size);
        } else {
            std::uint32_t index = lastLook_;
            if (!(lastLook_ < document.looks.size() && document.looks[lastLook_] == look))
                index = top.at[NearestLink] >= 0 ? linkedLook(stack_[static_cast<std::size_t>(top.at[NearestLink])].linkSerial, std::move(look))
                                                  : looks_.indexOf(std::move(look));
            lastLook_ = index;
            open_.push_back({static_cast<std::uint32_t>(document.text.size()), static_cast<std::uint32_t>(size), index});
        }
    }

    // The look of text in the link element numbered `serial`. Every link has its own address, so
    // its looks are shared only within the element (a page of many links would otherwise keep
    // an index entry for each); past a few looks in one element, the page's index takes over.
    std::uint32_t linkedLook(std::uint32_t serial, Look&& look) {
        if (serial != linkLooksOf_) {
            linkLooksOf_ = serial;
            linkLooks_.clear();
        }
        for (const std::uint32_t known : linkLooks_)
            if (document.looks[known] == look) return known;
        if (linkLooks_.size() >= kLinkLooks) return looks_.indexOf(std::move(look));
        document.looks.push_back(std::move(look));
        linkLooks_.push_back(static_cast<std::uint32_t>(document.looks.size() - 1));
        return linkLooks_.back();
    }

    // A run of the block being written: `length` bytes of document.text from `start`.
    struct OpenRun {
        std::uint32_t start = 0, length = 0;
        std::uint32_t look = 0;
    };

    std::string_view textOf(const OpenRun& run) const { return std::string_view(document.text).substr(run.start, run.length); }

    // Whether the block being written is to be shown in pieces: longer than kLongText, of more
    // than kManyRuns runs, or with a longer word than kLongestWord.
    bool isLong() const {
        std::size_t total = 0;
        for (const auto& run : open_) total += run.length;
        if (total > kLongText || open_.size() > kManyRuns) return true;
        std::size_t word = 0;
        for (const auto& run : open_)
            for (char ch : textOf(run)) {
                const auto c = static_cast<unsigned char>(ch);
                word = c == ' ' || c == '\n' || c >= 0xE0 ? 0 : word + 1;
                if (word >= kLongestWord) return true;
            }
        return false;
    }

    // Adds the block being written whole, its runs as the document keeps them (each runs to the
    // next one's start).
    void addWhole(Block block) {
        block.firstRun = static_cast<std::uint32_t>(document.runs.size());
        block.runCount = static_cast<std::uint16_t>(open_.size());
        for (const auto& run : open_) document.runs.push_back({run.start, run.look});
        addLeaf(block);
    }

    // Adds the block being written as pieces, their runs in the block's text. The line break a
    // piece ends at is left out, of the runs and of the text, so that the runs still follow one
    // another in the text with nothing between them.
    void addPieces(const Block& block) {
        std::size_t total = 0;
        for (const auto& run : open_) total += run.length;
        const bool manyRuns = open_.size() > kManyRuns;
        std::string& text = document.text;
        // The pieces' text is written over the block's, from its start: never past what is read.
        std::size_t write = open_.front().start;
        Block piece = block;
        piece.firstRun = static_cast<std::uint32_t>(document.runs.size());
        Block next = block;
        next.item = 0;
        next.continued = true;
        auto take = [&](const OpenRun& run, std::size_t from, std::size_t to) {
            if (to <= from) return;
            std::memmove(text.data() + write, text.data() + run.start + from, to - from);
            document.runs.push_back({static_cast<std::uint32_t>(write), run.look});
            write += to - from;
        };
        auto end = [&] {
            piece.runCount = static_cast<std::uint16_t>(document.runs.size() - piece.firstRun);
            if (piece.runCount > 0) addLeaf(piece);
            piece = next;
            piece.firstRun = static_cast<std::uint32_t>(document.runs.size());
        };
        std::size_t bytes = 0, word = 0;
        for (const auto& run : open_) {
            std::size_t start = 0;
            for (std::size_t i = 0; i < run.length;) {
                // Read ahead of what is written: the text from `write` on is still the block's.
                const auto c = static_cast<unsigned char>(text[run.start + i]);
                const std::size_t len = std::min<std::size_t>(utf8Length(c), run.length - i);
                i += len;
                bytes += len;
                const bool breaks = c == ' ' || c == '\n' || len >= 3;
                word = breaks ? 0 : word + len;
                const bool runsDone = manyRuns && breaks && document.runs.size() - piece.firstRun >= kPieceRuns;
                if (!((total > kLongText && bytes >= kPieceBytes && breaks) || word >= kLongestWord || runsDone)) continue;
                take(run, start, c == '\n' ? i - 1 : i);
                end();
                start = i;
                bytes = word = 0;
            }
            take(run, start, run.length);
        }
        end();
        text.resize(write);
    }

    void flush() {
        // Leading and trailing blanks of the block go; a block of blanks is no block.
        auto& runs = open_;
        auto& text = document.text;
        while (inBlock()) {
            OpenRun& first = runs.front();
            std::uint32_t blanks = 0;
            while (blanks < first.length && isSpace(text[first.start + blanks])) ++blanks;
            first.start += blanks;
            first.length -= blanks;
            if (first.length > 0) break;
            runs.erase(runs.begin());
        }
        while (inBlock()) {
            OpenRun& last = runs.back();
            while (last.length > 0 && isSpace(text[last.start + last.length - 1])) --last.length;
            if (last.length > 0) break;
            runs.pop_back();
        }
        if (!inBlock()) {   // a list item keeps its marker for the text to come
            text.resize(blockText_);
            return;
        }
        // The text kept, from where the block's text began.
        text.resize(runs.back().start + runs.back().length);
        if (const std::uint32_t gap = runs.front().start - static_cast<std::uint32_t>(blockText_); gap > 0) {
            text.erase(blockText_, gap);
            for (auto& run : runs) run.start -= gap;
        }
        Block block;
        // A block's runs each hold at least a byte, and a block longer than a piece is cut into
        // pieces below, so the count fits.
        const std::size_t count = runs.size();
        const Open& top = stack_.back();
        if (top.at[NearestHeading] >= 0) block.heading = static_cast<std::uint16_t>(stack_[static_cast<std::size_t>(top.at[NearestHeading])].heading) & 7u;
        block.preformatted = top.at[NearestPre] >= 0;
        if (const int item = top.at[NearestItem]; item >= 0) {
            // The nearest item gives its marker to its first text, unless a list opened inside it
            // holds the text.
            Open& open = stack_[static_cast<std::size_t>(item)];
            if (top.at[NearestList] < item && open.marker != 0) {
                block.item = open.marker;
                open.marker = 0;
            }
            block.listDepth = static_cast<std::uint16_t>(std::clamp(top.lists, 1, Block::kMaxListDepth)) & Block::kMaxListDepth;
        }
        block.style = document.boxes[static_cast<std::size_t>(currentBox())].style;
        if (count <= 0xFFFF && !isLong()) addWhole(block);
        else addPieces(block);
        runs.clear();
        blockText_ = text.size();
    }

    const WebStyle::Sheet& sheet_;
    mutable std::unordered_map<std::string, WebStyle::Declarations> defaultsByTag_;
    mutable WebStyle::Declarations declared_;   // what declarations() made last
    // Element tests the page's style sheets may take in all (a few seconds' worth at most).
    mutable std::size_t matchBudget_ = 5'000'000;
    WebStyle::Element html_;
    WebStyle::Style htmlStyle_;
    std::vector<Open> stack_;
    // The selectors' view of the stack: the <html> element, then every open element's.
    std::vector<const WebStyle::Element*> path_;
    // Where the open elements of each tag are on the stack, nearest last.
    std::unordered_map<std::string, std::vector<std::size_t>> openByTag_;
    // The block being written (see inBlock).
    std::vector<OpenRun> open_;
    std::size_t blockText_ = 0;
    Interned<Look, LookHash> looks_{document.looks};
    // The looks made for the link element being written (see linkedLook), and its number.
    static constexpr std::size_t kLinkLooks = 8;
    std::vector<std::uint32_t> linkLooks_;
    std::uint32_t linkLooksOf_ = 0, linkSerial_ = 0;
    Interned<WebStyle::Style, StyleHash> styles_{document.styles};
    std::uint32_t lastLook_ = 0xFFFFFFFF, lastStyle_ = 0xFFFFFFFF;
    std::unordered_map<std::string, std::uint16_t> tags_;
};

const WebStyle::Style& noStyle() {
    static const WebStyle::Style style;
    return style;
}

template <class T>
std::size_t heapOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
std::size_t heapOf(const std::string& s) { return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0; }

}  // namespace

std::string Block::marker() const {
    if (kind != Kind::Text || item == 0) return {};
    return item < 0 ? "•" : std::to_string(item) + ".";
}

std::span<const Run> Document::runsOf(const Block& block) const {
    if (block.firstRun >= runs.size()) return {};
    return std::span<const Run>(runs).subspan(block.firstRun, std::min<std::size_t>(block.runCount, runs.size() - block.firstRun));
}

std::string_view Document::textOf(const Run& run) const {
    if (runs.empty() || &run < runs.data() || &run >= runs.data() + runs.size() || run.start >= text.size()) return {};
    const auto next = static_cast<std::size_t>(&run - runs.data()) + 1;
    const std::size_t end = next < runs.size() ? runs[next].start : text.size();
    return std::string_view(text).substr(run.start, end > run.start ? end - run.start : 0);
}

const Look& Document::lookOf(const Run& run) const {
    static const Look none;
    return run.look < looks.size() ? looks[run.look] : none;
}

std::string Document::textOf(const Block& block) const {
    std::string out;
    for (const auto& run : runsOf(block)) out += textOf(run);
    return out;
}

const WebStyle::Style& Document::styleOf(const Block& block) const { return block.style < styles.size() ? styles[block.style] : noStyle(); }
const WebStyle::Style& Document::styleOf(const Box& box) const { return box.style < styles.size() ? styles[box.style] : noStyle(); }

Document::Children Document::childrenOf(const Box& box) const {
    if (boxes.empty() || &box < boxes.data() || &box >= boxes.data() + boxes.size()) return {};
    return childrenOf(static_cast<std::size_t>(&box - boxes.data()));
}

Document::Children Document::childrenOf(std::size_t index) const {
    Children children;
    if (index >= boxes.size()) return children;
    const Box& box = boxes[index];
    Children::iterator& at = children.begin_;
    at.document_ = this;
    at.block_ = box.firstBlock;
    at.endBlock_ = static_cast<std::uint32_t>(std::min<std::size_t>(box.endBlock, blocks.size()));
    at.box_ = static_cast<std::uint32_t>(index + 1);
    at.endBox_ = static_cast<std::uint32_t>(std::min<std::size_t>(box.endBox, boxes.size()));
    return children;
}

// The next box it holds comes before the next block when that box begins at or before it.
bool Document::Children::iterator::atBox() const {
    return box_ < endBox_ && (document_->boxes[box_].firstBlock <= block_ || block_ >= endBlock_);
}

Box::Child Document::Children::iterator::operator*() const { return atBox() ? Box::Child{box_, 1} : Box::Child{block_, 0}; }

Document::Children::iterator& Document::Children::iterator::operator++() {
    if (atBox()) {
        const Box& box = document_->boxes[box_];
        block_ = std::max(block_, box.endBlock);
        box_ = std::max(box_ + 1, box.endBox);
    } else {
        ++block_;
    }
    return *this;
}

const std::string& Document::tagOf(const Box& box) const {
    static const std::string none;
    return box.tag < tags.size() ? tags[box.tag] : none;
}

const Picture& Document::pictureOf(const Block& block) const {
    static const Picture none;
    return block.kind == Block::Kind::Image && block.picture < pictures.size() ? pictures[block.picture] : none;
}

std::size_t Document::bytesHeld() const {
    std::size_t bytes = heapOf(blocks) + heapOf(boxes) + heapOf(text) + heapOf(runs) + heapOf(looks) + heapOf(styles) +
                        heapOf(tags) + heapOf(pictures);
    for (const auto& look : looks) bytes += heapOf(look.link);
    for (const auto& tag : tags) bytes += heapOf(tag);
    for (const auto& picture : pictures) bytes += heapOf(picture.source) + heapOf(picture.alt);
    return bytes;
}

namespace {

// The elements whose content is never shown (nor counted): the reader skips to their end tag.
bool isUnshown(const std::string& name) { return isOneOf(name, {"script", "style", "title", "template", "noscript"}); }

// About how many boxes, blocks and runs a page makes, counted in one quick pass before it is
// read so that their room is made once (growing by doubling would hold up to three times
// what they take while it copies): a box for each start tag of a block element, a block and a
// run for each text between tags and for each picture or rule, a run for each line break, a
// look for each link, and room for texts long enough to be cut in pieces. Each count stops at
// what a page of that size can hold.
struct PageCounts {
    std::size_t boxes = 0, blocks = 0, runs = 0;
    std::size_t links = 0;   // each link's text has looks of its own
    std::size_t text = 0;    // at most what the texts between tags and the line breaks take
};

PageCounts countElements(const std::string& html) {
    PageCounts counts;
    const std::size_t n = html.size();
    std::string name;
    for (std::size_t at = 0; at < n;) {
        const std::size_t lt = html.find('<', at);
        const std::size_t textEnd = lt == std::string::npos ? n : lt;
        while (at < textEnd && isSpace(html[at])) ++at;
        if (at < textEnd) {
            ++counts.blocks;
            ++counts.runs;
            counts.text += textEnd - at;
        }
        if (lt == std::string::npos) break;
        std::size_t p = lt + 1;
        if (p < n && std::isalpha(static_cast<unsigned char>(html[p]))) {
            const std::size_t nameStart = p;
            while (p < n && !isSpace(html[p]) && html[p] != '>' && html[p] != '/' && p - nameStart < 15) ++p;
            name = lower(html.substr(nameStart, p - nameStart));
            const unsigned flags = tagFlags(name);
            if ((flags & kBlockTag) && !(flags & kVoidTag)) ++counts.boxes;
            if (flags & (kImageTag | kRuleTag)) ++counts.blocks;
            if (flags & kBreakTag) {
                ++counts.runs;
                ++counts.text;
            }
            if (flags & kAnchorTag) ++counts.links;
            if (isUnshown(name)) {
                const std::size_t close = WebStyle::findInAnyCase(html, "</" + name, p);
                if (close == std::string::npos) break;
                p = close + 2;
            }
        }
        const std::size_t gt = html.find('>', p);
        if (gt == std::string::npos) break;
        at = gt + 1;
    }
    // A piece of a long text ends after kLongestWord bytes of it at the least, or after
    // kPieceRuns of its runs: no text makes more pieces than that.
    const std::size_t pieces = counts.text / kLongestWord + counts.runs / kPieceRuns;
    counts.blocks += pieces;
    counts.runs += pieces;
    counts.boxes = std::min(counts.boxes, n / 8);
    counts.blocks = std::min(counts.blocks, n / 4);
    counts.runs = std::min(counts.runs, n / 4);
    counts.links = std::min(counts.links, n / 4);
    return counts;
}

// Goes through the page's texts and tags in order, handing each to `take`, and the text of each
// style sheet for the screen to `sheet`. Nothing is kept: the page is read as it goes.

template <class Take, class TakeSheet>
void tokenize(const std::string& html, Take take, TakeSheet sheet) {
    std::size_t i = 0;
    const std::size_t n = html.size();
    // The text not yet handed on: the page's from `from` to `to` while it is one stretch of it,
    // else (text on both sides of a comment) gathered. It is handed on as it stands unless it
    // has references to decode.
    std::size_t from = 0, to = 0;
    std::string gathered, decoded;
    auto textUpTo = [&](std::size_t end) {
        if (end > i) {
            if (!gathered.empty()) {
                gathered.append(html, i, end - i);
            } else if (from == to) {
                from = i;
                to = end;
            } else if (to == i) {
                to = end;
            } else {
                gathered.assign(html, from, to - from);
                gathered.append(html, i, end - i);
            }
        }
        i = end;
    };
    auto flushText = [&] {
        const std::string_view raw = gathered.empty() ? std::string_view(html).substr(from, to - from) : std::string_view(gathered);
        if (raw.find('&') == std::string_view::npos) {
            if (!raw.empty()) take(Token{false, raw, {}});
        } else {
            decoded = HTMLText::decodeEntities(raw);
            take(Token{false, decoded, {}});
        }
        gathered.clear();
        from = to = 0;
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
        Token token;
        token.isTag = true;
        i = readTag(html, i, token.tag);
        // Elements whose content is never shown: skip to their end tag. A style sheet's
        // content is read as one (for the screen: no other media).
        if (!token.tag.closing && isUnshown(token.tag.name)) {
            std::size_t close = WebStyle::findInAnyCase(html, "</" + token.tag.name, i);
            std::size_t contentEnd = close == std::string::npos ? n : close;
            if (token.tag.name == "style") {
                std::string media = lower(attribute(token.tag, "media"));
                if (media.empty() || media.find("screen") != std::string::npos || media.find("all") != std::string::npos)
                    sheet(html.substr(i, contentEnd - i));
            }
            if (close == std::string::npos) {
                i = n;
            } else {
                std::size_t gt = html.find('>', close);
                i = gt == std::string::npos ? n : gt + 1;
            }
            continue;
        }
        take(std::move(token));
    }
    flushText();
}

}  // namespace

Document read(const std::string& page) {
    // The document refers to its text by 32-bit offsets: a page longer than 2 GiB (no page a
    // phone shows) is read as far as that.
    constexpr std::size_t kLongestPage = std::size_t{1} << 31;
    std::string cut;
    if (page.size() > kLongestPage) cut = page.substr(0, kLongestPage);
    const std::string& html = page.size() > kLongestPage ? cut : page;
    // The style sheets first, wherever they are on the page (they style what comes before them
    // too), then the page itself.
    WebStyle::Sheet sheet;
    if (WebStyle::findInAnyCase(html, "<style", 0) != std::string::npos)
        tokenize(html, [](Token&&) {}, [&](const std::string& css) { sheet.add(css); });
    Builder b(sheet);
    // Room for about the boxes and blocks the page makes, so they are not moved again and again
    // as they come, nor held twice over while they are.
    const PageCounts counts = countElements(html);
    b.reserve(counts.boxes, counts.blocks, counts.runs, counts.links, counts.text);
    tokenize(
        html,
        [&](Token&& token) {
            if (!token.isTag) b.text(token.text);
            else if (token.tag.closing) b.end(token.tag);
            else b.start(token.tag);
        },
        [](const std::string&) {});
    b.finish();
    return std::move(b.document);
}

}  // namespace WebPage

// ---------------------------------------------------------------------------------------
// WebPageView

namespace WebPage {
namespace {

using WebStyle::Bottom;
using WebStyle::Left;
using WebStyle::Right;
using WebStyle::Top;

UIFontPtr runFont(double size, bool bold, bool italic) {
    return italic && !bold ? UIFont::italicSystemFontOfSize(size) : bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size);
}

NSTextAlignment alignment(WebStyle::Align a) {
    switch (a) {
    case WebStyle::Align::Left: return NSTextAlignment::Left;
    case WebStyle::Align::Center: return NSTextAlignment::Center;
    case WebStyle::Align::Right: return NSTextAlignment::Right;
    case WebStyle::Align::Justify: return NSTextAlignment::Justified;
    case WebStyle::Align::Natural: break;
    }
    return NSTextAlignment::Natural;
}

NSParagraphStyle paragraphOf(const WebPage::Document& d, const WebPage::Block& block) {
    NSParagraphStyle paragraph;
    const WebStyle::Style& style = d.styleOf(block);
    paragraph.alignment = alignment(style.textAlign);
    if (style.lineHeight) {
        const WebStyle::Length& l = *style.lineHeight;
        CGFloat h = l.unit == WebStyle::Length::Unit::Em ? l.value * style.fontSize : l.value;
        paragraph.minimumLineHeight = paragraph.maximumLineHeight = std::clamp<CGFloat>(h, 1, 1000);
    } else {
        paragraph.lineSpacing = block.heading ? 2 : 4;
    }
    return paragraph;
}

NSAttributedString markerOf(const WebPage::Document& d, const WebPage::Block& block) {
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(d.styleOf(block).fontSize);
    a.foregroundColor = d.styleOf(block).color;
    return NSAttributedString(block.marker() + " ", a);
}

NSStringAttributes attributesOf(const WebPage::Look& look, const NSParagraphStyle& paragraph) {
    NSStringAttributes a;
    a.font = runFont(look.fontSize, look.bold, look.italic);
    a.foregroundColor = look.color;
    a.backgroundColor = look.background;
    a.paragraphStyle = paragraph;
    if (!look.link.empty()) a.link = look.link;
    return a;
}

NSAttributedString attributedBlock(const WebPage::Document& d, const WebPage::Block& block) {
    NSAttributedString out;
    NSParagraphStyle paragraph = paragraphOf(d, block);
    if (block.item != 0) {
        // Wrapped lines of a list item start under its text, not under its bullet.
        NSAttributedString marker = markerOf(d, block);
        paragraph.headIndent = std::ceil(TextMeasure::sizeThatFits(marker, {1000, 1000}).width);
        NSStringAttributes a = marker.attributesAtIndex(0);
        a.paragraphStyle = paragraph;
        out.appendAttributedString(NSAttributedString(block.marker() + " ", a));
    }
    for (const auto& run : d.runsOf(block)) out.appendAttributedString(NSAttributedString(std::string(d.textOf(run)), attributesOf(d.lookOf(run), paragraph)));
    return out;
}

// `sample` in the block's paragraph and its first run's look, without a marker.
NSAttributedString attributedSample(const WebPage::Document& d, const WebPage::Block& block, const std::string& sample) {
    return NSAttributedString(sample, attributesOf(d.lookOf(d.runsOf(block).front()), paragraphOf(d, block)));
}

// The widest piece of a block's text that cannot wrap: a word of letters, or one character of
// the scripts that wrap anywhere.
CGFloat widestWord(const WebPage::Document& d, const WebPage::Block& block) {
    CGFloat widest = 0;
    std::map<std::string, CGFloat> measured;
    for (const auto& r : d.runsOf(block)) {
        const WebPage::Look& run = d.lookOf(r);
        NSStringAttributes a;
        a.font = runFont(run.fontSize, run.bold, run.italic);
        auto measure = [&](const std::string& piece) {
            if (piece.empty()) return;
            const std::string key = std::to_string(run.fontSize) + (run.bold ? "b" : "") + (run.italic ? "i" : "") + piece;
            auto it = measured.find(key);
            if (it == measured.end())
                it = measured.emplace(key, TextMeasure::sizeThatFits(NSAttributedString(piece, a), {100000, 100000}).width).first;
            widest = std::max(widest, it->second);
        };
        std::string word;
        const std::string_view t = d.textOf(r);
        for (std::size_t i = 0; i < t.size();) {
            unsigned char c = static_cast<unsigned char>(t[i]);
            std::size_t len = utf8Length(c);
            len = std::min(len, t.size() - i);
            if (c < 0x80 && !isSpace(static_cast<char>(c))) {
                word += static_cast<char>(c);
            } else {
                measure(word);
                word.clear();
                if (c >= 0x80) measure(std::string(t.substr(i, len)));
            }
            i += len;
        }
        measure(word);
    }
    return std::ceil(widest);
}

// A block's text laid out with rough advances, for estimates: letters about half their font's
// size, wide characters (CJK) all of it; words that do not fit are wrapped within themselves.
// `width` <= 0 lays it out without wrapping.
struct RoughLayout {
    long lines = 1;
    CGFloat widest = 0;    // the widest word
    CGFloat longest = 0;   // the longest line
};

RoughLayout roughLayout(const WebPage::Document& d, const WebPage::Block& block, CGFloat width) {
    RoughLayout r;
    const bool wraps = width > 0;
    CGFloat line = block.item == 0 ? 0 : d.styleOf(block).fontSize;
    CGFloat word = 0, space = 0;
    auto place = [&] {
        if (word <= 0) return;
        r.widest = std::max(r.widest, word);
        if (wraps && line > 0 && line + space + word > width) {
            ++r.lines;
            line = 0;
            space = 0;
        }
        if (wraps && word > width) {
            r.lines += static_cast<long>(word / width);
            word = std::fmod(word, width);
        }
        line += space + word;
        r.longest = std::max(r.longest, line);
        word = space = 0;
    };
    for (const auto& stretch : d.runsOf(block)) {
        const WebPage::Look& run = d.lookOf(stretch);
        const CGFloat size = run.fontSize * (run.bold ? 1.05 : 1);
        const std::string_view t = d.textOf(stretch);
        for (std::size_t i = 0; i < t.size();) {
            const auto c = static_cast<unsigned char>(t[i]);
            const std::size_t len = utf8Length(c);
            i += len;
            if (c == '\n') {
                place();
                ++r.lines;
                line = 0;
            } else if (c == ' ') {
                place();
                space += size * 0.28;
            } else if (len >= 3) {
                place();
                word = size;
                place();
            } else {
                word += size * (len == 1 ? 0.55 : 0.6);
            }
        }
    }
    place();
    return r;
}

// The view behind a box: its background, rounded corners and borders (one drawn border when
// every side is the same, else a strip per side).
class WebBoxView : public UIView {
public:
    explicit WebBoxView(const WebStyle::Style& style) : style_(style) {
        userInteractionEnabled = false;
        setBackgroundColor(style.background.value_or(UIColor::clearColor()));
        layer().cornerRadius = style.radius;
        const auto& b = style.border;
        auto colourOf = [&](const WebStyle::Border& side) { return side.color.value_or(style.color); };
        bool same = true;
        for (int side = 1; side < 4; ++side)
            same = same && b[side].width == b[0].width && colourOf(b[side]) == colourOf(b[0]);
        if (same) {
            if (b[0].width > 0) {
                layer().borderWidth = b[0].width;
                layer().borderColor = colourOf(b[0]);
            }
            return;
        }
        for (int side = 0; side < 4; ++side) {
            if (b[side].width <= 0) continue;
            auto strip = std::make_shared<UIView>();
            strip->setBackgroundColor(colourOf(b[side]));
            strip->userInteractionEnabled = false;
            addSubview(strip);
            strips_[side] = strip;
        }
    }

    void place(CGRect frame) {
        setFrame(frame);
        const CGFloat w = frame.size.width, h = frame.size.height;
        const auto& b = style_.border;
        if (strips_[Top]) strips_[Top]->setFrame({0, 0, w, b[Top].width});
        if (strips_[Bottom]) strips_[Bottom]->setFrame({0, h - b[Bottom].width, w, b[Bottom].width});
        if (strips_[Left]) strips_[Left]->setFrame({0, 0, b[Left].width, h});
        if (strips_[Right]) strips_[Right]->setFrame({w - b[Right].width, 0, b[Right].width, h});
    }

private:
    WebStyle::Style style_;
    std::array<std::shared_ptr<UIView>, 4> strips_;
};

void placeDecoration(const std::shared_ptr<UIView>& view, CGRect frame) {
    if (auto box = std::dynamic_pointer_cast<WebBoxView>(view)) box->place(frame);
}

bool showsBox(const WebPage::Document& d, const WebPage::Box& box) { return d.styleOf(box).background || d.styleOf(box).hasBorder(); }

// What a box's left and right sides take of `width` (margins, or borders with padding): as
// written while they leave a point for the content, else shrunk in proportion.
std::pair<CGFloat, CGFloat> sidesWithin(CGFloat left, CGFloat right, CGFloat width) {
    const CGFloat room = std::max<CGFloat>(0, width - 1);
    if (left + right <= room) return {left, right};
    const CGFloat f = room / (left + right);
    return {std::floor(left * f), std::floor(right * f)};
}

// A table's cells as WebTable takes them, the cells over one column that ask for no width of
// their own taken together as the widest of them: they only ever widen their column to that, so
// the columns come out the same, and a table of many rows costs what its columns do.
class TableCells {
public:
    TableCells() { plain_.fill(kNone); }
    void add(const WebTable::Cell& cell) {
        const bool plain = cell.span == 1 && !cell.width && cell.column >= 0 && cell.column < WebPageView::kMaxTableColumns;
        if (!plain) {
            cells.push_back(cell);
            return;
        }
        std::size_t& at = plain_[static_cast<std::size_t>(cell.column)];
        if (at == kNone) {
            at = cells.size();
            cells.push_back(cell);
            return;
        }
        cells[at].min = std::max(cells[at].min, cell.min);
        cells[at].max = std::max(cells[at].max, cell.max);
    }
    std::vector<WebTable::Cell> cells;

private:
    static constexpr std::size_t kNone = ~std::size_t{0};
    std::array<std::size_t, WebPageView::kMaxTableColumns> plain_;
};

}  // namespace
}  // namespace WebPage

using WebPage::Bottom;
using WebPage::Left;
using WebPage::Right;
using WebPage::Top;
using WebPage::attributedBlock;
using WebPage::attributedSample;
using WebPage::markerOf;
using WebPage::paragraphOf;
using WebPage::placeDecoration;
using WebPage::roughLayout;
using WebPage::showsBox;
using WebPage::sidesWithin;
using WebPage::TableCells;
using WebPage::WebBoxView;
using WebPage::widestWord;

// A cell of a table's row: its box, the column it starts at and the columns it spans.
struct WebPageView::TableCell {
    std::size_t box;
    int column;
    int span;
};

// A table's columns at one width: how many there are and how many rows, where each column
// starts (from the first column's left, without the spacing), the spacing between cells, the
// table's left side and its width inside and out.
struct WebPageView::TableColumns {
    int columns = 0;
    std::size_t rows = 0;
    std::vector<CGFloat> x;
    CGFloat spacing = 0, left = 0, inner = 0, width = 0;
};

template <class Visit>
int WebPageView::eachRow(std::size_t table, Visit visit) const {
    int columns = 0;
    // A row's cells each take a column at least, so a row has no more than there are columns.
    std::array<TableCell, kMaxTableColumns> cells;
    for (const auto& child : document_.childrenOf(table)) {
        if (!child.box || document_.boxes[child.index].kind != WebPage::Box::Kind::Row) continue;
        std::size_t count = 0;
        int column = 0;
        for (const auto& c : document_.childrenOf(child.index)) {
            if (!c.box || column >= kMaxTableColumns) continue;
            const int span = std::clamp<int>(document_.boxes[c.index].colspan, 1, kMaxTableColumns - column);
            cells[count++] = {c.index, column, span};
            column += span;
        }
        columns = std::max(columns, column);
        visit(static_cast<std::size_t>(child.index), std::span<const TableCell>(cells.data(), count));
    }
    return columns;
}

template <class Visit>
void WebPageView::eachCaption(std::size_t table, Visit visit) const {
    for (const auto& child : document_.childrenOf(table))
        if (child.box && document_.boxes[child.index].kind != WebPage::Box::Kind::Row) visit(static_cast<std::size_t>(child.index));
}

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
    for (auto& made : made_) {
        if (auto image = std::dynamic_pointer_cast<UIImageView>(made.view)) UIImageView_WebCache::cancelCurrentImageLoad(image);
        made.view->removeFromSuperview();
    }
    for (auto& shown : shown_)
        if (shown.view) shown.view->removeFromSuperview();
    made_.clear();
    shown_.clear();
    boxesMade_.clear();
    document_ = std::move(document);
    baseURL_ = baseURL;
    laid_.assign(document_.blocks.size(), Laid{});
    placed_.assign(laid_.size(), false);
    exact_.assign(laid_.size(), false);
    tops_.assign((laid_.size() + kTopGroup - 1) / kTopGroup, std::numeric_limits<CGFloat>::quiet_NaN());
    inexactTops_.clear();
    // Only the boxes that show something have views and frames to keep.
    bool tables = false;
    for (std::size_t i = 0; i < document_.boxes.size(); ++i) {
        const WebPage::Box& box = document_.boxes[i];
        tables = tables || box.kind == WebPage::Box::Kind::Table;
        if (i > 0 && showsBox(document_, box)) shown_.push_back({i, {}, nullptr});
    }
    shown_.shrink_to_fit();
    // Widths of boxes are wanted for tables only.
    extents_.assign(tables ? document_.boxes.size() : 0, KeptExtent{});
    inexactExtents_.clear();
    deferredBlocks_.clear();
    deferredBlocks_.shrink_to_fit();
    deferredBoxes_.clear();
    deferredBoxes_.shrink_to_fit();
    upFront_ = kMeasuredUpFront;
    bytesMeasured_ = viewsMade_ = 0;
    if (width_ > 0) layoutAtWidth(width_);
}

std::size_t WebPageView::bytesHeld() const {
    auto heap = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    auto bits = [](const std::vector<bool>& v) { return v.capacity() / 8; };
    return document_.bytesHeld() + heap(laid_) + bits(placed_) + bits(exact_) + heap(tops_) + inexactTops_.size() * (sizeof(CGFloat) + 32) +
           heap(made_) + heap(shown_) + heap(boxesMade_) + heap(extents_) + inexactExtents_.size() * (sizeof(Extent) + 32) + heap(deferredBlocks_) +
           heap(deferredBoxes_) + lineHeights_.size() * (sizeof(LineLook) + 64);
}

CGRect WebPageView::blockFrame(std::size_t block) const {
    if (block >= laid_.size()) return {};
    const Laid& l = laid_[block];
    return {l.x, blockTop(block), l.width, l.height};
}

CGFloat WebPageView::blockTop(std::size_t block) const {
    const float offset = laid_[block].y;
    if (std::isnan(offset)) return inexactTops_.at(block);
    const CGFloat base = tops_[block / kTopGroup];
    return std::isnan(base) ? CGFloat(offset) : base + CGFloat(offset);
}

void WebPageView::setBlockTop(std::size_t block, CGFloat y) {
    CGFloat& base = tops_[block / kTopGroup];
    if (std::isnan(base) && std::isfinite(y)) base = y;
    Laid& l = laid_[block];
    const bool wasAside = std::isnan(l.y);
    const float offset = static_cast<float>(y - base);
    if (!std::isnan(offset) && base + CGFloat(offset) == y) {
        l.y = offset;
        if (wasAside) inexactTops_.erase(block);
    } else {
        l.y = std::numeric_limits<float>::quiet_NaN();
        inexactTops_[block] = y;
    }
}

std::size_t WebPageView::shownAt(std::size_t box) const {
    auto at = std::lower_bound(shown_.begin(), shown_.end(), box, [](const Shown& s, std::size_t b) { return s.box < b; });
    return at != shown_.end() && at->box == box ? static_cast<std::size_t>(at - shown_.begin()) : shown_.size();
}

std::shared_ptr<UIView> WebPageView::boxView(std::size_t box) const {
    const std::size_t at = shownAt(box);
    return at < shown_.size() ? shown_[at].view : nullptr;
}

void WebPageView::setVisibleRect(CGRect visible) {
    // A screen above and below what is seen is ready before it comes into view.
    const CGFloat h = std::max<CGFloat>(1, visible.size.height);
    window_ = CGRect{visible.origin.x, visible.origin.y - h, visible.size.width, 3 * h};
}

bool WebPageView::wanted(CGFloat top, CGFloat bottom) const {
    if (upFront_ > 0) return true;
    const CGFloat from = window_ ? CGRectGetMinY(*window_) : 0;
    const CGFloat to = window_ ? CGRectGetMaxY(*window_) : 2 * 667;
    return bottom >= from && top <= to;
}

void WebPageView::spend(std::size_t bytes) {
    bytesMeasured_ += bytes + kMeasureCost;
    upFront_ -= std::min(upFront_, bytes + kMeasureCost);
}

bool WebPageView::isDeferred(std::size_t block) const {
    return !madeView(block) || (document_.blocks[block].kind == WebPage::Block::Kind::Text && !exact_[block]);
}

bool WebPageView::needsLayoutToShow(CGRect visible) const {
    const CGFloat margin = visible.size.height / 2;
    const CGFloat from = CGRectGetMinY(visible) - margin, to = CGRectGetMaxY(visible) + margin;
    // Only the groups whose span reaches into the rect are looked into.
    for (std::size_t g = 0; g < deferredBlocks_.size(); ++g) {
        if (!deferredBlocks_[g].meets(from, to)) continue;
        for (std::size_t i = g * kTopGroup, end = std::min(laid_.size(), i + kTopGroup); i < end; ++i)
            if (isDeferred(i) && blockTop(i) <= to && CGRectGetMaxY(blockFrame(i)) >= from) return true;
    }
    for (std::size_t g = 0; g < deferredBoxes_.size(); ++g) {
        if (!deferredBoxes_[g].meets(from, to)) continue;
        for (std::size_t i = g * kTopGroup, end = std::min(shown_.size(), i + kTopGroup); i < end; ++i)
            if (!shown_[i].view && CGRectGetMinY(shown_[i].frame) <= to && CGRectGetMaxY(shown_[i].frame) >= from) return true;
    }
    return false;
}

std::optional<std::size_t> WebPageView::blockReachingBelow(CGFloat y) const {
    for (std::size_t i = 0; i < laid_.size(); ++i)
        if (CGRectGetMaxY(blockFrame(i)) > y) return i;
    return std::nullopt;
}

std::vector<std::shared_ptr<UIView>> WebPageView::blockViews() const {
    std::vector<std::shared_ptr<UIView>> made;
    made.reserve(made_.size());
    for (const Made& m : made_) made.push_back(m.view);
    return made;
}

std::shared_ptr<UIView> WebPageView::blockView(std::size_t blockIndex) {
    if (const auto* made = madeView(blockIndex)) return *made;
    const WebPage::Block& block = document_.blocks[blockIndex];
    ++viewsMade_;
    std::shared_ptr<UIView> view;
    if (block.kind == WebPage::Block::Kind::Text) {
        auto label = std::make_shared<UILabel>();
        label->setNumberOfLines(0);
        label->setAttributedText(attributedBlock(document_, block));
        view = label;
    } else if (block.kind == WebPage::Block::Kind::Image) {
        auto image = std::make_shared<UIImageView>();
        image->contentMode = UIViewContentMode::ScaleAspectFit;
        view = image;
        // The view is the block's before a picture already at hand lays the page out again.
        keepView(blockIndex, view);
        const std::string& source = document_.pictureOf(block).source;
        std::string url = source;
        auto base = NSURL::URLWithString(baseURL_);
        if (base && !base->host().empty())
            if (auto resolved = NSURL::URLWithString(source, *base)) url = resolved->absoluteString();
        auto scheme = NSURL::URLWithString(url);
        if (scheme && (scheme->scheme() == "http" || scheme->scheme() == "https")) {
            std::weak_ptr<WebPageView> weak = sharedAs<WebPageView>();
            UIImageView_WebCache::setImageWithURL(image, url, nullptr, 0, {},
                                                  [weak](const std::shared_ptr<UIImage>& picture, const std::optional<NSError>&,
                                                         ImageCacheType, const std::string&) {
                                                      auto s = weak.lock();
                                                      if (!s || !picture) return;
                                                      CGFloat before = s->height_;
                                                      s->forgetExtents();
                                                      s->layoutAtWidth(s->width_);
                                                      if (s->height_ != before && s->onContentHeightChange) s->onContentHeightChange();
                                                  });
        }
    } else {
        view = std::make_shared<UIView>();
        view->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    }
    keepView(blockIndex, view);
    addSubview(view);
    return view;
}

void WebPageView::keepView(std::size_t blockIndex, const std::shared_ptr<UIView>& view) {
    auto at = std::lower_bound(made_.begin(), made_.end(), blockIndex, [](const Made& m, std::size_t b) { return m.block < b; });
    if (at != made_.end() && at->block == blockIndex) return;
    made_.insert(at, Made{static_cast<std::uint32_t>(blockIndex), view});
}

const std::shared_ptr<UIView>* WebPageView::madeView(std::size_t blockIndex) const {
    auto at = std::lower_bound(made_.begin(), made_.end(), blockIndex, [](const Made& m, std::size_t b) { return m.block < b; });
    return at != made_.end() && at->block == blockIndex ? &at->view : nullptr;
}

void WebPageView::placeBoxView(std::size_t boxIndex, CGRect frame) {
    const std::size_t at = boxIndex == 0 ? shown_.size() : shownAt(boxIndex);
    if (at == shown_.size()) return;
    Shown& shown = shown_[at];
    shown.frame = frame;
    if (!shown.view) {
        if (!wanted(CGRectGetMinY(frame), CGRectGetMaxY(frame))) return;
        // Boxes lie under every block, and a box under the boxes it holds (which come after it).
        auto view = std::make_shared<WebBoxView>(document_.styleOf(document_.boxes[boxIndex]));
        auto at = std::lower_bound(boxesMade_.begin(), boxesMade_.end(), boxIndex);
        insertSubview(view, static_cast<NSInteger>(at - boxesMade_.begin()));
        boxesMade_.insert(at, boxIndex);
        shown.view = view;
        ++viewsMade_;
    }
    placeDecoration(shown.view, frame);
}

CGFloat WebPageView::estimatedHeight(std::size_t blockIndex, CGFloat width) {
    const WebPage::Block& block = document_.blocks[blockIndex];
    if (document_.runsOf(block).empty()) return 0;
    const long lines = roughLayout(document_, block, width).lines;
    // One line's height and what each more adds, measured once for each look.
    const WebPage::Look& first = document_.lookOf(document_.runsOf(block).front());
    const WebStyle::Style& style = document_.styleOf(block);
    const LineLook key{first.fontSize, first.bold, first.italic, block.heading, style.fontSize,
                       style.lineHeight ? style.lineHeight->value : -1, style.lineHeight ? static_cast<int>(style.lineHeight->unit) : -1};
    auto known = lineHeights_.find(key);
    if (known == lineHeights_.end()) {
        const NSAttributedString one = attributedSample(document_, block, "Xg");
        const CGFloat oneWidth = TextMeasure::layout(one, 100000).size.width;
        const CGFloat h1 = TextMeasure::layout(one, 100000).size.height;
        const CGFloat h2 = TextMeasure::layout(attributedSample(document_, block, "Xg Xg"), oneWidth + 1).size.height;
        known = lineHeights_.emplace(key, std::make_pair(h1, std::max<CGFloat>(1, h2 - h1))).first;
    }
    return std::ceil(known->second.first + static_cast<CGFloat>(lines - 1) * known->second.second);
}

void WebPageView::noteDeferred() {
    deferredBlocks_.assign((laid_.size() + kTopGroup - 1) / kTopGroup, Span{});
    auto made = made_.begin();
    for (std::size_t i = 0; i < laid_.size(); ++i) {
        // The views are by block: the next one made is the one of this block or of one after it.
        while (made != made_.end() && made->block < i) ++made;
        const bool hasView = made != made_.end() && made->block == i;
        if (hasView && (document_.blocks[i].kind != WebPage::Block::Kind::Text || exact_[i])) continue;
        const CGFloat top = blockTop(i);
        deferredBlocks_[i / kTopGroup].add(top, top + laid_[i].height);
    }
    deferredBoxes_.assign((shown_.size() + kTopGroup - 1) / kTopGroup, Span{});
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (!shown_[i].view) deferredBoxes_[i / kTopGroup].add(CGRectGetMinY(shown_[i].frame), CGRectGetMaxY(shown_[i].frame));
}

CGFloat WebPageView::layoutAtWidth(CGFloat width) {
    if (width != width_) upFront_ = kMeasuredUpFront;   // a new width measures the first part again
    width_ = width;
    if (document_.boxes.empty()) {
        height_ = 0;
        return 0;
    }
    // The body's margins and padding are the page's.
    const WebStyle::Style& body = document_.styleOf(document_.boxes[0]);
    const CGFloat left = body.margin[Left] + body.padding[Left] + body.border[Left].width;
    const CGFloat right = body.margin[Right] + body.padding[Right] + body.border[Right].width;
    const CGFloat top = body.margin[Top] + body.padding[Top] + body.border[Top].width;
    const CGFloat bottom = body.margin[Bottom] + body.padding[Bottom] + body.border[Bottom].width;
    CGFloat content = flow(0, left, top, std::max<CGFloat>(1, width - left - right));
    height_ = std::ceil(top + content + bottom);
    noteDeferred();
    return height_;
}

CGFloat WebPageView::flow(std::size_t boxIndex, CGFloat x, CGFloat y, CGFloat width) {
    const WebPage::Box& box = document_.boxes[boxIndex];
    CGFloat cursor = y;
    CGFloat pendingMargin = 0;
    bool first = true;
    for (const auto& child : document_.childrenOf(box)) {
        const WebStyle::Style& style = child.box ? document_.styleOf(document_.boxes[child.index]) : document_.styleOf(document_.blocks[child.index]);
        // Margins between neighbours collapse into the larger one; a piece of a long text goes
        // on a line's spacing below the piece before it.
        CGFloat gap = first ? 0 : std::max<CGFloat>(pendingMargin, style.margin[Top]);
        if (!first && !child.box && document_.blocks[child.index].continued) gap = paragraphOf(document_, document_.blocks[child.index]).lineSpacing;
        CGFloat h = child.box ? placeBox(child.index, x, cursor + gap, width) : placeBlock(child.index, x, cursor + gap, width);
        if (h <= 0 && !child.box) continue;   // a picture still on its way takes no room yet
        cursor += gap + h;
        pendingMargin = style.margin[Bottom];
        first = false;
    }
    return cursor - y;
}

CGFloat WebPageView::placeBox(std::size_t boxIndex, CGFloat x, CGFloat y, CGFloat available) {
    const WebPage::Box& box = document_.boxes[boxIndex];
    const WebStyle::Style& s = document_.styleOf(box);
    const auto [marginLeft, marginRight] = sidesWithin(s.margin[Left], s.margin[Right], available);
    const CGFloat outer = std::max<CGFloat>(1, available - marginLeft - marginRight);
    CGFloat w = outer;
    const bool fixed = s.width.has_value();
    if (s.width) {
        w = s.width->unit == WebStyle::Length::Unit::Percent ? available * s.width->value / 100 : s.width->value + s.horizontalExtras();
        w = std::clamp<CGFloat>(std::floor(w), 1, outer);
    }
    CGFloat h = 0;
    if (box.kind == WebPage::Box::Kind::Table) w = tableColumns(boxIndex, w, fixed).width;
    CGFloat bx = x + marginLeft;
    if (s.marginAuto[Left] && s.marginAuto[Right]) bx += std::floor((outer - w) / 2);
    else if (s.marginAuto[Left]) bx += outer - w;
    if (box.kind == WebPage::Box::Kind::Table) {
        h = placeTable(boxIndex, bx, y, w).height;
    } else {
        const auto [left, right] = sidesWithin(s.border[Left].width + s.padding[Left], s.border[Right].width + s.padding[Right], w);
        h = flow(boxIndex, bx + left, y + s.border[Top].width + s.padding[Top], std::max<CGFloat>(1, w - left - right)) + s.verticalExtras();
    }
    placeBoxView(boxIndex, {bx, y, w, h});
    return h;
}

CGSize WebPageView::pictureSize(std::size_t blockIndex, CGFloat column) const {
    const WebPage::Block& block = document_.blocks[blockIndex];
    const WebPage::Picture& asked = document_.pictureOf(block);
    const WebStyle::Style& style = document_.styleOf(block);
    CGSize natural{asked.width, asked.height};
    std::shared_ptr<UIImage> picture;
    if (const auto* view = madeView(blockIndex))
        if (auto imageView = std::dynamic_pointer_cast<UIImageView>(*view)) picture = imageView->image();
    if (style.width) {
        natural.width = style.width->unit == WebStyle::Length::Unit::Percent ? column * style.width->value / 100 : style.width->value;
        natural.height = 0;
    }
    if (picture) {
        CGSize s = picture->size();
        if (natural.width <= 0 && natural.height <= 0) natural = s;
        else if (natural.width <= 0 && s.height > 0) natural.width = natural.height * s.width / s.height;
        else if (natural.height <= 0 && s.width > 0) natural.height = natural.width * s.height / s.width;
    }
    if (natural.width <= 0 || natural.height <= 0) return {0, 0};
    CGFloat scale = std::min<CGFloat>(1, column / natural.width);
    return {std::floor(natural.width * scale), std::floor(natural.height * scale)};
}

CGFloat WebPageView::placeBlock(std::size_t blockIndex, CGFloat x, CGFloat y, CGFloat width) {
    const WebPage::Block& block = document_.blocks[blockIndex];
    Laid& m = laid_[blockIndex];
    if (block.kind == WebPage::Block::Kind::Text) {
        // Widths a float does not tell apart lay text out alike.
        const bool sameWidth = placed_[blockIndex] && m.width == static_cast<float>(width);
        if (!sameWidth || !exact_[blockIndex]) {
            const CGFloat estimate = sameWidth ? m.height : estimatedHeight(blockIndex, width);
            if (wanted(y, y + estimate)) {
                auto label = std::static_pointer_cast<UILabel>(blockView(blockIndex));
                m.height = static_cast<float>(std::ceil(label->sizeThatFits({width, 100000}).height));
                exact_[blockIndex] = true;
                const std::size_t runs = document_.runsOf(block).size();
                spend((label->attributedText() ? label->attributedText()->length() : 0) + kRunCost * (runs > 1 ? runs - 1 : 0));
            } else {
                m.height = static_cast<float>(estimate);
                exact_[blockIndex] = false;
            }
        }
        m.x = static_cast<float>(x);
        setBlockTop(blockIndex, y);
        m.width = static_cast<float>(width);
        placed_[blockIndex] = true;
        if (const auto* view = madeView(blockIndex)) {
            (*view)->setFrame({x, y, width, m.height});
            (*view)->setHidden(!exact_[blockIndex]);   // where it is shown it is measured first
        }
        return m.height;
    }
    if (!madeView(blockIndex) && wanted(y, y + 1)) {
        blockView(blockIndex);
        spend(0);
    }
    CGRect frame{x, y, width, 1};
    if (block.kind == WebPage::Block::Kind::Image) {
        CGSize shown = pictureSize(blockIndex, width);
        frame = {x + std::floor((width - shown.width) / 2), y, shown.width, shown.height};
    }
    if (const auto* view = madeView(blockIndex)) (*view)->setFrame(frame);
    m.x = static_cast<float>(frame.origin.x);
    setBlockTop(blockIndex, frame.origin.y);
    m.width = static_cast<float>(frame.size.width);
    m.height = static_cast<float>(frame.size.height);
    placed_[blockIndex] = true;
    return frame.size.height;
}

WebPageView::TableColumns WebPageView::tableColumns(std::size_t tableIndex, CGFloat width, bool fixed) {
    const WebStyle::Style& s = document_.styleOf(document_.boxes[tableIndex]);
    TableColumns t;
    CGFloat spacing = s.collapse ? 0 : s.spacing;
    const auto [sideLeft, sideRight] = sidesWithin(s.border[Left].width + s.padding[Left], s.border[Right].width + s.padding[Right], width);
    const CGFloat content = std::max<CGFloat>(1, width - sideLeft - sideRight);
    TableCells measured;
    t.columns = eachRow(tableIndex, [&](std::size_t, std::span<const TableCell> cells) {
        ++t.rows;
        for (const auto& c : cells) {
            Extent e = boxExtent(c.box);
            const auto& cellStyle = document_.styleOf(document_.boxes[c.box]);
            // A cell's width in points is its content's, as for any box.
            auto asked = cellStyle.width;
            if (asked && asked->unit == WebStyle::Length::Unit::Points) asked->value += cellStyle.horizontalExtras();
            measured.add({c.column, c.span, e.min, e.max, asked});
        }
    });
    const int columns = t.columns;
    // The gaps between cells take at most half the table.
    spacing = std::min<CGFloat>(spacing, std::floor(content / 2 / (columns + 1)));
    const CGFloat spacings = spacing * (columns + 1);
    WebTable::Widths widths = WebTable::columnWidths(measured.cells, columns, std::max<CGFloat>(0, content - spacings), fixed);
    t.x.assign(static_cast<std::size_t>(columns) + 1, 0);
    for (int k = 0; k < columns; ++k)
        t.x[static_cast<std::size_t>(k) + 1] = t.x[static_cast<std::size_t>(k)] + std::floor(widths.columns[static_cast<std::size_t>(k)]);
    const CGFloat gridWidth = columns > 0 ? t.x.back() + spacings : 0;
    t.spacing = spacing;
    t.left = sideLeft;
    t.inner = fixed ? content : std::min(content, gridWidth);
    t.width = t.inner + sideLeft + sideRight;
    return t;
}

CGSize WebPageView::placeTable(std::size_t tableIndex, CGFloat x, CGFloat y, CGFloat width) {
    const WebStyle::Style& s = document_.styleOf(document_.boxes[tableIndex]);
    const TableColumns t = tableColumns(tableIndex, width, true);
    const std::vector<CGFloat>& columnX = t.x;
    const CGFloat spacing = t.spacing;
    const CGFloat innerWidth = t.inner;
    const CGFloat innerX = x + t.left;
    CGFloat cursor = y + s.border[Top].width + s.padding[Top];
    eachCaption(tableIndex, [&](std::size_t caption) { cursor += placeBox(caption, innerX, cursor, innerWidth); });
    if (t.rows > 0) cursor += spacing;
    struct Placed {
        std::size_t box;
        CGFloat x, y, w, h;
    };
    std::vector<Placed> placed;
    std::size_t r = 0;
    eachRow(tableIndex, [&](std::size_t rowBox, std::span<const TableCell> cells) {
        placed.clear();
        CGFloat rowHeight = 0;
        for (const auto& c : cells) {
            const WebStyle::Style& cs = document_.styleOf(document_.boxes[c.box]);
            const auto from = static_cast<std::size_t>(c.column), to = static_cast<std::size_t>(c.column + c.span);
            CGFloat cx = innerX + spacing * (c.column + 1) + columnX[from];
            CGFloat cw = columnX[to] - columnX[from] + spacing * (c.span - 1);
            CGFloat cy = cursor;
            if (s.collapse) {
                // Neighbouring borders are drawn once: a cell's left and top borders lie over
                // the right and bottom ones of the cells before it.
                if (c.column > 0) {
                    cx -= cs.border[Left].width;
                    cw += cs.border[Left].width;
                }
                if (r > 0) cy -= cs.border[Top].width;
            }
            const auto [left, right] = sidesWithin(cs.border[Left].width + cs.padding[Left], cs.border[Right].width + cs.padding[Right], cw);
            const CGFloat inner = std::max<CGFloat>(1, cw - left - right);
            const CGFloat h = flow(c.box, cx + left, cy + cs.border[Top].width + cs.padding[Top], inner) + cs.verticalExtras();
            placed.push_back({c.box, cx, cy, cw, h});
            rowHeight = std::max(rowHeight, h - (cy < cursor ? cursor - cy : 0));
        }
        for (const auto& p : placed) {
            const WebStyle::Style& cs = document_.styleOf(document_.boxes[p.box]);
            const CGFloat full = rowHeight + (cursor - p.y);
            CGFloat shift = 0;
            if (cs.verticalAlign == WebStyle::VerticalAlign::Middle) shift = std::floor((full - p.h) / 2);
            else if (cs.verticalAlign == WebStyle::VerticalAlign::Bottom) shift = full - p.h;
            if (shift > 0) moveContent(p.box, shift);
            placeBoxView(p.box, {p.x, p.y, p.w, full});
        }
        placeBoxView(rowBox, {innerX, cursor, innerWidth, rowHeight});
        cursor += rowHeight + spacing;
        ++r;
    });
    const CGFloat height = cursor - y + s.padding[Bottom] + s.border[Bottom].width;
    return {t.width, height};
}

void WebPageView::moveContent(std::size_t boxIndex, CGFloat dy) {
    for (const auto& child : document_.childrenOf(document_.boxes[boxIndex])) {
        const std::shared_ptr<UIView>* view = nullptr;
        if (child.box) {
            if (const std::size_t at = shownAt(child.index); at < shown_.size()) {
                shown_[at].frame.origin.y += dy;
                if (shown_[at].view) view = &shown_[at].view;
            }
        } else {
            setBlockTop(child.index, blockTop(child.index) + dy);
            view = madeView(child.index);
        }
        if (view) {
            CGRect f = (*view)->frame();
            f.origin.y += dy;
            (*view)->setFrame(f);
        }
        if (child.box) moveContent(child.index, dy);
    }
}

WebPageView::Extent WebPageView::blockExtent(std::size_t blockIndex) {
    const WebPage::Block& block = document_.blocks[blockIndex];
    const WebStyle::Style& style = document_.styleOf(block);
    Extent e;
    if (block.kind == WebPage::Block::Kind::Text) {
        if (upFront_ > 0) {
            const NSAttributedString text = attributedBlock(document_, block);
            e.max = std::ceil(TextMeasure::sizeThatFits(text, {100000, 100000}).width);
            CGFloat marker = block.item == 0 ? 0 : std::ceil(TextMeasure::sizeThatFits(markerOf(document_, block), {1000, 1000}).width);
            e.min = std::min(e.max, widestWord(document_, block) + marker);
            spend(8 * text.length());   // every word is measured too
        } else {
            // Past the page's first part the columns go by estimate.
            const auto rough = roughLayout(document_, block, 0);
            e.max = std::ceil(rough.longest);
            e.min = std::min(e.max, std::ceil(rough.widest));
        }
    } else if (block.kind == WebPage::Block::Kind::Image) {
        if (style.width && style.width->unit == WebStyle::Length::Unit::Percent) return e;
        CGSize natural = pictureSize(blockIndex, 100000);
        e.max = natural.width;
        e.min = std::min<CGFloat>(natural.width, 60);   // pictures shrink with their column
    }
    e.min += style.margin[Left] + style.margin[Right];
    e.max += style.margin[Left] + style.margin[Right];
    return e;
}

WebPageView::Extent WebPageView::boxExtent(std::size_t boxIndex) {
    if (boxIndex < extents_.size() && !std::isnan(extents_[boxIndex].min)) {
        const KeptExtent& kept = extents_[boxIndex];
        if (std::isinf(kept.min)) return inexactExtents_.at(boxIndex);
        return {kept.min, kept.max};
    }
    const WebPage::Box& box = document_.boxes[boxIndex];
    const WebStyle::Style& s = document_.styleOf(box);
    Extent e;
    if (box.kind == WebPage::Box::Kind::Table) {
        TableCells measured;
        const int columns = eachRow(boxIndex, [&](std::size_t, std::span<const TableCell> cells) {
            for (const auto& c : cells) {
                Extent ce = boxExtent(c.box);
                measured.add({c.column, c.span, ce.min, ce.max, std::nullopt});
            }
        });
        WebTable::Widths w = WebTable::columnWidths(measured.cells, columns, 0, false);
        const CGFloat spacings = (s.collapse ? 0 : s.spacing) * (columns + 1);
        e.min = w.min + spacings;
        e.max = w.max + spacings;
        eachCaption(boxIndex, [&](std::size_t caption) { e.min = std::max(e.min, boxExtent(caption).min); });
    } else {
        for (const auto& child : document_.childrenOf(box)) {
            Extent ce = child.box ? boxExtent(child.index) : blockExtent(child.index);
            e.min = std::max(e.min, ce.min);
            e.max = std::max(e.max, ce.max);
        }
    }
    if (s.width && s.width->unit == WebStyle::Length::Unit::Points) e.min = e.max = std::max<CGFloat>(e.min, s.width->value);
    e.min += s.horizontalExtras();
    e.max += s.horizontalExtras();
    if (box.kind != WebPage::Box::Kind::Cell) {
        e.min += s.margin[Left] + s.margin[Right];
        e.max += s.margin[Left] + s.margin[Right];
    }
    if (boxIndex < extents_.size()) keepExtent(boxIndex, e);
    return e;
}

void WebPageView::keepExtent(std::size_t box, Extent e) {
    const auto min = static_cast<float>(e.min), max = static_cast<float>(e.max);
    if (min == e.min && max == e.max && !std::isinf(min)) {
        extents_[box] = {min, max};
    } else {
        extents_[box] = {std::numeric_limits<float>::infinity(), 0};
        inexactExtents_[box] = e;
    }
}

void WebPageView::forgetExtents() {
    std::fill(extents_.begin(), extents_.end(), KeptExtent{});
    inexactExtents_.clear();
}

std::string WebPageView::linkAtPoint(CGPoint point) const {
    for (const Made& made : made_) {
        auto label = std::dynamic_pointer_cast<UILabel>(made.view);
        if (!label || label->hidden() || !CGRectContainsPoint(label->frame(), point) || !label->attributedText()) continue;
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
