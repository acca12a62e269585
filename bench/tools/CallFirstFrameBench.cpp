// How soon a sample teacher's video shows once she accepts a call: the call kit signed in to a
// started demo server over its loopback connection dials the sample teacher 20 times; from the
// moment the kit reports the call talking (the teacher accepted) to the moment the call's render
// source holds her first picture (drawn on the server, sent as a frame, decoded by the kit).
// Reports the median and the worst in milliseconds (the goal: under 1 s).
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcLoopback.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/store/Sandbox.h"
#include "tools/demo-server/DemoCalls.h"
#include "tools/demo-server/DemoServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;

// Serves the main run loop (where the kit's notices land) until `done` holds or `seconds` pass.
bool serveUntil(const std::function<bool()>& done, double seconds) { return RunLoop::main().runUntil(done, seconds); }

void FirstTeacherFrameAfterAccepting(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("call-frame-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Sandbox::setHome((folder / "home").string());
    std::string error;
    auto server = DemoServer::start(DemoServer::Options{(folder / "data").string(), 0, {}, {}}, &error);
    if (!server) {
        state.SkipWithError(("the demo server does not start: " + error).c_str());
        return;
    }
    server->setTeacherTimes(0.01, 0.05);
    MtcTestPeer::reset();
    Mtc_SetServiceHost(server->baseURL());

    std::atomic<bool> loggedIn{false}, talking{false};
    std::string nonce;
    Steady::time_point accepted;
    std::vector<NSNotificationToken> tokens;
    auto& centre = NSNotificationCenter::defaultCenter();
    tokens.push_back(centre.addObserver(MtcLoginOkNotification, [&](const NSNotification&) { loggedIn = true; }));
    tokens.push_back(centre.addObserver(MtcUeAuthorizationRequireNotification, [&](const NSNotification& n) {
        nonce = n.userInfo().value(MtcUeAuthNonceKey, "");
    }));
    tokens.push_back(centre.addObserver(MtcCallTalkingNotification, [&](const NSNotification&) {
        accepted = Steady::now();
        talking = true;
    }));
    // The kit signs in as Lucy; the code is signed as the teacher API signs it.
    const std::string account = "tm_1002_1002";
    Mtc_CliInit();
    Mtc_CliLogin(account, Json{{MtcAppKey, "larkwell-demo"}});
    const bool signedIn = serveUntil([&] { return loggedIn.load(); }, 10);
    if (signedIn) UeRefreshAuth();
    if (!signedIn || !serveUntil([&] { return !nonce.empty(); }, 10)) {
        state.SkipWithError("the kit does not sign in");
        return;
    }
    demoKitCodeSigned(1002, account, nonce, "bench-code");
    if (UePromptAuthCode("bench-code") != ZOK) {
        state.SkipWithError("the kit is not authorised");
        return;
    }

    const int calls = static_cast<int>(state.range(0));
    std::vector<double> millis;
    for (auto _ : state) {
        millis.clear();
        for (int i = 0; i < calls; ++i) {
            talking = false;
            const ZUINT sess = Mtc_CallJ(UserFormUri(3, "tm_2004_2004"), 0, R"({"MtcCallInfoHasVideoKey":true})");
            if (sess == ZMAXUINT || !serveUntil([&] { return talking.load(); }, 10)) {
                state.SkipWithError("the teacher does not accept");
                break;
            }
            // The picture lands on the kit's poll thread: looked for each tenth of a millisecond.
            const std::string render = SessGetRenderId(sess);
            const auto giveUp = accepted + std::chrono::seconds(10);
            while (Zmf_VideoSourceFrameCount(render) == 0 && Steady::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            const auto shown = Steady::now();
            if (Zmf_VideoSourceFrameCount(render) == 0) {
                state.SkipWithError("no picture came");
                break;
            }
            millis.push_back(std::chrono::duration<double, std::milli>(shown - accepted).count());
            Mtc_CallTerm(sess, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
            serveUntil([] { return false; }, 0.05);
        }
    }
    if (!millis.empty()) {
        std::sort(millis.begin(), millis.end());
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["worst_ms"] = millis.back();
        state.counters["calls"] = static_cast<double>(millis.size());
    }
    tokens.clear();
    MtcTestPeer::reset();
    server->stop();
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(FirstTeacherFrameAfterAccepting)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
