// The HLS cache: playlist rewriting, segments served from the cache in 500-byte pieces,
// origin fetches cached under the asked name and served again, refused names, and a player
// playing a stream through the loopback server.
#include "src/media/QMFileStreamDownLoad.h"
#include "src/media/QMM3U8DownLoad.h"
#include "src/media/QMModelStore.h"
#include "src/media/QMTcpScoket.h"

#include "platform/core/Log.h"
#include "platform/media/AVPlayer.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/Sandbox.h"
#include "tests/support/AppTest.h"
#include "tests/support/media/MediaFixtures.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace media_fixtures;

namespace {

std::string hlsFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class HLSCacheTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QMTcpScoket::listenPort = 0;   // side by side with other test programs
        origin.setHandler([this](const LoopbackRequest& request, LoopbackResponse& response) {
            ++originHits;
            const fs::path path = fs::path(originDir.str()) / request.path.substr(1);
            if (request.path.find("missing") != std::string::npos || !fs::exists(path)) {
                response.status = 404;
                return;
            }
            response.setHeader("Content-Disposition", "attachment; filename=\"suggested-by-origin.ts\"");
            response.contentType = request.path.find(".m3u8") != std::string::npos ? "application/vnd.apple.mpegurl" : "video/mp2t";
            // Read from the file piece by piece: a large segment is never held here either.
            response.contentLength = fs::file_size(path);
            response.provider = [file = path.string()](std::uint64_t offset, std::size_t most, std::string& out) {
                std::ifstream in(file, std::ios::binary);
                in.seekg(std::streamoff(offset));
                out.resize(most);
                in.read(out.data(), std::streamsize(most));
                out.resize(std::size_t(in.gcount()));
                return !out.empty();
            };
        });
        ASSERT_TRUE(origin.start());
    }
    void TearDown() override {
        QMTcpScoket::resetForTests();
        origin.stop();
        AppTest::TearDown();
    }
    std::string originFile(const std::string& relative, const std::string& content) {
        const fs::path path = fs::path(originDir.str()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return origin.baseURL() + "/" + relative;
    }
    std::string prepare(const std::string& url, std::optional<std::string> cdn = std::nullopt) {
        std::string local;
        EXPECT_TRUE(QMM3U8DownLoad::sharedInstance()->initM3u8PlayFromIdenty(std::nullopt, cdn, url,
                                                                            [&](const std::string& u) { local = u; }));
        EXPECT_TRUE(runUntil([&] { return !local.empty(); }, 20));
        return local;
    }
    HTTPResponse get(const std::string& url, std::optional<NSError>* error = nullptr) {
        std::optional<HTTPResponse> reply;
        std::optional<NSError> failure;
        HTTPClient::shared().dataTask(HTTPRequest::GET(url), [&](const HTTPResponse& r, const std::optional<NSError>& e) {
            reply = r;
            failure = e;
        });
        EXPECT_TRUE(runUntil([&] { return reply.has_value(); }, 30));
        if (error) *error = failure;
        return reply.value_or(HTTPResponse{});
    }
    std::string local() const { return QMTcpScoket::sharedInstance()->localBaseURL(); }

    LoopbackHTTPServer origin;
    TempDir originDir;
    std::atomic<int> originHits{0};
};

}  // namespace

