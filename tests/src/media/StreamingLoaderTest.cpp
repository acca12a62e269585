// The caching loader against a server that records the ranges it is asked for and can stall,
// answer 404, or answer a range with the whole file: when a download restarts, waits or
// retries, what the cache file holds, and a clip played through the loader with a far seek.
#include "src/media/player/QMloaderURLConnection.h"

#include "platform/core/Clock.h"
#include "platform/media/AVPlayer.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/Sandbox.h"
#include "tests/src/media/PlayerFixture.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;
using namespace media_fixtures;

namespace {

// Serves `size` bytes (byte i is i % 251) and records every Range header.
class ClipServer {
public:
    explicit ClipServer(std::uint64_t size) : size_(size) {
        server_.route("GET", "/clip.mp4", [this](const LoopbackRequest& request, LoopbackResponse& response) { answer(request, response); });
        server_.start();
    }
    ~ClipServer() {
        release();
        server_.stop();
    }
    std::string url() const { return server_.baseURL() + "/clip.mp4"; }
    std::vector<std::string> ranges() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ranges_;
    }
    void stallAt(std::uint64_t offset) {
        std::lock_guard<std::mutex> lock(mutex_);
        stallAt_ = offset;
        changed_.notify_all();
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        stallAt_ = UINT64_MAX;
        stopped_ = true;
        changed_.notify_all();
    }
    int status = 200;            // 404: an error page
    bool ignoreRanges = false;   // answer every request with the whole file (200)
    bool contentRange = true;    // ranged answers carry Content-Range
    bool holdHeaders = false;    // send nothing at all until the server stops

    static char byteAt(std::uint64_t i) { return char(i % 251); }

private:
    void answer(const LoopbackRequest& request, LoopbackResponse& response) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ranges_.push_back(request.header("Range").value_or(""));
            // Held before the headers: the client sees no response at all.
            if (holdHeaders) {
                changed_.wait(lock, [&] { return stopped_; });
                response.dropConnection = true;
                return;
            }
        }
        if (status != 200) {
            response.status = status;
            response.body = "not here";
            return;
        }
        response.contentType = "video/mp4";
        auto provide = [this](std::uint64_t offset, std::size_t max, std::string& out) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (offset >= size_) return true;
            if (offset >= stallAt_) {
                changed_.wait(lock, [&] { return offset < stallAt_ || stopped_; });
                if (stopped_) return false;
            }
            const std::uint64_t end = std::min<std::uint64_t>({size_, offset + max, stallAt_});
            for (std::uint64_t i = offset; i < end; ++i) out += byteAt(i);
            return true;
        };
        if (ignoreRanges) {
            response.provider = provide;   // chunked: no range handling, always from 0
        } else {
            response.provider = provide;
            response.contentLength = size_;
        }
        (void)contentRange;
    }

    LoopbackHTTPServer server_;
    std::uint64_t size_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> ranges_;
    std::uint64_t stallAt_ = UINT64_MAX;
    bool stopped_ = false;
};

// Records the failures a task or loader reports.
class FailureLog : public QMVideoRequestTaskDelegate, public QMloaderURLConnectionDelegate {
public:
    void taskDidReceiveVideoLength(QMVideoRequestTask&, std::uint64_t, const std::string&) override {}
    void didReceiveVideoDataWithTask(QMVideoRequestTask&) override {}
    void didFinishLoadingWithTask(QMVideoRequestTask&) override {}
    void didFailLoadingWithTask(QMVideoRequestTask&, long long code) override { codes.push_back(code); }
    std::vector<long long> codes;
};

class StreamingLoaderTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loader = std::make_shared<QMloaderURLConnection>();
        loader->setVideoKey("77");
        loader->setDelegate(std::static_pointer_cast<QMloaderURLConnectionDelegate>(failures));
    }
    // Lets the 20 s idle time-out pass and waits until it has been reported. The reply's
    // headers may reach the client thread only after the clock moved (a busy machine), which
    // starts the idle time again: then another 21 s pass, a few times at most.
    void timeOut() {
        const std::size_t before = failures->codes.size();
        auto reported = [&] { return failures->codes.size() > before; };
        for (int round = 0; round < 4 && !reported(); ++round) {
            advance(21);
            runUntil(reported, 5);
        }
        ASSERT_TRUE(reported());
        EXPECT_EQ(failures->codes.back(), NSURLErrorTimedOut);
    }
    std::shared_ptr<FailureLog> failures = std::make_shared<FailureLog>();
    std::shared_ptr<AVAssetResourceLoadingRequest> ask(const std::string& url, long long offset, long length, bool info = false) {
        auto request = std::make_shared<AVAssetResourceLoadingRequest>(loader->getSchemeVideoURL(url), offset, length, info);
        EXPECT_TRUE(loader->resourceLoaderShouldWaitForLoadingOfRequestedResource(*resourceLoader, request));
        return request;
    }
    void waitDownloaded(std::uint64_t bytes) {
        ASSERT_TRUE(runUntil([&] { return loader->task && loader->task->downLoadingOffset >= bytes; }, 20));
    }
    void waitRequests(ClipServer& server, std::size_t n) {
        ASSERT_TRUE(runUntil([&] { return server.ranges().size() >= n; }, 20));
    }
    std::string documents(const std::string& name) const { return Sandbox::documentsPath() + "/" + name; }

    std::shared_ptr<QMloaderURLConnection> loader;
    std::shared_ptr<AVAssetResourceLoader> resourceLoader = std::make_shared<AVAssetResourceLoader>();
};

}  // namespace

TEST_F(StreamingLoaderTest, RestartsBeyondThreeHundredKiBWaitsWithinAndRestartsBeforeTheOffset) {
    ClipServer server(2000000);
    server.stallAt(600000);
    ask(server.url(), 0, 0, true);
    waitDownloaded(600000);
    EXPECT_EQ(server.ranges(), (std::vector<std::string>{""}));   // the first download asks for everything

    struct Case { long long at; std::string range; };
    const Case cases[] = {
        {800000, ""},                            // within 300 KiB of the fetched end: wait
        {1000000, "bytes=1000000-1999999"},      // beyond: restart there
        {0, "(whole)"},                          // before the cache file's start: restart at 0
    };
    std::size_t seen = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ask(server.url(), c.at, 100);
        if (c.range.empty()) {
            advance(0.5);
            EXPECT_EQ(server.ranges().size(), seen);
            continue;
        }
        waitRequests(server, ++seen);
        EXPECT_EQ(server.ranges().back(), c.range == "(whole)" ? "" : c.range);
        EXPECT_EQ(loader->task->offset, std::uint64_t(c.at));
    }
    // The restarted download's bytes went aside under their offset and count.
    EXPECT_TRUE(fs::exists(documents("temp0-600000")));

    // A new clip's task deletes the files set aside for the previous one.
    auto next = std::make_shared<QMVideoRequestTask>("78");
    EXPECT_FALSE(fs::exists(documents("temp0-600000")));
    EXPECT_EQ(fs::file_size(documents("temp.mp4")), 0u);
}

TEST_F(StreamingLoaderTest, APartialAnswerStaysQueuedUntilTheBytesArrive) {
    ClipServer server(5000);
    server.stallAt(120);
    auto first = ask(server.url(), 0, 0, true);
    waitDownloaded(120);
    auto request = ask(server.url(), 100, 50);
    loader->processPendingRequests();
    EXPECT_EQ(request->dataRequest()->currentOffset(), 120);   // 20 bytes given
    EXPECT_FALSE(request->isFinished());
    ASSERT_EQ(loader->pendingRequests.size(), 2u);
    // The content information names the clip's length and byte ranges.
    EXPECT_EQ(first->contentInformationRequest()->contentLength, 5000);
    EXPECT_TRUE(first->contentInformationRequest()->byteRangeAccessSupported);

    server.stallAt(UINT64_MAX);
    ASSERT_TRUE(runUntil([&] { return request->isFinished() && first->isFinished() && loader->task->isFinishLoad; }, 20));
    EXPECT_TRUE(loader->pendingRequests.empty());
    const auto cached = readFile(documents("temp.mp4"));
    ASSERT_EQ(cached.size(), 5000u);
    for (std::size_t i = 0; i < cached.size(); ++i) ASSERT_EQ(char(cached[i]), ClipServer::byteAt(i)) << i;
}

