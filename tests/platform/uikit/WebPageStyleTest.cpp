// Style sheets and tables on web pages: what the reader makes of them, how the columns share a
// page's width, and what the web view draws at the phone's widths.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/WebPageView.h"
#include "platform/ui/kit/WebStyle.h"
#include "platform/ui/kit/WebTableLayout.h"
#include "tests/platform/uikit/WebPageFixture.h"

#include <functional>
#include <mutex>

namespace {

std::string hex(const UIColor& c) {
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", static_cast<int>(std::lround(c.red() * 255)), static_cast<int>(std::lround(c.green() * 255)),
                  static_cast<int>(std::lround(c.blue() * 255)));
    return out;
}

// The look of the run of a document whose text contains `text`.
const WebPage::Look* runWith(const WebPage::Document& d, const std::string& text) {
    for (const auto& b : d.blocks)
        for (const auto& r : d.runsOf(b))
            if (d.textOf(r).find(text) != std::string::npos) return &d.lookOf(r);
    return nullptr;
}

const WebPage::Block* blockWith(const WebPage::Document& d, const std::string& text) {
    for (const auto& b : d.blocks)
        if (d.textOf(b).find(text) != std::string::npos) return &b;
    return nullptr;
}

}  // namespace

TEST(WebStyleSheet, ReadsDeclarationsAndDropsWhatItDoesNotKnow) {
    using WebStyle::Length;
    auto d = WebStyle::parseDeclarations(
        "color: #2BC329; background:#fff url(x.png) no-repeat; font-size: 1.5em; font-weight: 700; text-align:center;"
        "margin: 4px 8px; padding-left: 10px; border: 1px solid #ddd; border-bottom: 2px solid red; border-radius: 6px;"
        "width: 50%; display: none; line-height: 1.6; /* a comment; with a semicolon */ float: left; color2: red");
    ASSERT_TRUE(d.color);
    EXPECT_EQ(hex(*d.color), "#2bc329");
    ASSERT_TRUE(d.background);
    EXPECT_EQ(hex(*d.background), "#ffffff");
    EXPECT_EQ(d.fontSize, (Length{1.5, Length::Unit::Em}));
    EXPECT_EQ(d.bold, true);
    EXPECT_EQ(d.textAlign, WebStyle::Align::Center);
    EXPECT_EQ(d.margin[WebStyle::Top], (Length{4}));
    EXPECT_EQ(d.margin[WebStyle::Right], (Length{8}));
    EXPECT_EQ(d.margin[WebStyle::Bottom], (Length{4}));
    EXPECT_EQ(d.padding[WebStyle::Left], (Length{10}));
    EXPECT_FALSE(d.padding[WebStyle::Top]);
    ASSERT_TRUE(d.border[WebStyle::Top] && d.border[WebStyle::Bottom]);
    EXPECT_EQ(d.border[WebStyle::Top]->width, 1);
    EXPECT_EQ(d.border[WebStyle::Bottom]->width, 2);
    EXPECT_EQ(hex(*d.border[WebStyle::Bottom]->color), "#ff0000");
    EXPECT_EQ(d.radius, 6);
    EXPECT_EQ(d.width, (Length{50, Length::Unit::Percent}));
    EXPECT_EQ(d.display, WebStyle::Display::None);
    EXPECT_EQ(d.lineHeight, (Length{1.6, Length::Unit::Em}));

    // Values that are not understood drop their declaration only.
    struct Bad {
        const char* css;
    };
    for (const char* css : {"color: nonsense", "margin: 1px 2px 3px 4px 5px", "padding: -4px", "width: 12em", "border: 1px wavy",
                            "font-size: 0", "font-weight: heavy", "display: grid", "line-height: -1", "color", ": red",
                            "color: rgb(1, 2)", "width: 1e400px", "margin: 0x10px", "color: red !nonsense"}) {
        SCOPED_TRACE(css);
        auto bad = WebStyle::parseDeclarations(std::string(css) + "; font-style: italic");
        EXPECT_FALSE(bad.color);
        EXPECT_FALSE(bad.margin[WebStyle::Top]);
        EXPECT_FALSE(bad.padding[WebStyle::Top]);
        EXPECT_FALSE(bad.width);
        EXPECT_FALSE(bad.border[WebStyle::Top]);
        EXPECT_FALSE(bad.fontSize);
        EXPECT_FALSE(bad.bold);
        EXPECT_FALSE(bad.display);
        EXPECT_FALSE(bad.lineHeight);
        EXPECT_EQ(bad.italic, true);
    }
}

