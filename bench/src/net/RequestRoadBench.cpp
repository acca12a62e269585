// Requests per second through the whole API road against the fake API server on loopback
// over HTTPS with the pinned test authority: gate, common parameters, signature, headers,
// send, envelope unwrapping and mapping of a 20-row list into models. Connections are reused
// by the HTTP client; the "connections" counter shows how many were opened in all.
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "tests/support/FakeApiServer.h"
#include "tests/support/TestCertificates.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

class QMBenchRowModel : public QMBaseModel {
public:
    std::string rowId;
    std::string title;
    long supports = 0;
    std::string avatar;
    QM_MODEL(QMBenchRowModel)
};

QM_MODEL_TABLE(QMBenchRowModel, QMBaseModel) {
    QM_FIELD(t, rowId, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, supports);
    QM_FIELD(t, avatar);
}

namespace {

struct Road {
    std::unique_ptr<FakeApiServer> server;
    std::string home;
    std::string url;

    Road() {
        RunLoop::main();
        std::string base = (fs::temp_directory_path() / "larkwell-bench-XXXXXX").string();
        if (!mkdtemp(base.data())) std::abort();
        home = base;
        Sandbox::setHome(home);

        server = std::make_unique<FakeApiServer>(FakeApiServer::Scheme::HTTPS);
        if (!server->start()) std::abort();
        Json rows = Json::array();
        for (int i = 0; i < 20; ++i) {
            rows.push_back({{"id", std::to_string(i)}, {"title", "Clip number " + std::to_string(i)},
                            {"supports", i * 7}, {"avatar", "https://img.example.com/a/" + std::to_string(i)}});
        }
        std::string body = FakeApiServer::envelope(1, "ok", rows).dump();
        server->on("/show/get_show_list", [body](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "application/json";
            r.body = body;
        });

        std::string bundle = home + "/bundle";
        fs::create_directories(bundle);
        for (const char* name : {"Info.json", "QMLarkwellConfig.json", "QMNetworkSettings.json"}) {
            fs::copy_file(NSBundle::builtInResourcesPath() + "/" + name, bundle + "/" + name);
        }
        auto settings = parseJSON(*FileIO::readText(bundle + "/QMNetworkSettings.json"));
        (*settings)["apiHosts"]["test"] = "127.0.0.1:" + std::to_string(server->port());
        FileIO::writeFileAtomically(bundle + "/QMNetworkSettings.json", settings->dump());
        FileIO::writeFileAtomically(bundle + "/clientTest.cer", TestCertificates::sharedAuthority().certificateDer);
        NSBundle::setMainBundlePath(bundle);
        QMAPIGenerate::sharedInstance()->setIsTestMode(true);

        QMLoginUser::setUserID("1001");
        QMLoginUser::setCommonUId("77");
        QMLoginUser::setAuthToken("bench-token");
        url = QMAPIGenerate::sharedInstance()->API("show_get_show_list").value_or("");
    }
    ~Road() {
        HTTPClient::shared().cancelAll();
        server->stop();
        std::error_code ec;
        fs::remove_all(home, ec);
    }
};

void BM_SignedRequestRoundTrip(benchmark::State& state) {
    Road road;
    const long inFlight = state.range(0);
    long connectionsBefore = HTTPClient::shared().connectionsOpened();
    long mapped = 0;
    for (auto _ : state) {
        long pending = inFlight;
        for (long i = 0; i < inFlight; ++i) {
            QMNetWorkManager::sharedInstance()->GET(
                road.url, false, Json{{"start", 0}, {"rows", 20}}, &QMBenchRowModel::table(),
                [&](long status, const QMNetMessage&, const QMResponseData& data) {
                    if (status == 1) mapped += static_cast<long>(data.modelsAs<QMBenchRowModel>().size());
                    --pending;
                },
                [&](std::shared_ptr<const Json>, const std::optional<NSError>&) {
                    state.SkipWithError("request failed");
                    --pending;
                });
        }
        RunLoop::main().runUntil([&] { return pending == 0; }, 30.0);
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * inFlight), benchmark::Counter::kIsRate);
    state.counters["connections"] = static_cast<double>(HTTPClient::shared().connectionsOpened() - connectionsBefore);
    state.counters["rows mapped"] = static_cast<double>(mapped);
}

}  // namespace

BENCHMARK(BM_SignedRequestRoundTrip)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
