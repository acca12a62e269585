// How long a text message takes from one IM client to another over the loopback connection,
// through a host of the service with its store on disk (as the demo server runs it): 1,000
// messages one after another, each sent once the one before has arrived. Reports the median and
// the worst delivery in milliseconds (the goal: under 50 ms).
#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMLoopback.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/Sandbox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

using Steady = std::chrono::steady_clock;

class Arrivals : public Object, public RCIMClientReceiveMessageDelegate {
public:
    void onReceived(const std::shared_ptr<RCMessage>&, int, const std::shared_ptr<Object>&) override {
        {
            std::lock_guard lock(mutex);
            ++count;
            last = Steady::now();
        }
        arrived.notify_all();
    }
    // Waits for the `n`th arrival; its time, or nothing after 5 s.
    std::optional<Steady::time_point> waitFor(int n) {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::seconds(5), [&] { return count >= n; })) return std::nullopt;
        return last;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
    Steady::time_point last;
};

bool connect(const std::shared_ptr<RCIMClient>& client, const std::string& token) {
    std::mutex m;
    std::condition_variable cv;
    int outcome = 0;
    client->connectWithToken(
        token,
        [&](const std::string&) {
            std::lock_guard lock(m);
            outcome = 1;
            cv.notify_all();
        },
        [&](RCErrorCode) {
            std::lock_guard lock(m);
            outcome = 2;
            cv.notify_all();
        },
        [&] {
            std::lock_guard lock(m);
            outcome = 2;
            cv.notify_all();
        });
    std::unique_lock lock(m);
    cv.wait_for(lock, std::chrono::seconds(10), [&] { return outcome != 0; });
    return outcome == 1;
}

void TextMessagesBetweenTwoClients(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("im-loopback-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Sandbox::setHome((folder / "home").string());
    RCIMServer::shared().reset();
    RCIMServer::shared().openStore((folder / "im.sqlite").string());
    RCIMServer::shared().registerUser("token-a", "1");
    RCIMServer::shared().registerUser("token-b", "2");
    LoopbackHTTPServer http;
    if (!http.start()) {
        state.SkipWithError("the host does not start");
        return;
    }
    auto service = std::make_unique<RCIMLoopbackService>(http, nullptr);
    RCIMClient::setServiceHost(http.baseURL());
    auto a = RCIMClient::create();
    auto b = RCIMClient::create();
    a->initWithAppKey("bench");
    b->initWithAppKey("bench");
    auto arrivals = std::make_shared<Arrivals>();
    if (!connect(a, "token-a") || !connect(b, "token-b")) {
        state.SkipWithError("the clients do not connect");
        return;
    }
    b->setReceiveMessageDelegate(arrivals, nullptr);

    const int messages = static_cast<int>(state.range(0));
    std::vector<double> millis;
    for (auto _ : state) {
        millis.clear();
        const int base = arrivals->count;
        for (int i = 1; i <= messages; ++i) {
            auto content = RCTextMessage::messageWithContent("test");
            content->extra = R"({"type":0,"content":"Hello, this is message )" + std::to_string(i) + R"("})";
            const auto sent = Steady::now();
            a->sendMessage(ConversationType_PRIVATE, "2", content, "push", "", nullptr, nullptr);
            auto at = arrivals->waitFor(base + i);
            if (!at) {
                state.SkipWithError("a message did not arrive");
                break;
            }
            millis.push_back(std::chrono::duration<double, std::milli>(*at - sent).count());
        }
    }
    if (!millis.empty()) {
        std::sort(millis.begin(), millis.end());
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
        state.counters["worst_ms"] = millis.back();
        state.counters["messages"] = static_cast<double>(millis.size());
    }
    a->logout();
    b->logout();
    a.reset();
    b.reset();
    service->shutdown();
    http.stop();
    service.reset();
    RCIMServer::shared().reset();
    RCIMClient::setServiceHost({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(TextMessagesBetweenTwoClients)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
