#include "platform/ui/kit/WebStyle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace WebStyle {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

bool hasInAnyCase(std::string_view text, std::size_t at, std::string_view name) {
    if (at > text.size() || text.size() - at < name.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
        char c = text[at + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != name[k]) return false;
    }
    return true;
}

std::size_t findInAnyCase(std::string_view text, std::string_view name, std::size_t from) {
    if (name.empty()) return from <= text.size() ? from : std::string_view::npos;
    for (std::size_t at = text.find(name[0], from); at != std::string_view::npos; at = text.find(name[0], at + 1))
        if (hasInAnyCase(text, at, name)) return at;
    return std::string_view::npos;
}

namespace {

// The words of a value, split at blanks outside parentheses ("1px solid rgb(1, 2, 3)"), up to
// `most` of them and one more: a value of more words than its property takes is not read on
// (however long it is) once that one more is found.
std::vector<std::string> words(const std::string& value, std::size_t most) {
    std::vector<std::string> out;
    std::string word;
    int depth = 0;
    for (char c : value) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (isSpace(c) && depth == 0) {
            if (!word.empty()) {
                out.push_back(word);
                if (out.size() > most) return out;
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// The most words a border, a background and a selector are read to.
constexpr std::size_t kBorderWords = 8;
constexpr std::size_t kBackgroundWords = 16;
constexpr std::size_t kSelectorParts = 16;

std::optional<double> number(const std::string& s) {
    if (s.empty() || s.size() > 24) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    // No hexadecimal, infinity or exponent forms: CSS numbers are plain decimals.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return std::nullopt;
    return v;
}

// A length that may not be negative and stays within what a phone's page can use.
std::optional<Length> boundedLength(const std::string& s) {
    auto l = parseLength(s);
    if (!l || l->value < 0) return std::nullopt;
    l->value = std::min(l->value, l->unit == Length::Unit::Points ? 10000.0 : 1000.0);
    return l;
}

std::optional<double> points(const std::string& s) {
    auto l = boundedLength(s);
    if (!l || l->unit != Length::Unit::Points) return std::nullopt;
    return l->value;
}

std::optional<Border> parseBorder(const std::string& value) {
    Border b;
    bool any = false, visible = true, widthSet = false;
    const auto all = words(lower(value), kBorderWords);
    if (all.size() > kBorderWords) return std::nullopt;
    for (const auto& w : all) {
        if (w == "none" || w == "hidden") {
            visible = false;
            any = true;
        } else if (w == "solid" || w == "dashed" || w == "dotted" || w == "double") {
            any = true;   // drawn solid
        } else if (w == "thin" || w == "medium" || w == "thick") {
            b.width = w == "thin" ? 1 : w == "medium" ? 3 : 5;
            widthSet = any = true;
        } else if (auto p = points(w)) {
            b.width = std::min(*p, 100.0);
            widthSet = any = true;
        } else if (auto c = parseColor(w)) {
            b.color = c;
            any = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any) return std::nullopt;
    if (!visible) b.width = 0;
    else if (!widthSet) b.width = 3;   // as written without a width: medium
    return b;
}

// "margin: 4px 8px" and the like: one to four values for top, right, bottom and left.
template <typename Read>
bool fourSides(const std::string& value, Read read) {
    auto w = words(value, 4);
    if (w.empty() || w.size() > 4) return false;
    static const int pick[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    for (const auto& each : w)
        if (!read(each, -1)) return false;
    for (int side = 0; side < 4; ++side) read(w[pick[w.size() - 1][side]], side);
    return true;
}

// The one declaration "name: value" applied to `d`; false when it is not understood.
bool declare(Declarations& d, const std::string& name, const std::string& raw) {
    const std::string value = lower(trim(raw));
    if (value.empty()) return false;
    const std::array<std::string, 4> sideNames{"top", "right", "bottom", "left"};
    if (name == "color") {
        auto c = parseColor(value);
        if (c) d.color = c;
        return c.has_value();
    }
    if (name == "background-color" || name == "background") {
        if (value == "none") {
            d.background = UIColor::clearColor();
            return true;
        }
        const auto all = words(value, kBackgroundWords);
        if (all.size() > kBackgroundWords) return false;
        for (const auto& w : all)
            if (auto c = parseColor(w)) {
                d.background = c;
                return true;
            }
        return false;
    }
    if (name == "font-size") {
        static const std::pair<const char*, double> keywords[] = {{"xx-small", 9},  {"x-small", 10}, {"small", 13}, {"medium", 16},
                                                                  {"large", 18},    {"x-large", 24}, {"xx-large", 32}};
        for (auto& [k, v] : keywords)
            if (value == k) {
                d.fontSize = Length{v, Length::Unit::Points};
                return true;
            }
        if (value == "smaller" || value == "larger") {
            d.fontSize = Length{value == "smaller" ? 0.83 : 1.2, Length::Unit::Em};
            return true;
        }
        auto l = boundedLength(value);
        if (!l || l->value <= 0) return false;
        d.fontSize = l;
        return true;
    }
    if (name == "font-weight") {
        if (value == "bold" || value == "bolder") d.bold = true;
        else if (value == "normal" || value == "lighter") d.bold = false;
        else if (auto n = number(value); n && *n >= 1 && *n <= 1000) d.bold = *n >= 600;
        else return false;
        return true;
    }
    if (name == "font-style") {
        if (value == "italic" || value == "oblique") d.italic = true;
        else if (value == "normal") d.italic = false;
        else return false;
        return true;
    }
    if (name == "text-align") {
        if (value == "left" || value == "start") d.textAlign = Align::Left;
        else if (value == "center") d.textAlign = Align::Center;
        else if (value == "right" || value == "end") d.textAlign = Align::Right;
        else if (value == "justify") d.textAlign = Align::Justify;
        else return false;
        return true;
    }
    if (name == "line-height") {
        if (value == "normal") {
            d.lineHeight = Length{0, Length::Unit::Em};
            return true;
        }
        if (auto n = number(value); n && *n > 0) {
            d.lineHeight = Length{std::min(*n, 10.0), Length::Unit::Em};
            return true;
        }
        auto l = boundedLength(value);
        if (!l || l->value <= 0) return false;
        if (l->unit == Length::Unit::Percent) *l = Length{std::min(l->value / 100, 10.0), Length::Unit::Em};
        d.lineHeight = l;
        return true;
    }
    for (int m = 0; m < 2; ++m) {
        const std::string base = m == 0 ? "margin" : "padding";
        auto& target = m == 0 ? d.margin : d.padding;
        auto read = [&](const std::string& w, int side) {
            if (m == 0 && w == "auto") {
                if (side >= 0) {
                    target[side] = Length{};
                    d.marginAuto[side] = true;
                }
                return true;
            }
            auto l = boundedLength(w);
            if (!l || l->unit == Length::Unit::Percent) return false;
            if (side >= 0) {
                target[side] = l;
                if (m == 0) d.marginAuto[side] = false;
            }
            return true;
        };
        if (name == base) return fourSides(value, read);
        for (int side = 0; side < 4; ++side)
            if (name == base + "-" + sideNames[side]) {
                if (words(value, 1).size() != 1 || !read(value, -1)) return false;
                return read(value, side);
            }
    }
    if (name == "border") {
        auto b = parseBorder(value);
        if (!b) return false;
        for (auto& side : d.border) side = b;
        return true;
    }
    for (int side = 0; side < 4; ++side)
        if (name == "border-" + sideNames[side]) {
            auto b = parseBorder(value);
            if (b) d.border[side] = b;
            return b.has_value();
        }
    if (name == "border-width" || name == "border-color" || name == "border-style") {
        // One value for every side, over what the sides have.
        auto one = parseBorder(value);
        if (!one || words(value, 1).size() != 1) return false;
        for (auto& side : d.border) {
            Border b = side.value_or(Border{});
            if (name == "border-width") b.width = one->width;
            else if (name == "border-color") b.color = one->color;
            else if (one->width == 0) b.width = 0;
            else if (b.width == 0) b.width = 3;
            side = b;
        }
        return true;
    }
    if (name == "border-radius") {
        auto w = words(value, 1);
        if (w.empty()) return false;
        auto p = points(w[0]);
        if (!p) return false;
        d.radius = std::min(*p, 1000.0);
        return true;
    }
    if (name == "width") {
        if (value == "auto") {
            d.width.reset();
            d.widthAuto = true;
            return true;
        }
        auto l = boundedLength(value);
        if (!l || l->unit == Length::Unit::Em) return false;
        d.width = l;
        d.widthAuto = false;
        return true;
    }
    if (name == "display") {
        if (value == "none") d.display = Display::None;
        else if (value == "block" || value == "inline-block" || value == "list-item" || value == "flex") d.display = Display::Block;
        else if (value == "inline") d.display = Display::Inline;
        else return false;
        return true;
    }
    if (name == "border-collapse") {
        if (value == "collapse") d.collapse = true;
        else if (value == "separate") d.collapse = false;
        else return false;
        return true;
    }
    if (name == "border-spacing") {
        auto w = words(value, 1);
        if (w.empty()) return false;
        auto p = points(w[0]);
        if (!p) return false;
        d.spacing = std::min(*p, 100.0);
        return true;
    }
    if (name == "vertical-align") {
        if (value == "top") d.verticalAlign = VerticalAlign::Top;
        else if (value == "middle") d.verticalAlign = VerticalAlign::Middle;
        else if (value == "bottom") d.verticalAlign = VerticalAlign::Bottom;
        else return false;
        return true;
    }
    return false;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// One compound selector ("td.price", "#total", ".note", "*"); nullopt when it has anything else.
std::optional<Compound> parseCompound(const std::string& text, Specificity& specificity) {
    Compound c;
    std::size_t i = 0;
    auto name = [&]() {
        std::size_t start = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '*') {
        ++i;
    } else if (i < text.size() && isNameChar(text[i])) {
        c.tag = lower(name());
        Specificity::count(specificity.types);
    }
    while (i < text.size()) {
        char kind = text[i++];
        std::string n = name();
        if (n.empty()) return std::nullopt;
        if (kind == '.') {
            c.classes.push_back(n);
            Specificity::count(specificity.classes);
        } else if (kind == '#') {
            if (!c.id.empty() && c.id != n) return std::nullopt;
            c.id = n;
            Specificity::count(specificity.ids);
        } else {
            return std::nullopt;
        }
    }
    // A class named twice counts twice but is tested once.
    std::sort(c.classes.begin(), c.classes.end());
    c.classes.erase(std::unique(c.classes.begin(), c.classes.end()), c.classes.end());
    return c;
}

std::optional<Selector> parseSelector(const std::string& text) {
    Selector s;
    const auto parts = words(text, kSelectorParts);
    if (parts.empty() || parts.size() > kSelectorParts) return std::nullopt;
    for (const auto& part : parts) {
        auto c = parseCompound(part, s.specificity);
        if (!c) return std::nullopt;
        s.parts.push_back(*c);
    }
    return s;
}

// The text with its comments taken out.
std::string withoutComments(const std::string& css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size();) {
        if (css.compare(i, 2, "/*") == 0) {
            std::size_t end = css.find("*/", i + 2);
            if (end == std::string::npos) break;
            i = end + 2;
            out += ' ';
        } else {
            out += css[i++];
        }
    }
    return out;
}

// The position after the block whose '{' is at `open` (the end of the text when it never closes).
std::size_t afterBlock(const std::string& css, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < css.size(); ++i) {
        if (css[i] == '{') ++depth;
        else if (css[i] == '}' && --depth == 0) return i + 1;
    }
    return css.size();
}

}  // namespace

void Declarations::merge(const Declarations& over) {
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(color, over.color);
    take(background, over.background);
    take(fontSize, over.fontSize);
    take(bold, over.bold);
    take(italic, over.italic);
    take(textAlign, over.textAlign);
    take(lineHeight, over.lineHeight);
    for (int side = 0; side < 4; ++side) {
        if (over.margin[side]) {
            margin[side] = over.margin[side];
            marginAuto[side] = over.marginAuto[side];
        }
        take(padding[side], over.padding[side]);
        take(border[side], over.border[side]);
    }
    take(radius, over.radius);
    if (over.width || over.widthAuto) {
        width = over.width;
        widthAuto = over.widthAuto;
    }
    take(display, over.display);
    take(collapse, over.collapse);
    take(spacing, over.spacing);
    take(verticalAlign, over.verticalAlign);
}

Declarations parseDeclarations(const std::string& text) {
    Declarations d;
    std::size_t i = 0;
    const std::string css = withoutComments(text);
    while (i < css.size()) {
        // One declaration runs to the next ';' outside parentheses and quotes.
        std::size_t end = i;
        int depth = 0;
        char quote = 0;
        for (; end < css.size(); ++end) {
            char c = css[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && depth > 0) {
                --depth;
            } else if (c == ';' && depth == 0) {
                break;
            }
        }
        std::string one = css.substr(i, end - i);
        i = end + 1;
        std::size_t colon = one.find(':');
        if (colon == std::string::npos) continue;
        std::string name = lower(trim(one.substr(0, colon)));
        std::string value = trim(one.substr(colon + 1));
        if (auto bang = value.find('!'); bang != std::string::npos) {
            if (lower(trim(value.substr(bang + 1))) != "important") continue;
            value = trim(value.substr(0, bang));
        }
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '-'; }))
            continue;
        Declarations one_;
        if (declare(one_, name, value)) d.merge(one_);
    }
    return d;
}

bool Compound::matches(const Element& element) const {
    if (!tag.empty() && tag != element.tag) return false;
    if (!id.empty() && id != element.id) return false;
    if (classes.size() > element.classes.size()) return false;   // more classes than the element has
    for (const auto& c : classes)
        if (std::find(element.classes.begin(), element.classes.end(), c) == element.classes.end()) return false;
    return true;
}

void Sheet::add(const std::string& text) {
    const std::string css = withoutComments(text);
    std::size_t i = 0;
    while (i < css.size() && rules_.size() < kMaxRules) {
        while (i < css.size() && (isSpace(css[i]) || css[i] == '}' || css[i] == ';')) ++i;
        if (i >= css.size()) break;
        std::size_t open = css.find('{', i);
        if (css[i] == '@') {
            // At-rules (media queries, fonts, imports) are not read: skip the statement or block.
            std::size_t semicolon = css.find(';', i);
            if (open == std::string::npos || (semicolon != std::string::npos && semicolon < open)) {
                i = semicolon == std::string::npos ? css.size() : semicolon + 1;
                continue;
            }
            i = afterBlock(css, open);
            continue;
        }
        if (open == std::string::npos) break;
        std::size_t close = css.find('}', open);
        std::size_t nested = css.find('{', open + 1);
        if (nested != std::string::npos && (close == std::string::npos || nested < close)) {
            // A rule with braces inside is no rule this reader knows: skip the whole block.
            i = afterBlock(css, open);
            continue;
        }
        const std::string prelude = css.substr(i, open - i);
        const std::string body = css.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        i = close == std::string::npos ? css.size() : close + 1;
        // Every selector is read (one that is not understood drops the rule), but only as many
        // are kept as the sheet still takes rules.
        std::vector<Selector> selectors;
        const std::size_t room = kMaxRules - rules_.size();
        bool valid = true;
        std::size_t p = 0;
        while (p <= prelude.size()) {
            std::size_t comma = prelude.find(',', p);
            auto s = parseSelector(prelude.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
            if (!s) {
                valid = false;
                break;
            }
            if (selectors.size() < room) selectors.push_back(std::move(*s));
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
        if (!valid) continue;
        const auto d = std::make_shared<const Declarations>(parseDeclarations(body));
        for (auto& s : selectors) {
            if (rules_.size() >= kMaxRules) break;
            byKey_[keyOf(s.parts.back())].push_back(rules_.size());
            rules_.push_back(Rule{std::move(s), d, rules_.size()});
        }
    }
}

std::string Sheet::keyOf(const Compound& subject) {
    if (!subject.id.empty()) return "#" + subject.id;
    if (!subject.classes.empty()) return "." + subject.classes.front();
    return subject.tag.empty() ? std::string("*") : subject.tag;
}

Declarations Sheet::matching(const std::vector<const Element*>& path, std::size_t* budget) const {
    Declarations out;
    if (path.empty() || (budget && *budget == 0)) return out;
    auto test = [&](const Compound& part, const Element& element) {
        // A part costs a test for itself and one for each class it asks for.
        if (budget) {
            const std::size_t cost = 1 + part.classes.size();
            if (*budget < cost) {
                *budget = 0;
                return false;
            }
            *budget -= cost;
        }
        return part.matches(element);
    };
    const Element& element = *path.back();
    std::vector<std::size_t> candidates;
    auto take = [&](const std::string& key) {
        if (auto it = byKey_.find(key); it != byKey_.end()) candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    };
    take("*");
    take(element.tag);
    if (!element.id.empty()) take("#" + element.id);
    for (const auto& c : element.classes) take("." + c);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<const Rule*> matched;
    for (std::size_t index : candidates) {
        const Rule& rule = rules_[index];
        const auto& parts = rule.selector.parts;
        if (!test(parts.back(), *path.back())) continue;
        // Descendant parts: each found further up than the one after it.
        std::size_t at = path.size() - 1;
        bool ok = true;
        for (std::size_t k = parts.size() - 1; k-- > 0;) {
            bool found = false;
            while (at > 0) {
                --at;
                if (test(parts[k], *path[at])) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                ok = false;
                break;
            }
        }
        if (ok) matched.push_back(&rule);
    }
    if (budget && *budget == 0) return out;
    std::stable_sort(matched.begin(), matched.end(),
                     [](const Rule* a, const Rule* b) { return a->selector.specificity < b->selector.specificity; });
    for (const Rule* r : matched) out.merge(*r->declarations);
    return out;
}

Style Style::inherited() const {
    Style child;
    child.color = color;
    child.fontSize = fontSize;
    child.bold = bold;
    child.italic = italic;
    child.textAlign = textAlign;
    child.lineHeight = lineHeight;
    return child;
}

void Style::apply(const Declarations& d, double parentFontSize) {
    if (d.color) color = *d.color;
    if (d.background) background = d.background->alpha() > 0 ? d.background : std::nullopt;
    if (d.fontSize) {
        const Length& l = *d.fontSize;
        double v = l.unit == Length::Unit::Points ? l.value : l.unit == Length::Unit::Em ? l.value * parentFontSize : l.value * parentFontSize / 100;
        fontSize = std::clamp(v, 4.0, 96.0);
    }
    if (d.bold) bold = *d.bold;
    if (d.italic) italic = *d.italic;
    if (d.textAlign) textAlign = *d.textAlign;
    if (d.lineHeight) {
        if (d.lineHeight->unit == Length::Unit::Em && d.lineHeight->value == 0) lineHeight.reset();
        else lineHeight = d.lineHeight;
    }
    auto resolve = [&](const Length& l) { return std::min(l.unit == Length::Unit::Em ? l.value * fontSize : l.value, 1000.0); };
    for (int side = 0; side < 4; ++side) {
        if (d.margin[side]) {
            margin[side] = resolve(*d.margin[side]);
            marginAuto[side] = d.marginAuto[side];
        }
        if (d.padding[side]) padding[side] = resolve(*d.padding[side]);
        if (d.border[side]) border[side] = *d.border[side];
    }
    if (d.radius) radius = *d.radius;
    if (d.width) width = d.width;
    else if (d.widthAuto) width.reset();
    if (d.display) display = *d.display;
    if (d.collapse) collapse = *d.collapse;
    if (d.spacing) spacing = *d.spacing;
    if (d.verticalAlign) verticalAlign = *d.verticalAlign;
}

bool Style::hasBorder() const {
    return std::any_of(border.begin(), border.end(), [](const Border& b) { return b.width > 0; });
}

std::optional<Length> parseLength(const std::string& raw) {
    std::string s = lower(trim(raw));
    Length l;
    std::string digits = s;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, "px") == 0) {
        digits = s.substr(0, s.size() - 2);
    } else if (s.size() > 2 && s.compare(s.size() - 2, 2, "pt") == 0) {
        digits = s.substr(0, s.size() - 2);
    } else if (s.size() > 3 && s.compare(s.size() - 3, 3, "rem") == 0) {
        digits = s.substr(0, s.size() - 3);
        l.unit = Length::Unit::Em;
    } else if (s.size() > 2 && s.compare(s.size() - 2, 2, "em") == 0) {
        digits = s.substr(0, s.size() - 2);
        l.unit = Length::Unit::Em;
    } else if (s.size() > 1 && s.back() == '%') {
        digits = s.substr(0, s.size() - 1);
        l.unit = Length::Unit::Percent;
    }
    auto v = number(digits);
    if (!v) return std::nullopt;
    l.value = *v;
    return l;
}

std::optional<UIColor> parseColor(const std::string& raw) {
    std::string s = lower(trim(raw));
    if (auto bang = s.find('!'); bang != std::string::npos) s = trim(s.substr(0, bang));   // "!important"
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (s.empty()) return std::nullopt;
    if (s[0] == '#') {
        std::string h = s.substr(1);
        if (!std::all_of(h.begin(), h.end(), [&](char c) { return hex(c) >= 0; })) return std::nullopt;
        if (h.size() == 3) return UIColor::colorWithRed(hex(h[0]) * 17 / 255.0, hex(h[1]) * 17 / 255.0, hex(h[2]) * 17 / 255.0, 1);
        if (h.size() == 6)
            return UIColor::colorWithRed((hex(h[0]) * 16 + hex(h[1])) / 255.0, (hex(h[2]) * 16 + hex(h[3])) / 255.0,
                                         (hex(h[4]) * 16 + hex(h[5])) / 255.0, 1);
        return std::nullopt;
    }
    const bool rgba = s.rfind("rgba(", 0) == 0;
    if ((rgba || s.rfind("rgb(", 0) == 0) && s.back() == ')') {
        std::vector<double> parts;
        const std::size_t open = s.find('(');
        std::string inner = s.substr(open + 1, s.size() - open - 2);
        std::size_t p = 0;
        while (p <= inner.size() && parts.size() < 5) {
            std::size_t comma = inner.find(',', p);
            std::string part = trim(inner.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
            const bool alpha = parts.size() == 3;
            auto v = number(part);
            if (!v || *v < 0 || part.size() > 8 || (!alpha && part.find('.') != std::string::npos)) return std::nullopt;
            parts.push_back(alpha ? std::min(*v, 1.0) : std::min(255.0, *v));
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
        if (parts.size() != (rgba ? 4u : 3u)) return std::nullopt;
        return UIColor::colorWithRed(parts[0] / 255.0, parts[1] / 255.0, parts[2] / 255.0, rgba ? parts[3] : 1);
    }
    if (s == "transparent") return UIColor::clearColor();
    static const std::pair<const char*, const char*> names[] = {
        {"white", "#ffffff"},      {"black", "#000000"},     {"red", "#ff0000"},     {"green", "#008000"},
        {"blue", "#0000ff"},       {"yellow", "#ffff00"},    {"gray", "#808080"},    {"grey", "#808080"},
        {"silver", "#c0c0c0"},     {"orange", "#ffa500"},    {"whitesmoke", "#f5f5f5"}, {"ivory", "#fffff0"},
        {"beige", "#f5f5dc"},      {"lightgray", "#d3d3d3"}, {"lightgrey", "#d3d3d3"}, {"darkgray", "#a9a9a9"},
        {"darkgrey", "#a9a9a9"},   {"navy", "#000080"},      {"purple", "#800080"},  {"maroon", "#800000"},
        {"teal", "#008080"},       {"olive", "#808000"},     {"lime", "#00ff00"},    {"aqua", "#00ffff"},
        {"fuchsia", "#ff00ff"},    {"pink", "#ffc0cb"},      {"gold", "#ffd700"},    {"brown", "#a52a2a"},
    };
    for (auto& [name, value] : names)
        if (s == name) return parseColor(value);
    return std::nullopt;
}

}  // namespace WebStyle
