#include "platform/sdk/ads/InMobiFakeServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

int portOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

TEST(InMobiFakeServerTest, ThePlacementGetsItsVastAdvertAndTrackersAreRecorded) {
    InMobiFakeServer server;
    InMobiFakeServer::Ad ad;
    ad.title = "A & B <video>";
    ad.mediaFiles = {{1280, 720, 1500, "video/mp4", ""}, {480, 360, 400, "video/mp4", ""}};
    server.setAd("1500000000001", ad);
    httplib::Client client("127.0.0.1", portOf(server.url()));
    httplib::Headers headers = {{"x-forwarded-for", "1.2.3.4"}, {"User-Agent", "Larkwell/5.4"}};
    auto res = client.Get("/showad/v3/vast?plid=1500000000001&w=480&h=360&lmt=0", headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const std::string& vast = res->body;
    EXPECT_NE(vast.find("<AdTitle>A &amp; B &lt;video&gt;</AdTitle>"), std::string::npos);
    EXPECT_NE(vast.find("width=\"1280\" height=\"720\" bitrate=\"1500\""), std::string::npos);
    EXPECT_NE(vast.find("<Companion id=\"endCard\""), std::string::npos);
    EXPECT_NE(vast.find("event=\"firstQuartile\""), std::string::npos);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query["w"], "480");
    EXPECT_EQ(requests[0].headers["x-forwarded-for"], "1.2.3.4");
    EXPECT_EQ(requests[0].headers["user-agent"], "Larkwell/5.4");

    for (const char* t : {"/track/impression-1", "/track/start", "/track/click-1"}) ASSERT_TRUE(client.Get(t));
    EXPECT_EQ(server.trackerHits(), (std::vector<std::string>{"impression-1", "start", "click-1"}));
}

TEST(InMobiFakeServerTest, NoFillFailuresAndBadRequestsAnswerWithTheirStatus) {
    InMobiFakeServer server;
    server.setNoFill("p-empty");
    server.setFailure("p-broken", 503);
    httplib::Client client("127.0.0.1", portOf(server.url()));
    struct Case {
        const char* path;
        int status;
    };
    for (const auto& c : std::vector<Case>{{"/showad/v3/vast?plid=p-empty", 204},
                                           {"/showad/v3/vast?plid=p-broken", 503},
                                           {"/showad/v3/vast", 400},
                                           {"/showad/v3/vast?plid=anything-else", 200}}) {
        SCOPED_TRACE(c.path);
        auto res = client.Get(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
}

}  // namespace
