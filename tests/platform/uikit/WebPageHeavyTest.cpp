// Large and hostile pages: the reader reads every kind whole (nothing lost, nothing made up), and
// the web view lays them out with bounded work and memory while still showing their text.
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebPageView.h"
#include "tests/support/ui/HeavyWebPages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string allText(const WebPage::Document& d) {
    std::string out;
    for (const auto& b : d.blocks) out += b.text();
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
                 EXPECT_EQ(d.blocks[k].text(), std::to_string(k));
                 EXPECT_EQ(d.blocks[k].marker, "•");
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
             EXPECT_EQ(d.blocks.back().text(), "some text " + std::to_string(d.blocks.size() - 1));
         }},
        {"open items", openItems(bytes),
         [&](const std::string& html, const WebPage::Document& d) {
             ASSERT_EQ(d.blocks.size(), count(html, "<li>"));
             for (const auto& b : d.blocks) ASSERT_EQ(b.listDepth, 1);
             EXPECT_EQ(d.blocks.back().text(), "item " + std::to_string(d.blocks.size() - 1));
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
    };
}

}  // namespace

TEST(WebPageHeavyReader, ReadsEveryKindOfHeavyPageWhole) {
    for (const auto& c : heavyCases(256u << 10)) {
        SCOPED_TRACE(c.name);
        c.check(c.html, WebPage::read(c.html));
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
