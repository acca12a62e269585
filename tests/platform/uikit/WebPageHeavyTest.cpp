// Large and hostile pages: the reader reads every kind whole (nothing lost, nothing made up), and
// the web view lays them out with bounded work and memory while still showing their text.
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebPageView.h"
#include "tests/platform/uikit/WebPageFixture.h"
#include "tests/support/ui/HeavyWebPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace {

std::string allText(const WebPage::Document& d) {
    std::string out;
    for (const auto& b : d.blocks) out += d.textOf(b);
    return out;
}

// How many times `piece` is found in `text`.
std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

struct HeavyCase {
    const char* name;
    std::string html;
    std::function<void(const std::string& html, const WebPage::Document&)> check;
};

std::vector<HeavyCase> heavyCases(std::size_t bytes) {
    using namespace HeavyWebPages;
    // The numbers of the pieces a page was made of, in order, as the page shows them.
    auto numbered = [](const std::string& html, const std::string& before) {
        std::string out;
        const std::size_t pieces = count(html, before);
        for (std::size_t k = 0; k < pieces; ++k) out += std::to_string(k);
        return out;
    };
    return {
        {"one paragraph", oneParagraph(bytes),
         [](const std::string& html, const WebPage::Document& d) { EXPECT_EQ(allText(d), std::string(html.size() - 7, 'a')); }},
        {"ampersands", ampersands(bytes),
         [](const std::string& html, const WebPage::Document& d) {
             // Nothing without its ';' is decoded, and nothing is lost.
             const std::string text = allText(d);
             EXPECT_EQ(count(text, "Tom &amp Jerry & co "), count(html, "Tom &amp Jerry"));
             EXPECT_EQ(count(text, " &lt x &#12"), count(html, " &lt x &#12"));
         }},
        {"deep lists", deepLists(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             // Every item shows its number with its bullet, however deep.
             ASSERT_EQ(d.blocks.size(), count(html, "<li>"));
             for (std::size_t k = 0; k < d.blocks.size(); k += 997) {
                 EXPECT_EQ(d.textOf(d.blocks[k]), std::to_string(k));
                 EXPECT_EQ(d.blocks[k].marker(), "•");
                 EXPECT_GE(d.blocks[k].listDepth, 1);
             }
         }},
        {"table rows", tableRows(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             ASSERT_FALSE(d.boxes.empty());
             std::size_t rows = 0, cells = 0;
             for (const auto& box : d.boxes) {
                 rows += box.kind == WebPage::Box::Kind::Row;
                 cells += box.kind == WebPage::Box::Kind::Cell;
             }
             EXPECT_EQ(rows, count(html, "<tr>"));
             EXPECT_EQ(cells, 2 * rows);
             std::string expected;
             for (std::size_t k = 0; k < rows; ++k) expected += std::to_string(k) + "abc";
             EXPECT_EQ(allText(d), expected);
         }},
        {"table cells", tableCells(bytes),
         [&](const std::string& html, const WebPage::Document& d) { EXPECT_EQ(allText(d), numbered(html, "<td>")); }},
        {"open paragraphs", openParagraphs(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             ASSERT_EQ(d.blocks.size(), count(html, "<p>"));
             EXPECT_EQ(d.textOf(d.blocks.back()), "some text " + std::to_string(d.blocks.size() - 1));
         }},
        {"open items", openItems(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             ASSERT_EQ(d.blocks.size(), count(html, "<li>"));
             for (const auto& b : d.blocks) ASSERT_EQ(b.listDepth, 1);
             EXPECT_EQ(d.textOf(d.blocks.back()), "item " + std::to_string(d.blocks.size() - 1));
         }},
        {"scripts", scripts(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             // The paragraphs show; no script does.
             EXPECT_EQ(allText(d), numbered(html, "<script>"));
             EXPECT_EQ(HTMLText::inlineScripts(html).size(), count(html, "<script>"));
         }},
        {"chinese", chinese(bytes),
         [](const std::string& html, const WebPage::Document& d) { EXPECT_EQ(allText(d), html.substr(3, html.size() - 7)); }},
        {"long attribute", longAttribute(bytes),
         [](const std::string&, const WebPage::Document& d) { EXPECT_EQ(allText(d), "shown"); }},
        {"open inline", openInline(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             // Every piece's words in order; the first bold, the rest bold and slanted from the
             // first <i> on, however deep the elements left open.
             std::string expected;
             for (std::size_t k = 0, n = count(html, "<b>"); k < n; ++k) expected += "bold " + std::to_string(k) + " slanted ";
             std::string text = allText(d);
             EXPECT_EQ(text, expected.substr(0, expected.size() - 1));
             const WebPage::Look* first = nullptr;
             for (const auto& b : d.blocks)
                 for (const auto& r : d.runsOf(b))
                     if (!first) first = &d.lookOf(r);
             ASSERT_TRUE(first);
             EXPECT_TRUE(first->bold);
             EXPECT_FALSE(first->italic);
             const auto& last = d.lookOf(d.runs.back());
             EXPECT_TRUE(last.bold && last.italic);
         }},
        {"nested divs", nestedDivs(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             // Each division's number a block of its own, in order, however deep.
             ASSERT_EQ(d.blocks.size(), count(html, "<div"));
             for (std::size_t k = 0; k < d.blocks.size(); k += 991) EXPECT_EQ(d.textOf(d.blocks[k]), std::to_string(k));
             EXPECT_EQ(d.textOf(d.blocks.back()), std::to_string(d.blocks.size() - 1));
         }},
        {"style sheet", styleSheet(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             // The sheet is no text; its one rule styles every paragraph (the margin of too
             // many words dropped, the colour and weight after it kept).
             ASSERT_EQ(d.blocks.size(), count(html, "<p>styled"));
             for (const auto& b : d.blocks) {
                 ASSERT_EQ(d.textOf(b).rfind("styled ", 0), 0u);
                 const auto& look = d.lookOf(d.runsOf(b).front());
                 EXPECT_TRUE(look.bold);
                 EXPECT_EQ(look.color, UIColor::colorWithRed(1, 0, 0, 1));
             }
         }},
    };
}

}  // namespace

