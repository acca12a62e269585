#include "platform/net/LoopbackHTTPServer.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The first IPv4 address of an interface other than loopback, if the machine has one.
std::optional<in_addr> externalAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<in_addr> found;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK)) {
            found = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr;
        }
    }
    freeifaddrs(list);
    return found;
}

bool canConnect(in_addr address, int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    sa.sin_addr = address;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    close(fd);
    return ok;
}

// A plain TCP connection to the server's port on 127.0.0.1 (-1 when it cannot be made).
int connectToLoopback(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The threads this process runs now.
std::size_t threadsOfThisProcess() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// What a raw connection receives until `until` has come, the connection ends, or nothing
// arrives for ten seconds.
std::string readUntil(int fd, const std::string& until) {
    std::string reply;
    for (char buffer[512];;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1) break;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
        if (reply.find(until) != std::string::npos) break;
    }
    return reply;
}

}  // namespace

TEST(LoopbackHTTPServer, ListensOnLoopbackOnly) {
    LoopbackHTTPServer server;
    server.setHandler([](const LoopbackRequest&, LoopbackResponse& res) { res.body = "hi"; });
    ASSERT_TRUE(server.start()) << server.lastError();
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.baseURL(), "http://127.0.0.1:" + std::to_string(server.port()));

    in_addr loopback{};
    inet_pton(AF_INET, "127.0.0.1", &loopback);
    EXPECT_TRUE(canConnect(loopback, server.port()));
    auto external = externalAddress();
    if (!external) GTEST_SKIP() << "no non-loopback interface on this machine";
    EXPECT_FALSE(canConnect(*external, server.port()));
}

TEST(LoopbackHTTPServer, ServersGetTheirOwnPortsAndStopCleanly) {
    LoopbackHTTPServer a;
    LoopbackHTTPServer b;
    ASSERT_TRUE(a.start());
    ASSERT_TRUE(b.start());
    EXPECT_NE(a.port(), b.port());
    a.stop();
    a.stop();
    EXPECT_FALSE(a.isRunning());
    EXPECT_TRUE(b.isRunning());
}

TEST(LoopbackHTTPServer, ListensOnAChosenPortUnlessItIsTaken) {
    RunLoop::main();
    int port = 0;
    {
        LoopbackHTTPServer probe;
        ASSERT_TRUE(probe.start());
        port = probe.port();
    }
    LoopbackHTTPServer chosen;
    chosen.setHandler([](const LoopbackRequest&, LoopbackResponse& res) { res.body = "demo"; });
    ASSERT_TRUE(chosen.start(port)) << chosen.lastError();
    EXPECT_EQ(chosen.port(), port);
    auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET("http://127.0.0.1:" + std::to_string(port) + "/"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.text(), "demo");

    for (int bad : {port, -1, 70000}) {
        SCOPED_TRACE(bad);
        LoopbackHTTPServer second;
        EXPECT_FALSE(second.start(bad));
        EXPECT_NE(second.lastError().find("could not bind"), std::string::npos);
        EXPECT_FALSE(second.isRunning());
    }
}

TEST(LoopbackHTTPServer, UnusableCertificatesFailToStartWithAReason) {
    auto good = TestCertificates::makeSelfSigned();
    auto other = TestCertificates::makeSelfSigned();
    struct Case { const char* name; std::string cert; std::string key; };
    for (const Case& c : {Case{"garbage certificate", "not a certificate", good.privateKeyPem},
                          Case{"garbage key", good.certificatePem, "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"},
                          Case{"key of another certificate", good.certificatePem, other.privateKeyPem}}) {
        SCOPED_TRACE(c.name);
        LoopbackHTTPServer server(c.cert, c.key);
        EXPECT_FALSE(server.start());
        EXPECT_FALSE(server.lastError().empty());
        EXPECT_FALSE(server.isRunning());
    }
}

