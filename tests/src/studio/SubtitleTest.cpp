#include "src/studio/api/QMParseSrtString.h"
#include "src/studio/api/SrtPharse.h"

#include "platform/store/Sandbox.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string at(const SrtBlock& b, const char* key) {
    auto it = b.find(key);
    return it == b.end() ? "<absent>" : it->second;
}

const char* kTwoBlocks =
    "1\n00:00:01,000 --> 00:00:02,500\nHello there.\n你好。\n\n"
    "2\n00:01:02,500 --> 00:01:04,000\nGood bye!\n再见！\n";

}  // namespace

TEST(SrtPharseTest, BlocksCarryIndexTimesAndLines) {
    auto blocks = SrtPharse::pharseSrtString(kTwoBlocks);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(at(blocks[0], "index"), "1");
    EXPECT_EQ(at(blocks[0], "beginTime"), "1.000000");
    EXPECT_EQ(at(blocks[0], "endTime"), "2.500000");
    EXPECT_EQ(at(blocks[0], "timeString"), "00:00:01,000 --> 00:00:02,500");
    EXPECT_EQ(at(blocks[0], "contentLine1"), "Hello there.");
    EXPECT_EQ(at(blocks[0], "contentLine2"), "你好。");
    EXPECT_EQ(at(blocks[0], "contentLine3"), "<absent>");
    EXPECT_EQ(at(blocks[1], "beginTime"), "62.500000");
    EXPECT_EQ(at(blocks[1], "endTime"), "64.000000");
}

TEST(SrtPharseTest, LineEndsAndEdgeShapes) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t blocks;
    };
    std::string crlf = kTwoBlocks;
    for (std::size_t p = 0; (p = crlf.find('\n', p)) != std::string::npos; p += 2) crlf.replace(p, 1, "\r\n");
    const std::vector<Case> cases = {
        {"empty", "", 0},
        {"crlf", crlf, 2},
        {"no trailing newline", "7\n00:00:01,000 --> 00:00:02,000\nOnly one", 1},
        {"old mac line ends", "1\r00:00:01,000 --> 00:00:02,000\rHi\r", 1},
    };
    for (const auto& c : cases) {
        auto blocks = SrtPharse::pharseSrtString(c.text);
        EXPECT_EQ(blocks.size(), c.blocks) << c.name;
    }
    auto crlfBlocks = SrtPharse::pharseSrtString(crlf);
    EXPECT_EQ(at(crlfBlocks[1], "contentLine2"), "再见！");
    EXPECT_EQ(crlfBlocks, SrtPharse::pharseSrtString(kTwoBlocks));
    EXPECT_EQ(at(SrtPharse::pharseSrtString(cases[2].text)[0], "contentLine1"), "Only one");
    EXPECT_EQ(at(SrtPharse::pharseSrtString(cases[2].text)[0], "index"), "7");
}

TEST(SrtPharseTest, IndexIsKeptAsWrittenAndANumberBeforeATimeLineStartsABlock) {
    auto blocks = SrtPharse::pharseSrtString(
        " 12 \n00:00:01,000 --> 00:00:02,000\nIt was\n1984\n00:00:03,000 --> 00:00:04,000\nand more\n");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(at(blocks[0], "index"), " 12 ");
    EXPECT_EQ(at(blocks[0], "contentLine1"), "It was");
    EXPECT_EQ(at(blocks[0], "contentLine2"), "<absent>");
    EXPECT_EQ(at(blocks[1], "index"), "1984");
    EXPECT_EQ(at(blocks[1], "beginTime"), "3.000000");
}

TEST(SrtPharseTest, NumberOnlyTextStaysInItsBlockAndABlockWithoutTimesIsNoSentence) {
    const std::string text =
        "1\n00:00:01,000 --> 00:00:02,000\nIn the year\n2\n\n"      // "2" ends the text
        "5\n00:00:03,000 --> 00:00:04,000\n3\n三\n\n"               // numbering skips; "3" opens the text
        "6\nno times here\n\n"                                      // no time line at all
        "9\n00:00:07,000 --> 00:00:08,000\nWe counted\n10\n20\n\n"  // two number lines of text
        "12\n\n00:00:09,000 --> 00:00:10,000\nlast\n";              // a blank line before its times
    for (const std::string& lineEnd : {std::string("\n"), std::string("\r\n")}) {
        std::string t = text;
        for (std::size_t p = 0; (p = t.find('\n', p)) != std::string::npos; p += lineEnd.size()) t.replace(p, 1, lineEnd);
        auto blocks = SrtPharse::pharseSrtString(t);
        ASSERT_EQ(blocks.size(), 4u) << "line end size " << lineEnd.size();
        EXPECT_EQ(at(blocks[0], "index"), "1");
        EXPECT_EQ(at(blocks[0], "contentLine1"), "In the year");
        EXPECT_EQ(at(blocks[0], "contentLine2"), "2");
        EXPECT_EQ(at(blocks[1], "index"), "5");
        EXPECT_EQ(at(blocks[1], "beginTime"), "3.000000");
        EXPECT_EQ(at(blocks[1], "contentLine1"), "3");
        EXPECT_EQ(at(blocks[1], "contentLine2"), "三");
        EXPECT_EQ(at(blocks[2], "index"), "9");
        EXPECT_EQ(at(blocks[2], "beginTime"), "7.000000");
        EXPECT_EQ(at(blocks[2], "contentLine2"), "10");
        EXPECT_EQ(at(blocks[2], "contentLine3"), "20");
        EXPECT_EQ(at(blocks[3], "index"), "12");
        EXPECT_EQ(at(blocks[3], "endTime"), "10.000000");
        EXPECT_EQ(at(blocks[3], "contentLine1"), "last");
        for (const auto& b : blocks) EXPECT_NE(at(b, "contentLine1"), "no times here");
    }
}

