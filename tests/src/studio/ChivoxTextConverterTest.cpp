#include "src/studio/api/QMDubEvaluationChivoxTextConverter.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

TEST(QMDubEvaluationChivoxTextConverterTest, NormalisesSubtitleLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"你好，世界！", ""},
        {"Wait...", "Wait."},
        {"Well... I don't know!!!", "Well. I don't know!"},
        {"It costs $1,000.", "It costs $1000."},
        {"well-known fact", "well known fact"},
        {"and/or", "and or"},
        {"- Hey , you !", "Hey, you!"},
        {"I'm fine -- thanks!!", "I'm fine thanks!"},
        {"Meet me at 10:30, OK?", "Meet me at 10:30, OK?"},
        {"He said \"run away\" and left.", "He said \"run away\" and left."},
        {"He said\"run\"now", "He said \"run\" now"},
        {"1999", "1999"},
        {"\"Hello\"", "\"Hello\""},
        {"♪ Come on, come on ♪", "Come on, come on"},
        {"Born 1990-01-02 in Rome", "Born 1990-01-02 in Rome"},
        {"Is it 3.5 or 4?", "Is it 3.5 or 4?"},
        {"Hello.World", "Hello. World"},
        {"No!!Yes", "No! Yes"},
    };
    QMDubEvaluationChivoxTextConverter converter;
    for (const auto& [in, out] : cases) EXPECT_EQ(converter.convertString(in), out) << "input: " << in;
}

TEST(QMDubEvaluationChivoxTextConverterTest, SegmentsAlternateMatchesAndTextBetween) {
    QMDubEvaluationChivoxTextConverter converter;
    auto segs = converter.findMatchResultsInString("a1b22", "\\d+");
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[0].text, "a");
    EXPECT_FALSE(segs[0].match);
    EXPECT_EQ(segs[1].text, "1");
    EXPECT_TRUE(segs[1].match);
    EXPECT_EQ(segs[3].text, "22");
    EXPECT_EQ(converter.findMatchResultsInString("abc", "\\d").size(), 1u);
    EXPECT_EQ(QMDubEvaluationChivoxTextConverter::makeDicWithText("x", true), (Json{{"text", "x"}, {"match", true}}));
    EXPECT_EQ(converter.replaceString("a-b c-d", " ", "-\\D+", "-"), "a b c d");
}