TEST(WebPageHeavyReader, ReadsEveryKindOfHeavyPageWhole) {
    for (const auto& c : heavyCases(256u << 10)) {
        SCOPED_TRACE(c.name);
        c.check(c.html, WebPage::read(c.html));
    }
}

// A page's runs follow one another in its text with nothing between them, block after block,
// for every kind of heavy page and for long lines cut into pieces at their line breaks (the
// break a piece ends at is no text of either piece, and nothing else is lost).
TEST(WebPageHeavyReader, RunsFollowOneAnotherInThePageTextWithNothingBetween) {
    std::string lines = "<p>", expected;
    for (int i = 0; i < 3000; ++i) {
        lines += "line " + std::to_string(i) + "<br>";
        expected += (i ? "\n" : "") + ("line " + std::to_string(i));
    }
    auto cases = heavyCases(64u << 10);
    cases.push_back({"lines", lines + "</p><p>after</p>", nullptr});
    cases.push_back({"preformatted", "<pre>" + expected + "</pre>", nullptr});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = WebPage::read(c.html);
        std::string joined;
        for (const auto& run : d.runs) {
            ASSERT_FALSE(d.textOf(run).empty());
            joined += d.textOf(run);
        }
        EXPECT_EQ(joined, d.text);
        std::size_t next = 0;
        for (const auto& block : d.blocks) {
            if (block.kind != WebPage::Block::Kind::Text) continue;
            ASSERT_EQ(block.firstRun, next);
            next += block.runCount;
        }
        EXPECT_EQ(next, d.runs.size());
        if (c.check) c.check(c.html, d);
        if (c.html.rfind("<pre>", 0) == 0 || c.html.rfind("<p>line", 0) == 0) {
            // The pieces, each after a line break unless it was cut at a blank, are the lines.
            std::string shown;
            for (const auto& block : d.blocks) {
                if (block.continued && !shown.empty() && shown.back() != ' ') shown += '\n';
                if (!block.continued && !shown.empty()) break;   // the paragraph after
                shown += d.textOf(block);
            }
            ASSERT_GT(d.blocks.size(), 3u);
            EXPECT_EQ(shown, expected);
        }
    }
}

