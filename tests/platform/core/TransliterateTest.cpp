#include <gtest/gtest.h>

#include "platform/core/Transliterate.h"

namespace {

TEST(TransliterateTest, HanToLatinAndInitials) {
    EXPECT_EQ(Transliterate::toLatin("中国"), "zhong guo");
    EXPECT_EQ(Transliterate::toLatin("中国", false), "zhōng guó");
    EXPECT_EQ(Transliterate::toLatin("hello"), "hello");
    const struct {
        const char* text;
        const char* initials;
        const char* first;
    } cases[] = {
        {"中国", "ZG", "Z"},
        {"张三", "ZS", "Z"},
        {"Tom 张", "TZ", "T"},
        {"apple", "A", "A"},
        {"123", "", "#"},
        {"", "", "#"},
        {"😀小明", "XM", "#"},
        {"Ωmega", "OM", "O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Transliterate::pinyinInitials(c.text), c.initials);
        EXPECT_EQ(Transliterate::firstLetter(c.text), c.first);
    }
}

TEST(TransliterateTest, HanInitialsGiveOneLetterPerCharacter) {
    EXPECT_EQ(Transliterate::hanInitials("张3a"), "Z##");
    EXPECT_EQ(Transliterate::hanInitials("李小龙"), "LXL");
    EXPECT_EQ(Transliterate::hanInitials("Ω😀 "), "###");
    EXPECT_EQ(Transliterate::hanInitials(""), "");
}

TEST(TransliterateTest, FullWidthToHalfWidth) {
    EXPECT_EQ(Transliterate::fullWidthToHalfWidth("ＡＢＣ１２３，？！"), "ABC123,?!");
    EXPECT_EQ(Transliterate::fullWidthToHalfWidth("Ｉ　ａｍ"), "I am");
    EXPECT_EQ(Transliterate::fullWidthToHalfWidth("中文 plain"), "中文 plain");
}

TEST(TransliterateTest, UnknownTransformLeavesTextAlone) {
    EXPECT_EQ(Transliterate::transform("abc", "No-Such-Transform"), "abc");
    EXPECT_EQ(Transliterate::transform("ABC", "Lower"), "abc");
}

}  // namespace
