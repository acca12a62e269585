#pragma once
// The style sheets the web view understands: <style> blocks and style="" attributes, with type,
// class and id selectors joined by descendant spaces. The properties read are the ones a plain
// mobile page needs: colour, background colour, font size and weight, text alignment, line
// height, margins and paddings in points, solid borders, rounded corners, widths in points or
// percent, display none/block/inline, and the table's border collapsing, spacing and vertical
// alignment. Anything else is skipped: an unknown property or value drops that declaration, a
// selector with anything else (child, sibling, attribute, pseudo-class) drops its rule, and text
// that is no CSS at all drops as little as it can.
#include "platform/graphics/UIColor.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace WebStyle {

enum Side { Top = 0, Right = 1, Bottom = 2, Left = 3 };
enum class Display { Normal, None, Block, Inline };
enum class Align { Natural, Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom };

// A length as written: points, percent of the containing width, or times the font size.
struct Length {
    enum class Unit { Points, Percent, Em };
    double value = 0;
    Unit unit = Unit::Points;
    bool operator==(const Length&) const = default;
};

struct Border {
    double width = 0;
    std::optional<UIColor> color;   // none: the element's text colour
    bool operator==(const Border&) const = default;
};

// The values one declaration block (or one element's hints) sets; unset members leave the
// element's value as it is.
struct Declarations {
    std::optional<UIColor> color, background;
    std::optional<Length> fontSize;
    std::optional<bool> bold, italic;
    std::optional<Align> textAlign;
    std::optional<Length> lineHeight;   // Em: a multiple of the font size
    std::array<std::optional<Length>, 4> margin, padding;
    std::array<bool, 4> marginAuto{};   // set with the margin where it says "auto"
    std::array<std::optional<Border>, 4> border;
    std::optional<double> radius;
    std::optional<Length> width;        // Points or Percent; "auto" is the unset value
    bool widthAuto = false;
    std::optional<Display> display;
    std::optional<bool> collapse;
    std::optional<double> spacing;
    std::optional<VerticalAlign> verticalAlign;

    // Copies what `over` sets onto this.
    void merge(const Declarations& over);
};

// Reads the inside of a style attribute or of one rule's braces.
Declarations parseDeclarations(const std::string& text);

// What an element is, for selectors.
struct Element {
    std::string tag;   // lower case
    std::string id;
    std::vector<std::string> classes;
};

struct Compound {
    std::string tag;   // "" matches any
    std::string id;
    std::vector<std::string> classes;   // each once, sorted
    bool matches(const Element& element) const;
};

// How specific a selector is: its ids, then its classes, then its type names, compared in that
// order. Each count stops at kMaxCount: a selector naming more sorts as one naming that many
// (the strongest of its kind), and no count ever wraps round.
struct Specificity {
    static constexpr std::uint32_t kMaxCount = 0xFFFF;
    std::uint32_t ids = 0, classes = 0, types = 0;
    static void count(std::uint32_t& n) {
        if (n < kMaxCount) ++n;
    }
    auto operator<=>(const Specificity&) const = default;
};

struct Selector {
    std::vector<Compound> parts;   // ancestors first, the element itself last
    Specificity specificity;
};

// A rule for one selector; the selectors of one rule of the sheet (a list with commas) share
// its declarations.
struct Rule {
    Selector selector;
    std::shared_ptr<const Declarations> declarations;
    std::size_t order = 0;
};

class Sheet {
public:
    // Adds the rules of a style sheet's text.
    void add(const std::string& css);
    // The declarations of every rule whose selector matches the last element of `path` (the
    // element's ancestors come first), in cascade order: lower specificity first, then as written.
    // `budget`, when given, is the number of element tests left for the whole page: each test
    // takes one, and one more for each class it asks for, and once it is spent no rule matches any more (a page built to make selectors
    // slow is drawn with the styles it got so far).
    Declarations matching(const std::vector<const Element*>& path, std::size_t* budget = nullptr) const;
    const std::vector<Rule>& rules() const { return rules_; }

    static constexpr std::size_t kMaxRules = 4000;

private:
    // The rules by what their selector's last part asks for first: "#id", ".class", the tag,
    // or "*" for any element; an element only ever tries the rules of its own keys.
    static std::string keyOf(const Compound& subject);
    std::vector<Rule> rules_;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey_;
};

// An element's used style: the inherited text look and its own box.
struct Style {
    // Inherited.
    UIColor color = UIColor::colorWithWhite(0.13, 1);
    double fontSize = 16;
    bool bold = false;
    bool italic = false;
    Align textAlign = Align::Natural;
    std::optional<Length> lineHeight;   // Points or Em (a multiple); none: the font's own
    // The element's own.
    std::optional<UIColor> background;
    std::array<double, 4> margin{}, padding{};
    std::array<bool, 4> marginAuto{};
    std::array<Border, 4> border{};
    double radius = 0;
    std::optional<Length> width;        // Points or Percent
    Display display = Display::Normal;
    bool collapse = false;
    double spacing = 2;
    VerticalAlign verticalAlign = VerticalAlign::Top;

    // The style a child starts from: the inherited half of this one.
    Style inherited() const;
    // Applies declarations (font sizes in em and percent against the parent's size).
    void apply(const Declarations& d, double parentFontSize);
    bool hasBorder() const;
    bool operator==(const Style&) const = default;
    double horizontalExtras() const { return padding[Left] + padding[Right] + border[Left].width + border[Right].width; }
    double verticalExtras() const { return padding[Top] + padding[Bottom] + border[Top].width + border[Bottom].width; }
};

// A CSS or HTML colour ("#rgb", "#rrggbb", "rgb(r, g, b)", "rgba(r, g, b, a)", "transparent",
// the common names); nullopt otherwise.
std::optional<UIColor> parseColor(const std::string& text);
// The markup's own text helpers: ASCII letters in lower case (other bytes kept, so positions
// stay), the markup's blanks, and a text without blanks at either end.
std::string lower(std::string s);
bool isSpace(char c);
std::string trim(const std::string& s);
// Where `name` (lower case, starting with a character that is no letter, as "<title" does) is
// first found in `text` from `from` on, in any case; npos if nowhere.
std::size_t findInAnyCase(std::string_view text, std::string_view name, std::size_t from);
// Whether `text` has `name` (lower case) at `at`, in any case.
bool hasInAnyCase(std::string_view text, std::size_t at, std::string_view name);

// "12px", "12", "50%", "1.5em"; nullopt for anything else.
std::optional<Length> parseLength(const std::string& text);

}  // namespace WebStyle
