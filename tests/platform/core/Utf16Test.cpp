#include <gtest/gtest.h>

#include "platform/core/Utf16.h"

namespace {

// A text that mixes everything a cut can break: ASCII, CJK, a combining accent, an emoji with a
// skin tone (two surrogate pairs), a ZWJ family, a flag and a keycap.
const std::string kMixed =
    "a中e\xCC\x81"                         // a, 中, e + combining acute
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"     // thumbs up + medium skin tone
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"  // man ZWJ woman ZWJ girl
    "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3"     // flag CN
    "1\xEF\xB8\x8F\xE2\x83\xA3"            // keycap 1
    "z";

TEST(Utf16Test, LengthsCountUtf16Units) {
    const struct {
        std::string text;
        std::size_t units;
        std::size_t graphemes;
    } cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"中文", 2, 2},
        {"e\xCC\x81", 2, 1},
        {"\xF0\x9F\x98\x80", 2, 1},  // one emoji, a surrogate pair
        {kMixed, 1 + 1 + 2 + 4 + 8 + 4 + 3 + 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16::length(c.text), c.units);
        EXPECT_EQ(Utf16::graphemeCount(c.text), c.graphemes);
        EXPECT_EQ(Utf16::toUtf16(c.text).size(), c.units);
        EXPECT_EQ(Utf16::fromUtf16(Utf16::toUtf16(c.text)), c.text);
    }
}

TEST(Utf16Test, IndexAndByteOffsetTranslateBothWays) {
    const std::string s = "a中\xF0\x9F\x98\x80" "b";  // bytes: 1 + 3 + 4 + 1; units: 1 + 1 + 2 + 1
    EXPECT_EQ(Utf16::byteOffset(s, 0), 0u);
    EXPECT_EQ(Utf16::byteOffset(s, 1), 1u);
    EXPECT_EQ(Utf16::byteOffset(s, 2), 4u);
    EXPECT_EQ(Utf16::byteOffset(s, 3), 4u);  // inside the pair: back to its start
    EXPECT_EQ(Utf16::byteOffset(s, 4), 8u);
    EXPECT_EQ(Utf16::byteOffset(s, 5), 9u);
    EXPECT_EQ(Utf16::byteOffset(s, 99), 9u);
    EXPECT_EQ(Utf16::utf16Index(s, 4), 2u);
    EXPECT_EQ(Utf16::utf16Index(s, 6), 2u);  // inside the emoji's bytes
    EXPECT_EQ(Utf16::utf16Index(s, 8), 4u);
    EXPECT_EQ(Utf16::utf16Index(s, 99), 5u);

    EXPECT_EQ(Utf16::byteRange(s, {1, 3}), (Utf16::ByteRange{1, 7}));
    EXPECT_FALSE(Utf16::byteRange(s, {4, 2}).has_value());  // past the end
    EXPECT_FALSE(Utf16::byteRange(s, {NSNotFound, 1}).has_value());
    EXPECT_EQ(Utf16::rangeOfBytes(s, {4, 4}), NSMakeRange(2, 2));
    EXPECT_EQ(Utf16::rangeOfBytes(s, {5, 1}), NSMakeRange(2, 2));  // a partial character is covered whole

    EXPECT_EQ(Utf16::characterAtIndex(s, 1), u'中');
    EXPECT_EQ(Utf16::characterAtIndex(s, 2), 0xD83D);
    EXPECT_EQ(Utf16::characterAtIndex(s, 3), 0xDE00);
    EXPECT_EQ(Utf16::characterAtIndex(s, 9), 0);
}

TEST(Utf16Test, EveryCutOfMixedTextIsValidUtf8) {
    const std::size_t n = Utf16::length(kMixed);
    for (std::size_t a = 0; a <= n + 1; ++a) {
        SCOPED_TRACE(a);
        EXPECT_TRUE(Utf16::isValidUtf8(Utf16::substringToIndex(kMixed, a)));
        EXPECT_TRUE(Utf16::isValidUtf8(Utf16::substringFromIndex(kMixed, a)));
        EXPECT_TRUE(Utf16::isValidUtf8(Utf16::prefixFittingUnits(kMixed, a)));
        EXPECT_TRUE(Utf16::isValidUtf8(Utf16::prefixGraphemes(kMixed, a)));
        for (std::size_t len = 0; len <= n + 1 - a; ++len)
            EXPECT_TRUE(Utf16::isValidUtf8(Utf16::substringWithRange(kMixed, {a, len})));
        // Cuts between code points never lose or duplicate text.
        const bool onCodePoint = a >= n || Utf16::utf16Index(kMixed, Utf16::byteOffset(kMixed, a)) == a;
        if (onCodePoint) {
            EXPECT_EQ(Utf16::substringToIndex(kMixed, a) + Utf16::substringFromIndex(kMixed, a), kMixed);
        }
    }
}