TEST(LoopbackHTTPServer, ServesHandlersOverHTTPSWithItsChain) {
    RunLoop::main();
    Clock::useVirtual(1772416800.0);
    auto root = TestCertificates::makeAuthority("Root");
    const auto& leaf = TestCertificates::makeServer(root);
    LoopbackHTTPServer server(leaf.certificatePem, leaf.privateKeyPem);
    server.setHandler([](const LoopbackRequest& req, LoopbackResponse& res) {
        res.contentType = "application/json";
        res.body = "{\"path\":\"" + req.path + "\",\"a\":\"" + req.queryValue("a").value_or("") + "\"}";
    });
    ASSERT_TRUE(server.start()) << server.lastError();
    EXPECT_TRUE(server.isSecure());

    auto request = HTTPRequest::GET(server.baseURL() + "/x/y", {{"a", "1 2"}});
    request.pinnedCertificates = {root.certificateDer};
    auto result = HTTPClient::shared().sendSynchronous(request);
    ASSERT_TRUE(result.ok()) << result.error->localizedDescription;
    EXPECT_EQ(result.response.text(), R"({"path":"/x/y","a":"1 2"})");
}

TEST(LoopbackHTTPServer, WithoutAHandlerEveryRequestIsNotFound) {
    RunLoop::main();
    LoopbackHTTPServer server;
    ASSERT_TRUE(server.start());
    auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(server.baseURL() + "/anything"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.statusCode, 404);
}

TEST(LoopbackHTTPServer, StreamedRepliesServeRangesFromTheProvider) {
    RunLoop::main();
    Clock::useVirtual(1772416800.0);
    std::string media(300 * 1024, '\0');
    for (std::size_t i = 0; i < media.size(); ++i) media[i] = static_cast<char>(i * 31 + i / 977);
    LoopbackHTTPServer server;
    server.setHandler([&media](const LoopbackRequest&, LoopbackResponse& res) {
        res.contentType = "video/mp2t";
        res.contentLength = media.size();
        res.provider = [&media](std::uint64_t offset, std::size_t maxLength, std::string& out) {
            out = media.substr(static_cast<std::size_t>(offset), maxLength);
            return true;
        };
    });
    ASSERT_TRUE(server.start());

    auto whole = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(server.baseURL() + "/seg.ts"));
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.response.statusCode, 200);
    EXPECT_EQ(whole.response.expectedContentLength, static_cast<std::int64_t>(media.size()));
    EXPECT_EQ(whole.response.text(), media);

    auto request = HTTPRequest::GET(server.baseURL() + "/seg.ts");
    request.setRange(100000, 200099);
    auto part = HTTPClient::shared().sendSynchronous(request);
    ASSERT_TRUE(part.ok());
    EXPECT_EQ(part.response.statusCode, 206);
    EXPECT_EQ(part.response.text(), media.substr(100000, 100100));
}

TEST(LoopbackHTTPServer, AProviderThatFailsCutsTheReplyShort) {
    RunLoop::main();
    LoopbackHTTPServer server;
    server.setHandler([](const LoopbackRequest&, LoopbackResponse& res) {
        res.contentLength = 1000;
        res.provider = [](std::uint64_t offset, std::size_t, std::string& out) {
            if (offset > 0) return false;   // the source went away after the first piece
            out.assign(100, 'x');
            return true;
        };
    });
    ASSERT_TRUE(server.start());
    auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(server.baseURL() + "/file"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->code, NSURLErrorNetworkConnectionLost);
}

TEST(LoopbackHTTPServer, RoutesByMethodExactPathThenLongestPrefix) {
    RunLoop::main();
    LoopbackHTTPServer server;
    auto reply = [](std::string text) {
        return [text](const LoopbackRequest&, LoopbackResponse& res) { res.body = text; };
    };
    server.route("GET", "/hls/index.m3u8", reply("playlist"));
    server.routePrefix("GET", "/hls/", reply("segment"));
    server.routePrefix("", "/", reply("any"));
    server.route("POST", "/hls/index.m3u8", reply("posted"));
    ASSERT_TRUE(server.start());
    server.routePrefix("GET", "/hls/seg/", reply("late route"));   // added while serving

    struct Case { const char* method; const char* path; const char* expected; };
    for (const Case& c : {Case{"GET", "/hls/index.m3u8", "playlist"}, Case{"POST", "/hls/index.m3u8", "posted"},
                          Case{"GET", "/hls/0001.ts", "segment"}, Case{"GET", "/hls/seg/1.ts", "late route"},
                          Case{"DELETE", "/hls/0001.ts", "any"}, Case{"GET", "/other", "any"}}) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        HTTPRequest request = HTTPRequest::GET(server.baseURL() + c.path);
        request.method = c.method;
        auto result = HTTPClient::shared().sendSynchronous(request);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.response.text(), c.expected);
    }
}

