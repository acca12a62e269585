// The shared URL response cache under download tasks: a kept reply serves a second download
// without a request, emptying the cache sends the next one to the network again, and a
// failed transfer leaves neither a file nor a kept reply.
#include "NetTestSupport.h"

#include "platform/net/URLCache.h"
#include "tests/support/TestResets.h"

namespace {

const bool urlCacheReset = TestResets::add("urlcache", [] { URLCache::setSharedURLCache(nullptr); });

class URLCacheTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        cache = std::make_shared<URLCache>(URLCache::kDefaultDiskCapacity, scratch + "/cache");
        URLCache::setSharedURLCache(cache);
        std::filesystem::create_directories(downloads);
    }
    void TearDown() override {
        URLCache::setSharedURLCache(nullptr);
        NetTest::TearDown();
    }

    HTTPRequest cachedGET(const std::string& route,
                          NSURLRequestCachePolicy policy = NSURLRequestCachePolicy::ReturnCacheDataElseLoad) {
        HTTPRequest request = HTTPRequest::GET(api.url(route));
        request.cachePolicy = policy;
        return request;
    }

    std::shared_ptr<Outcome> download(HTTPRequest request) {
        auto o = std::make_shared<Outcome>();
        HTTPClient::shared().downloadTask(std::move(request), DownloadDestination{{}, downloads}, recordDownload(o), record(o));
        EXPECT_TRUE(finish(o));
        return o;
    }

    // Files in the download folder (a finished download leaves exactly its own).
    std::vector<std::string> downloaded() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(downloads)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    void serveArchive(const std::string& route, const std::string& body) {
        api.on(route, [body](const RecordedRequest&, LoopbackResponse& res) {
            res.contentType = "application/zip";
            res.setHeader("Content-Disposition", R"(attachment; filename="cards 7.zip")");
            res.body = body;
        });
    }

    std::shared_ptr<URLCache> cache;
    const std::string downloads = scratch + "/downloads";
};

TEST_F(URLCacheTest, ASecondDownloadIsServedFromTheCacheWithoutARequest) {
    const std::string body = patterned(200 * 1024);
    serveArchive("/cards/7", body);
    auto first = download(cachedGET("/cards/7"));
    ASSERT_FALSE(first->error);
    EXPECT_EQ(api.count("/cards/7"), 1u);
    EXPECT_EQ(cache->currentDiskUsage(), static_cast<std::int64_t>(body.size()));
    std::filesystem::remove(first->response.downloadedPath);

    auto second = download(cachedGET("/cards/7"));
    ASSERT_FALSE(second->error);
    EXPECT_EQ(api.count("/cards/7"), 1u) << "no request for a kept reply";
    EXPECT_EQ(second->response.statusCode, 200);
    EXPECT_EQ(second->response.suggestedFilename, "cards 7.zip");
    EXPECT_EQ(second->response.mimeType, "application/zip");
    EXPECT_EQ(second->response.downloadedPath, downloads + "/cards 7.zip");
    EXPECT_EQ(readFile(downloads + "/cards 7.zip"), body);
    EXPECT_EQ(second->downloadProgress,
              (std::vector<std::pair<std::int64_t, std::int64_t>>{{std::int64_t(body.size()), std::int64_t(body.size())}}));
    EXPECT_TRUE(second->completedOnMain);
    EXPECT_EQ(downloaded(), std::vector<std::string>{"cards 7.zip"});

    // The default policy goes to the network and keeps nothing of its own.
    auto plain = download(HTTPRequest::GET(api.url("/cards/7")));
    ASSERT_FALSE(plain->error);
    EXPECT_EQ(api.count("/cards/7"), 2u);
    // Asking for cached data only: a kept reply, or a failure without a request.
    auto only = download(cachedGET("/cards/7", NSURLRequestCachePolicy::ReturnCacheDataDontLoad));
    EXPECT_FALSE(only->error);
    auto none = download(cachedGET("/cards/8", NSURLRequestCachePolicy::ReturnCacheDataDontLoad));
    EXPECT_EQ(none->errorCode(), HTTPErrorCode::ResourceUnavailable);
    EXPECT_EQ(api.count("/cards/8"), 0u);
    EXPECT_EQ(api.count("/cards/7"), 2u);
}

TEST_F(URLCacheTest, RemovingAllCachedResponsesSendsTheNextDownloadToTheNetwork) {
    serveArchive("/cards/7", "first");
    ASSERT_FALSE(download(cachedGET("/cards/7"))->error);
    serveArchive("/cards/7", "second");
    EXPECT_EQ(readFile(download(cachedGET("/cards/7"))->response.downloadedPath), "first");
    EXPECT_EQ(api.count("/cards/7"), 1u);

    URLCache::sharedURLCache()->removeAllCachedResponses();
    EXPECT_EQ(cache->currentDiskUsage(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch + "/cache"));
    auto again = download(cachedGET("/cards/7"));
    EXPECT_EQ(api.count("/cards/7"), 2u);
    EXPECT_EQ(readFile(again->response.downloadedPath), "second");
    EXPECT_EQ(cache->currentDiskUsage(), 6);
}

