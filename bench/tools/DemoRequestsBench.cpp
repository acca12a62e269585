// Every request the demo server answers (the rows of tests/tools/demo-server/DemoRequestTable),
// sent through the app's request manager as the first sample user against a server started in a
// temporary folder with its sample content, in the table's order (a row may use what an earlier
// one wrote). One walk writes what the rows write; each iteration then walks the table again.
// Reported: the slowest answer of any request name (goal: each under 20 ms in a release build)
// and, on stderr, the ten slowest names with their slowest answers.
#include "tests/tools/demo-server/DemoRequestTable.h"

#include "platform/core/Crypto.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Sandbox.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "tests/support/TempDir.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>

using namespace demo_request_table;

namespace {

struct Answer {
    long status = -1;
    Json data;
    bool failed = false;
};

class Walk {
public:
    Walk() {
        DemoServer::Options options;
        options.dataFolder = (dir_.path() / "data").string();
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> hold(lock_);
            logged_.push_back(line);
        };
        server_ = DemoServer::start(options, &failure);
        if (!server_) return;
        const std::string bundle = (dir_.path() / "bundle").string();
        if (!demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server_->baseURL(), &failure)) return;
        NSBundle::setMainBundlePath(bundle);
        Sandbox::setHome((dir_.path() / "phone").string());
        QMAPIGenerate::sharedInstance()->setIsTestMode(false);
        QMRefreshTokenService::shareService()->setRefreshing(false);
        const auto& user = DemoServer::sampleUsers().at(0);
        Answer in = send("user_login", Road::Account, Json{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}});
        if (in.status != 1) {
            failure = "the log-in was refused";
            return;
        }
        QMLoginManager::sharedManager().updateUserInfo(in.data);
    }

    // Walks the table once; each request name's slowest answer in milliseconds into `slowest`.
    void walk(std::map<std::string, double>& slowest) {
        for (const auto& row : cases()) {
            const Json params = resolved(row.params);
            const auto start = std::chrono::steady_clock::now();
            Answer answer = send(row.api, row.road, params);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (answer.failed) ++failures;
            double& kept = slowest[row.api];
            kept = std::max(kept, ms);
            if ((row.api == "user_login" || row.api == "user_third_login") && answer.status == 1)
                QMLoginManager::sharedManager().updateUserInfo(answer.data);
        }
    }

    std::string failure;
    int failures = 0;

