#include "tests/platform/net/NetTestSupport.h"

#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "tests/support/Gate.h"
#include "tests/support/TestCertificates.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Progress reports must only grow and end at the total.
void expectProgressReachesTotal(const std::vector<std::pair<std::int64_t, std::int64_t>>& reports, std::int64_t total) {
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports.back().first, total);
}

}  // namespace

TEST_F(NetTest, GetSendsEncodedQueryAndDeliversTheReplyOnTheMainThread) {
    api.on("/api/show/list", [](const RecordedRequest&, LoopbackResponse& res) {
        res.contentType = "application/json";
        res.setHeader("X-Served-By", "fake");
        res.body = R"({"status":1})";
    });
    Json params = {{"start", 20}, {"rows", 10}, {"q", "a b&c=d"}, {"name", "配音"}, {"tags", {"x", "y"}}};
    auto o = fetch(HTTPRequest::GET(api.url("/api/show/list"), params));

    EXPECT_FALSE(o->error) << o->error->localizedDescription;
    EXPECT_TRUE(o->completedOnMain);
    EXPECT_EQ(o->completions, 1);
    EXPECT_EQ(o->response.statusCode, 200);
    EXPECT_EQ(o->response.mimeType, "application/json");
    EXPECT_EQ(o->response.headers.get("x-served-by"), "fake");
    EXPECT_EQ(o->response.text(), R"({"status":1})");

    auto seen = api.last("/api/show/list");
    EXPECT_EQ(seen.method, "GET");
    // Keys go out sorted, arrays as key[]; reserved characters are escaped.
    EXPECT_EQ(seen.target, "/api/show/list?name=%E9%85%8D%E9%9F%B3&q=a%20b%26c%3Dd&rows=10&start=20&tags%5B%5D=x&tags%5B%5D=y");
    EXPECT_EQ(seen.query("q"), "a b&c=d");
    EXPECT_EQ(seen.query("name"), "配音");
    EXPECT_EQ(seen.header("User-Agent"), HTTPClient::defaultUserAgent());
}

TEST_F(NetTest, GetAppendsParametersToAUrlThatAlreadyHasAQuery) {
    api.on("/api", Json::object());
    auto o = fetch(HTTPRequest::GET(api.url("/api") + "?", {{"a", 1}}));
    EXPECT_FALSE(o->error);
    EXPECT_EQ(api.last("/api").target, "/api?&a=1");
    EXPECT_EQ(api.last("/api").query("a"), "1");
}

TEST_F(NetTest, FormPostSendsUrlEncodedFieldsAndCallerHeaders) {
    api.on("/user/login", FakeApiServer::envelope(1, "ok", {{"uid", "42"}}));
    auto request = HTTPRequest::withParameters("POST", api.url("/user/login"),
                                               {{"mobile", "13800000000"}, {"password", "p@ss word+1"}, {"remember", true}});
    request.headers.set("User-Agent", "iOS");
    request.headers.set("Device-Model", "iPhone 6");
    auto o = fetch(request);

    EXPECT_FALSE(o->error);
    auto seen = api.last("/user/login");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body, "mobile=13800000000&password=p%40ss%20word%2B1&remember=1");
    EXPECT_EQ(seen.form("password"), "p@ss word+1");
    EXPECT_EQ(seen.header("User-Agent"), "iOS");   // the caller's replaces the client's own
    EXPECT_EQ(seen.header("Device-Model"), "iPhone 6");
    EXPECT_EQ(Json::parse(o->response.text())["data"]["uid"], "42");
}

TEST_F(NetTest, JsonPostSendsTheDocument) {
    api.on("/r", Json::object());
    Json body = {{"id", "ad-1"}, {"imp", {{{"w", 375}, {"h", 667}}}}, {"test", false}};
    auto o = fetch(HTTPRequest::POSTJSON(api.url("/r"), body));
    EXPECT_FALSE(o->error);
    auto seen = api.last("/r");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.json(), body);
}

