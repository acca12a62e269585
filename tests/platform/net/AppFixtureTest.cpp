// The app-test fixture itself: what every app test may take for granted.
#include "tests/support/AppTest.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/Reachability.h"
#include "platform/store/Sandbox.h"
#include "tests/support/TestResets.h"

#include <filesystem>

namespace {
bool resetRan = false;
const bool fixtureHookRegistered = TestResets::add("fixture-test", [] { resetRan = true; });
}  // namespace

TEST_F(AppTest, StartsInAFreshSandboxAtTheFixedDateInChina) {
    EXPECT_TRUE(fixtureHookRegistered);
    EXPECT_TRUE(resetRan);
    resetRan = false;
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_DOUBLE_EQ(Clock::now(), kStartDate);
    EXPECT_EQ(TimeZone::device().name(), "Asia/Shanghai");
    EXPECT_EQ(TimeZone::device().secondsFromGMT(Clock::now()), 8 * 3600);
    EXPECT_EQ(Sandbox::home(), home());
    EXPECT_TRUE(std::filesystem::is_directory(home()));
    EXPECT_EQ(std::filesystem::path(Sandbox::documentsPath()).parent_path(), std::filesystem::path(home()));
    EXPECT_TRUE(Reachability::sharedManager()->isReachableViaWiFi());
    EXPECT_TRUE(api().isRunning());
}

TEST_F(AppTest, TimeMovesOnlyWhenTheTestAdvancesIt) {
    bool fired = false;
    RunLoop::main().postAfter(3.0, [&] { fired = true; });
    runUntilIdle();
    EXPECT_FALSE(fired);
    advance(3.0);
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(Clock::now(), kStartDate + 3.0);
}

TEST_F(AppTest, TheFakeApiAnswersThroughTheClient) {
    api().onEnvelope("/basic/html5", 1, "", {{"help_url", "https://example.com/help"}});
    bool done = false;
    HTTPResponse reply;
    HTTPClient::shared().dataTask(HTTPRequest::GET(api().url("/basic/html5"), {{"uid", "-10"}}),
                                  [&](const HTTPResponse& r, const std::optional<NSError>&) {
                                      reply = r;
                                      done = true;
                                  });
    ASSERT_TRUE(waitForRequest("/basic/html5"));
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(Json::parse(reply.text())["data"]["help_url"], "https://example.com/help");
    EXPECT_EQ(api().last("/basic/html5").query("uid"), "-10");
}

TEST_F(AppTest, ApiNamesReachTheirPathsThroughTheResolver) {
    api().setKeyResolver([](const std::string& name) { return "/api/" + name; });
    api().on("show_support", [](const RecordedRequest& request, LoopbackResponse& response) {
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", {{"show_id", request.form("show_id")}}));
    });
    auto result = HTTPClient::shared().sendSynchronous(
        HTTPRequest::withParameters("POST", api().url("show_support"), {{"show_id", "77"}}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.mimeType, "application/json");
    EXPECT_EQ(Json::parse(result.response.text())["data"]["show_id"], "77");
    EXPECT_EQ(api().last("show_support").path, "/api/show_support");
}

class SecureAppTest : public AppTest {
protected:
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTPS; }
};

TEST_F(SecureAppTest, ServesHttpsWithTheRunTimeCertificate) {
    EXPECT_EQ(api().baseURL().rfind("https://127.0.0.1:", 0), 0u);
}