TEST_F(StreamingLoaderTest, LengthComesFromContentRangeElseFromTheContentLength) {
    // Answers with a fixed status and Content-Range, 1000 bytes of body.
    LoopbackHTTPServer raw;
    struct Case { std::string contentRange; std::uint64_t length; };
    const Case cases[] = {{"bytes 0-99/5000", 5000}, {"", 1000}};
    std::string currentRange;
    std::mutex rangeMutex;
    raw.route("GET", "/r.mp4", [&](const LoopbackRequest&, LoopbackResponse& response) {
        std::lock_guard<std::mutex> lock(rangeMutex);
        if (!currentRange.empty()) response.setHeader("Content-Range", currentRange);
        response.contentType = "video/mp4";
        response.body = std::string(1000, 'x');
    });
    ASSERT_TRUE(raw.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentRange);
        {
            std::lock_guard<std::mutex> lock(rangeMutex);
            currentRange = c.contentRange;
        }
        auto task = std::make_shared<QMVideoRequestTask>("5");
        task->setUrl(raw.baseURL() + "/r.mp4", 0);
        ASSERT_TRUE(runUntil([&] { return task->downLoadingOffset == 1000; }, 20));
        EXPECT_EQ(task->videoLength, c.length);
        EXPECT_EQ(task->mimeType, "video/mp4");
    }
    raw.stop();
}

TEST_F(StreamingLoaderTest, OneTimeOutRetryFromTheFirstMissingByte) {
    ClipServer server(2000000);
    server.stallAt(600000);
    ask(server.url(), 0, 0, true);
    waitDownloaded(600000);
    ask(server.url(), 1000000, 100);   // restarts there; the server holds it until told
    waitRequests(server, 2);
    server.stallAt(1400000);
    waitDownloaded(400000);
    timeOut();     // nothing arrives for 20 s
    advance(1);    // the retry one second later
    waitRequests(server, 3);
    EXPECT_EQ(server.ranges().back(), "bytes=1400000-1999999");
    EXPECT_TRUE(loader->task->once);
    // A second time-out is only reported.
    timeOut();
    advance(2);
    runUntilIdle();
    EXPECT_EQ(server.ranges().size(), 3u);
}

TEST_F(StreamingLoaderTest, ARetryAnsweredWithTheWholeClipLeavesTheCacheHoldingExactlyItsBytes) {
    // The download began at 0 or was restarted further on; either way it stalls, times out,
    // and the server answers the retry's range with the whole clip.
    for (const std::uint64_t restartAt : {std::uint64_t(0), std::uint64_t(1000000)}) {
        SCOPED_TRACE(restartAt);
        loader = std::make_shared<QMloaderURLConnection>();
        loader->setVideoKey("78");
        loader->setDelegate(std::static_pointer_cast<QMloaderURLConnectionDelegate>(failures));
        ClipServer server(1500000);
        server.stallAt(600000);
        ask(server.url(), 0, 0, true);
        waitDownloaded(600000);
        std::size_t asked = 1;
        if (restartAt > 0) {
            ask(server.url(), static_cast<long long>(restartAt), 100);
            waitRequests(server, ++asked);
            server.stallAt(restartAt + 300000);
            waitDownloaded(300000);
        }
        timeOut();
        server.ignoreRanges = true;
        server.stallAt(UINT64_MAX);
        advance(1);   // the retry
        waitRequests(server, ++asked);
        EXPECT_NE(server.ranges().back(), "");   // it asked for the rest only
        ASSERT_TRUE(runUntil([&] { return loader->task->offset == 0 && loader->task->downLoadingOffset == 1500000; }, 20));
        const auto cached = readFile(documents("temp.mp4"));
        ASSERT_EQ(cached.size(), loader->task->downLoadingOffset);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < cached.size(); ++i) wrong += char(cached[i]) != ClipServer::byteAt(i);
        EXPECT_EQ(wrong, 0u);
        // A request within the clip is answered from the cache at once.
        auto request = ask(server.url(), 700000, 10);
        EXPECT_TRUE(request->isFinished());
        EXPECT_EQ(request->dataRequest()->currentOffset(), 700010);
        loader.reset();
    }
}

TEST_F(StreamingLoaderTest, ATimeOutBeforeAnyResponseRetriesFromTheTasksOffset) {
    ClipServer server(2000000);
    server.holdHeaders = true;   // no response at all
    auto task = std::make_shared<QMVideoRequestTask>("6");
    task->delegate = std::static_pointer_cast<QMVideoRequestTaskDelegate>(failures);
    task->setUrl(server.url(), 300000);
    waitRequests(server, 1);
    timeOut();
    advance(1);
    waitRequests(server, 2);
    EXPECT_EQ(server.ranges().back(), "bytes=300000-");
}