TEST_F(HLSCacheTest, PlaylistsAreRewrittenToTheLoopbackServer) {
    struct Case { std::string name, playlist, expected; };
    const std::string base = "http://cdn.example.com/v/abc/";
    const std::vector<Case> cases = {
        {"relative", "#EXTM3U\n#EXTINF:10,\nseg0.ts\n#EXTINF:10,\nseg1.ts\n#EXT-X-ENDLIST\n",
         "#EXTM3U\n#EXTINF:10,\n{L}seg0.ts\n#EXTINF:10,\n{L}seg1.ts\n#EXT-X-ENDLIST\n"},
        {"absolute", "#EXTM3U\n#EXTINF:10,\n" + base + "seg0.ts\n#EXTINF:10,\n" + base + "seg1.ts\n",
         "#EXTM3U\n#EXTINF:10,\n{L}seg0.ts\n#EXTINF:10,\n{L}seg1.ts\n"},
        {"titled", "#EXTM3U\n#EXTINF:10,Opening\nseg0.ts\n", "#EXTM3U\n#EXTINF:10,Opening\n{L}seg0.ts\n"},
        {"master", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360\nlow/index.m3u8\n",
         "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360\nlow/index.m3u8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = originFile(c.name + "/index.m3u8", c.playlist);
        const std::string prepared = prepare(url);
        EXPECT_EQ(prepared, local() + "index.m3u8");
        std::string expected = c.expected;
        for (auto at = expected.find("{L}"); at != std::string::npos; at = expected.find("{L}")) expected.replace(at, 3, local());
        EXPECT_EQ(hlsFileText(QMM3U8DownLoad::cacheRoot() + "/" + c.name + "/index/index.m3u8"), expected);
    }
    // The segments are recorded with the URI the origin wrote.
    auto records = QMModelStore::fetchVideoData(origin.baseURL() + "/absolute/index.m3u8", "seg1.ts");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].tsUrl, base + "seg1.ts");
    EXPECT_EQ(records[0].tsPath, QMM3U8DownLoad::cacheRoot() + "/absolute/index/seg1.ts");
    EXPECT_EQ(QMM3U8DownLoad::getStreamInf(cases[3].playlist).at("800000"), "low/index.m3u8");

    // Prepared again: answered at once from the folder, with a further playlist record.
    const int hits = originHits;
    const std::string again = prepare(origin.baseURL() + "/relative/index.m3u8");
    EXPECT_EQ(again, local() + "index.m3u8");
    EXPECT_EQ(originHits, hits);
}

// Mend: the segments of a long playlist are saved in one transaction (each used to be a write
// of its own, seconds of the main thread for thousands), still one record per segment.
TEST_F(HLSCacheTest, ALongPlaylistKeepsOneRecordPerSegmentInOrder) {
    constexpr int kSegments = 10000;
    std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n";
    for (int i = 0; i < kSegments; ++i) playlist += "#EXTINF:2,\npart" + std::to_string(i) + ".ts\n";
    playlist += "#EXT-X-ENDLIST\n";
    const std::string url = originFile("long/index.m3u8", playlist);
    const std::string prepared = prepare(url);
    EXPECT_EQ(prepared, local() + "index.m3u8");

    std::vector<VideoData> segments;
    for (const auto& r : QMModelStore::allVideoData())
        if (r.videoUrl == url && !r.tsName.empty()) segments.push_back(r);
    ASSERT_EQ(segments.size(), std::size_t(kSegments));
    for (int i : {0, 1, 4999, kSegments - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[std::size_t(i)].tsName, "part" + std::to_string(i) + ".ts");
        EXPECT_EQ(segments[std::size_t(i)].tsPath, QMM3U8DownLoad::cacheRoot() + "/long/index/part" + std::to_string(i) + ".ts");
    }
    ASSERT_EQ(QMModelStore::fetchVideoData(url, "part777.ts").size(), 1u);
    const std::string rewritten = hlsFileText(QMM3U8DownLoad::cacheRoot() + "/long/index/index.m3u8");
    EXPECT_NE(rewritten.find("#EXTINF:2,\n" + local() + "part9999.ts\n#EXT-X-ENDLIST"), std::string::npos);
}