// Text full of "&" without ";" decodes what is a reference and keeps the rest as written.
TEST(WebPageHeavyReader, DecodesOnlyWholeReferencesAmongLoneAmpersands) {
    std::string text;
    for (int i = 0; i < 50'000; ++i) text += "a & b &amp c ";
    text += "&amp; &#20013; &lt;&gt;";
    const std::string decoded = HTMLText::decodeEntities(text);
    EXPECT_EQ(count(decoded, "a & b &amp c "), 50'000u);
    EXPECT_EQ(decoded.substr(decoded.size() - 8), "& 中 <>");
}

namespace {

// Pango, counting what it is asked to lay out: the calls, the UTF-16 units in all, and the
// longest text in one call.
class CountingMeasurer : public PangoTextMeasurer {
public:
    TextLayout layout(const NSAttributedString& text, const TextLayoutOptions& options) override {
        ++calls;
        units += text.length();
        longest = std::max<std::size_t>(longest, text.length());
        return PangoTextMeasurer::layout(text, options);
    }
    std::size_t calls = 0, units = 0, longest = 0;
};

struct CountedMeasuring {
    std::shared_ptr<CountingMeasurer> measurer = std::make_shared<CountingMeasurer>();
    CountedMeasuring() { TextMeasurer::setCurrent(measurer); }
    ~CountedMeasuring() { TextMeasurer::resetToDefault(); }
};

std::vector<std::shared_ptr<UILabel>> labelsOf(const WebPageView& page) {
    std::vector<std::shared_ptr<UILabel>> out;
    for (auto& v : page.blockViews())
        if (auto label = std::dynamic_pointer_cast<UILabel>(v)) out.push_back(label);
    return out;
}

}  // namespace

// Every kind of heavy page is laid out with the text measured exactly only for the page's first
// part and the screens where it is seen, in no text longer than a piece, and with views made
// only for that much; what is laid out first still shows the page's own text, line after line.
TEST(WebPageHeavyLayout, MeasuresAndMakesOnlyThePageFirstPartAndWhatIsSeen) {
    for (const auto& c : heavyCases(512u << 10)) {
        SCOPED_TRACE(c.name);
        CountedMeasuring counted;
        auto page = std::make_shared<WebPageView>();
        page->setDocument(WebPage::read(c.html), "http://127.0.0.1/");
        const CGFloat height = page->layoutAtWidth(375);
        const auto& m = *counted.measurer;
        // Each block measured costs its text and kMeasureCost; two screens' worth more at most.
        EXPECT_LE(page->bytesMeasured(), WebPageView::kMeasuredUpFront + 64 * 1024);
        EXPECT_LE(m.units, 4 * (WebPageView::kMeasuredUpFront + 64 * 1024));
        EXPECT_LE(m.longest, 4u << 10);
        EXPECT_LE(page->viewsMade(), 4000u);
        // Every block takes room, measured or not: the page reaches down to its last block.
        CGFloat lowest = 0;
        for (std::size_t i = 0; i < page->document().blocks.size(); ++i) lowest = std::max(lowest, CGRectGetMaxY(page->blockFrame(i)));
        EXPECT_GE(height, lowest);
        if (c.html.find("<tr>") == std::string::npos) { EXPECT_GT(lowest, 10.0 * page->document().blocks.size() / 4) << "estimated heights too small"; }
        // What was made shows the page's text in reading order, each label below the one before
        // it (cells of a row beside each other) and inside the width.
        auto labels = labelsOf(*page);
        ASSERT_FALSE(labels.empty());
        const std::string first = labels.front()->text(), expected = page->document().textOf(page->document().blocks.front());
        EXPECT_EQ(first.substr(first.size() - std::min(first.size(), expected.size())), expected);   // after its bullet
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const CGRect a = labels[i - 1]->frame(), b = labels[i]->frame();
            ASSERT_TRUE(b.origin.y >= CGRectGetMaxY(a) - 0.5 || (b.origin.x >= CGRectGetMaxX(a) - 0.5 && b.origin.y < CGRectGetMaxY(a)))
                << i << ": " << labels[i]->text();
            ASSERT_LE(CGRectGetMaxX(b), 375.5);
        }
        c.check(c.html, page->document());
    }
}

namespace {

class WebPageHeavyDrawTest : public WebPageDrawTest {};

// The labels on screen, top to bottom.
std::vector<std::shared_ptr<UILabel>> shownLabels(UIWebView& web) {
    std::vector<std::shared_ptr<UILabel>> out;
    const CGRect seen = web.scrollView()->bounds();
    for (auto& label : labelsOf(*web.pageView()))
        if (!label->hidden() && CGRectIntersectsRect(label->frame(), seen)) out.push_back(label);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->frame().origin.y < b->frame().origin.y; });
    return out;
}

}  // namespace