TEST_F(NetTest, MultipartUploadReportsProgressAndDeliversEveryPart) {
    api.on("/upload", FakeApiServer::envelope(1, "", nullptr));
    const std::string picture = patterned(300 * 1024);
    auto request = HTTPRequest::POSTMultipart(api.url("/upload"), {{"uid", 7}, {"key", "avatar_1.jpg"}},
                                              {MultipartPart::file("file", "avatar_1.jpg", "image/jpeg",
                                                                   Bytes(picture.begin(), picture.end()))});
    auto o = fetch(request);

    EXPECT_FALSE(o->error);
    EXPECT_TRUE(o->progressOnMain);
    ASSERT_FALSE(o->uploadProgress.empty());
    const std::int64_t total = o->uploadProgress.back().second;
    EXPECT_GT(total, static_cast<std::int64_t>(picture.size()));   // the file plus the part headers
    expectProgressReachesTotal(o->uploadProgress, total);

    auto seen = api.last("/upload");
    EXPECT_TRUE(seen.header("Content-Type")->starts_with("multipart/form-data; boundary="));
    EXPECT_EQ(seen.form("uid"), "7");
    EXPECT_EQ(seen.form("key"), "avatar_1.jpg");
    const auto* file = seen.part("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "avatar_1.jpg");
    EXPECT_EQ(file->contentType, "image/jpeg");
    EXPECT_EQ(file->content, picture);
}

TEST_F(NetTest, MultipartStreamsAFileFromDiskAndRefusesAMissingOne) {
    api.on("/upload", Json::object());
    const std::string video = patterned(200 * 1024);
    const std::string path = scratch + "/take.mp4";
    writeFile(path, video);

    auto o = fetch(HTTPRequest::POSTMultipart(api.url("/upload"), nullptr,
                                              {MultipartPart::fileAtPath("file", "take.mp4", "video/mp4", path)}));
    EXPECT_FALSE(o->error);
    ASSERT_NE(api.last("/upload").part("file"), nullptr);
    EXPECT_EQ(api.last("/upload").part("file")->content, video);

    auto missing = fetch(HTTPRequest::POSTMultipart(api.url("/upload"), nullptr,
                                                    {MultipartPart::fileAtPath("file", "gone.mp4", "video/mp4", scratch + "/gone.mp4")}));
    ASSERT_TRUE(missing->error);
    EXPECT_NE(missing->error->localizedDescription.find("gone.mp4"), std::string::npos);
    EXPECT_EQ(api.count("/upload"), 1u);   // nothing was sent for the missing file
}

TEST_F(NetTest, DownloadStoresTheBodyUnderTheSuggestedNameWithProgress) {
    const std::string content = patterned(512 * 1024);
    api.on("/files/123", [&](const RecordedRequest&, LoopbackResponse& res) {
        res.contentType = "video/mp4";
        res.setHeader("Content-Disposition", R"(attachment; filename="lesson 1.mp4")");
        res.body = content;
    });
    auto o = std::make_shared<Outcome>();
    HTTPClient::shared().downloadTask(HTTPRequest::GET(api.url("/files/123")), DownloadDestination{{}, scratch},
                                      recordDownload(o), record(o));
    ASSERT_TRUE(finish(o));

    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->response.suggestedFilename, "lesson 1.mp4");
    EXPECT_EQ(o->response.downloadedPath, scratch + "/lesson 1.mp4");
    EXPECT_EQ(readFile(scratch + "/lesson 1.mp4"), content);
    EXPECT_TRUE(o->response.data.empty());
    EXPECT_TRUE(o->progressOnMain);
    for (const auto& report : o->downloadProgress) EXPECT_EQ(report.second, static_cast<std::int64_t>(content.size()));
    expectProgressReachesTotal(o->downloadProgress, static_cast<std::int64_t>(content.size()));
    // Only the finished file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch), {}), 1);
}

TEST_F(NetTest, DownloadWithoutLengthReportsUnknownTotalAndReplacesTheOldFile) {
    const std::string content = patterned(100 * 1024);
    api.on("/searchMatch.json", [&](const RecordedRequest&, LoopbackResponse& res) {
        res.body = content;
        res.chunkSize = 8 * 1024;
    });
    const std::string path = scratch + "/searchMatch.json";
    writeFile(path, "an older and longer file that must not survive in any part " + std::string(200 * 1024, 'x'));

    auto o = std::make_shared<Outcome>();
    HTTPClient::shared().downloadTask(HTTPRequest::GET(api.url("/searchMatch.json")), DownloadDestination{path, {}},
                                      recordDownload(o), record(o));
    ASSERT_TRUE(finish(o));
    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->response.expectedContentLength, -1);
    for (const auto& report : o->downloadProgress) EXPECT_EQ(report.second, -1);
    EXPECT_EQ(o->downloadProgress.back().first, static_cast<std::int64_t>(content.size()));
    EXPECT_EQ(readFile(path), content);
}