TEST(WebStyleSheet, MatchesTypeClassIdAndDescendantsByWeightAndOrder) {
    WebStyle::Sheet sheet;
    sheet.add("p { color: #111111 } .note { color: #222222 } p.note { color: #333333 } #total { color: #444444 }"
              "table .price { color: #555555 } .price { color: #666666 } div p { font-weight: bold }"
              "p:hover { color: red } a > b { color: red } @media (max-width: 400px) { p { color: red } } li + li { color: red }"
              "h1, h2 { text-align: center } td[colspan] { color: red } }} garbage { without end");
    WebStyle::Element table{"table", "", {}}, div{"div", "", {}}, td{"td", "", {"price"}}, p{"p", "", {}}, note{"p", "", {"note", "x"}},
        total{"p", "total", {"note"}}, span{"span", "", {"note"}}, h2{"h2", "", {}};
    auto colour = [&](std::vector<const WebStyle::Element*> path) {
        auto d = sheet.matching(path);
        return d.color ? hex(*d.color) : std::string("none");
    };
    EXPECT_EQ(colour({&p}), "#111111");
    EXPECT_EQ(colour({&span}), "#222222");
    EXPECT_EQ(colour({&note}), "#333333");
    EXPECT_EQ(colour({&total}), "#444444");
    EXPECT_EQ(colour({&table, &td}), "#555555");   // the heavier selector wins over the later one
    EXPECT_EQ(colour({&div, &td}), "#666666");
    EXPECT_EQ(sheet.matching({&div, &note}).bold, true);
    EXPECT_FALSE(sheet.matching({&note}).bold);
    EXPECT_EQ(sheet.matching({&h2}).textAlign, WebStyle::Align::Center);
    // Rules with selectors this reader does not know are dropped whole, and so is the media block.
    for (const auto& rule : sheet.rules()) EXPECT_FALSE(rule.declarations->color && hex(*rule.declarations->color) == "#ff0000");
}