// A long page scrolled past its first part: what comes into view is measured and drawn as any
// page's text is, in its order, each paragraph as high as its lines, at both phone widths.
TEST_F(WebPageHeavyDrawTest, TextScrolledIntoViewPastTheFirstPartIsMeasuredAndDrawnInOrder) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        html = HeavyWebPages::openParagraphs(256u << 10);
    }
    for (CGFloat width : {CGFloat(375), CGFloat(320)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        web->removeFromSuperview();
        web = std::make_shared<UIWebView>(rootView()->bounds());
        rootView()->addSubview(web);
        ASSERT_TRUE(load("/long-" + std::to_string(int(width))));
        auto page = web->pageView();
        const std::size_t blocks = page->document().blocks.size();
        const std::size_t madeFirst = page->blockViews().size();
        ASSERT_LT(madeFirst, blocks / 2);   // the rest waits until it is seen
        const std::string beyond = "some text " + std::to_string(madeFirst + 200);
        ASSERT_TRUE(driver().dragUpUntil(web->scrollView(), [&] { return driver().isVisible(driver().findText(beyond)); }));
        auto shown = shownLabels(*web);
        ASSERT_GE(shown.size(), 5u);
        long previous = -1;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& label = shown[i];
            // "some text N": one after the other, none left out.
            const long n = std::stol(label->text().substr(10));
            if (previous >= 0) { EXPECT_EQ(n, previous + 1) << label->text(); }
            previous = n;
            EXPECT_EQ(label->bounds().size.height, std::ceil(label->sizeThatFits({label->bounds().size.width, 100000}).height));
            if (i > 0) { EXPECT_GE(label->frame().origin.y, CGRectGetMaxY(shown[i - 1]->frame())); }
        }
        EXPECT_LT(page->viewsMade(), blocks / 2);
        screenshot(width == 375 ? "web_page_long_scrolled" : "web_page_long_scrolled_320");
    }
}

