#include <gtest/gtest.h>

#include "platform/core/Regex.h"

namespace {

std::shared_ptr<NSRegularExpression> re(const std::string& pattern, unsigned long options = 0) {
    NSError error;
    auto r = NSRegularExpression::regularExpressionWithPattern(pattern, options, &error);
    EXPECT_TRUE(r) << error.localizedDescription;
    return r;
}

TEST(RegexTest, OptionsFollowThePlatformDialect) {
    const struct {
        const char* pattern;
        unsigned long options;
        const char* text;
        std::size_t matches;
    } cases[] = {
        {"abc", 0, "ABC abc", 1},
        {"abc", NSRegularExpressionCaseInsensitive, "ABC abc", 2},
        {"a.b", 0, "a\nb", 0},
        {"a.b", NSRegularExpressionDotMatchesLineSeparators, "a\nb", 1},
        {"^x", 0, "x\nx", 1},
        {"^x", NSRegularExpressionAnchorsMatchLines, "x\nx", 2},
        {"a.c", NSRegularExpressionIgnoreMetacharacters, "abc a.c", 1},
        {"a b # comment", NSRegularExpressionAllowCommentsAndWhitespace, "ab", 1},
        {"[\\u4e00-\\u9fa5]", 0, "中a文b", 2},
        {"\\p{Han}+", 0, "ab中文cd汉字", 2},
        {"\\d+", 0, "12 345 6", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto r = re(c.pattern, c.options);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->numberOfMatchesInString(c.text), c.matches);
    }
}

TEST(RegexTest, MatchesAndGroupsAreInUtf16Units) {
    auto r = re("(\\w+)@(\\w+)?(x)?");
    const std::string text = "😀 ab@cd 中 ef@";
    const auto matches = r->matchesInString(text);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].range, NSMakeRange(3, 5));            // the emoji counts as two units
    EXPECT_EQ(matches[0].numberOfRanges(), 4u);
    EXPECT_EQ(matches[0].rangeAtIndex(1), NSMakeRange(3, 2));
    EXPECT_EQ(matches[0].substring(text, 2), "cd");
    EXPECT_EQ(matches[0].rangeAtIndex(3).location, NSNotFound);  // group that took no part
    EXPECT_EQ(matches[1].range, NSMakeRange(11, 3));
    EXPECT_EQ(matches[1].rangeAtIndex(2).location, NSNotFound);
    EXPECT_EQ(matches[1].substring(text, 2), "");
    EXPECT_EQ(r->numberOfCaptureGroups(), 3u);

    auto first = r->firstMatchInString(text);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->substring(text), "ab@cd");
    EXPECT_FALSE(r->firstMatchInString("none here"));
    EXPECT_EQ(r->rangeOfFirstMatchInString("none").location, NSNotFound);
}

TEST(RegexTest, IllFormedTextGivesRangesThatAgreeWithUtf16Lengths) {
    const std::string bad = "a\xFF" "b\xE4\xB8" "c";
    auto any = re(".");
    EXPECT_EQ(any->numberOfMatchesInString(bad), Utf16::length(bad));
    const auto last = any->matchesInString(bad).back();
    EXPECT_EQ(last.substring(bad), "c");
}

TEST(RegexTest, SearchRangeLimitsTheMatches) {
    auto r = re("\\d");
    const std::string text = "1中2😀3";
    EXPECT_EQ(r->numberOfMatchesInString(text, NSMakeRange(1, 3)), 1u);
    EXPECT_EQ(r->rangeOfFirstMatchInString(text, NSMakeRange(3, 100)), NSMakeRange(5, 1));  // clamped
    EXPECT_EQ(r->numberOfMatchesInString(text, NSMakeRange(100, 5)), 0u);
    EXPECT_EQ(r->stringByReplacingMatchesInString(text, "#", NSMakeRange(1, 3)), "1中#😀3");
}

TEST(RegexTest, ReplacementTemplatesUseDollarGroups) {
    const struct {
        const char* pattern;
        const char* text;
        const char* templ;
        const char* expected;
    } cases[] = {
        {"(\\d{3})\\d{4}(\\d{4})", "13812345678", "$1****$2", "138****5678"},
        {"\\s+", " a  b ", " ", " a b "},
        {"(a)", "banana", "[$1]", "b[a]n[a]n[a]"},
        {"a", "banana", "\\$", "b$n$n$"},
        {"x", "banana", "y", "banana"},
        {"<[^>]+>", "<b>粗</b>体", "", "粗体"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(re(c.pattern)->stringByReplacingMatchesInString(c.text, c.templ), c.expected);
    }
    // A template naming a group that does not exist leaves the text as it was.
    EXPECT_EQ(re("(a)")->stringByReplacingMatchesInString("banana", "$5"), "banana");
    EXPECT_EQ(Regex::replaceAll("[，。]", "你好，世界。", ","), "你好,世界,");
    const std::string literal = NSRegularExpression::escapedTemplateForString("$1\\");
    EXPECT_EQ(re("a")->stringByReplacingMatchesInString("a", literal), "$1\\");
}

TEST(RegexTest, InvalidPatternsGiveAnErrorNotACrash) {
    for (const char* pattern : {"(", "[a-", "*a", "a{2,1}", "(?<name"}) {
        SCOPED_TRACE(pattern);
        NSError error;
        EXPECT_FALSE(NSRegularExpression::regularExpressionWithPattern(pattern, 0, &error));
        EXPECT_EQ(error.domain, NSCocoaErrorDomain);
        EXPECT_EQ(error.code, 2048);
        EXPECT_NE(error.localizedDescription.find(pattern), std::string::npos);
        EXPECT_FALSE(Regex::fullMatch(pattern, "a"));
        EXPECT_EQ(Regex::replaceAll(pattern, "abc", "x"), "abc");
    }
}

TEST(RegexTest, FullMatchIsThePredicateMatch) {
    const char* phone = "^1[3-9]\\d{9}$";
    EXPECT_TRUE(Regex::fullMatch(phone, "13812345678"));
    EXPECT_FALSE(Regex::fullMatch(phone, "1381234567"));
    EXPECT_TRUE(Regex::fullMatch("\\d+", "123"));
    EXPECT_FALSE(Regex::fullMatch("\\d+", "123a"));  // the whole text must match
    EXPECT_TRUE(Regex::contains("\\d+", "a123"));
    EXPECT_EQ(Regex::rangeOfFirstMatch("b+", "中abbc"), NSMakeRange(2, 2));
    const std::string dotted = NSRegularExpression::escapedPatternForString("a.b*c");
    EXPECT_TRUE(Regex::fullMatch(dotted, "a.b*c"));
    EXPECT_FALSE(Regex::fullMatch(dotted, "axbbc"));
}

}  // namespace