TEST_F(NetTest, FailedDownloadKeepsTheExistingFileAndLeavesNothingBehind) {
    api.fail("/missing.mp4", 404, "Not here");
    api.drop("/broken.mp4");
    const std::string path = scratch + "/keep.mp4";
    writeFile(path, "previous content");

    struct Case { const char* route; long code; };
    for (Case c : {Case{"/missing.mp4", NSURLErrorBadServerResponse}, Case{"/broken.mp4", NSURLErrorNetworkConnectionLost}}) {
        SCOPED_TRACE(c.route);
        auto o = std::make_shared<Outcome>();
        HTTPClient::shared().downloadTask(HTTPRequest::GET(api.url(c.route)), DownloadDestination{path, {}},
                                          recordDownload(o), record(o));
        ASSERT_TRUE(finish(o));
        EXPECT_EQ(o->errorCode(), c.code);
        EXPECT_EQ(readFile(path), "previous content");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch), {}), 1);
    }
}

TEST_F(NetTest, DownloadNameFromTheServerCannotLeaveTheFolder) {
    api.on("/evil", [](const RecordedRequest&, LoopbackResponse& res) {
        res.setHeader("Content-Disposition", R"(attachment; filename="../../outside.txt")");
        res.body = "payload";
    });
    const std::string folder = scratch + "/downloads";
    std::filesystem::create_directories(folder);
    auto o = std::make_shared<Outcome>();
    HTTPClient::shared().downloadTask(HTTPRequest::GET(api.url("/evil")), DownloadDestination{{}, folder}, {}, record(o));
    ASSERT_TRUE(finish(o));
    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->response.downloadedPath, folder + "/outside.txt");
    EXPECT_EQ(readFile(folder + "/outside.txt"), "payload");
    EXPECT_FALSE(std::filesystem::exists(scratch + "/outside.txt"));
}

TEST_F(NetTest, DownloadIntoAMissingFolderFailsClearly) {
    api.on("/a.bin", [](const RecordedRequest&, LoopbackResponse& res) { res.body = "abc"; });
    auto o = std::make_shared<Outcome>();
    HTTPClient::shared().downloadTask(HTTPRequest::GET(api.url("/a.bin")), DownloadDestination{scratch + "/no/such/dir/a.bin", {}},
                                      {}, record(o));
    ASSERT_TRUE(finish(o));
    EXPECT_EQ(o->errorCode(), NSURLErrorCannotCreateFile);
    EXPECT_FALSE(std::filesystem::exists(scratch + "/no"));
}

TEST_F(NetTest, RangedGetReturnsThePartialContent) {
    const std::string content = patterned(4096);
    api.on("/media/clip.ts", [&](const RecordedRequest&, LoopbackResponse& res) {
        res.contentType = "video/mp2t";
        res.body = content;
    });
    struct Case { std::int64_t first, last; std::string expected; std::string contentRange; };
    for (const Case& c : {Case{100, 199, content.substr(100, 100), "bytes 100-199/4096"},
                          Case{4000, -1, content.substr(4000), "bytes 4000-4095/4096"}}) {
        SCOPED_TRACE(c.contentRange);
        auto request = HTTPRequest::GET(api.url("/media/clip.ts"));
        request.setRange(c.first, c.last);
        auto o = fetch(request);
        EXPECT_FALSE(o->error);
        EXPECT_EQ(o->response.statusCode, 206);
        EXPECT_EQ(o->response.text(), c.expected);
        EXPECT_EQ(o->response.headers.get("Content-Range"), c.contentRange);
    }
}

TEST_F(NetTest, IdleTimeOutFollowsTheClock) {
    api.hold("/ads/list");
    auto request = HTTPRequest::GET(api.url("/ads/list"));
    request.timeout = 2.0;
    auto o = send(request);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return api.waiting("/ads/list") == 1; }));

    RunLoop::main().advance(1.5);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(o->done);

    RunLoop::main().advance(0.5);
    ASSERT_TRUE(finish(o));
    EXPECT_EQ(o->errorCode(), NSURLErrorTimedOut);
    EXPECT_EQ(o->completions, 1);
}

TEST_F(NetTest, AReplyJustBeforeTheTimeOutSucceeds) {
    api.hold("/slow");
    api.on("/slow", [](const RecordedRequest&, LoopbackResponse& res) { res.body = "done"; });
    auto request = HTTPRequest::GET(api.url("/slow"));
    request.timeout = 2.0;
    auto o = send(request);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return api.waiting("/slow") == 1; }));
    RunLoop::main().advance(1.0);
    api.release("/slow");
    ASSERT_TRUE(finish(o));
    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->response.text(), "done");
}