// Posted bodies reach the handler whole, whatever their kind and size: a URL-encoded form far
// over 8 KB (the library alone would refuse it with 413) and a multipart form with fields and a
// file.
TEST(LoopbackHTTPServer, PostedFormsOfAnySizeReachTheHandler) {
    RunLoop::main();
    LoopbackHTTPServer server;
    std::mutex mutex;
    LoopbackRequest seen;
    server.route("POST", "/form", [&](const LoopbackRequest& req, LoopbackResponse& res) {
        std::lock_guard<std::mutex> lock(mutex);
        seen = req;
        res.body = "ok";
    });
    ASSERT_TRUE(server.start());

    const std::string longText(64 * 1024, 'x');
    auto form = HTTPClient::shared().sendSynchronous(
        HTTPRequest::withParameters("POST", server.baseURL() + "/form", Json{{"text", longText}, {"n", 1}}));
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form.response.statusCode, 200);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(seen.body.find("text=" + longText), std::string::npos);
        EXPECT_NE(seen.body.find("n=1"), std::string::npos);
    }

    Bytes file(100 * 1024, 7);
    auto multipart = HTTPClient::shared().sendSynchronous(HTTPRequest::POSTMultipart(
        server.baseURL() + "/form", Json{{"token", "t1"}, {"key", "a/b.mp4"}},
        {MultipartPart::file("file", "b.mp4", "video/mp4", file)}));
    ASSERT_TRUE(multipart.ok());
    EXPECT_EQ(multipart.response.statusCode, 200);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.parts.size(), 3u);
    EXPECT_EQ(seen.parts[0].name, "key");
    EXPECT_EQ(seen.parts[0].content, "a/b.mp4");
    EXPECT_EQ(seen.parts[1].name, "token");
    EXPECT_EQ(seen.parts[2].fileName, "b.mp4");
    EXPECT_EQ(seen.parts[2].contentType, "video/mp4");
    EXPECT_EQ(seen.parts[2].content, std::string(file.begin(), file.end()));
}

// Mend: a range is fitted to the reply, streamed or whole: one that starts past the end is
// answered 416 with the reply's length, one that runs past the end is cut at the last byte.
namespace {

// 1,000 bytes of letters, served whole at "/whole" and through a provider at "/streamed"
// (which counts the bytes it hands out into `provided`, when given).
const std::string& rangedMedia() {
    static const std::string media = [] {
        std::string m(1000, '\0');
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<char>('a' + i % 26);
        return m;
    }();
    return media;
}

void routeRangedMedia(LoopbackHTTPServer& server, std::atomic<std::uint64_t>* provided = nullptr) {
    const std::string& media = rangedMedia();
    server.route("GET", "/streamed", [&media, provided](const LoopbackRequest&, LoopbackResponse& res) {
        res.contentLength = media.size();
        res.provider = [&media, provided](std::uint64_t offset, std::size_t maxLength, std::string& out) {
            if (offset >= media.size()) return false;
            out = media.substr(static_cast<std::size_t>(offset), maxLength);
            if (provided) *provided += out.size();
            return true;
        };
    });
    server.route("GET", "/whole", [&media](const LoopbackRequest&, LoopbackResponse& res) { res.body = media; });
}

}  // namespace