TEST_F(URLCacheTest, AFailedTransferLeavesNoFileAndNoCacheEntry) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        long code;
    };
    const std::vector<Case> cases = {
        {"server error", [&] { api.fail("/cards/9", 500, "Broken"); }, NSURLErrorBadServerResponse},
        {"not found", [&] { api.fail("/cards/9", 404, "Gone"); }, NSURLErrorBadServerResponse},
        {"connection dropped", [&] { api.drop("/cards/9"); }, NSURLErrorNetworkConnectionLost},
    };
    serveArchive("/cards/9", patterned(64 * 1024));
    std::size_t requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        auto o = download(cachedGET("/cards/9"));
        EXPECT_EQ(o->errorCode(), c.code);
        EXPECT_EQ(api.count("/cards/9"), ++requests);
        EXPECT_TRUE(downloaded().empty());
        EXPECT_EQ(cache->currentDiskUsage(), 0);
        EXPECT_FALSE(cache->cachedResponseForRequest(cachedGET("/cards/9")));
        api.clearFaults("/cards/9");
    }
    // Once the server answers, the reply is fetched and kept.
    ASSERT_FALSE(download(cachedGET("/cards/9"))->error);
    EXPECT_EQ(api.count("/cards/9"), ++requests);
    EXPECT_TRUE(cache->cachedResponseForRequest(cachedGET("/cards/9")));
}

TEST_F(URLCacheTest, RepliesNotToKeepAndDamagedEntriesGoToTheNetwork) {
    api.on("/nostore", [](const RecordedRequest&, LoopbackResponse& res) {
        res.setHeader("Cache-Control", "private, no-store");
        res.body = "fresh";
    });
    ASSERT_FALSE(download(cachedGET("/nostore"))->error);
    ASSERT_FALSE(download(cachedGET("/nostore"))->error);
    EXPECT_EQ(api.count("/nostore"), 2u);

    // Bigger than a twentieth of the capacity: fetched, not kept.
    URLCache::setSharedURLCache(std::make_shared<URLCache>(20 * 1024, scratch + "/small"));
    serveArchive("/big", patterned(1025));
    ASSERT_FALSE(download(cachedGET("/big"))->error);
    ASSERT_FALSE(download(cachedGET("/big"))->error);
    EXPECT_EQ(api.count("/big"), 2u);
    URLCache::setSharedURLCache(cache);

    // A kept body that no longer matches its record is dropped and fetched again.
    serveArchive("/cards/7", "whole body");
    ASSERT_FALSE(download(cachedGET("/cards/7"))->error);
    for (const auto& entry : std::filesystem::directory_iterator(scratch + "/cache")) writeFile(entry.path() / "body", "cut");
    auto again = download(cachedGET("/cards/7"));
    EXPECT_EQ(readFile(again->response.downloadedPath), "whole body");
    EXPECT_EQ(api.count("/cards/7"), 2u);
    // A record naming a file outside the download folder is not used either.
    for (const auto& entry : std::filesystem::directory_iterator(scratch + "/cache")) {
        std::string record = readFile(entry.path() / "response.json");
        const std::string from = "\"cards 7.zip\"";
        ASSERT_NE(record.find(from), std::string::npos);
        record.replace(record.find(from), from.size(), "\"../escaped.zip\"");
        writeFile(entry.path() / "response.json", record);
    }
    auto named = download(cachedGET("/cards/7"));
    EXPECT_EQ(named->response.downloadedPath, downloads + "/cards 7.zip");
    EXPECT_EQ(api.count("/cards/7"), 3u);
    EXPECT_FALSE(std::filesystem::exists(scratch + "/escaped.zip"));
}

TEST_F(URLCacheTest, AFullCacheLetsGoOfTheReplyUsedLongestAgo) {
    // 400 bytes hold twenty replies of 20 bytes.
    URLCache small(400, scratch + "/lru");
    const std::string body = scratch + "/body";
    writeFile(body, std::string(20, 'b'));
    HTTPResponse response;
    response.statusCode = 200;
    auto request = [](int i) { return HTTPRequest::GET("http://127.0.0.1:9/r/" + std::to_string(i)); };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(small.storeCachedResponse(response, body, request(i)));
    EXPECT_EQ(small.currentDiskUsage(), 400);
    ASSERT_TRUE(small.cachedResponseForRequest(request(0)));   // used again: kept
    ASSERT_TRUE(small.storeCachedResponse(response, body, request(20)));
    EXPECT_EQ(small.currentDiskUsage(), 400);
    EXPECT_TRUE(small.cachedResponseForRequest(request(0)));
    EXPECT_FALSE(small.cachedResponseForRequest(request(1)));
    EXPECT_TRUE(small.cachedResponseForRequest(request(20)));
    // Only whole GET replies.
    response.statusCode = 206;
    EXPECT_FALSE(small.storeCachedResponse(response, body, request(30)));
    response.statusCode = 200;
    HTTPRequest post = request(31);
    post.method = "POST";
    EXPECT_FALSE(small.storeCachedResponse(response, body, post));
}

}  // namespace