namespace {

// A reply of three 10-byte pieces; the second and third wait for the gate.
void serveInPieces(FakeApiServer& api, const std::string& path, const std::shared_ptr<Gate>& gate) {
    api.on(path, [gate](const RecordedRequest&, LoopbackResponse& res) {
        res.provider = [gate](std::uint64_t offset, std::size_t, std::string& out) {
            const int piece = static_cast<int>(offset / 10);
            if (piece >= 3) return true;   // the end
            if (piece > 0 && !gate->wait(piece)) return false;
            out.assign(10, static_cast<char>('a' + piece));
            return true;
        };
    });
}

}  // namespace

TEST_F(NetTest, DataArrivingRestartsTheIdleTimeOut) {
    auto gate = std::make_shared<Gate>();
    serveInPieces(api, "/stream", gate);
    auto request = HTTPRequest::GET(api.url("/stream"));
    request.timeout = 2.0;
    auto o = send(request);
    auto received = [&](std::int64_t n) {
        return RunLoop::main().runUntil([&] { return !o->downloadProgress.empty() && o->downloadProgress.back().first == n; });
    };

    ASSERT_TRUE(received(10));
    RunLoop::main().advance(1.5);
    gate->open();
    ASSERT_TRUE(received(20));
    RunLoop::main().advance(1.5);   // 3 s since the start, but only 1.5 s without data
    gate->open();
    ASSERT_TRUE(finish(o));
    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->response.text(), std::string(10, 'a') + std::string(10, 'b') + std::string(10, 'c'));
}

TEST_F(NetTest, AReplyThatStallsMidwayTimesOut) {
    auto gate = std::make_shared<Gate>();
    serveInPieces(api, "/stream", gate);
    auto request = HTTPRequest::GET(api.url("/stream"));
    request.timeout = 2.0;
    auto o = send(request);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !o->downloadProgress.empty(); }));
    RunLoop::main().advance(2.0);
    ASSERT_TRUE(finish(o));
    EXPECT_EQ(o->errorCode(), NSURLErrorTimedOut);
    EXPECT_TRUE(o->response.data.empty());
    gate->openAll();
}

TEST_F(NetTest, CancelReportsCancelledOnceWhetherRunningOrNotYetStarted) {
    api.hold("/held");
    auto running = std::make_shared<Outcome>();
    auto task = HTTPClient::shared().dataTask(HTTPRequest::GET(api.url("/held")), record(running));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return api.waiting("/held") == 1; }));
    task->cancel();
    task->cancel();
    ASSERT_TRUE(finish(running));
    EXPECT_EQ(running->errorCode(), NSURLErrorCancelled);
    EXPECT_TRUE(running->completedOnMain);

    auto early = std::make_shared<Outcome>();
    auto immediate = HTTPClient::shared().dataTask(HTTPRequest::GET(api.url("/held")), record(early));
    immediate->cancel();
    ASSERT_TRUE(finish(early));
    EXPECT_EQ(early->errorCode(), NSURLErrorCancelled);

    // No late second completion arrives for either.
    api.release("/held");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(running->completions, 1);
    EXPECT_EQ(early->completions, 1);
    EXPECT_EQ(task->state(), HTTPTask::State::Completed);
}

TEST_F(NetTest, CancellingAFinishedTaskChangesNothing) {
    api.on("/ok", Json::object());
    auto o = std::make_shared<Outcome>();
    auto task = HTTPClient::shared().dataTask(HTTPRequest::GET(api.url("/ok")), record(o));
    ASSERT_TRUE(finish(o));
    task->cancel();
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->completions, 1);
}

TEST_F(NetTest, SecondRequestToTheSameHostReusesTheConnection) {
    api.on("/a", Json::object());
    api.on("/b", Json::object());
    auto first = fetch(HTTPRequest::GET(api.url("/a")));
    auto second = fetch(HTTPRequest::GET(api.url("/b")));
    EXPECT_FALSE(first->error);
    EXPECT_FALSE(second->error);
    EXPECT_EQ(first->response.newConnections, 1);
    EXPECT_EQ(second->response.newConnections, 0);
    EXPECT_EQ(api.last("/a").remotePort, api.last("/b").remotePort);
}

