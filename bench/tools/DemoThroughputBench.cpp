// How many answers a second the demo server gives on its heaviest lists (the home page, the hot
// works and courses, the feeds and rankings) with 1, 10 and 20 clients, each on a connection of
// its own that it keeps, against a static server on the same port stack answering the same
// bytes (the list's reply, read once) with no work at all. "ratio_vs_static" is ours / theirs
// (1 or more: the server answers as fast as it can send). Signed as the app signs, logged in
// as the first sample user.
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/NSBundle.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "tests/support/TempDir.h"
#include "tools/demo-server/DemoServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

struct Setup {
    TempDir dir{"larkwell-throughput-bench"};
    std::unique_ptr<DemoServer> server;
    LoopbackHTTPServer staticServer;
    std::vector<std::string> paths;   // signed request targets, one per list
    std::vector<std::string> bodies;  // what the demo server answered to each
    std::string failure;

    Setup() {
        DemoServer::Options options;
        options.dataFolder = (dir.path() / "data").string();
        server = DemoServer::start(options, &failure);
        if (!server) return;
        const std::string resources = NSBundle::builtInResourcesPath();
        Json dictionary = Json::parse(std::ifstream(resources + "/QMLarkwellConfig.json"), nullptr, false);
        Json settings = Json::parse(std::ifstream(resources + "/QMNetworkSettings.json"), nullptr, false);
        const std::string key = stringValue(jsonAt(settings, "apiSigningKey"));
        auto pathOf = [&](const std::string& api) {
            std::string path;
            for (const char* segment : {"control", "action"}) {
                const Json& value = jsonAt(jsonAt(dictionary, api), segment);
                if (!isNull(value)) path += "/" + stringValue(value);
            }
            return path;
        };
        auto target = [&](const std::string& api, Params params) {
            params.emplace_back("timestamp", std::to_string(std::time(nullptr)));
            params.emplace_back("sign", demoSignature(params, key));
            return pathOf(api) + "?" + httplib::detail::params_to_query_str({params.begin(), params.end()});
        };
        httplib::Client client(server->baseURL());
        const auto& user = DemoServer::sampleUsers().at(0);
        auto login = client.Post(pathOf("user_login"),
                                 httplib::Params{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}});
        Json in = login ? Json::parse(login->body, nullptr, false) : Json();
        const std::string uid = stringValue(jsonAt(jsonAt(in, "data"), "uid"));
        const std::string token = stringValue(jsonAt(jsonAt(in, "data"), "auth_token"));
        if (uid.empty() || token.empty()) {
            failure = "the log-in was refused";
            return;
        }
        const Params page{{"uid", uid}, {"auth_token", token}, {"start", "0"}, {"rows", "20"}};
        for (const auto* api : {QMHomeEndpoints::homeIndex.route.apiName, QMHomeEndpoints::hotShows.route.apiName,
                                QMHomeEndpoints::hotList.route.apiName, QMHomeEndpoints::courseList.route.apiName,
                                QMRankEndpoints::countryFeeds.route.apiName, QMRankEndpoints::bestShows.route.apiName,
                                QMRankEndpoints::showRank.route.apiName}) {
            paths.push_back(target(api, page));
            auto answer = client.Get(paths.back());
            if (!answer || answer->status != 200 || longLongValue(jsonAt(Json::parse(answer->body, nullptr, false), "status")) != 1) {
                failure = std::string("the list was refused: ") + api;
                return;
            }
            bodies.push_back(answer->body);
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            staticServer.route("GET", "/static/" + std::to_string(i), [body = bodies[i]](const LoopbackRequest&, LoopbackResponse& out) {
                out.contentType = "application/json";
                out.body = body;
            });
        }
        if (!staticServer.start()) failure = "the static server did not start";
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Answers a second with `clients` clients each sending `perClient` requests over the lists in turn.
double rate(const std::string& baseURL, const std::vector<std::string>& targets, int clients, int perClient,
            std::atomic<int>& failures) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client(baseURL);
            client.set_keep_alive(true);
            for (int i = 0; i < perClient; ++i) {
                auto answer = client.Get(targets[std::size_t(c + i) % targets.size()]);
                if (!answer || answer->status != 200) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return clients * perClient / seconds;
}

void BM_DemoServerListsAgainstStaticServer(benchmark::State& state) {
    auto& s = setup();
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    const int clients = int(state.range(0));
    std::vector<std::string> statics;
    for (std::size_t i = 0; i < s.bodies.size(); ++i) statics.push_back("/static/" + std::to_string(i));
    std::atomic<int> failures{0};
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours = rate(s.server->baseURL(), s.paths, clients, 400 / clients + 20, failures);
        theirs = rate(s.staticServer.baseURL(), statics, clients, 400 / clients + 20, failures);
    }
    state.counters["ours_per_s"] = ours;
    state.counters["static_per_s"] = theirs;
    state.counters["ratio_vs_static"] = theirs > 0 ? ours / theirs : 0;
    state.counters["failures"] = failures.load();
}
BENCHMARK(BM_DemoServerListsAgainstStaticServer)->Arg(1)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