TEST_F(HLSCacheTest, ACacheOverFiveHundredMiBIsTrimmedBeforeANewPlaylistMovesIn) {
    constexpr std::uintmax_t MiB = 1024 * 1024;
    // Old entries, as sparse files: 520 MiB in all.
    const std::vector<std::pair<std::string, std::uintmax_t>> old = {{"old-1", 130 * MiB}, {"old-2", 130 * MiB},
                                                                     {"old-3", 130 * MiB}, {"old-4", 130 * MiB}};
    for (const auto& [name, size] : old) {
        const fs::path folder = fs::path(QMM3U8DownLoad::cacheRoot()) / name;
        fs::create_directories(folder);
        std::ofstream(folder / "seg.ts", std::ios::binary).put('x');
        fs::resize_file(folder / "seg.ts", size);
    }
    const std::string prepared = prepare(originFile("fresh/index.m3u8", "#EXTM3U\n#EXTINF:10,\nseg0.ts\n"));
    EXPECT_EQ(prepared, local() + "index.m3u8");
    // One old entry of 130 MiB reaches the 100 MiB: exactly one is gone, the new playlist is in.
    int left = 0;
    for (const auto& [name, size] : old) left += fs::exists(fs::path(QMM3U8DownLoad::cacheRoot()) / name);
    EXPECT_EQ(left, 3);
    EXPECT_TRUE(fs::exists(QMM3U8DownLoad::cacheRoot() + "/fresh/index/index.m3u8"));

    // Under the limit nothing goes.
    prepare(originFile("second/index.m3u8", "#EXTM3U\n#EXTINF:10,\nseg0.ts\n"));
    left = 0;
    for (const auto& [name, size] : old) left += fs::exists(fs::path(QMM3U8DownLoad::cacheRoot()) / name);
    EXPECT_EQ(left, 3);
}

TEST_F(HLSCacheTest, ACachedSegmentGoesOutWholeOrByRangeAcrossItsFiveHundredBytePieces) {
    prepare(originFile("s/index.m3u8", "#EXTM3U\n#EXTINF:1,\na.ts\n"));
    std::string segment(1250, '\0');
    for (std::size_t i = 0; i < segment.size(); ++i) segment[i] = char(i * 7);
    std::ofstream(QMM3U8DownLoad::cacheRoot() + "/s/index/a.ts", std::ios::binary) << segment;
    auto reply = get(local() + "a.ts");
    EXPECT_EQ(reply.statusCode, 200);
    EXPECT_EQ(std::string(reply.data.begin(), reply.data.end()), segment);
    EXPECT_EQ(reply.headers.get("Content-Length"), "1250");
    EXPECT_FALSE(reply.headers.has("Transfer-Encoding"));

    // The segment is read in pieces of 500 bytes: a range that starts inside one piece and
    // ends inside another, one that ends on a piece's last byte and one inside the short last
    // piece get exactly their bytes.
    const struct {
        std::string range;
        std::size_t first, last;
    } ranges[] = {{"bytes=450-1049", 450, 1049}, {"bytes=0-499", 0, 499}, {"bytes=1200-", 1200, 1249}, {"bytes=-30", 1220, 1249}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.range);
        auto request = HTTPRequest::GET(local() + "a.ts");
        request.headers.set("Range", r.range);
        std::optional<HTTPResponse> part;
        HTTPClient::shared().dataTask(request, [&](const HTTPResponse& response, const std::optional<NSError>&) { part = response; });
        ASSERT_TRUE(runUntil([&] { return part.has_value(); }, 30));
        EXPECT_EQ(part->statusCode, 206);
        EXPECT_EQ(part->headers.get("Content-Range"), "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/1250");
        EXPECT_EQ(std::string(part->data.begin(), part->data.end()), segment.substr(r.first, r.last - r.first + 1));
    }

    // The playlist, whatever playlist name is asked for; its length counts every byte.
    auto playlist = get(local() + "other.m3u8");
    EXPECT_EQ(playlist.headers.get("Content-Length"), std::to_string(playlist.data.size()));
    EXPECT_EQ(playlist.text(), hlsFileText(QMM3U8DownLoad::cacheRoot() + "/s/index/index.m3u8"));
}

