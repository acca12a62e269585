#include "src/foundation/utils/BVUtil.h"

#include "platform/core/Json.h"
#include "platform/core/NSXMLParser.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "tests/src/foundation/support/FakeAccountServices.h"
#include "tests/support/ui/ScreenTest.h"

#include <mutex>

namespace {

const char* const kVast = R"(<?xml version="1.0" encoding="UTF-8"?><VAST version="3.0"><Ad id="7"><InLine>)"
                          R"(<MediaFile><![CDATA[http://cdn/v.mp4]]></MediaFile></InLine></Ad></VAST>)";

// Collects the media file addresses a VAST reply names.
class MediaCollector : public NSXMLParserDelegate {
public:
    std::vector<std::string> media;
    bool inMedia = false;
    void didStartElement(NSXMLParser&, const std::string& name, const std::map<std::string, std::string>&) override {
        inMedia = name == "MediaFile";
    }
    void didEndElement(NSXMLParser&, const std::string&) override { inMedia = false; }
    void foundCharacters(NSXMLParser&, const std::string& s) override {
        if (inMedia) media.push_back(s);
    }
};

class XMLRequestsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        server.route("GET", "/vast", [this](const LoopbackRequest& request, LoopbackResponse& response) {
            {
                std::lock_guard lock(mutex);
                seen.push_back(request);
            }
            response.contentType = request.queryValue("type").value_or("application/xml");
            response.status = std::stoi(request.queryValue("status").value_or("200"));
            response.body = request.queryValue("empty") ? "" : kVast;
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        ScreenTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& pred) { return RunLoop::main().runUntil(pred, 10); }
    std::size_t requestCount() {
        std::lock_guard lock(mutex);
        return seen.size();
    }
    LoopbackRequest lastRequest() {
        std::lock_guard lock(mutex);
        return seen.back();
    }

    LoopbackHTTPServer server;
    std::mutex mutex;
    std::vector<LoopbackRequest> seen;
};

TEST_F(XMLRequestsTest, AnXMLReplyGivesAParserNotYetStartedOverItsBytes) {
    auto account = FakeAccountServices::install();
    account->setIpAddress(std::string("198.51.100.4"));
    account->setUserAgent(std::string("Agent/1.0"));
    for (const char* type : {"application/xml", "text/xml", "text/xml; charset=utf-8", "Application/XML"}) {
        SCOPED_TRACE(type);
        std::shared_ptr<NSXMLParser> parser;
        bool failed = false;
        BVUtil::GETXMLWithUrl(server.baseURL() + "/vast", Json{{"type", type}, {"slot", "pre"}},
                              [&](const std::shared_ptr<NSXMLParser>& p) { parser = p; },
                              [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { failed = true; });
        ASSERT_TRUE(waitFor([&] { return parser != nullptr || failed; }));
        ASSERT_TRUE(parser);
        EXPECT_EQ(parser->data(), kVast);
        EXPECT_FALSE(parser->parserError());
        auto collector = std::make_shared<MediaCollector>();
        parser->setDelegate(collector);
        ASSERT_TRUE(parser->parse());
        EXPECT_EQ(collector->media, std::vector<std::string>{"http://cdn/v.mp4"});

        auto request = lastRequest();
        EXPECT_EQ(request.queryValue("slot"), "pre");
        EXPECT_EQ(request.header("x-forwarded-for"), "198.51.100.4");
        EXPECT_EQ(request.header("User-Agent"), "Agent/1.0");
    }
}

TEST_F(XMLRequestsTest, AReplyWithoutABodySucceedsWithoutAParser) {
    // An advert network with nothing to offer answers 204 with no document at all.
    bool succeeded = false, failed = false;
    std::shared_ptr<NSXMLParser> parser = std::make_shared<NSXMLParser>(std::string("x"));
    BVUtil::GETXMLWithUrl(server.baseURL() + "/vast", Json{{"status", "204"}, {"empty", "1"}, {"type", ""}},
                          [&](const std::shared_ptr<NSXMLParser>& p) { parser = p, succeeded = true; },
                          [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { failed = true; });
    ASSERT_TRUE(waitFor([&] { return succeeded || failed; }));
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(parser);
}

TEST_F(XMLRequestsTest, WrongTypeBadStatusOrNoUrlFailWithoutAParser) {
    struct Case {
        std::optional<std::string> query;   // nothing: no URL at all
        bool hasError;
        long code;
    } cases[] = {
        {std::nullopt, false, 0},
        {std::string("?type=application/json"), true, NSURLErrorCannotDecodeContentData},
        {std::string("?type=text/html"), true, NSURLErrorCannotDecodeContentData},
        {std::string("?type=application/xml&status=404"), true, 404},
        {std::string("?type=text/xml&status=500"), true, 500},
        {std::string("?type=text/xml&status=403"), true, 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.value_or("(no url)"));
        bool succeeded = false, failed = false;
        std::shared_ptr<const Json> first = std::make_shared<Json>(1);
        std::optional<NSError> error;
        std::size_t before = requestCount();
        BVUtil::GETXMLWithUrl(
            c.query ? std::optional<std::string>(server.baseURL() + "/vast" + *c.query) : std::nullopt, Json(),
            [&](const std::shared_ptr<NSXMLParser>&) { succeeded = true; },
            [&](std::shared_ptr<const Json> object, const std::optional<NSError>& e) {
                first = object;
                error = e;
                failed = true;
            });
        if (!c.query) {
            EXPECT_TRUE(failed);   // at once
            EXPECT_EQ(requestCount(), before);   // nothing sent
        }
        ASSERT_TRUE(waitFor([&] { return failed || succeeded; }));
        EXPECT_FALSE(succeeded);
        EXPECT_FALSE(first);
        ASSERT_EQ(error.has_value(), c.hasError);
        if (error) {
            EXPECT_EQ(error->code, c.code);
        }
    }
}

TEST_F(XMLRequestsTest, AnUnreachableServerFailsAndCallbacksAreOptional) {
    std::string url = server.baseURL() + "/vast";
    server.stop();
    std::optional<NSError> error;
    bool failed = false;
    BVUtil::GETXMLWithUrl(url, Json(), {}, [&](std::shared_ptr<const Json>, const std::optional<NSError>& e) {
        error = e;
        failed = true;
    });
    ASSERT_TRUE(waitFor([&] { return failed; }));
    EXPECT_TRUE(error);
    // Without callbacks nothing breaks either way.
    BVUtil::GETXMLWithUrl(std::nullopt, Json(), {}, {});
}

}  // namespace