TEST(SrtPharseTest, ThirdAndLaterLinesKeepOnlyTheLast) {
    auto blocks = SrtPharse::pharseSrtString("1\n00:00:01,000 --> 00:00:01,000\na\nb\nc\n   \ne\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(at(blocks[0], "contentLine1"), "a");
    EXPECT_EQ(at(blocks[0], "contentLine2"), "b");
    EXPECT_EQ(at(blocks[0], "contentLine3"), "e");
    EXPECT_EQ(at(blocks[0], "beginTime"), "1.000000");
    EXPECT_EQ(at(blocks[0], "endTime"), "1.000000");
}

TEST(SrtPharseTest, LargeTimesShowSinglePrecision) {
    auto blocks = SrtPharse::pharseSrtString("1\n01:02:03,123 --> 23:59:59,999\nx\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(at(blocks[0], "beginTime"), "3723.123047");
    EXPECT_EQ(at(blocks[0], "endTime"), "86400.000000");
}

TEST(SrtPharseTest, UnreadableTimesAndTextBeforeTheFirstBlockAreLeftOut) {
    auto blocks = SrtPharse::pharseSrtString(
        "WEBVTT header\n\n"
        "1\n00:00:01,000-->00:00:02,000\nno spaces\n\n"
        "2\n00:00:03,000 --> 25:00:00,000\nbad hour\n\n"
        "3\n00:00:05,000 --> 00:00:06,000\nkept\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(at(blocks[0], "index"), "3");
    EXPECT_EQ(at(blocks[0], "contentLine1"), "kept");
    for (const auto& b : blocks) EXPECT_GE(std::stof(at(b, "beginTime")), 0.f);
}

TEST(SrtPharseTest, ByteOrderMarkDoesNotHideTheFirstIndex) {
    auto blocks = SrtPharse::pharseSrtString(std::string("\xEF\xBB\xBF") + kTwoBlocks);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(at(blocks[0], "index"), "1");
}

TEST(QMParseSrtStringTest, DecodesUtf8ThenUtf16ThenAscii) {
    EXPECT_EQ(QMParseSrtString::decodeText("héllo"), "héllo");
    std::string le = "\xFF\xFE", be = "\xFE\xFF", bare;
    for (char16_t u : std::u16string(u"1\n再见")) {
        le += static_cast<char>(u & 0xFF);
        le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8);
        be += static_cast<char>(u & 0xFF);
        bare += static_cast<char>(u & 0xFF);
        bare += static_cast<char>(u >> 8);
    }
    EXPECT_EQ(QMParseSrtString::decodeText(le), "1\n再见");
    EXPECT_EQ(QMParseSrtString::decodeText(be), "1\n再见");
    EXPECT_EQ(QMParseSrtString::decodeText(bare), "1\n再见");
    EXPECT_EQ(QMParseSrtString::decodeText(std::string("\xFF\xFE\x00", 3)), std::nullopt);  // odd length, not UTF-8
}

TEST(QMParseSrtStringTest, StoredPathReadsUnderCachesAtOnce) {
    media_fixtures::TempDir home;
    Sandbox::setHome(home.path());
    const std::string folder = Sandbox::cachesPath() + "/srt/42";
    std::filesystem::create_directories(folder);
    // UTF-16 little-endian with a mark, CR LF line ends.
    std::u16string text = u"1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n你好\r\n";
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
    for (char16_t u : text) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    media_fixtures::writeFile(folder + "/en.srt", bytes);

    std::vector<SrtBlock> got;
    bool called = false;
    QMParseSrtString::getSrtString(std::string("/var/mobile/old/Library/Caches/srt/42/en.srt"),
                                   [&](const std::vector<SrtBlock>& b) { called = true; got = b; });
    ASSERT_TRUE(called);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(at(got[0], "contentLine2"), "你好");

    called = false;
    QMParseSrtString::getSrtString(std::string("x/srt/42/missing.srt"), [&](const std::vector<SrtBlock>& b) {
        called = true;
        got = b;
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(got.empty());

    // Pieces that would climb out of the Caches folder are not read.
    media_fixtures::writeFile(home.file("secret.srt"), {'1', '\n', 'x'});
    called = false;
    QMParseSrtString::getSrtString(std::string("a/../../secret.srt"), [&](const std::vector<SrtBlock>& b) {
        called = true;
        got = b;
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(got.empty());

    int calls = 0;
    QMParseSrtString::getSrtString(std::string("a/b"), [&](const std::vector<SrtBlock>&) { ++calls; });
    QMParseSrtString::getSrtString(std::nullopt, [&](const std::vector<SrtBlock>&) { ++calls; });
    EXPECT_EQ(calls, 0);
    Sandbox::setHome({});
}