TEST(LoopbackHTTPServer, RangesAreFittedToTheReplyAndRangesPastTheEndAre416) {
    RunLoop::main();
    const std::string& media = rangedMedia();
    LoopbackHTTPServer server;
    routeRangedMedia(server);
    ASSERT_TRUE(server.start());

    struct Case {
        const char* range;
        long status;
        std::string body;
        const char* contentRange;
    };
    const Case cases[] = {
        {"bytes=5000-6000", 416, "", "bytes */1000"},
        {"bytes=1000-", 416, "", "bytes */1000"},
        {"bytes=900-2000", 206, media.substr(900), "bytes 900-999/1000"},
        {"bytes=990-", 206, media.substr(990), "bytes 990-999/1000"},
        {"bytes=-50", 206, media.substr(950), "bytes 950-999/1000"},
        {"bytes=-5000", 206, media, "bytes 0-999/1000"},
        {"bytes=10-19", 206, media.substr(10, 10), "bytes 10-19/1000"},
    };
    for (const char* path : {"/streamed", "/whole"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.range);
            auto request = HTTPRequest::GET(server.baseURL() + path);
            request.headers.set("Range", c.range);
            auto result = HTTPClient::shared().sendSynchronous(request);
            ASSERT_TRUE(result.ok()) << result.error->localizedDescription;
            EXPECT_EQ(result.response.statusCode, c.status);
            EXPECT_EQ(result.response.text(), c.body);
            EXPECT_EQ(result.response.expectedContentLength, static_cast<std::int64_t>(c.body.size()));
            EXPECT_EQ(result.response.headers.get("Content-Range").value_or(""), c.contentRange);
        }
    }
}

// Mend: ranges that overlap or touch are served once, in the order of the bytes, so a
// request repeating "0-" a thousand times gets the body once; past a few separate pieces the
// whole body is answered (200).
TEST(LoopbackHTTPServer, OverlappingRangesAreMergedAndManyPiecesGetTheWholeBody) {
    RunLoop::main();
    const std::string& media = rangedMedia();
    LoopbackHTTPServer server;
    std::atomic<std::uint64_t> provided{0};
    routeRangedMedia(server, &provided);
    ASSERT_TRUE(server.start());

    auto repeated = [](const std::string& range, int times) {
        std::string header = "bytes=";
        for (int i = 0; i < times; ++i) header += (i ? "," : "") + range;
        return header;
    };
    auto separate = [](int pieces) {
        std::string header = "bytes=";
        for (int i = 0; i < pieces; ++i) header += (i ? "," : "") + std::to_string(i * 10) + "-" + std::to_string(i * 10 + 4);
        return header;
    };
    struct Case {
        std::string range;
        long status;
        std::string body;          // for a single piece or the whole body
        std::string contentRange;  // "" for none
        int parts;                 // pieces of a multipart reply (0: not multipart)
    };
    const Case cases[] = {
        {repeated("0-", 1000), 206, media, "bytes 0-999/1000", 0},
        {repeated("100-199", 300), 206, media.substr(100, 100), "bytes 100-199/1000", 0},
        {"bytes=0-99,50-199", 206, media.substr(0, 200), "bytes 0-199/1000", 0},
        {"bytes=100-199,0-99", 206, media.substr(0, 200), "bytes 0-199/1000", 0},
        {"bytes=-100,850-949", 206, media.substr(850), "bytes 850-999/1000", 0},
        {"bytes=900-949,0-9,5-19", 206, "", "", 2},
        {separate(16), 206, "", "", 16},
        {separate(17), 200, media, "", 0},
        {separate(200), 200, media, "", 0},
    };
    for (const char* path : {"/streamed", "/whole"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.range.substr(0, 40));
            provided = 0;
            auto request = HTTPRequest::GET(server.baseURL() + path);
            request.headers.set("Range", c.range);
            auto result = HTTPClient::shared().sendSynchronous(request);
            ASSERT_TRUE(result.ok()) << result.error->localizedDescription;
            EXPECT_EQ(result.response.statusCode, c.status);
            EXPECT_EQ(result.response.headers.get("Content-Range").value_or(""), c.contentRange);
            const std::string body = result.response.text();
            if (c.parts == 0) {
                EXPECT_EQ(body, c.body);
            } else {
                EXPECT_EQ(result.response.headers.get("Content-Type").value_or("").rfind("multipart/byteranges", 0), 0u);
                std::size_t found = 0;
                for (auto at = body.find("Content-Range: bytes "); at != std::string::npos;
                     at = body.find("Content-Range: bytes ", at + 1))
                    ++found;
                EXPECT_EQ(found, static_cast<std::size_t>(c.parts));
                EXPECT_LT(body.size(), 300u * c.parts);
            }
            // Never more of the source read than one copy of it.
            if (std::string(path) == "/streamed") { EXPECT_LE(provided.load(), media.size()); }
        }
    }
    // The pieces of a multipart reply follow the order of the bytes, merged where they overlap.
    auto request = HTTPRequest::GET(server.baseURL() + "/whole");
    request.headers.set("Range", "bytes=900-949,0-9,5-19");
    const std::string body = HTTPClient::shared().sendSynchronous(request).response.text();
    const auto first = body.find("Content-Range: bytes 0-19/1000");
    const auto second = body.find("Content-Range: bytes 900-949/1000");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_NE(body.find(media.substr(0, 20)), std::string::npos);
    EXPECT_NE(body.find(media.substr(900, 50)), std::string::npos);
}

