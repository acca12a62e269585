#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Format.h"
#include "platform/core/Json.h"

namespace {

TEST(FormatTest, PrintfSpecifiersAndObjects) {
    const std::string name = "小明";
    const struct {
        std::string got, expected;
    } cases[] = {
        {format("%d", 42), "42"},
        {format("%ld", 1234567890123L), "1234567890123"},
        {format("%zd", static_cast<std::size_t>(7)), "7"},
        {format("%lu", 18446744073709551615UL), "18446744073709551615"},
        {format("%lld", LLONG_MIN), "-9223372036854775808"},
        {format("%02d:%02d", 5, 7), "05:07"},
        {format("%.1f", 3.14159), "3.1"},
        {format("%.2f", 2.0), "2.00"},
        {format("%.2f%%", 99.5), "99.50%"},
        {format("%5d|%-5d|", 42, 42), "   42|42   |"},
        {format("%x %X", 255, 255), "ff FF"},
        {format("%s and %@", "c text", std::string("string")), "c text and string"},
        {format("%@ 第%ld名", name, 3L), "小明 第3名"},
        {format("ID：%ld", 12L), "ID：12"},
        {format("%@", Json(2.5)), "2.5"},
        {format("%@", Json("text")), "text"},
        {format("%@", Json()), "<null>"},
        {format("%@", true), "1"},
        {format("%@", 3.0), "3"},
        {format("%.1f|%.1f", 1.25f, 2.5L), "1.2|2.5"},
        {format("%c%C", 'A', char16_t(0x4E2D)), "A中"},
        {format("%2$@ %1$@", "world", "hello"), "hello world"},
        {format("%*d", 4, 7), "   7"},
        {format("%.3@", "abcdef"), "abc"},
        {format("%4@|", "中"), "   中|"},
        {format("100%"), "100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatTest, MismatchedAndMissingArgumentsAreConvertedNotMisread) {
    EXPECT_EQ(format("%d", 3.99), "3");            // truncated like a cast
    EXPECT_EQ(format("%d", "12abc"), "12");        // a text read as its integer value
    EXPECT_EQ(format("%.1f", 2), "2.0");           // an integer widened
    EXPECT_EQ(format("%@ %@", "one"), "one (null)");
    EXPECT_EQ(format("%d|%s", 1), "1|(null)");
    EXPECT_EQ(format("%@", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(format("%d", 1, 2, 3), "1");          // extra arguments are ignored
    EXPECT_EQ(format("%q", 1), "%q");                // an unknown conversion prints as written
    EXPECT_EQ(format("%099999999d", 1).size(), 4096u);  // widths are capped
}

}  // namespace