TEST(Utf16Test, GraphemeCutsKeepWholeCharacters) {
    const struct {
        std::size_t maxUnits;
        std::string expected;
    } cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a中"},
        {3, "a中"},  // "e" alone would drop its accent
        {4, "a中e\xCC\x81"},
        {7, "a中e\xCC\x81"},  // the skin-toned thumb needs four units
        {8, "a中e\xCC\x81\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
        {15, "a中e\xCC\x81\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},  // the family is one character of eight units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxUnits);
        EXPECT_EQ(Utf16::prefixFittingUnits(kMixed, c.maxUnits), c.expected);
    }
    EXPECT_EQ(Utf16::prefixGraphemes(kMixed, 3), "a中e\xCC\x81");
    EXPECT_EQ(Utf16::prefixGraphemes(kMixed, 100), kMixed);
    EXPECT_EQ(Utf16::rangeOfComposedCharacterSequence(kMixed, 3), NSMakeRange(2, 2));
    EXPECT_EQ(Utf16::rangeOfComposedCharacterSequence(kMixed, 6), NSMakeRange(4, 4));
    EXPECT_EQ(Utf16::rangeOfComposedCharacterSequence(kMixed, 999), NSMakeRange(Utf16::length(kMixed), 0));
    // An index on the second half of an emoji names the whole emoji, not its neighbour.
    EXPECT_EQ(Utf16::rangeOfComposedCharacterSequence("a\U0001F600\u4E2Dbc", 2), NSMakeRange(1, 2));
    EXPECT_EQ(Utf16::rangeOfComposedCharacterSequence("a\U0001F600\u4E2Dbc", 1), NSMakeRange(1, 2));
    EXPECT_EQ(Utf16::rangeOfComposedCharacterSequence("a\U0001F600\u4E2Dbc", 3), NSMakeRange(3, 1));
}

TEST(Utf16Test, SubstringsDropHalfSurrogatePairs) {
    const std::string s = "x\xF0\x9F\x98\x80y";  // x, 😀 (units 1-2), y
    EXPECT_EQ(Utf16::substringWithRange(s, {0, 2}), "x");
    EXPECT_EQ(Utf16::substringWithRange(s, {2, 2}), "y");
    EXPECT_EQ(Utf16::substringWithRange(s, {1, 2}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::substringWithRange(s, {3, 100}), "y");
    EXPECT_EQ(Utf16::substringWithRange(s, {100, 1}), "");
    EXPECT_EQ(Utf16::substringToIndex(s, 2), "x");
    EXPECT_EQ(Utf16::substringFromIndex(s, 2), "y");
}

TEST(Utf16Test, IllFormedInputIsReadAsReplacementCharacters) {
    const std::string bad = "a\xFF" "b\xE4\xB8";  // stray byte, then a cut-off three-byte sequence
    EXPECT_FALSE(Utf16::isValidUtf8(bad));
    EXPECT_EQ(Utf16::length(bad), 4u);
    EXPECT_EQ(Utf16::sanitize(bad), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_TRUE(Utf16::isValidUtf8(Utf16::substringWithRange(bad, {1, 3})));
    EXPECT_EQ(Utf16::fromUtf16(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");  // a lone surrogate
    EXPECT_EQ(Utf16::fromUtf16(std::u16string(1, 0xDC00)), "\xEF\xBF\xBD");
}

TEST(Utf16Test, WordsSkipSpacesAndPunctuation) {
    const std::string s = "Hello, world! It's 3 o'clock.";
    EXPECT_EQ(Utf16::words(s), (std::vector<std::string>{"Hello", "world", "It's", "3", "o'clock"}));
    const auto ranges = Utf16::wordRanges("I 😀 you");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1], NSMakeRange(5, 3));
    EXPECT_TRUE(Utf16::words("  ,.!  ").empty());
}

}  // namespace