// Mend: a connection that sends nothing, or stops part-way through its request, is closed
// after the idle time-out (it used to hold a thread for half a minute, and threads stayed
// once started); a reply its handler holds for longer (a long poll) still goes out.
TEST(LoopbackHTTPServer, ConnectionsThatSendNothingAreClosedAfterTheIdleTimeOut) {
    RunLoop::main();
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    LoopbackHTTPServer server;
    server.setIdleTimeout(1);
    server.route("GET", "/poll", [&](const LoopbackRequest&, LoopbackResponse& res) {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return release; });
        res.body = "news";
    });
    ASSERT_TRUE(server.start());
    const std::size_t threadsBefore = threadsOfThisProcess();

    auto connectRaw = [&] {
        const int fd = connectToLoopback(server.port());
        EXPECT_GE(fd, 0);
        return fd;
    };
    // The long poll goes first and is held while the idle connections time out.
    const int poll = connectRaw();
    const std::string pollRequest = "GET /poll HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(send(poll, pollRequest.data(), pollRequest.size(), 0), static_cast<ssize_t>(pollRequest.size()));

    constexpr int kIdle = 40;
    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = connectRaw();
        if (i % 2 == 1) {
            const std::string half = "GET /poll HTTP/1.1\r\nHost: 127.0.0.1\r\n";   // never finished
            send(fd, half.data(), half.size(), 0);
        }
        idle.push_back(fd);
    }
    // Each is closed by the server (a cut-off request may first be answered as bad): the
    // read reaches the end of the stream, well before the half minute connections used to
    // stay open.
    for (int fd : idle) {
        for (char buffer[512];;) {
            pollfd p{fd, POLLIN, 0};
            ASSERT_EQ(::poll(&p, 1, 10000), 1) << "an idle connection stayed open";
            if (recv(fd, buffer, sizeof buffer, 0) <= 0) break;
        }
        close(fd);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    const std::string reply = readUntil(poll, "news");
    close(poll);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("news"), std::string::npos);
    // The threads the burst started end once idle; a few may stay for the next connection.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return threadsOfThisProcess() <= threadsBefore + 2; }, 10))
        << threadsOfThisProcess() << " threads, " << threadsBefore << " before";
}