private:
    Json value(const std::string& text) {
        const long long t = static_cast<long long>(::time(nullptr));
        const long long today = (t + 8 * 3600) / 86400 * 86400 - 8 * 3600;
        if (text == "$now") return t;
        if (text == "$nextWeek") return t + 7 * 86400;
        if (text == "$yesterday") return static_cast<double>(today - 86400);
        if (text.rfind("$code:", 0) == 0) {
            const std::string marker = "code for " + text.substr(6) + ": ";
            std::string code;
            std::lock_guard<std::mutex> hold(lock_);
            for (const auto& line : logged_)
                if (auto at = line.find(marker); at != std::string::npos) code = line.substr(at + marker.size());
            return code;
        }
        if (text == "$refresh") return QMLoginUser::refreshToken().value_or("");
        if (text == "$uid") return QMLoginUser::userID().value_or("");
        if (text == "$collect") {
            Answer page = send("course_my_courses", Road::Get, Json{{"start", 0}, {"rows", 20}});
            return page.data.is_array() && !page.data.empty() ? stringValue(jsonAt(page.data[0], "collect_id")) : std::string();
        }
        if (text == "$picture") return stringValue(jsonAt(upload("2026-12-18/picture" + std::to_string(++uploads_) + ".png", true), "key"));
        if (text == "$image") return stringValue(jsonAt(upload("pictures/bench" + std::to_string(++uploads_) + ".png", true), "key"));
        if (text == "$video") return upload("2026-12-18/bench" + std::to_string(++uploads_) + ".mp4", false).dump();
        if (text == "$order") {
            Answer bills = send("funds_myBill", Road::Get, Json{{"start", 0}, {"rows", 20}});
            if (bills.data.is_array())
                for (const auto& bill : bills.data)
                    if (integerValue(jsonAt(bill, "status")) == 1 && integerValue(jsonAt(bill, "trade_type")) == 2)
                        return stringValue(jsonAt(bill, "out_order_id"));
            return "";
        }
        if (text == "$contacts") return demo_request_table::contactsUpload();
        if (text == "$task") return newest("group_tasks");
        if (text == "$call") return newest("teacher_calls");
        return text;
    }
    Json resolved(const Json& params) {
        Json out = params;
        for (auto it = out.begin(); it != out.end(); ++it)
            if (it.value().is_string()) it.value() = value(it.value().get<std::string>());
        return out;
    }
    std::string newest(const std::string& table) {
        auto found = server_->store().row("SELECT max(id) AS id FROM " + table, {});
        return found ? std::to_string(longLongValue(jsonAt(*found, "id"))) : "";
    }
    // A picture or a clip put into the file store; the store's reply.
    Json upload(const std::string& key, bool picture) {
        const std::string path = (dir_.path() / (picture ? "upload.png" : "upload.mp4")).string();
        std::string error;
        if (picture) demo_media::makePicture(path, "B", 64, 64, 0.3, 0.5, 0.8, &error);
        else FileIO::writeFileAtomically(path, Bytes(4096, 7));
        Json reply;
        bool done = false;
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(path, key, QMLoginUser::uploadToken().value_or(""), nullptr,
                                                                 [&](std::shared_ptr<QNResponseInfo>, const std::string&, const Json& resp) {
                                                                     reply = resp;
                                                                     done = true;
                                                                 });
        RunLoop::main().runUntil([&] { return done; }, 30);
        return reply;
    }
    Answer send(const std::string& api, Road road, const Json& params) {
        Answer out;
        bool done = false;
        const std::string url = QMAPIGenerate::sharedInstance()->API(api).value_or("");
        auto envelope = [&](long status, const QMNetMessage&, const QMResponseData& data) {
            out.status = status;
            out.data = data.jsonValue();
            done = true;
        };
        auto whole = [&](const QMResponseData& data) {
            out.data = data.jsonValue();
            out.status = longLongValue(jsonAt(out.data, "status"));
            done = true;
        };
        auto failed = [&](std::shared_ptr<const Json>, const std::optional<NSError>&) {
            out.failed = true;
            done = true;
        };
        auto net = QMNetWorkManager::sharedInstance();
        switch (road) {
            case Road::Get: net->GET(url, false, params, nullptr, envelope, failed); break;
            case Road::Post: net->POST(url, false, params, nullptr, envelope, failed); break;
            case Road::WholeGet: net->GET(url, params, nullptr, whole, failed); break;
            case Road::WholePost: net->POST(url, params, nullptr, whole, failed); break;
            case Road::Account: net->POSTNODefaultParamWithUrl(url, params, nullptr, envelope, failed); break;
            case Road::AccountGet: net->GETNODefaultParamWithUrl(url, params, nullptr, envelope, failed); break;
            case Road::Refresh: net->GETWithNoDefaultParam(url, params, nullptr, whole, failed); break;
            case Road::Upload: {
                const std::string path = (dir_.path() / "upload.png").string();
                std::string error;
                demo_media::makePicture(path, "L", 64, 64, 0.3, 0.5, 0.8, &error);
                net->POST(url, stringValue(jsonAt(params, "file")), "upload.png", FileIO::readFile(path).value_or(Bytes()), "jpg/jpeg",
                          Json::object(), nullptr, envelope, failed);
                break;
            }
        }
        RunLoop::main().runUntil([&] { return done; }, 30);
        return out;
    }

    TempDir dir_{"larkwell-request-bench"};
    std::unique_ptr<DemoServer> server_;
    std::mutex lock_;
    std::vector<std::string> logged_;
    int uploads_ = 0;
};

void BM_EveryRequestName(benchmark::State& state) {
    static Walk walk;
    if (!walk.failure.empty()) {
        state.SkipWithError(walk.failure.c_str());
        return;
    }
    // The first walk writes what the rows write (follows, comments, a work, ...).
    static const bool warmed = [] {
        std::map<std::string, double> ignored;
        walk.walk(ignored);
        return true;
    }();
    (void)warmed;
    std::map<std::string, double> slowest;
    for (auto _ : state) walk.walk(slowest);
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [name, ms] : slowest) sorted.emplace_back(ms, name);
    std::sort(sorted.rbegin(), sorted.rend());
    state.counters["names"] = double(slowest.size());
    state.counters["slowest_ms"] = sorted.empty() ? 0 : sorted.front().first;
    state.counters["failed"] = walk.failures;
    std::fprintf(stderr, "the slowest request names (slowest answer of %d walks):\n", int(state.iterations()));
    for (std::size_t i = 0; i < std::min<std::size_t>(10, sorted.size()); ++i)
        std::fprintf(stderr, "  %-36s %7.2f ms\n", sorted[i].second.c_str(), sorted[i].first);
}
BENCHMARK(BM_EveryRequestName)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
