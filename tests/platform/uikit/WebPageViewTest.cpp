#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/WebPageView.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/FileIO.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/UIWebView.h"
#include "tests/platform/uikit/WebPageFixture.h"

#include <cctype>
#include <mutex>

namespace {

// The blocks of a page in a short form: "h1:Title", "p:text", "li•:item", "img:src", "hr".
std::vector<std::string> shape(const WebPage::Document& d) {
    std::vector<std::string> out;
    for (const auto& b : d.blocks) {
        if (b.kind == WebPage::Block::Kind::Image) out.push_back("img:" + d.pictureOf(b).source);
        else if (b.kind == WebPage::Block::Kind::Rule) out.push_back("hr");
        else if (b.heading) out.push_back("h" + std::to_string(b.heading) + ":" + d.textOf(b));
        else if (!b.marker().empty()) out.push_back("li" + b.marker() + ":" + d.textOf(b));
        else out.push_back("p:" + d.textOf(b));
    }
    return out;
}

struct ReadCase {
    const char* name;
    const char* html;
    std::vector<std::string> blocks;
};

}  // namespace

TEST(WebPageReader, ReadsATableOfSmallPages) {
    const ReadCase cases[] = {
        {"empty", "", {}},
        {"plain text", "hello   world", {"p:hello world"}},
        {"structure",
         "<html><head><title>T</title><style>p{color:red}</style></head><body><h1>帮助</h1><p>第一段\n  文字</p>"
         "<ul><li>一</li><li>二</li></ul><ol><li>甲<li>乙</ol><hr><p>a<br>b</p></body></html>",
         {"h1:帮助", "p:第一段 文字", "li•:一", "li•:二", "li1.:甲", "li2.:乙", "hr", "p:a\nb"}},
        {"scripts never shown", "<p>x<script>document.write('<p>evil</p>')</script>y</p><SCRIPT>alert(1)</SCRIPT>",
         {"p:xy"}},
        {"unclosed script hides the rest", "<p>before</p><script>var a = '</p>'; ", {"p:before"}},
        {"unknown tags show their text", "<custom-box>inside <blink>this</blink></custom-box>", {"p:inside this"}},
        {"bad markup", "<p>a < b & c <<>> </ p><div", {"p:a < b & c <<>>"}},
        {"unclosed tags (the heading goes on, as browsers read it)", "<h2>Heading<p>para<b>bold", {"h2:Heading", "h2:parabold"}},
        {"stray end tags", "</b></a></ul></li></h3>text", {"p:text"}},
        {"entities", "<p>&lt;tag&gt; &amp; &#20013;&#x6587; &bogus; &nbsp;</p>", {"p:<tag> & 中文 &bogus;"}},
        {"comments and doctype", "<!DOCTYPE html><!-- <p>hidden</p> --><p>shown</p><!-- open", {"p:shown"}},
        {"images", "<p>pic</p><img src=\"a.png\" width=100><img alt=nothing><p>after</p>",
         {"p:pic", "img:a.png", "p:after"}},
        {"attribute quoting", "<a href='x.html' title=\"a>b\">link</a>", {"p:link"}},
        {"pre keeps spaces", "<pre>a  b\n c</pre>", {"p:a  b\n c"}},
        {"blanks in looks of their own around a block go", "<pre><b> \n </b>a<i> </i>b <i>\n</i></pre><p>c</p>", {"p:a b", "p:c"}},
        {"a block of line breaks is none", "<p><br><br></p><p>c<br></p>", {"p:c"}},
        {"an item's marker waits for its text", "<ul><li><br><b>x</b></li></ul>", {"li•:x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(WebPage::read(c.html)), c.blocks);
    }
}

TEST(WebPageReader, KeepsLinksBoldAndTheBodyColour) {
    auto d = WebPage::read("<body style=\"margin:0; background-color: #F5F5F5\"><p>去 <a href=\"/web/help\">帮助</a> <b>看</b></p></body>");
    ASSERT_EQ(d.blocks.size(), 1u);
    const auto runs = d.runsOf(d.blocks[0]);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(d.textOf(runs[1]), "帮助");
    EXPECT_EQ(d.lookOf(runs[1]).link, "/web/help");
    EXPECT_TRUE(d.lookOf(runs[3]).bold);
    ASSERT_TRUE(d.background);
    EXPECT_NEAR(d.background->red(), 0xF5 / 255.0, 0.001);

    EXPECT_TRUE(WebPage::read("<body bgcolor=white>x</body>").background);
    EXPECT_FALSE(WebPage::read("<body style=\"background: url(a.png)\">x</body>").background);
    EXPECT_FALSE(WebPage::parseColor("#12"));
    EXPECT_FALSE(WebPage::parseColor("rgb(1,2)"));
    EXPECT_TRUE(WebPage::parseColor("rgb(1, 2, 300)"));
}

// Each link keeps its own address, while the looks of text inside one link are shared however
// often they alternate, and a page of many links holds a look for each link, not more.
TEST(WebPageReader, LinksKeepTheirAddressesAndShareTheirLooks) {
    std::string alternating = "<p><a href=/one>";
    for (int i = 0; i < 500; ++i) alternating += "<b>bold</b> plain <i>slanted</i> ";
    alternating += "</a> after</p>";
    const auto one = WebPage::read(alternating);
    EXPECT_LE(one.looks.size(), 5u);
    for (const auto& run : one.runs) {
        const std::string_view text = one.textOf(run);
        EXPECT_EQ(one.lookOf(run).link, text.find("after") != std::string_view::npos ? "" : "/one") << text;
    }

    std::string many = "<p>";
    for (int i = 0; i < 1000; ++i) many += "<a href=/p" + std::to_string(i) + ">link <b>" + std::to_string(i) + "</b></a> ";
    const auto d = WebPage::read(many + "</p>");
    EXPECT_LE(d.looks.size(), 2u * 1000 + 2);
    std::size_t checked = 0;
    for (const auto& run : d.runs) {
        const std::string text(d.textOf(run));
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) continue;
        EXPECT_EQ(d.lookOf(run).link, "/p" + text);
        EXPECT_TRUE(d.lookOf(run).bold);
        ++checked;
    }
    EXPECT_EQ(checked, 1000u);
}

// A page naming more kinds of box than a box can number keeps the first names; the rest are
// boxes all the same, without a name.
TEST(WebPageReader, BoxesPastTheNamesKeptHaveNoName) {
    const std::size_t kinds = WebPage::Box::kMaxTags + 10;
    std::string html;
    for (std::size_t i = 0; i < kinds; ++i) html += "<x" + std::to_string(i) + " style=display:block>" + "</x" + std::to_string(i) + ">";
    const auto d = WebPage::read(html);
    ASSERT_EQ(d.boxes.size(), kinds + 1);
    EXPECT_EQ(d.tags.size(), WebPage::Box::kMaxTags);
    EXPECT_EQ(d.tagOf(d.boxes[0]), "body");
    EXPECT_EQ(d.tagOf(d.boxes[1]), "x0");
    EXPECT_EQ(d.tagOf(d.boxes[WebPage::Box::kMaxTags - 1]), "x" + std::to_string(WebPage::Box::kMaxTags - 2));
    EXPECT_EQ(d.tagOf(d.boxes[kinds]), "");
}

TEST(WebPageReader, ReadsAnyBytesWithoutFailing) {
    // Every prefix of a page, and bytes that are no text at all, read without a fault.
    const std::string page =
        "<html><body style='background:#fff'><h1 class=\"t\">标题</h1><ul><li><a href=\"x\">a</a></li></ul>"
        "<img src=\"p.png\" width=\"50%\"><script>x</script><pre>p</pre></body></html>";
    for (std::size_t n = 0; n <= page.size(); ++n) (void)WebPage::read(page.substr(0, n));
    std::string noise;
    for (int i = 0; i < 2048; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
    (void)WebPage::read(noise);
    SUCCEED();
}


TEST_F(WebPageDrawTest, DrawsTheTextPicturesAndBackgroundAndScrollsWhenLong) {
    html = "<html><head><title>关于</title><script>var hidden = '不显示';</script></head>"
           "<body style=\"background-color:#fff8e1\"><h1>关于我们</h1>"
           "<p>这是一段很长的文字，用来看段落是否按照宽度折行，而不会超出屏幕的边缘。</p>"
           "<img src=\"/pic.png\"><ul><li>第一条</li><li>第二条</li></ul><p><a href=\"/next\">下一页</a></p>";
    for (int i = 0; i < 20; ++i) html += "<p>第 " + std::to_string(i + 1) + " 段</p>";
    html += "</body></html>";
    ASSERT_TRUE(load("/about"));
    auto page = web->pageView();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(driver().findText("关于我们"), nullptr);
    auto item = std::dynamic_pointer_cast<UILabel>(driver().findText("• 第一条"));
    ASSERT_NE(item, nullptr);
    // A wrapped line of a list item starts under its text, past the bullet.
    auto style = item->attributedText()->attributesAtIndex(3).paragraphStyle;
    ASSERT_TRUE(style);
    EXPECT_GT(style->headIndent, 4);
    EXPECT_EQ(driver().findTextContaining("不显示"), nullptr);
    EXPECT_EQ(driver().findTextContaining("关于\n"), nullptr);
    // The picture arrives and is scaled to the column.
    ASSERT_TRUE(runUntil([&] {
        for (auto& v : page->blockViews())
            if (auto iv = std::dynamic_pointer_cast<UIImageView>(v); iv && iv->image()) return true;
        return false;
    }));
    std::shared_ptr<UIView> pictureView;
    for (auto& v : page->blockViews())
        if (std::dynamic_pointer_cast<UIImageView>(v)) pictureView = v;
    ASSERT_NE(pictureView, nullptr);
    EXPECT_EQ(pictureView->frame().size.width, 375 - 2 * WebPageView::kMargin);
    EXPECT_NEAR(pictureView->frame().size.height, (375 - 2 * WebPageView::kMargin) / 3, 1);
    // Paragraphs wrap inside the width.
    for (auto& v : page->blockViews()) EXPECT_LE(CGRectGetMaxX(v->frame()), 375 - WebPageView::kMargin + 0.5);
    // The page is longer than the view: it scrolls.
    EXPECT_GT(web->scrollView()->contentSize().height, web->bounds().size.height);
    screenshot("web_page_top");
    auto shot = snapshot();
    ASSERT_NE(shot, nullptr);
    auto corner = shot->CGImage()->pixelAt(2, int(300 * UIScreen::mainScreen()->scale()));
    EXPECT_EQ(corner.r, 0xff);
    EXPECT_EQ(corner.g, 0xf8);
    driver().dragUpUntil(web->scrollView(), [&] { return driver().isVisible(driver().findText("第 20 段")); });
    EXPECT_TRUE(driver().isVisible(driver().findText("第 20 段")));
    screenshot("web_page_scrolled");
}

TEST_F(WebPageDrawTest, AWrappedListItemGoesOnUnderItsTextAndKeepsTheWholeWidthFirst) {
    html = "<h2>如何开始配音？</h2><ol><li>在首页挑一个喜欢的片段，点进素材页，点“配音”，跟着字幕逐句录音，每句都可以反复重录，"
           "直到满意为止；</li><li>Record every line along with the actors, then listen to your take and record it "
           "again until it sounds just like the film.</li></ol><p>全部录完后点“完成”。</p>";
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        web->setFrame(rootView()->bounds());
        ASSERT_TRUE(load("/list-" + std::to_string(int(width))));
        for (const char* words : {"在首页挑", "Record every line"}) {
            auto item = std::dynamic_pointer_cast<UILabel>(driver().findTextContaining(words));
            ASSERT_NE(item, nullptr) << words;
            const NSAttributedString& text = *item->attributedText();
            auto style = text.attributesAtIndex(text.length() - 1).paragraphStyle;
            ASSERT_TRUE(style);
            const CGFloat column = item->bounds().size.width;
            TextLayout l = TextMeasure::layout(text, column);
            ASSERT_GE(l.lines.size(), 2u) << words;
            // The label is as high as its lines.
            EXPECT_EQ(item->bounds().size.height, std::ceil(l.size.height)) << words;
            // The number starts the first line at the left; the lines after it start under the
            // text, and each holds what fits the room past its own indent.
            EXPECT_EQ(l.lines[0].rect.origin.x, 0) << words;
            for (size_t i = 0; i < l.lines.size(); ++i) {
                const CGFloat indent = i == 0 ? 0 : style->headIndent;
                EXPECT_EQ(l.lines[i].rect.origin.x, indent) << words << " line " << i;
                EXPECT_LE(CGRectGetMaxX(l.lines[i].rect), column + 0.01) << words << " line " << i;
                if (i + 1 == l.lines.size()) break;
                NSAttributedString rest = text.attributedSubstringFromRange(
                    NSMakeRange(l.lines[i].range.location, text.length() - l.lines[i].range.location));
                NSStringAttributes font;
                font.font = rest.attributesAtIndex(rest.length() - 1).font;
                auto alone = TextMeasure::lineEnds(NSAttributedString(rest.string(), font), column - indent);
                ASSERT_FALSE(alone.empty());
                EXPECT_EQ(alone.front(), l.lines[i].range.length) << words << " line " << i;
            }
        }
        screenshot(width == 375 ? "web_page_list_items" : "web_page_list_items_320");
    }
}

TEST_F(WebPageDrawTest, ATappedLinkLoadsItsPage) {
    html = "<p>先看 <a href=\"/next\">下一页</a></p>";
    ASSERT_TRUE(load("/first"));
    auto label = std::dynamic_pointer_cast<UILabel>(driver().findTextContaining("下一页"));
    ASSERT_NE(label, nullptr);
    // Text outside the link does nothing.
    CGRect f = label->convertRect(label->bounds(), nullptr);
    driver().tapAt({f.origin.x + 4, CGRectGetMidY(f)});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(web->pageURL(), url("/first"));
    auto rects = TextMeasure::selectionRects(*label->attributedText(), label->bounds().size.width, NSRange{3, 3});
    ASSERT_FALSE(rects.empty());
    driver().tapAt({f.origin.x + CGRectGetMidX(rects[0]), f.origin.y + CGRectGetMidY(rects[0])});
    ASSERT_TRUE(runUntil([&] { return web->pageURL() == url("/next"); }));
    EXPECT_NE(driver().findText("第二页"), nullptr);
    EXPECT_TRUE(web->canGoBack());
}
