// How many answers a second the demo server gives on its heaviest lists (the home page, the hot
// works and courses, the feeds and rankings, a work's comments) with 1, 10 and 20 clients, each
// on a connection of its own that it keeps, against a static server on the same port stack
// answering the same bytes (the list's reply, read once) with no work at all. "ratio_vs_static"
// is ours / theirs (1 or more: the server answers as fast as it can send). Signed as the app
// signs, logged in as the first sample user.
//
// BM_DemoServerList/<list>/<clients> asks for one list again and again (its name is the
// label), BM_DemoServerListFresh the same list with a parameter the list does not read set
// anew at each request (so no answer is one the server kept from before);
// BM_DemoServerListsAgainstStaticServer/<clients> asks for every list in turn. Each
// figure is the median of a few rounds, ours and the static server's taking turns, so a burst
// of other work on the machine costs both alike.
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSBundle.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/TempDir.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The work whose comments are asked for, and how many comments (each with three replies) the
// benchmark gives it: a full page of them.
constexpr long long kCommentedWork = 1;
constexpr int kTopComments = 12, kRepliesEach = 3;
// More than the requests of all rounds of one measure.
constexpr int kFreshTargets = 6000;

struct ListAsked {
    const char* api;
    Params params;
};

// The lists, each with its page.
const std::vector<ListAsked>& listsAsked() {
    static const std::vector<ListAsked> lists = {
        {QMHomeEndpoints::homeIndex.route.apiName, {{"start", "0"}, {"rows", "20"}}},
        {QMHomeEndpoints::hotShows.route.apiName, {{"start", "0"}, {"rows", "20"}}},
        {QMHomeEndpoints::hotList.route.apiName, {{"start", "0"}, {"rows", "20"}}},
        {QMHomeEndpoints::courseList.route.apiName, {{"start", "0"}, {"rows", "20"}}},
        {QMRankEndpoints::countryFeeds.route.apiName, {{"start", "0"}, {"rows", "20"}}},
        {QMRankEndpoints::bestShows.route.apiName, {{"start", "0"}, {"rows", "20"}}},
        {QMRankEndpoints::showRank.route.apiName, {{"start", "0"}, {"rows", "20"}, {"time_type", "3"}}},
        {QMWorksEndpoints::commentList.route.apiName,
         {{"show_id", std::to_string(kCommentedWork)}, {"start", "0"}, {"rows", "10"}}},
    };
    return lists;
}

struct Setup {
    TempDir dir{"larkwell-throughput-bench"};
    std::unique_ptr<DemoServer> server;
    LoopbackHTTPServer staticServer;
    std::vector<std::string> paths;   // signed request targets, one per list
    // For each list, targets that differ by a parameter the list does not read: no two ask the
    // same, so none is answered with a reply kept from before.
    std::vector<std::vector<std::string>> freshPaths;
    std::vector<std::string> bodies;  // what the demo server answered to each
    std::string failure;

    Setup() {
        DemoServer::Options options;
        options.dataFolder = (dir.path() / "data").string();
        server = DemoServer::start(options, &failure);
        if (!server) return;
        if (!addComments()) {
            failure = "the comments could not be stored";
            return;
        }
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
        for (const auto& list : listsAsked()) {
            Params params{{"uid", uid}, {"auth_token", token}};
            params.insert(params.end(), list.params.begin(), list.params.end());
            paths.push_back(target(list.api, params));
            auto answer = client.Get(paths.back());
            if (!answer || answer->status != 200 || longLongValue(jsonAt(Json::parse(answer->body, nullptr, false), "status")) != 1) {
                failure = std::string("the list was refused: ") + list.api;
                return;
            }
            bodies.push_back(answer->body);
            freshPaths.emplace_back();
            for (int n = 0; n < kFreshTargets; ++n) {
                Params fresh = params;
                fresh.emplace_back("n", std::to_string(n));
                freshPaths.back().push_back(target(list.api, fresh));
            }
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            staticServer.route("GET", "/static/" + std::to_string(i), [body = bodies[i]](const LoopbackRequest&, LoopbackResponse& out) {
                out.contentType = "application/json";
                out.body = body;
            });
        }
        if (!staticServer.start()) failure = "the static server did not start";
    }

