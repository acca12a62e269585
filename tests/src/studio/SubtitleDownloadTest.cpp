#include "src/studio/api/QMParseSrtString.h"

#include "platform/core/RunLoop.h"
#include "platform/net/LoopbackHTTPServer.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(SubtitleDownloadTest, DownloadedSubtitlesArriveOnTheMainQueueAndFailuresCallNothingBack) {
    LoopbackHTTPServer server;
    std::atomic<int> missingHits{0};
    server.route("GET", "/en.srt", [](const LoopbackRequest&, LoopbackResponse& r) {
        // UTF-16 little-endian with a byte order mark, served as an unusual content type.
        const std::u16string text = u"1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n你好\r\n";
        r.body = "\xFF\xFE";
        for (char16_t u : text) {
            r.body += static_cast<char>(u & 0xFF);
            r.body += static_cast<char>(u >> 8);
        }
        r.contentType = "application/x-subrip";
    });
    server.route("GET", "/missing.srt", [&](const LoopbackRequest&, LoopbackResponse& r) {
        ++missingHits;
        r.status = 404;
        r.body = "1\n00:00:01,000 --> 00:00:02,000\nnot a subtitle\n";
    });
    ASSERT_TRUE(server.start());

    int failures = 0;
    QMParseSrtString::getSrtString(server.baseURL() + "/missing.srt", [&](const std::vector<SrtBlock>&) { ++failures; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return missingHits == 1; }, 30));

    std::vector<SrtBlock> blocks;
    bool called = false;
    QMParseSrtString::getSrtString(server.baseURL() + "/en.srt", [&](const std::vector<SrtBlock>& b) {
        EXPECT_TRUE(RunLoop::isMainThread());
        called = true;
        blocks = b;
    });
    EXPECT_FALSE(called);  // not before the reply
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return called; }, 30));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].at("contentLine1"), "Hello");
    EXPECT_EQ(blocks[0].at("contentLine2"), "你好");
    EXPECT_EQ(failures, 0);
    server.stop();
}