TEST_F(HLSCacheTest, AnOriginFetchIsCachedUnderTheAskedNameAndServedAgain) {
    std::string body(3000, 'q');
    originFile("cdn/seg7.ts", body);
    prepare(originFile("o/index.m3u8", "#EXTM3U\n#EXTINF:1,\n/cdn/seg7.ts\n#EXTINF:1,\nmissing.ts\n"));
    const int before = originHits;
    auto first = get(local() + "seg7.ts");
    EXPECT_EQ(first.text(), body);
    EXPECT_EQ(first.headers.get("Content-Length"), "3000");
    ASSERT_TRUE(runUntil([&] { return fs::exists(QMM3U8DownLoad::cacheRoot() + "/o/index/seg7.ts"); }, 10));
    EXPECT_FALSE(fs::exists(QMM3U8DownLoad::cacheRoot() + "/o/index/suggested-by-origin.ts"));
    EXPECT_EQ(originHits, before + 1);
    auto second = get(local() + "seg7.ts");
    EXPECT_EQ(second.text(), body);
    EXPECT_EQ(originHits, before + 1);

    // A failed origin fetch closes the player's connection and caches nothing.
    std::optional<NSError> error;
    get(local() + "missing.ts", &error);
    EXPECT_TRUE(error.has_value());
    EXPECT_FALSE(fs::exists(QMM3U8DownLoad::cacheRoot() + "/o/index/missing.ts"));
    EXPECT_TRUE(fs::is_empty(QMM3U8DownLoad::tempRoot()));
}

// Mend: a segment fetched from the origin passes through in pieces (to the cache file and to
// the player) instead of being held whole in memory while it is fetched.
TEST_F(HLSCacheTest, ALargeOriginSegmentPassesThroughInBoundedMemory) {
    constexpr std::size_t kSegment = 16u << 20;
    auto byteAt = [](std::size_t i) { return char((i * 2654435761u) >> 13); };
    {
        fs::create_directories(originDir.path() / "big");
        std::ofstream out(originDir.path() / "big" / "huge.ts", std::ios::binary);
        std::string piece(1 << 20, '\0');
        for (std::size_t at = 0; at < kSegment; at += piece.size()) {
            for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = byteAt(at + i);
            out.write(piece.data(), std::streamsize(piece.size()));
        }
    }
    prepare(originFile("b/index.m3u8", "#EXTM3U\n#EXTINF:10,\n/big/huge.ts\n"));
    // The player's side is stored to a file as it arrives, so nothing on the test's side holds
    // the segment either.
    const std::string played = file("played.ts");
    std::optional<HTTPResponse> reply;
    std::optional<NSError> failure;
    HTTPClient::shared().downloadTask(HTTPRequest::GET(local() + "huge.ts"), DownloadDestination{played, ""}, {},
                                      [&](const HTTPResponse& r, const std::optional<NSError>& e) {
                                          reply = r;
                                          failure = e;
                                      });
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }, 120));
    ASSERT_FALSE(failure) << failure->localizedDescription;
    const std::string cached = QMM3U8DownLoad::cacheRoot() + "/b/index/huge.ts";
    ASSERT_TRUE(runUntil([&] { return fs::exists(cached); }, 30));
    for (const std::string& path : {played, cached}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(fs::file_size(path), kSegment);
        std::ifstream in(path, std::ios::binary);
        std::string piece(1 << 20, '\0');
        std::size_t wrong = 0;
        for (std::size_t at = 0; at < kSegment; at += piece.size()) {
            in.read(piece.data(), std::streamsize(piece.size()));
            for (std::size_t i = 0; i < piece.size(); ++i) wrong += piece[i] != byteAt(at + i);
        }
        EXPECT_EQ(wrong, 0u);
    }
    // At most a piece of the segment was in memory at once: far below its 16 MiB.
    EXPECT_GT(QMFileStreamDownLoad::largestBufferHeld(), 0u);
    EXPECT_LE(QMFileStreamDownLoad::largestBufferHeld(), std::size_t(1) << 20);
}

