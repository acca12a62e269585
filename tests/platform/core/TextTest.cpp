#include <gtest/gtest.h>

#include "platform/core/Text.h"

namespace {

TEST(TextTest, TrimmingFollowsTheWhiteSpaceSets) {
    const struct {
        const char* text;
        const char* whitespace;
        const char* withNewlines;
    } cases[] = {
        {"  138 0000 \t", "138 0000", "138 0000"},
        {"\n a \n", "\n a \n", "a"},
        {"\u3000全角\u3000", "全角", "全角"},
        {"\xC2\xA0x\xC2\xA0", "x", "x"},
        {"   ", "", ""},
        {"", "", ""},
        {"a\xFF ", "a\xFF", "a\xFF"},  // an ill-formed byte is kept, never cut in half
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::trimWhitespace(c.text), c.whitespace);
        EXPECT_EQ(Text::trimWhitespaceAndNewlines(c.text), c.withNewlines);
    }
    EXPECT_TRUE(Text::isBlank(" \n\t\u3000"));
    EXPECT_FALSE(Text::isBlank(" . "));
}

TEST(TextTest, CaseChanges) {
    EXPECT_EQ(Text::uppercase("abc é ß 中"), "ABC É SS 中");
    EXPECT_EQ(Text::lowercase("ÀBC Ω"), "àbc ω");
    EXPECT_EQ(Text::capitalized("hELLO wORLD\tnew\nline"), "Hello World\tNew\nLine");
    EXPECT_EQ(Text::capitalized("mary-jane o'neil"), "Mary-jane O'neil");
    EXPECT_EQ(Text::capitalized("张三 li"), "张三 Li");
}

TEST(TextTest, SplittingJoiningAndReplacing) {
    EXPECT_EQ(Text::split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Text::split("#EXTINF:1\nx#EXTINF:2", "#EXTINF"), (std::vector<std::string>{"", ":1\nx", ":2"}));
    EXPECT_EQ(Text::split("abc", ""), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(Text::split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(Text::join({"a", "b", "c"}, "、"), "a、b、c");
    EXPECT_EQ(Text::replaceAll("a:b:c", ":", "："), "a：b：c");
    EXPECT_EQ(Text::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Text::replaceAll("abc", "", "x"), "abc");
    EXPECT_TRUE(Text::contains("http://x", "http"));
    EXPECT_FALSE(Text::contains("abc", ""));
    EXPECT_TRUE(Text::hasPrefix("QMHome", "QM"));
    EXPECT_FALSE(Text::hasPrefix("QM", ""));
    EXPECT_TRUE(Text::hasSuffix("a.m3u8", ".m3u8"));
    EXPECT_FALSE(Text::hasSuffix("8", ".m3u8"));
}

TEST(TextTest, MarkupEscapingLeavesNoTagOrQuoteOpen) {
    EXPECT_EQ(Text::escapeMarkup("<a href=\"x\">Tom & 'Jerry'</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/a&gt;");
    EXPECT_EQ(Text::escapeMarkup("演示 &amp;"), "演示 &amp;amp;");
    EXPECT_EQ(Text::escapeMarkup(""), "");
}

}  // namespace