TEST_F(StreamingLoaderTest, AnErrorReplyCachesNothingAndAWholeFileAnswerIsStoredFromZero) {
    ClipServer missing(5000);
    missing.status = 404;
    auto request = ask(missing.url(), 0, 0, true);
    waitRequests(missing, 1);
    advance(0.5);
    runUntil([&] { return !loader->task->answeredConnections() && false; }, 0.5);
    EXPECT_EQ(fs::file_size(documents("temp.mp4")), 0u);
    EXPECT_EQ(loader->task->downLoadingOffset, 0u);
    EXPECT_FALSE(request->isFinished());

    ClipServer whole(5000);
    whole.ignoreRanges = true;
    auto task = std::make_shared<QMVideoRequestTask>("8");
    task->setUrl(whole.url(), 3000);
    ASSERT_TRUE(runUntil([&] { return task->downLoadingOffset == 5000; }, 20));
    EXPECT_EQ(task->offset, 0u);   // the cache file starts at byte 0, not at 3000
    const auto cached = readFile(documents("temp.mp4"));
    ASSERT_EQ(cached.size(), 5000u);
    EXPECT_EQ(char(cached[3000]), ClipServer::byteAt(3000));
}

TEST_F(StreamingLoaderTest, AnHttpsClipIsFetchedOverHttps) {
    EXPECT_EQ(loader->getSchemeVideoURL("https://cdn.example.com/a/clip.mp4"), "streaming://cdn.example.com/a/clip.mp4");
    EXPECT_EQ(loader->originalURL("streaming://cdn.example.com/a/clip.mp4"), "https://cdn.example.com/a/clip.mp4");
    EXPECT_EQ(loader->getSchemeVideoURL("http://cdn.example.com/b.mp4"), "streaming://cdn.example.com/b.mp4");
    EXPECT_EQ(loader->originalURL("streaming://cdn.example.com/b.mp4"), "http://cdn.example.com/b.mp4");
}

TEST_F(StreamingLoaderTest, AClipPlaysThroughTheLoaderWithAFarSeek) {
    VideoParams params;
    params.seconds = 20;
    params.width = 640;
    params.height = 360;
    params.fps = 25;
    writeVideo(file("big.mp4"), params);
    const std::string url = serve(file("big.mp4"), "big.mp4");
    player->setSourceHttpURLString(url, "31");
    waitReady();
    ASSERT_EQ(player->statusModel->status, 1);
    player->pauseAction();
    bool done = false;
    player->getPlayer()->seekToTime(CMTimeMakeWithSeconds(18, 1000), kCMTimeZero, kCMTimeZero, [&](bool) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    player->playAction();
    advance(1.0);
    EXPECT_NEAR(now(), 19.0, 0.05);
    VideoFramePtr frame;
    ASSERT_TRUE(runUntil([&] { return (frame = player->playerLayer->currentFrame()) != nullptr; }, 20));
    EXPECT_NEAR(CMTimeGetSeconds(frame->time), 19.0, 0.1);
}

TEST_F(StreamingLoaderTest, AFinishedEmptyReplyFailsTheWaitingRequestsAtOnce) {
    // The file store answers 200 with no body: the download is over before any byte.
    ClipServer empty(0);
    const double before = Clock::uptime();
    auto first = ask(empty.url(), 0, 2, true);
    auto rest = ask(empty.url(), 0, 0);
    ASSERT_TRUE(runUntil([&] { return first->isFinished() && rest->isFinished(); }, 20));
    EXPECT_EQ(loader->task->videoLength, 0u);
    EXPECT_TRUE(loader->pendingRequests.empty());
    // No time-out had to pass.
    EXPECT_EQ(Clock::uptime(), before);
}

TEST_F(StreamingLoaderTest, AnEmptyClipFailsThePlayerWithoutWaitingForItsTimeOut) {
    {
        std::ofstream(file("empty.mp4"), std::ios::binary);
    }
    const std::string url = serve(file("empty.mp4"), "empty.mp4");
    const double before = Clock::uptime();
    player->setSourceHttpURLString(url, "32");
    // Well within the reader's own 30 s wait for an answer.
    ASSERT_TRUE(runUntil([&] { return player->statusModel->status == 2; }, 20));
    EXPECT_EQ(Clock::uptime(), before);
}