// A paragraph longer than a piece is shown piece after piece: all its words in order, each
// piece's lines inside the width, each piece a line's spacing below the one before.
TEST_F(WebPageHeavyDrawTest, AParagraphLongerThanAPieceShowsAllItsWordsLineAfterLine) {
    std::string words;
    for (int i = 0; words.size() < 20'000; ++i) words += "word" + std::to_string(i) + (i % 17 == 16 ? ". " : " ");
    words.pop_back();
    {
        std::lock_guard<std::mutex> lock(mutex);
        html = "<p>" + words + "</p><p>after</p>";
    }
    ASSERT_TRUE(load("/paragraph"));
    auto labels = labelsOf(*web->pageView());
    ASSERT_GE(labels.size(), 5u);
    std::string shown;
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
        shown += labels[i]->text();
        const CGFloat column = labels[i]->bounds().size.width;
        for (const auto& line : TextMeasure::layout(*labels[i]->attributedText(), column).lines)
            EXPECT_LE(CGRectGetMaxX(line.rect), column + 0.01);
        if (i > 0) { EXPECT_EQ(labels[i]->frame().origin.y, CGRectGetMaxY(labels[i - 1]->frame()) + 4); }
    }
    EXPECT_EQ(shown, words);
    EXPECT_EQ(labels.back()->text(), "after");
    screenshot("web_page_long_paragraph");
}

// A paragraph of thousands of links (short ones, closed or each left open inside the one before)
// is shown in pieces of a bounded number of runs, one after the other: every link's words, each
// with its own address, in order; a paragraph of a few links stays whole.
TEST(WebPageHeavyLayout, AParagraphOfManyLinksIsShownInPiecesOfBoundedRuns) {
    std::string shortLinks = "<p>";
    for (int n = 0; n < 3000; ++n) shortLinks += "<a href=\"/page/" + std::to_string(n) + "\">x</a> ";
    for (const std::string& html : {shortLinks + "</p>", HeavyWebPages::openLinks(64u << 10)}) {
        const std::size_t links = count(html, "<a href");
        CountedMeasuring counted;
        auto page = std::make_shared<WebPageView>();
        page->setDocument(WebPage::read(html), "http://127.0.0.1/");
        page->layoutAtWidth(375);
        const auto& d = page->document();
        ASSERT_GT(d.blocks.size(), 1u);
        // A link's words may be cut between two pieces: the links are counted as they change.
        std::size_t k = 0;
        std::string last;
        for (std::size_t b = 0; b < d.blocks.size(); ++b) {
            const auto& block = d.blocks[b];
            EXPECT_LE(block.runCount, 2 * 128u);
            EXPECT_EQ(block.continued, b > 0);
            for (const auto& run : d.runsOf(block)) {
                if (d.lookOf(run).link == last || d.lookOf(run).link.empty()) continue;
                last = d.lookOf(run).link;
                ASSERT_EQ(last, "/page/" + std::to_string(k)) << d.textOf(run);
                ++k;
            }
        }
        EXPECT_EQ(k, links);
        // The pieces together are the paragraph (the blank at each cut left at its piece's end).
        std::string joined;
        for (const auto& block : d.blocks) {
            std::string piece = d.textOf(block);
            if (!joined.empty() && joined.back() != ' ') joined += ' ';
            joined += piece;
        }
        EXPECT_EQ(joined, HTMLText::textContent(html));
        EXPECT_LE(counted.measurer->longest, 4u << 10);
    }

    const auto few = WebPage::read("<p><a href=/a>one</a> and <a href=/b>two</a> and <b>three</b></p>");
    ASSERT_EQ(few.blocks.size(), 1u);
    EXPECT_EQ(few.textOf(few.blocks[0]), "one and two and three");
}