TEST_F(NetTest, ServerErrorsAndDroppedConnectionsAreReportedApart) {
    api.fail("/error", 500, "boom");
    api.drop("/drop");
    auto failed = fetch(HTTPRequest::GET(api.url("/error")));
    // An HTTP error status is a reply: the caller decides what it means.
    EXPECT_FALSE(failed->error);
    EXPECT_EQ(failed->response.statusCode, 500);
    EXPECT_FALSE(failed->response.isSuccessStatus());
    EXPECT_EQ(failed->response.text(), "boom");

    auto dropped = fetch(HTTPRequest::GET(api.url("/drop")));
    EXPECT_EQ(dropped->errorCode(), NSURLErrorNetworkConnectionLost);
}

TEST_F(NetTest, NobodyListeningIsCannotConnect) {
    int port = 0;
    {
        LoopbackHTTPServer closed;
        ASSERT_TRUE(closed.start());
        port = closed.port();
    }
    auto o = fetch(HTTPRequest::GET("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(o->errorCode(), NSURLErrorCannotConnectToHost);
    EXPECT_TRUE(o->completedOnMain);
}

TEST_F(NetTest, MalformedRequestsFailClearlyWithoutBeingSent) {
    struct Case { std::string url; long code; };
    const std::vector<Case> cases = {
        {"", NSURLErrorBadURL},
        {"not a url", NSURLErrorBadURL},
        {"http://", NSURLErrorBadURL},
        {"http://exa mple.com/path", NSURLErrorBadURL},
        {"ftp://127.0.0.1/file", HTTPErrorCode::UnsupportedURL},
        {"file:///etc/passwd", HTTPErrorCode::UnsupportedURL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto o = fetch(HTTPRequest::GET(c.url));
        EXPECT_EQ(o->errorCode(), c.code);
        ASSERT_TRUE(o->error);
        EXPECT_EQ(o->error->domain, NSURLErrorDomain);
        EXPECT_FALSE(o->error->localizedDescription.empty());
        EXPECT_TRUE(o->completedOnMain);
    }

    // A JSON body that cannot be written (invalid UTF-8) is refused before sending.
    api.on("/json", Json::object());
    auto badJson = fetch(HTTPRequest::POSTJSON(api.url("/json"), {{"name", std::string("\xff\xfe")}}));
    ASSERT_TRUE(badJson->error);
    EXPECT_EQ(badJson->error->domain, NSCocoaErrorDomain);
    EXPECT_EQ(api.count(), 0u);
}

TEST_F(NetTest, RedirectsAreFollowedToTheFinalReply) {
    api.on("/old", [](const RecordedRequest&, LoopbackResponse& res) {
        res.status = 302;
        res.setHeader("Location", "/new/final.json");
    });
    api.on("/new/final.json", Json{{"moved", true}});
    auto o = fetch(HTTPRequest::GET(api.url("/old")));
    EXPECT_FALSE(o->error);
    EXPECT_EQ(o->response.statusCode, 200);
    EXPECT_EQ(o->response.url, api.url("/new/final.json"));
    EXPECT_EQ(o->response.suggestedFilename, "final.json");
    EXPECT_EQ(Json::parse(o->response.text()), (Json{{"moved", true}}));
}

TEST_F(NetTest, SynchronousFormWorksFromABackgroundThreadWithoutTheMainLoop) {
    api.on("/sync", [](const RecordedRequest& req, LoopbackResponse& res) { res.body = "hello " + req.query("name"); });
    HTTPResult result;
    // The main thread is blocked in join(): nothing on the main queue could run.
    std::thread background([&] { result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(api.url("/sync"), {{"name", "bg"}})); });
    background.join();
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.response.statusCode, 200);
    EXPECT_EQ(result.response.text(), "hello bg");

    HTTPResult bad = HTTPClient::shared().sendSynchronous(HTTPRequest::GET("::"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error->code, NSURLErrorBadURL);
}

TEST_F(NetTest, ManyRequestsAtOnceAllComplete) {
    api.on("/echo", [](const RecordedRequest& req, LoopbackResponse& res) { res.body = req.query("i"); });
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 24; ++i) outcomes.push_back(send(HTTPRequest::GET(api.url("/echo"), {{"i", i}})));
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->done; });
    }, 30.0));
    for (int i = 0; i < 24; ++i) {
        EXPECT_FALSE(outcomes[i]->error);
        EXPECT_EQ(outcomes[i]->response.text(), std::to_string(i));
    }
}

// ---------------------------------------------------------------------------------------
// TLS

class SecureNetTest : public NetTest {
protected:
    void SetUp() override {
        RunLoop::main();
        Clock::useVirtual(kStart);
        ASSERT_TRUE(secure.start()) << secure.server().lastError();
        secure.on("/api/ping", FakeApiServer::envelope(1, "pong"));
    }
    void TearDown() override {
        HTTPClient::shared().cancelAll();
        secure.stop();
    }
    FakeApiServer secure{FakeApiServer::Scheme::HTTPS};
};