    // A page of comments on one work, each answered by others, from the sample people.
    bool addComments() {
        return server->store().transaction([](FMDatabase& d) {
            const long long at = static_cast<long long>(std::time(nullptr)) - 3600;
            for (int i = 0; i < kTopComments; ++i) {
                const long long author = 1002 + i % 5;
                if (!d.executeUpdate("INSERT INTO comments (show_id, uid, content, created) VALUES (?, ?, ?, ?)",
                                     {kCommentedWork, author, "第" + std::to_string(i + 1) + "条评论：配得真好！", at + i * 60})) {
                    return false;
                }
                const long long parent = d.lastInsertRowId();
                for (int k = 0; k < kRepliesEach; ++k) {
                    if (!d.executeUpdate("INSERT INTO comments (show_id, uid, pid, to_uid, content, created) VALUES (?, ?, ?, ?, ?, ?)",
                                         {kCommentedWork, 1002 + (i + k + 1) % 5, parent, author, "谢谢，一起加油 " + std::to_string(k + 1),
                                          at + i * 60 + k + 1})) {
                        return false;
                    }
                }
            }
            return true;
        });
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The next of the targets a measure takes in turn.
std::atomic<std::size_t> nextTarget{0};

// The CPU time of the whole process (clients and servers), in seconds.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Answers a second with `clients` clients each sending `perClient` requests over the targets in
// turn; the process's CPU time per answer in `cpuPerAnswer` (seconds).
double rate(const std::string& baseURL, const std::vector<std::string>& targets, int clients, int perClient,
            std::atomic<int>& failures, double& cpuPerAnswer) {
    std::vector<std::unique_ptr<httplib::Client>> connections;
    for (int c = 0; c < clients; ++c) {
        connections.push_back(std::make_unique<httplib::Client>(baseURL));
        connections.back()->set_keep_alive(true);
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = processSeconds();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            for (int i = 0; i < perClient; ++i) {
                // Taken in turn by all clients, across the rounds too.
                const std::size_t next = targets.size() > 1 ? nextTarget++ : 0;
                auto answer = connections[std::size_t(c)]->Get(targets[next % targets.size()]);
                if (!answer || answer->status != 200) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuPerAnswer = (processSeconds() - cpuAtStart) / (clients * perClient);
    return clients * perClient / seconds;
}

// Rates of a few rounds, ours and the static server's in turn, into the counters: the median
// of each, and the median of the rounds' ratios (a round's two runs close together in time).
// The CPU time an answer costs the process (clients, server and the system's work for them, in
// microseconds) depends less on what else the machine runs than the rates do: the difference
// of the two is the work of the demo server's handlers.
void measure(benchmark::State& state, int clients, const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    auto& s = setup();
    const int perClient = 400 / clients + 20;
    constexpr int kRounds = 5;
    std::atomic<int> failures{0};
    std::vector<double> rates, statics, ratios, cpus, staticCpus;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            double cpu = 0, staticCpu = 0;
            rates.push_back(rate(s.server->baseURL(), ours, clients, perClient, failures, cpu));
            statics.push_back(rate(s.staticServer.baseURL(), theirs, clients, perClient, failures, staticCpu));
            ratios.push_back(statics.back() > 0 ? rates.back() / statics.back() : 0);
            cpus.push_back(cpu * 1e6);
            staticCpus.push_back(staticCpu * 1e6);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["ours_per_s"] = median(rates);
    state.counters["static_per_s"] = median(statics);
    state.counters["ratio_vs_static"] = median(ratios);
    state.counters["ours_cpu_us"] = median(cpus);
    state.counters["static_cpu_us"] = median(staticCpus);
    state.counters["failures"] = failures.load();
}

// One list (range 0) with a number of clients (range 1): asked again and again, or `fresh`,
// each request asking what none before it asked, so every answer is made afresh.
void measureList(benchmark::State& state, bool fresh) {
    auto& s = setup();
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    const auto list = std::size_t(state.range(0));
    state.SetLabel(listsAsked().at(list).api);
    nextTarget = 0;
    measure(state, int(state.range(1)), fresh ? s.freshPaths.at(list) : std::vector<std::string>{s.paths.at(list)},
            {"/static/" + std::to_string(list)});
}

void BM_DemoServerList(benchmark::State& state) { measureList(state, false); }
void BM_DemoServerListFresh(benchmark::State& state) { measureList(state, true); }
BENCHMARK(BM_DemoServerList)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int64_t(listsAsked().size()) - 1, 1), {1, 10, 20}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_DemoServerListFresh)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int64_t(listsAsked().size()) - 1, 1), {1, 10, 20}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_DemoServerListsAgainstStaticServer(benchmark::State& state) {
    auto& s = setup();
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    std::vector<std::string> statics;
    for (std::size_t i = 0; i < s.bodies.size(); ++i) statics.push_back("/static/" + std::to_string(i));
    measure(state, int(state.range(0)), s.paths, statics);
}
BENCHMARK(BM_DemoServerListsAgainstStaticServer)->Arg(1)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