// A page of many links has its first part measured as far as its runs pay for (a label holds
// every run's attributes): the views made up front hold about kMeasuredUpFront / kRunCost runs
// and those of the two screens first seen, not the runs of the first part's whole text.
TEST(WebPageHeavyLayout, AParagraphOfManyLinksIsMeasuredUpFrontAsFarAsItsRunsPayFor) {
    const std::string html = HeavyWebPages::openLinks(256u << 10);
    auto page = std::make_shared<WebPageView>();
    page->setDocument(WebPage::read(html), "http://127.0.0.1/");
    page->layoutAtWidth(375);
    const auto& d = page->document();
    const std::size_t made = page->blockViews().size();
    ASSERT_GT(made, 0u);
    ASSERT_LT(made, d.blocks.size());
    // Only the page's top was laid out: the views made are those of its first blocks.
    std::size_t runs = 0, bytes = 0;
    for (std::size_t b = 0; b < made; ++b) {
        runs += d.blocks[b].runCount;
        bytes += d.textOf(d.blocks[b]).size();
    }
    const CGFloat screens = CGRectGetMaxY(page->blockFrame(made - 1));
    EXPECT_LE(runs, WebPageView::kMeasuredUpFront / WebPageView::kRunCost + 2 * 2 * 128) << bytes << " bytes down to " << screens;
    EXPECT_LT(bytes, WebPageView::kMeasuredUpFront / 2);
}

// What a shown page holds (its document, and what its layout keeps of every block and box) is a
// small multiple of its markup for every kind of heavy page, however many small elements it
// has; a page twice as long holds about twice as much.
TEST(WebPageHeavyLayout, HoldsASmallMultipleOfThePageForEveryKind) {
    std::vector<HeavyWebPages::Kind> kinds = HeavyWebPages::kinds();
    kinds.push_back({"small elements", HeavyWebPages::smallElements});
    kinds.push_back({"open links", HeavyWebPages::openLinks});
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<double> perByte;
        for (std::size_t bytes : {256u << 10, 512u << 10}) {
            const std::string html = kind.make(bytes);
            auto page = std::make_shared<WebPageView>();
            page->setDocument(WebPage::read(html), "http://127.0.0.1/");
            page->layoutAtWidth(375);
            perByte.push_back(double(page->bytesHeld()) / double(html.size()));
            EXPECT_GE(page->bytesHeld(), page->document().text.size());
        }
        EXPECT_LE(perByte[1], 8.0);
        EXPECT_LE(perByte[1], perByte[0] * 1.1) << perByte[0] << " bytes per byte at 256 KB";
    }
}

// Where a block lies is kept exactly, also where a float alone would lose it: tops with
// fractions far down a long page match the frames their views were given.
TEST(WebPageHeavyLayout, BlockTopsFarDownAPageMatchTheirViewsExactly) {
    std::string html;
    for (int i = 0; i < 4000; ++i)
        html += "<h4 style=\"font-size:13.3px;margin-bottom:0.1px\">heading " + std::to_string(i) + "</h4><p style=\"font-size:11.7px\">line " +
                std::to_string(i) + "</p>";
    auto page = std::make_shared<WebPageView>();
    page->setDocument(WebPage::read(html), "http://127.0.0.1/");
    CGFloat height = page->layoutAtWidth(375);
    ASSERT_GT(height, 100000);
    page->setVisibleRect({0, height - 2000, 375, 667});
    height = page->layoutAtWidth(375);
    std::set<CGFloat> tops;
    bool fractionFloatLoses = false;
    for (std::size_t i = 0; i < page->document().blocks.size(); ++i) {
        const CGFloat y = CGRectGetMinY(page->blockFrame(i));
        tops.insert(y);
        fractionFloatLoses = fractionFloatLoses || CGFloat(static_cast<float>(y)) != y;
    }
    EXPECT_TRUE(fractionFloatLoses) << "the page's tops all fit a float";
    auto views = page->blockViews();
    ASSERT_GT(views.size(), 20u);
    std::size_t far = 0;
    for (const auto& view : views) {
        // To a millionth of a point: a float loses a ten-thousandth two thousand points down.
        const CGFloat y = view->frame().origin.y;
        auto near = tops.lower_bound(y - 1e-6);
        EXPECT_TRUE(near != tops.end() && *near <= y + 1e-6) << y << " near " << (near != tops.end() ? *near : -1);
        if (view->frame().origin.y > height - 3000) ++far;
    }
    EXPECT_GT(far, 5u);
}