TEST_F(SecureNetTest, PinnedCertificatesDecideWhichServersAreTrusted) {
    struct Case { const char* name; std::vector<Bytes> pins; long code; };
    const std::vector<Case> cases = {
        {"pinned authority of the server", {TestCertificates::sharedAuthority().certificateDer}, 0},
        {"pinned server certificate itself", {TestCertificates::sharedServer().certificateDer}, 0},
        {"pinned authority as PEM text",
         {Bytes(TestCertificates::sharedAuthority().certificatePem.begin(), TestCertificates::sharedAuthority().certificatePem.end())}, 0},
        {"one of several pins matches",
         {TestCertificates::makeAuthority("Other CA").certificateDer, TestCertificates::sharedAuthority().certificateDer}, 0},
        {"unrelated authority", {TestCertificates::makeAuthority("Unrelated CA").certificateDer}, NSURLErrorServerCertificateUntrusted},
        {"no pins: the system store does not know the test authority", {}, NSURLErrorServerCertificateUntrusted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HTTPRequest::GET(secure.url("/api/ping"));
        request.pinnedCertificates = c.pins;
        auto o = fetch(request);
        EXPECT_EQ(o->errorCode(), c.code) << (o->error ? o->error->localizedDescription : "");
        if (c.code == 0) {
            EXPECT_EQ(Json::parse(o->response.text())["msg"], "pong");
        }
    }
    // The refused requests never got as far as the server's handler.
    EXPECT_EQ(secure.count("/api/ping"), 4u);
}

TEST_F(SecureNetTest, PlainVerificationRefusesASelfSignedHost) {
    auto self = TestCertificates::makeSelfSigned();
    LoopbackHTTPServer selfSigned(self.certificatePem, self.privateKeyPem);
    selfSigned.setHandler([](const LoopbackRequest&, LoopbackResponse& res) { res.body = "should not be read"; });
    ASSERT_TRUE(selfSigned.start()) << selfSigned.lastError();

    auto o = fetch(HTTPRequest::GET(selfSigned.baseURL() + "/"));
    EXPECT_EQ(o->errorCode(), NSURLErrorServerCertificateUntrusted);
    EXPECT_TRUE(o->response.data.empty());
}

TEST_F(SecureNetTest, APinnedChainStillNeedsTheRightHostName) {
    auto ca = TestCertificates::makeAuthority("Name CA");
    auto wrongName = TestCertificates::makeServer(ca, {"api.example.com"});
    LoopbackHTTPServer server(wrongName.certificatePem, wrongName.privateKeyPem);
    server.setHandler([](const LoopbackRequest&, LoopbackResponse& res) { res.body = "x"; });
    ASSERT_TRUE(server.start()) << server.lastError();

    auto request = HTTPRequest::GET(server.baseURL() + "/");
    request.pinnedCertificates = {ca.certificateDer};
    auto o = fetch(request);
    EXPECT_EQ(o->errorCode(), NSURLErrorServerCertificateUntrusted);
}

TEST_F(SecureNetTest, AnUnreadablePinnedCertificateIsAnErrorNotPlainTrust) {
    auto request = HTTPRequest::GET(secure.url("/api/ping"));
    const std::string brokenPem = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
    for (const Bytes& pin : {Bytes{'n', 'o', 't', ' ', 'D', 'E', 'R'}, Bytes(brokenPem.begin(), brokenPem.end()), Bytes{}}) {
        request.pinnedCertificates = {TestCertificates::sharedAuthority().certificateDer, pin};
        auto o = fetch(request);
        EXPECT_EQ(o->errorCode(), HTTPErrorCode::SecureConnectionFailed);
    }
    EXPECT_EQ(secure.count(), 0u);
}

TEST_F(SecureNetTest, PinnedRequestsReuseTheirConnection) {
    auto request = HTTPRequest::GET(secure.url("/api/ping"));
    request.pinnedCertificates = {TestCertificates::sharedAuthority().certificateDer};
    auto first = fetch(request);
    auto second = fetch(request);
    EXPECT_FALSE(first->error);
    EXPECT_FALSE(second->error);
    EXPECT_EQ(second->response.newConnections, 0);
    EXPECT_EQ(secure.requests("/api/ping")[0].remotePort, secure.requests("/api/ping")[1].remotePort);
}