// Mend: every open connection held a thread of its own (5,000 idle connections: 5,008
// threads). A connection waits for its next request without a thread, before its first
// request and between two; the server still answers at once, keeps each connection for its
// later requests, and gets its requests sent ahead of time in order.
TEST(LoopbackHTTPServer, IdleConnectionsHoldNoThreadAndKeptConnectionsServeInOrder) {
    RunLoop::main();
    LoopbackHTTPServer server;
    std::atomic<int> served{0};
    server.setHandler([&](const LoopbackRequest& req, LoopbackResponse& res) {
        ++served;
        res.body = req.path + " from " + std::to_string(req.remotePort);
    });
    ASSERT_TRUE(server.start());
    const std::size_t threadsBefore = threadsOfThisProcess();
    // As many idle connections as the process's file limit allows, up to 2,000.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const std::size_t count = std::min<std::size_t>(2000, files.rlim_cur > 200 ? (files.rlim_cur - 100) / 2 : 50);
    std::vector<int> idle;
    for (std::size_t i = 0; i < count; ++i) {
        const int fd = connectToLoopback(server.port());
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    // Half of them have had a request answered and stay open for the next.
    for (std::size_t i = 0; i < idle.size(); i += 2) {
        const std::string request = "GET /first HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        ASSERT_EQ(send(idle[i], request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
        ASSERT_NE(readUntil(idle[i], "from ").find("200 OK"), std::string::npos);
    }
    EXPECT_EQ(served.load(), static_cast<int>((count + 1) / 2));
    EXPECT_LE(threadsOfThisProcess(), threadsBefore + 16) << count << " idle connections";

    // A new connection is answered while they wait, and so is an idle one's second request;
    // two requests sent at once on one connection come back in order, from the same port.
    const int fresh = connectToLoopback(server.port());
    const std::string two = "GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /b HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(send(fresh, two.data(), two.size(), 0), static_cast<ssize_t>(two.size()));
    const std::string both = readUntil(fresh, "/b from");
    const auto a = both.find("/a from "), b = both.find("/b from ");
    ASSERT_NE(a, std::string::npos) << both;
    ASSERT_NE(b, std::string::npos) << both;
    EXPECT_LT(a, b);
    EXPECT_EQ(both.substr(a + 8, 5), both.substr(b + 8, 5));
    const std::string again = "GET /again HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(send(idle[0], again.data(), again.size(), 0), static_cast<ssize_t>(again.size()));
    EXPECT_NE(readUntil(idle[0], "/again from").find("/again from"), std::string::npos);
    close(fresh);
    for (int fd : idle) close(fd);
    server.stop();
}

// Mend: the secure server kept a thread for every open connection. An idle TLS connection,
// one that has only connected and one that has had its answer and is kept, holds no thread; a
// new connection is answered while they wait, and a kept one's next request comes over the
// same connection; one that never begins its handshake is closed after the idle time-out.
TEST(LoopbackHTTPServer, IdleSecureConnectionsHoldNoThreadAndNewRequestsAreAnswered) {
    RunLoop::main();
    const auto& certificate = TestCertificates::makeSelfSigned();
    LoopbackHTTPServer server(certificate.certificatePem, certificate.privateKeyPem);
    server.setIdleTimeout(3);
    server.setHandler([](const LoopbackRequest& req, LoopbackResponse& res) {
        res.body = req.path + " from " + std::to_string(req.remotePort);
    });
    ASSERT_TRUE(server.start()) << server.lastError();
    const std::size_t threadsBefore = threadsOfThisProcess();
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const std::size_t count = std::min<std::size_t>(400, files.rlim_cur > 200 ? (files.rlim_cur - 100) / 4 : 40);

    // Half only connect; half shake hands and have one request answered, and keep it.
    std::vector<int> silent;
    std::vector<std::unique_ptr<httplib::SSLClient>> kept;
    std::vector<std::string> firstPorts;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            const int fd = connectToLoopback(server.port());
            ASSERT_GE(fd, 0);
            silent.push_back(fd);
            continue;
        }
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.port());
        client->enable_server_certificate_verification(false);
        client->set_keep_alive(true);
        auto reply = client->Get("/first");
        ASSERT_TRUE(reply) << "connection " << i;
        ASSERT_EQ(reply->body.rfind("/first from ", 0), 0u) << reply->body;
        firstPorts.push_back(reply->body.substr(std::string("/first from ").size()));
        kept.push_back(std::move(client));
    }
    EXPECT_LE(threadsOfThisProcess(), threadsBefore + 16) << count << " idle secure connections";

    httplib::SSLClient fresh("127.0.0.1", server.port());
    fresh.enable_server_certificate_verification(false);
    auto reply = fresh.Get("/fresh");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body.rfind("/fresh from ", 0), 0u) << reply->body;
    auto again = kept.back()->Get("/again");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, "/again from " + firstPorts.back());

    // A connection that never began its handshake is closed by the server.
    pollfd p{silent.back(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1) << "a silent connection stayed open";
    char byte;
    EXPECT_LE(recv(silent.back(), &byte, 1, 0), 0);
    for (int fd : silent) close(fd);
    kept.clear();
    server.stop();
}

