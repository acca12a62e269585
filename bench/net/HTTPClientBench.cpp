// Request throughput of the HTTP client against the loopback server on one reused
// connection: small API-sized replies, a 1 MB reply, and many requests in flight at once.
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

LoopbackHTTPServer& server() {
    static LoopbackHTTPServer* s = [] {
        auto* created = new LoopbackHTTPServer();
        created->setHandler([](const LoopbackRequest& req, LoopbackResponse& res) {
            res.contentType = "application/json";
            if (req.path == "/large") {
                res.body.assign(1 << 20, 'x');
            } else {
                res.body = R"({"status":1,"msg":"","data":{"id":"123","nickname":"larkwell"}})";
            }
        });
        created->start();
        return created;
    }();
    return *s;
}

void SmallSynchronousRequests(benchmark::State& state) {
    const std::string url = server().baseURL() + "/small";
    for (auto _ : state) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(url, {{"uid", "-10"}}));
        if (!result.ok()) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(result.response.data.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SmallSynchronousRequests)->UseRealTime();

void LargeReply(benchmark::State& state) {
    const std::string url = server().baseURL() + "/large";
    for (auto _ : state) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(url));
        if (!result.ok() || result.response.data.size() != (1u << 20)) state.SkipWithError("request failed");
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(LargeReply)->UseRealTime();

// Requests in flight together, completions through the main queue.
void ConcurrentRequestsThroughTheMainQueue(benchmark::State& state) {
    const std::string url = server().baseURL() + "/small";
    const int inFlight = static_cast<int>(state.range(0));
    RunLoop::main();
    for (auto _ : state) {
        auto remaining = std::make_shared<int>(inFlight);
        for (int i = 0; i < inFlight; ++i) {
            HTTPClient::shared().dataTask(HTTPRequest::GET(url), [remaining](const HTTPResponse&, const std::optional<NSError>&) {
                --*remaining;
            });
        }
        RunLoop::main().runUntil([&] { return *remaining == 0; }, 60.0);
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
}
BENCHMARK(ConcurrentRequestsThroughTheMainQueue)->Arg(8)->Arg(64)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