// Ids outweigh any number of classes, and classes any number of type names; a selector naming
// more of them than a count holds (200,000 ids) sorts as the strongest of its kind, whichever
// rule comes last, and never wraps round to the weakest.
TEST(WebStyleSheet, WeighsSelectorsByIdsThenClassesThenTypesHoweverLong) {
    auto times = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    struct Case {
        const char* name;
        std::string strong, weak;   // the weak rule is written last
    };
    const Case cases[] = {
        {"one id over a hundred classes", "#a", times(".c", 100)},
        {"one id over 200,000 classes", "#a", times(".c", 200'000)},
        {"200,000 ids over one", times("#a", 200'000), "#a"},
        {"200,000 ids over an id with classes", times("#a", 200'000), "p#a.c"},
        {"a class over any type names", ".c", "body div p"},
        {"200,000 classes over one", times(".c", 200'000), "p.c"},
    };
    WebStyle::Element body{"body", "", {}}, div{"div", "", {}}, p{"p", "a", {"c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebStyle::Sheet sheet;
        sheet.add(c.strong + " { color: #111111 } " + c.weak + " { color: #222222 }");
        ASSERT_EQ(sheet.rules().size(), 2u);
        EXPECT_GT(sheet.rules()[0].selector.specificity, sheet.rules()[1].selector.specificity);
        auto d = sheet.matching({&body, &div, &p});
        ASSERT_TRUE(d.color);
        EXPECT_EQ(hex(*d.color), "#111111");
    }
}

// A page's sheets get a number of element tests in all: a page made to make selectors slow
// stops matching once they are spent instead of holding the screen.
TEST(WebStyleSheet, StopsMatchingOnceItsBudgetIsSpent) {
    WebStyle::Sheet sheet;
    sheet.add("div p { color: #111111 }");
    WebStyle::Element div{"div", "", {}}, p{"p", "", {}};
    std::size_t budget = 3;
    EXPECT_TRUE(sheet.matching({&div, &p}, &budget).color);
    EXPECT_EQ(budget, 1u);
    EXPECT_FALSE(sheet.matching({&div, &p}, &budget).color);   // spent half way through the rule
    EXPECT_EQ(budget, 0u);
    EXPECT_FALSE(sheet.matching({&div, &p}, &budget).color);
    EXPECT_TRUE(sheet.matching({&div, &p}).color);   // no budget, no limit
}

// A rule of more selectors than the sheet takes keeps the first ones up to its cap (and is still
// dropped whole when any of its selectors is not understood); values of more words than their
// property takes, however long, drop their declaration only.
TEST(WebStyleSheet, CapsRulesAndValuesWhileReading) {
    auto selectors = [](std::size_t n, const std::string& last) {
        std::string out = "p";
        for (std::size_t k = 1; k < n; ++k) out += ", .c" + std::to_string(k) + " em";
        return out + last;
    };
    const std::size_t cap = WebStyle::Sheet::kMaxRules;
    struct Case {
        const char* name;
        std::string css;
        std::size_t rules;
    };
    const Case cases[] = {
        {"twice the cap", selectors(2 * cap, "") + " { color: #111111 }", cap},
        {"the cap and one", "h1 { color: red } " + selectors(cap, "") + " { color: #111111 }", cap},
        {"a bad selector far past the cap", selectors(3 * cap, ", a > b") + " { color: #111111 }", 0},
        {"more parts than a selector takes", "a b c d e f g h i j k l m n o p q { color: #111111 } p { color: #111111 }", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebStyle::Sheet sheet;
        sheet.add(c.css);
        EXPECT_EQ(sheet.rules().size(), c.rules);
        if (c.rules > 0) {
            EXPECT_EQ(sheet.rules().back().order, c.rules - 1);
            ASSERT_TRUE(sheet.rules().back().declarations->color);
            EXPECT_EQ(hex(*sheet.rules().back().declarations->color), "#111111");
        }
    }
    std::string many;
    for (int k = 0; k < 200'000; ++k) many += std::to_string(k % 9) + "px ";
    for (const std::string name : {"margin", "padding", "border", "border-width", "margin-top", "background"}) {
        SCOPED_TRACE(name);
        auto d = WebStyle::parseDeclarations(name + ": " + many + "; color: #222222");
        EXPECT_FALSE(d.margin[WebStyle::Top] || d.padding[WebStyle::Top] || d.border[WebStyle::Top] || d.background);
        ASSERT_TRUE(d.color);
        EXPECT_EQ(hex(*d.color), "#222222");
    }
    // Values of as many words as their property takes are still read.
    auto d = WebStyle::parseDeclarations("margin: 1px 2px 3px 4px; border: 2px solid red; border-radius: 3px 4px 5px 6px 7px; "
                                         "background: url(a.png) no-repeat left top #00ff00");
    EXPECT_EQ(d.margin[WebStyle::Left], (WebStyle::Length{4}));
    ASSERT_TRUE(d.border[WebStyle::Left]);
    EXPECT_EQ(d.border[WebStyle::Left]->width, 2);
    EXPECT_EQ(d.radius, 3);
    ASSERT_TRUE(d.background);
    EXPECT_EQ(hex(*d.background), "#00ff00");
}

TEST(WebStyleSheet, ReadsAnyTextWithoutFailing) {
    const std::string css = "a{color:red} .b .c #d{margin:1px 2px;border:1px solid rgb(1,2,3)} @media x{e{f:g}} h{width:50%}";
    for (std::size_t n = 0; n <= css.size(); ++n) {
        WebStyle::Sheet s;
        s.add(css.substr(0, n));
        (void)WebStyle::parseDeclarations(css.substr(0, n));
    }
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>("{}();:,.# @*/\"'ab1%-"[(i * 7919 + i / 3) % 20]);
    WebStyle::Sheet s;
    s.add(noise);
    (void)WebStyle::parseDeclarations(noise);
    EXPECT_LE(s.rules().size(), WebStyle::Sheet::kMaxRules);
}

TEST(WebTableColumns, ShareThePageWidthByContent) {
    using WebTable::Cell;
    auto C = [](int column, int span, double min, double max, std::optional<WebStyle::Length> width = std::nullopt) {
        Cell c;
        c.column = column;
        c.span = span;
        c.min = min;
        c.max = max;
        c.width = width;
        return c;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        int columns;
        double available;
        bool fixed;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {"content fits: each column as wide as its longest line", {C(0, 1, 20, 60), C(1, 1, 30, 100)}, 2, 300, false, {60, 100}},
        {"a table asked to fill the page shares the rest by width", {C(0, 1, 20, 60), C(1, 1, 30, 100)}, 2, 320, true, {120, 200}},
        {"too little room: the long column wraps first", {C(0, 1, 20, 60), C(1, 1, 40, 200)}, 2, 160, false, {40, 120}},
        {"not even the words fit: in proportion", {C(0, 1, 40, 60), C(1, 1, 120, 200)}, 2, 80, false, {20, 60}},
        {"a cell over two columns widens both", {C(0, 1, 10, 10), C(1, 1, 10, 10), C(0, 2, 20, 100)}, 2, 300, false, {50, 50}},
        {"a column that asks for points keeps them", {C(0, 1, 10, 10, WebStyle::Length{80}), C(1, 1, 10, 50)}, 2, 200, true, {80, 120}},
        {"a column that asks for percent", {C(0, 1, 10, 10, WebStyle::Length{25, WebStyle::Length::Unit::Percent}), C(1, 1, 10, 20)}, 2, 200,
         true, {50, 150}},
        {"empty cells share the width evenly", {C(0, 1, 0, 0), C(1, 1, 0, 0)}, 2, 100, true, {50, 50}},
        {"cells out of the grid are left out", {C(5, 1, 50, 50), C(-1, 1, 50, 50), C(0, 0, 50, 50), C(0, 1, 10, 10)}, 1, 100, false, {10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = WebTable::columnWidths(c.cells, c.columns, c.available, c.fixed);
        ASSERT_EQ(w.columns.size(), c.widths.size());
        for (std::size_t k = 0; k < c.widths.size(); ++k) EXPECT_NEAR(w.columns[k], c.widths[k], 0.01) << "column " << k;
        EXPECT_LE(w.table, c.available + 0.01);
    }
    EXPECT_TRUE(WebTable::columnWidths({}, 0, 100, true).columns.empty());
}

TEST(WebPageStyles, ApplyToTheBlocksAndRuns) {
    auto d = WebPage::read(
        "<html><head><style>body{background:#fafafa} .price{color:#ff6600;font-weight:bold} #title{font-size:22px;text-align:center}"
        "div.card p{line-height:24px} .gone{display:none} span.tag{display:block;background:#2bc329;color:#fff}</style></head>"
        "<body><h1 id=title>价格</h1><div class=card><p>月卡 <span class=price>¥18</span></p></div>"
        "<p class=gone>看不见<b>也看不见</b></p><p>看得见<span style=\"color:#0000ff; font-size:20px\">蓝色</span></p>"
        "<span class=tag>标签</span><p style=\"display:inline\">行内</p></body></html>");
    ASSERT_TRUE(d.background);
    EXPECT_EQ(hex(*d.background), "#fafafa");
    const auto* price = runWith(d, "¥18");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(hex(price->color), "#ff6600");
    EXPECT_TRUE(price->bold);
    const auto* title = blockWith(d, "价格");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(d.lookOf(d.runsOf(*title)[0]).fontSize, 22);
    EXPECT_EQ(d.styleOf(*title).textAlign, WebStyle::Align::Center);
    const auto* card = blockWith(d, "月卡");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(d.styleOf(*card).lineHeight);
    EXPECT_EQ(d.styleOf(*card).lineHeight->value, 24);
    EXPECT_EQ(blockWith(d, "看不见"), nullptr);
    const auto* blue = runWith(d, "蓝色");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(hex(blue->color), "#0000ff");
    EXPECT_EQ(blue->fontSize, 20);
    // An inline element's background marks its words only.
    auto marked = WebPage::read("<p>普通<span style=\"background-color:#ffeb3b\">标出<b>加粗</b></span>之后</p>");
    ASSERT_TRUE(runWith(marked, "标出") && runWith(marked, "加粗") && runWith(marked, "之后"));
    EXPECT_EQ(hex(*runWith(marked, "标出")->background), "#ffeb3b");
    EXPECT_EQ(hex(*runWith(marked, "加粗")->background), "#ffeb3b");
    EXPECT_FALSE(runWith(marked, "之后")->background);
    EXPECT_FALSE(runWith(marked, "普通")->background);
    // A span made a block is a box of its own with its background; a paragraph made inline
    // is text in the body.
    bool tagBox = false;
    for (const auto& box : d.boxes)
        if (d.tagOf(box) == "span" && d.styleOf(box).background && hex(*d.styleOf(box).background) == "#2bc329") tagBox = true;
    EXPECT_TRUE(tagBox);
    bool inBody = false;
    for (const auto& child : d.childrenOf(d.boxes[0]))
        if (!child.box && d.textOf(d.blocks[child.index]).find("行内") != std::string::npos) inBody = true;
    EXPECT_TRUE(inBody);
    int paragraphs = 0;
    for (const auto& box : d.boxes) paragraphs += d.tagOf(box) == "p";
    EXPECT_EQ(paragraphs, 2);   // the card's and the shown one; the hidden and the inline one make none
}

TEST(WebPageStyles, TablesReadIntoRowsAndCells) {
    struct Case {
        const char* name;
        const char* html;
        std::vector<std::vector<std::string>> rows;   // the cells' texts
    };
    const Case cases[] = {
        {"plain", "<table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr></table>", {{"A", "B"}, {"1", "2"}}},
        {"sections and blanks", "<table>\n <thead><tr> <th>A</th> </tr></thead>\n<tbody><tr><td>1</td></tr></tbody></table>", {{"A"}, {"1"}}},
        {"end tags left out", "<table><tr><td>1<td>2<tr><td>3</table>", {{"1", "2"}, {"3"}}},
        {"a cell without a row", "<table><td>1</td></table>", {{"1"}}},
        {"text straight in a table", "<table>loose<tr><td>1</td></tr></table>", {{"loose"}, {"1"}}},
        {"nested table stays in its cell", "<table><tr><td><table><tr><td>in</td></tr></table></td><td>out</td></tr></table>", {{"in", "out"}}},
        {"a hidden row", "<style>.x{display:none}</style><table><tr class=x><td>no</td></tr><tr><td>yes</td></tr></table>", {{"yes"}}},
        {"stray end tags inside a cell", "<div><table><tr><td>a</div>b</td></tr></table>after</div>", {{"ab"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = WebPage::read(c.html);
        std::size_t table = 0;
        for (std::size_t i = 0; i < d.boxes.size() && !table; ++i)
            if (d.boxes[i].kind == WebPage::Box::Kind::Table) table = i;
        ASSERT_NE(table, 0u);
        std::vector<std::vector<std::string>> rows;
        std::function<std::string(std::size_t)> textOf = [&](std::size_t box) {
            std::string out;
            for (const auto& child : d.childrenOf(d.boxes[box])) out += child.box ? textOf(child.index) : d.textOf(d.blocks[child.index]);
            return out;
        };
        for (const auto& row : d.childrenOf(d.boxes[table])) {
            if (!row.box || d.boxes[row.index].kind != WebPage::Box::Kind::Row) continue;
            std::vector<std::string> cells;
            for (const auto& cell : d.childrenOf(d.boxes[row.index])) {
                ASSERT_TRUE(cell.box);
                EXPECT_EQ(d.boxes[cell.index].kind, WebPage::Box::Kind::Cell);
                cells.push_back(textOf(cell.index));
            }
            rows.push_back(cells);
        }
        EXPECT_EQ(rows, c.rows);
    }
    auto spans = WebPage::read("<table><tr><td colspan=2>a</td><td colspan=0>b</td><td colspan=99999>c</td></tr></table>");
    std::vector<int> colspans;
    for (const auto& box : spans.boxes)
        if (box.kind == WebPage::Box::Kind::Cell) colspans.push_back(box.colspan);
    EXPECT_EQ(colspans, (std::vector<int>{2, 1, WebPageView::kMaxTableColumns}));
}

namespace {

// The page a shop would show: a title, a card, a price table with a header, a class colour, a
// row over two columns, a note hidden by a class, and a link made a button.
const char* kPricePage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>会员价格</title>
<style>
body { margin: 16px; background-color: #f5f5f5; color: #333 }
h1 { font-size: 22px; text-align: center; margin-bottom: 16px }
.card { background: #fff; border-radius: 8px; padding: 12px; margin-bottom: 16px; border: 1px solid #e5e5e5 }
table.prices { width: 100%; border-collapse: collapse }
.prices th { background-color: #2bc329; color: #fff; padding: 8px }
.prices td { border-bottom: 1px solid #eeeeee; padding: 8px; text-align: center }
.prices td.name { text-align: left; width: 120px }
.price { color: #ff6600; font-weight: bold }
.hidden-note { display: none }
a.button { display: block; background: #2bc329; color: #ffffff; text-align: center; padding: 10px; border-radius: 20px; margin: 0 24px }
</style></head><body>
<h1>会员价格</h1>
<div class="card"><p>开通会员，全部会员课程免费看，每天还能多配三段。</p></div>
<table class="prices">
<tr><th>套餐</th><th>价格</th><th>每天</th></tr>
<tr><td class="name">月卡</td><td class="price">¥18</td><td>¥0.60</td></tr>
<tr><td class="name">季卡</td><td class="price">¥45</td><td>¥0.50</td></tr>
<tr><td class="name">年卡</td><td class="price">¥148</td><td>¥0.41</td></tr>
<tr><td colspan="3">价格含税，开通后立即生效</td></tr>
</table>
<p class="hidden-note">内部备注：不要显示</p>
<p><a class="button" href="/next">立即开通</a></p>
</body></html>)";

class WebPageStyleDrawTest : public WebPageDrawTest {
protected:
    // A web view filling the screen at the screen's width shows `page`.
    bool show(const std::string& page, const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            html = page;
        }
        web->removeFromSuperview();
        web = std::make_shared<UIWebView>(rootView()->bounds());
        rootView()->addSubview(web);
        return load(path);
    }
    // The frame on screen of the box holding `text` (the cell, the card).
    CGRect boxFrameOf(const std::string& text) {
        auto page = web->pageView();
        const auto& d = page->document();
        std::vector<std::size_t> parent(d.boxes.size(), 0);
        for (std::size_t i = 0; i < d.boxes.size(); ++i)
            for (const auto& child : d.childrenOf(d.boxes[i]))
                if (child.box) parent[child.index] = i;
        for (std::size_t i = 0; i < d.boxes.size(); ++i)
            for (const auto& child : d.childrenOf(d.boxes[i])) {
                if (child.box || d.textOf(d.blocks[child.index]) != text) continue;
                for (std::size_t box = i; box > 0; box = parent[box])
                    if (auto view = page->boxView(box)) return view->convertRect(view->bounds(), nullptr);
            }
        ADD_FAILURE() << "no box around " << text;
        return CGRectZero;
    }

};

}  // namespace

TEST_F(WebPageStyleDrawTest, DrawsAPriceTableWithItsStylesAtBothPhoneWidths) {
    for (CGFloat width : {CGFloat(375), CGFloat(320)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        ASSERT_TRUE(show(kPricePage, "/prices"));
        RunLoop::main().runUntilIdle();
        // The column that asks for 120 points has them (and its padding); the three columns
        // fill the page's width inside the body's margins.
        CGRect name = boxFrameOf("月卡");
        CGRect price = boxFrameOf("¥18");
        CGRect daily = boxFrameOf("¥0.60");
        EXPECT_NEAR(name.size.width, 120 + 16, 1);
        EXPECT_NEAR(name.origin.x, 16, 1);
        EXPECT_NEAR(CGRectGetMaxX(daily), width - 16, 1.5);
        EXPECT_NEAR(price.origin.y, name.origin.y, 0.5);
        EXPECT_NEAR(price.size.height, name.size.height, 0.5);
        // The row over three columns is as wide as the table.
        CGRect note = boxFrameOf("价格含税，开通后立即生效");
        EXPECT_NEAR(note.size.width, width - 32, 1.5);
        // The class colour and weight reach the price's text.
        auto priceLabel = std::dynamic_pointer_cast<UILabel>(driver().findText("¥18"));
        ASSERT_NE(priceLabel, nullptr);
        auto attributes = priceLabel->attributedText()->attributesAtIndex(0);
        ASSERT_TRUE(attributes.foregroundColor);
        EXPECT_EQ(hex(*attributes.foregroundColor), "#ff6600");
        // A hidden note is not drawn at all.
        EXPECT_EQ(driver().findTextContaining("内部备注"), nullptr);
        // Everything drawn lies inside the page's width.
        for (auto& v : web->pageView()->subviews()) {
            CGRect f = v->frame();
            EXPECT_GE(f.origin.x, 0);
            EXPECT_LE(CGRectGetMaxX(f), width + 0.5);
        }
        screenshot(width == 320 ? "web_page_price_table_320" : "web_page_price_table");
        // The header's green and the card's white are drawn where their boxes are.
        auto shot = snapshot();
        ASSERT_NE(shot, nullptr);
        CGRect header = boxFrameOf("价格");
        EXPECT_EQ(Screenshots::rgbAt(shot, header.origin.x + 3, header.origin.y + 3), 0x2bc329);
        CGRect card = boxFrameOf("开通会员，全部会员课程免费看，每天还能多配三段。");
        EXPECT_EQ(Screenshots::rgbAt(shot, card.origin.x + 6, CGRectGetMaxY(card) - 4), 0xffffff);
        EXPECT_EQ(Screenshots::rgbAt(shot, 4, card.origin.y + 4), 0xf5f5f5);
    }
    // The link drawn as a button takes the user to its page.
    setScreenWidth(375);
    ASSERT_TRUE(show(kPricePage, "/prices"));
    driver().dragUpUntil(web->scrollView(), [&] { return driver().isVisible(driver().findText("立即开通")); });
    driver().tap(driver().findText("立即开通"));
    ASSERT_TRUE(runUntil([&] { return web->pageURL() == url("/next"); }));
}

// Broken style sheets and markup draw what can be read and never bring the view down.
TEST_F(WebPageStyleDrawTest, DrawsBadPagesAsFarAsTheyAreSound) {
    struct Case {
        const char* name;
        std::string html;
        const char* shown;   // a text that must be drawn
    };
    std::string deep;
    for (int i = 0; i < 600; ++i) deep += "<div style='padding:4px;border:1px solid red'>";
    deep += "深处";
    std::string wide = "<table><tr>";
    for (int i = 0; i < 200; ++i) wide += "<td>格" + std::to_string(i) + "</td>";
    wide += "</tr></table><p>宽表之后</p>";
    // Every level a table beside a taller cell, so every level's content is moved to the middle.
    std::string nested;
    for (int i = 0; i < 60; ++i) nested += "<table><tr><td>" + std::string(i % 2 ? "" : "<br><br><br>") + "层</td><td>";
    nested += "最里面";
    std::string longWord = "<table border=1><tr><td>" + std::string(400, 'W') + "</td><td>短</td></tr></table>";
    const Case cases[] = {
        {"unclosed style block", "<style>p{color:red<p>不见</p>", nullptr},
        {"style never ends", "<p>前面</p><style>p{color:red}", "前面"},
        {"garbage style sheet", "<style>}}{{;;p{{color:red}} :: @@ {</style><p>正文</p>", "正文"},
        {"bad style attributes", "<p style=\"color:;margin:-5px;width:-100%;border:99999px solid\">属性坏了</p>", "属性坏了"},
        {"huge sizes are bounded", "<p style=\"font-size:100000px;padding:100000px;line-height:100000px\">很大</p>", "很大"},
        {"table without rows", "<table></table><table><caption>标题</caption></table><p>空表之后</p>", "空表之后"},
        {"cells everywhere", "<td>单独的格</td><tr><th>单独的行</th></tr>", "单独的格"},
        {"deep nesting", deep, "深处"},
        {"tables nested sixty deep", nested, "最里面"},
        {"two hundred columns", wide, "宽表之后"},
        {"a word wider than the page", longWord, "短"},
        {"percent widths over a hundred", "<table style='width:500%'><tr><td style='width:300%'>太宽</td></tr></table>", "太宽"},
        {"display none never closed", "<div style='display:none'><p>藏</p>", nullptr},
        {"colspan nonsense", "<table><tr><td colspan=-3>负</td><td colspan=abc>字</td></tr></table>", "负"},
        {"images in cells", "<table><tr><td><img src='/none.png' width=900 height=30></td><td>图旁</td></tr></table>", "图旁"},
    };
    for (CGFloat width : {CGFloat(320), CGFloat(375)}) {
        setScreenWidth(width);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(width)));
            ASSERT_TRUE(show(c.html, "/bad"));
            RunLoop::main().runUntilIdle();
            if (c.shown) { EXPECT_NE(driver().findTextContaining(c.shown), nullptr); }
            EXPECT_EQ(driver().findTextContaining("不见"), nullptr);
            EXPECT_EQ(driver().findTextContaining("藏"), nullptr);
            for (auto& v : web->pageView()->subviews()) EXPECT_LE(CGRectGetMaxX(v->frame()), width + 0.5) << c.name;
        }
    }
    screenshot("web_page_bad_input_last");
}

// Every cut of a styled page (a style sheet or a table broken off anywhere) lays out inside
// the page's width.
TEST_F(WebPageStyleDrawTest, EveryCutOfAStyledPageLaysOutInsideTheWidth) {
    const std::string page = kPricePage;
    auto view = std::make_shared<WebPageView>();
    for (std::size_t n = 0; n <= page.size(); n += 5) {
        view->setDocument(WebPage::read(page.substr(0, n)), "http://127.0.0.1/");
        const CGFloat height = view->layoutAtWidth(320);
        ASSERT_GE(height, 0) << n;
        for (auto& v : view->subviews()) {
            ASSERT_GE(v->frame().origin.x, 0) << n;
            ASSERT_LE(CGRectGetMaxX(v->frame()), 320.5) << n;
            ASSERT_LE(CGRectGetMaxY(v->frame()), height + 0.5) << n;
        }
    }
}