// A client that keeps its connection (the IM and call services' calls) and sends again after
// the server has closed it for idling gets its answer on a new connection; the server tells
// of each connection it accepts and of its end.
TEST(LoopbackHTTPServer, AKeptConnectionClosedForIdlingIsMadeAgainByTheNextCall) {
    RunLoop::main();
    LoopbackHTTPServer server;
    server.setIdleTimeout(1);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> accepted, ended;
    server.setConnectionObservers(
        [&](const LoopbackPeer& peer) {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_EQ(peer.address, "127.0.0.1");
            accepted.push_back(peer.port);
            changed.notify_all();
        },
        [&](const LoopbackPeer& peer) {
            std::lock_guard<std::mutex> lock(mutex);
            ended.push_back(peer.port);
            changed.notify_all();
        });
    server.setHandler([](const LoopbackRequest&, LoopbackResponse& res) { res.body = "ok"; });
    ASSERT_TRUE(server.start());

    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_read_timeout(5, 0);
    for (int call = 1; call <= 3; ++call) {
        SCOPED_TRACE(call);
        auto reply = client.Get("/call");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "ok");
        // The connection of this call ends once it has idled past the time-out.
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return ended.size() == std::size_t(call); }));
        EXPECT_EQ(accepted.size(), std::size_t(call));
        EXPECT_EQ(ended.back(), accepted.back());
    }
}

