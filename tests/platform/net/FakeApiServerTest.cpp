#include "tests/platform/net/NetTestSupport.h"

#include "platform/core/Json.h"

TEST_F(NetTest, FakeServerRoutesByExactPathThenLongestPrefix) {
    api.onPrefix("/api/", [](const RecordedRequest&, LoopbackResponse& res) { res.body = "api"; });
    api.onPrefix("/api/show/", [](const RecordedRequest&, LoopbackResponse& res) { res.body = "show"; });
    api.onEnvelope("/api/show/detail", 1, "ok", {{"id", "9"}});

    EXPECT_EQ(Json::parse(fetch(HTTPRequest::GET(api.url("/api/show/detail")))->response.text()),
              FakeApiServer::envelope(1, "ok", {{"id", "9"}}));
    EXPECT_EQ(fetch(HTTPRequest::GET(api.url("/api/show/list")))->response.text(), "show");
    EXPECT_EQ(fetch(HTTPRequest::GET(api.url("/api/user")))->response.text(), "api");
    auto unrouted = fetch(HTTPRequest::GET(api.url("/other")));
    EXPECT_EQ(unrouted->response.statusCode, 404);
    EXPECT_EQ(api.count(), 4u);   // unrouted requests are logged too
    EXPECT_EQ(api.last().path, "/other");
}

TEST_F(NetTest, FakeServerResolvesKeysThroughTheResolver) {
    api.setKeyResolver([](const std::string& name) { return "/v2/" + name; });
    api.on("show_detail", FakeApiServer::envelope(1, ""));
    auto o = fetch(HTTPRequest::GET(api.url("show_detail"), {{"id", 5}}));
    EXPECT_EQ(o->response.statusCode, 200);
    EXPECT_EQ(api.last("show_detail").query("id"), "5");
    EXPECT_EQ(api.last("/v2/show_detail").path, "/v2/show_detail");
    EXPECT_FALSE(api.last("show_list"));   // never requested
}

TEST_F(NetTest, FakeServerHoldsOneRouteWithoutBlockingOthers) {
    api.hold("/slow");
    api.on("/slow", Json{{"slow", true}});
    api.on("/fast", Json{{"fast", true}});
    auto slow = send(HTTPRequest::GET(api.url("/slow")));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return api.waiting("/slow") == 1; }));
    auto fast = fetch(HTTPRequest::GET(api.url("/fast")));
    EXPECT_FALSE(fast->error);
    EXPECT_FALSE(slow->done);

    api.release("/slow");
    ASSERT_TRUE(finish(slow));
    EXPECT_EQ(Json::parse(slow->response.text()), (Json{{"slow", true}}));
}

TEST_F(NetTest, FakeServerFailureInjectionCanBeCleared) {
    api.on("/flaky", Json::object());
    api.fail("/flaky", 503, "busy");
    EXPECT_EQ(fetch(HTTPRequest::GET(api.url("/flaky")))->response.statusCode, 503);
    api.clearFaults("/flaky");
    EXPECT_EQ(fetch(HTTPRequest::GET(api.url("/flaky")))->response.statusCode, 200);
}