// The server logs each connection it accepts and each that ends, the player's as well as a
// client connection of the app's own; connecting with nothing listening says why.
TEST_F(HLSCacheTest, TheServerLogsConnectionsAndTheAppsOwnClientConnectionOpensAndCloses) {
    std::mutex mutex;
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    });
    const LogLevel level = Log::minimumLevel();
    Log::setMinimumLevel(LogLevel::Debug);
    auto count = [&](const std::string& start) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    prepare(originFile("c/index.m3u8", "#EXTM3U\n#EXTINF:1,\na.ts\n"));
    auto server = QMTcpScoket::sharedInstance();

    get(local() + "index.m3u8");   // the player's connection, closed after its answer
    EXPECT_TRUE(runUntil([&] { return count("Accepted new socket from 127.0.0.1:") == 1 && count("didDisconnect error (null)") == 1; }, 10));

    EXPECT_FALSE(server->isClientConnected());
    ASSERT_TRUE(server->connectSocket());
    EXPECT_TRUE(server->isClientConnected());
    EXPECT_TRUE(runUntil([&] { return count("Accepted new socket from 127.0.0.1:") == 2; }, 10));
    EXPECT_EQ(count("didDisconnect error"), 1);
    server->closeWebSocket();
    EXPECT_FALSE(server->isClientConnected());
    EXPECT_TRUE(runUntil([&] { return count("didDisconnect error (null)") == 2; }, 10));
    server->closeWebSocket();   // twice is harmless

    // Nothing listening on the port any more: the reason is logged.
    const int port = server->port();
    server->clearSocket();
    QMTcpScoket::listenPort = port;
    EXPECT_FALSE(server->connectSocket());
    EXPECT_FALSE(server->isClientConnected());
    EXPECT_EQ(count("Error connecting: Connection refused"), 1);

    Log::setMinimumLevel(level);
    Log::setSink(nullptr);
}

TEST_F(HLSCacheTest, NamesThatLeadOutOfTheCacheAreRefused) {
    const std::string url = originFile("r/index.m3u8", "#EXTM3U\n#EXTINF:1,\na.ts\n");
    for (std::string identity : {"../outside", "/abs/olute", "a/../../b"}) {
        SCOPED_TRACE(identity);
        bool told = false;
        EXPECT_FALSE(QMM3U8DownLoad::sharedInstance()->initM3u8PlayFromIdenty(identity, std::nullopt, url, [&](const std::string&) { told = true; }));
        runUntilIdle();
        EXPECT_FALSE(told);
    }
    EXPECT_TRUE(fs::is_empty(QMM3U8DownLoad::cacheRoot()));
    EXPECT_FALSE(fs::exists(Sandbox::documentsPath() + "/outside"));

    prepare(url);
    for (std::string asked : {"/..%2F..%2Fsecret.ts", "/x/../../secret.ts", "/a..b.ts", "/notes.txt"}) {
        SCOPED_TRACE(asked);
        std::optional<NSError> error;
        get(local().substr(0, local().size() - 1) + asked, &error);
        EXPECT_TRUE(error.has_value());   // no answer
    }
    EXPECT_EQ(QMTcpScoket::getFileNameFromContent("GET /a/b/seg.ts HTTP/1.1"), "seg.ts");
    EXPECT_EQ(QMTcpScoket::getFileNameFromContent("GET /../seg.ts HTTP/1.1"), std::nullopt);
}