// Mend: a body over its route's limit is answered 413 and its handler never runs, whether its
// length was declared or it came in chunks; the connection serves the next request.
TEST(LoopbackHTTPServer, BodiesOverTheRoutesLimitAre413WithoutRunningTheHandler) {
    RunLoop::main();
    LoopbackHTTPServer server;
    std::atomic<int> runs{0};
    auto count = [&runs](const LoopbackRequest& req, LoopbackResponse& res) {
        ++runs;
        res.body = "took " + std::to_string(req.body.size() + (req.parts.empty() ? 0 : req.parts[0].content.size()));
    };
    server.route("POST", "/small", count, LoopbackBodyLimit{1024, {}});
    server.setHandler(count);   // the default limit of 16 MiB
    ASSERT_TRUE(server.start());

    auto post = [&](const std::string& path, std::size_t size) {
        HTTPRequest request = HTTPRequest::GET(server.baseURL() + path);
        request.method = "POST";
        request.body = Bytes(size, 'x');
        return HTTPClient::shared().sendSynchronous(request);
    };
    auto over = post("/small", 1025);
    ASSERT_TRUE(over.ok());
    EXPECT_EQ(over.response.statusCode, 413);
    auto overDefault = post("/other", (16u << 20) + 1);
    ASSERT_TRUE(overDefault.ok());
    EXPECT_EQ(overDefault.response.statusCode, 413);
    auto multipart = HTTPClient::shared().sendSynchronous(HTTPRequest::POSTMultipart(
        server.baseURL() + "/small", Json::object(), {MultipartPart::file("file", "a.mp4", "video/mp4", Bytes(2048, 1))}));
    ASSERT_TRUE(multipart.ok());
    EXPECT_EQ(multipart.response.statusCode, 413);
    EXPECT_EQ(runs, 0);
    auto fits = post("/small", 1024);
    ASSERT_TRUE(fits.ok());
    EXPECT_EQ(fits.response.statusCode, 200);
    EXPECT_EQ(fits.response.text(), "took 1024");
    EXPECT_EQ(runs, 1);

    // Chunks of no declared length, then a request on the same connection.
    const int fd = connectToLoopback(server.port());
    ASSERT_GE(fd, 0);
    const std::string chunk(800, 'y');
    std::string wire = "POST /small HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 2; ++i) wire += "320\r\n" + chunk + "\r\n";
    wire += "0\r\n\r\n";
    std::string replies;
    // Sends `text` and reads until `until` has come.
    auto exchange = [&](const std::string& text, const std::string& until) {
        ASSERT_EQ(send(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
        char buffer[4096];
        while (replies.find(until) == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            ASSERT_GT(poll(&p, 1, 10000), 0) << replies;
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            ASSERT_GT(n, 0) << replies;
            replies.append(buffer, static_cast<std::size_t>(n));
        }
    };
    exchange(wire, "Payload Too Large");
    exchange("POST /small HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nabc", "took 3");
    close(fd);
    EXPECT_EQ(replies.rfind("HTTP/1.1 413", 0), 0u) << replies;
    EXPECT_NE(replies.find("HTTP/1.1 200"), std::string::npos) << replies;
    EXPECT_EQ(runs, 2);
}

// A route with a spool folder gets files and plain bodies as files there, never in memory, and
// the files go once its handler has returned; form fields stay in memory, up to 64 KiB.
TEST(LoopbackHTTPServer, SpooledRoutesTakeFilesAndBodiesOnDisk) {
    RunLoop::main();
    const std::string spool = (std::filesystem::temp_directory_path() / ("larkwell-spool-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(spool);
    LoopbackHTTPServer server;
    std::mutex mutex;
    LoopbackRequest seen;
    std::string fileOnDisk, bodyOnDisk;
    server.routePrefix("", "/upload", [&](const LoopbackRequest& req, LoopbackResponse& res) {
        std::lock_guard<std::mutex> lock(mutex);
        seen = req;
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        fileOnDisk = req.parts.size() == 2 ? read(req.parts[1].contentPath) : "";
        bodyOnDisk = req.bodyPath.empty() ? "" : read(req.bodyPath);
        res.body = "stored";
    }, LoopbackBodyLimit{64u << 20, spool});
    ASSERT_TRUE(server.start());

    Bytes video(3u << 20);
    for (std::size_t i = 0; i < video.size(); ++i) video[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
    auto multipart = HTTPClient::shared().sendSynchronous(HTTPRequest::POSTMultipart(
        server.baseURL() + "/upload", Json{{"token", "t1"}}, {MultipartPart::file("file", "take.mp4", "video/mp4", video)}));
    ASSERT_TRUE(multipart.ok());
    EXPECT_EQ(multipart.response.statusCode, 200);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(seen.parts.size(), 2u);
        EXPECT_EQ(seen.parts[0].content, "t1");
        EXPECT_TRUE(seen.parts[0].contentPath.empty());
        EXPECT_EQ(seen.parts[1].fileName, "take.mp4");
        EXPECT_TRUE(seen.parts[1].content.empty());
        EXPECT_EQ(seen.parts[1].contentPath.rfind(spool + "/", 0), 0u);
        EXPECT_TRUE(fileOnDisk == std::string(video.begin(), video.end()));
        EXPECT_FALSE(std::filesystem::exists(seen.parts[1].contentPath));
    }

    HTTPRequest put = HTTPRequest::GET(server.baseURL() + "/upload/raw");
    put.method = "PUT";
    put.body = Bytes(video.begin(), video.begin() + (2u << 20));
    auto raw = HTTPClient::shared().sendSynchronous(put);
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(raw.response.statusCode, 200);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(seen.body.empty());
        EXPECT_TRUE(bodyOnDisk == std::string(put.body.begin(), put.body.end()));
        EXPECT_FALSE(std::filesystem::exists(seen.bodyPath));
    }

    auto longField = HTTPClient::shared().sendSynchronous(HTTPRequest::POSTMultipart(
        server.baseURL() + "/upload", Json{{"token", std::string(65 * 1024, 't')}}, {}));
    ASSERT_TRUE(longField.ok());
    EXPECT_EQ(longField.response.statusCode, 413);
    EXPECT_TRUE(std::filesystem::is_empty(spool));
    std::filesystem::remove_all(spool);
}