TEST_F(HLSCacheTest, TheEmbeddedServerServesTheStreamFolderUntilItIsDisabled) {
    prepare(originFile("e/index.m3u8", "#EXTM3U\n#EXTINF:1,\na.ts\n"));
    std::string segment(1200, '\0');
    for (std::size_t i = 0; i < segment.size(); ++i) segment[i] = char(i * 3);
    std::ofstream(QMM3U8DownLoad::cacheRoot() + "/e/index/a.ts", std::ios::binary) << segment;

    auto cache = QMM3U8DownLoad::sharedInstance();
    EXPECT_FALSE(cache->isServerGoOn);
    ASSERT_TRUE(cache->startServer());
    EXPECT_TRUE(cache->isServerGoOn);
    ASSERT_TRUE(cache->httpServer);
    const std::string base = cache->httpServer->baseURL();

    auto playlist = get(base + "/index.m3u8");
    EXPECT_EQ(playlist.statusCode, 200);
    EXPECT_EQ(playlist.text(), hlsFileText(QMM3U8DownLoad::cacheRoot() + "/e/index/index.m3u8"));
    EXPECT_EQ(playlist.headers.get("Content-Type"), "application/vnd.apple.mpegurl");
    auto whole = get(base + "/a.ts");
    EXPECT_EQ(std::string(whole.data.begin(), whole.data.end()), segment);
    HTTPRequest ranged = HTTPRequest::GET(base + "/a.ts");
    ranged.setRange(1000, 1099);
    std::optional<HTTPResponse> part;
    HTTPClient::shared().dataTask(ranged, [&](const HTTPResponse& r, const std::optional<NSError>&) { part = r; });
    ASSERT_TRUE(runUntil([&] { return part.has_value(); }, 30));
    EXPECT_EQ(part->statusCode, 206);
    EXPECT_EQ(std::string(part->data.begin(), part->data.end()), segment.substr(1000, 100));
    // Whatever the method, and nothing outside the stream folder or missing.
    HTTPRequest posted = HTTPRequest::GET(base + "/a.ts");
    posted.method = "POST";
    std::optional<HTTPResponse> postReply;
    HTTPClient::shared().dataTask(posted, [&](const HTTPResponse& r, const std::optional<NSError>&) { postReply = r; });
    ASSERT_TRUE(runUntil([&] { return postReply.has_value(); }, 30));
    EXPECT_EQ(postReply->data.size(), segment.size());
    for (std::string asked : {"/../index/a.ts", "/b.ts", "/"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(get(base + asked).statusCode, 404);
    }

    // A second server on the same port cannot start and says so.
    QMTcpScoket::listenPort = cache->httpServer->port();
    auto other = std::make_shared<QMM3U8DownLoad>();
    EXPECT_FALSE(other->startServer());
    EXPECT_FALSE(other->isServerGoOn);
    EXPECT_FALSE(other->httpServer);

    cache->disableHttpServer();
    EXPECT_FALSE(cache->isServerGoOn);
    EXPECT_FALSE(cache->httpServer);
    std::optional<NSError> error;
    get(base + "/index.m3u8", &error);
    EXPECT_TRUE(error.has_value());
    cache->disableHttpServer();   // twice is harmless
}

TEST_F(HLSCacheTest, APlayerPlaysAStreamThroughTheLoopback) {
    VideoParams params;
    params.seconds = 4;
    writeVideo(file("clip.mp4"), params);
    fs::create_directories(originDir.path() / "show");
    remux(file("clip.mp4"), (originDir.path() / "show" / "index.m3u8").string(), "hls");
    // Relative segment URIs are joined to the CDN base, here the stream's folder on the origin.
    const std::string playlist = prepare(origin.baseURL() + "/show/index.m3u8", origin.baseURL() + "/show/");
    auto item = AVPlayerItem::playerItemWithURL(playlist);
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 60));
    ASSERT_EQ(item->status(), AVPlayerItemStatus::ReadyToPlay) << item->error().localizedDescription;
    EXPECT_NEAR(CMTimeGetSeconds(item->duration()), 4.0, 0.2);
    player->play();
    advance(1.0);
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 1.0, 0.05);
    // Every segment the player read went into the cache.
    ASSERT_TRUE(runUntil([&] { return fs::exists(QMM3U8DownLoad::cacheRoot() + "/show/index/index0.ts"); }, 20));
}
