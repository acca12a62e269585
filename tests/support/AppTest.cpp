#include "tests/support/AppTest.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/Reachability.h"
#include "platform/store/FileIO.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "tests/support/TestResets.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {
std::function<std::string(const std::string&)>& apiKeyResolver() {
    static std::function<std::string(const std::string&)> resolver;
    return resolver;
}

// The network monitor is process-wide: each test starts with a new one (AppTest then fixes
// it at Wi-Fi).
const bool reachabilityReset = TestResets::add("reachability", [] { Reachability::resetForTests(); });
// The main bundle is the app's resources and the user defaults are read anew from the
// sandbox, whatever an earlier test pointed them at.
const bool storeReset = TestResets::add("store", [] {
    NSBundle::setMainBundlePath({});
    NSUserDefaults::resetStandardUserDefaults();
    NSFileManager::setFreeSizeForTests(std::nullopt);
});
}  // namespace

namespace {
// The names among `names` that the app's own resources lack. Each name is looked up once per
// process; the test's bundle is put back afterwards.
std::vector<std::string> missingFromAppResources(const std::vector<std::string>& names) {
    static std::map<std::string, bool> known;   // name -> found in the app's resources
    std::vector<std::string> unknown, missing;
    for (const auto& name : names)
        if (!known.count(name)) unknown.push_back(name);
    if (!unknown.empty()) {
        const std::string testBundle = NSBundle::mainBundle()->resourcePath();
        const auto before = UIImage::missingNames();
        UIImage::setBundleDirectory(NSBundle::builtInResourcesPath());
        UIImage::clearMissingNames();
        for (const auto& name : unknown) UIImage::imageNamed(name);
        const auto lacking = UIImage::missingNames();
        for (const auto& name : unknown) known[name] = std::find(lacking.begin(), lacking.end(), name) == lacking.end();
        UIImage::setBundleDirectory(testBundle);
        UIImage::clearMissingNames();
    }
    for (const auto& name : names)
        if (!known[name]) missing.push_back(name);
    return missing;
}
}  // namespace

void AppTest::setApiKeyResolver(std::function<std::string(const std::string&)> resolver) {
    apiKeyResolver() = std::move(resolver);
}

void AppTest::SetUp() {
    PlatformTest::SetUp();
    UIImage::clearMissingNames();
    allowMissingImages_ = false;
    // No test acts out a power cut: saves stop at the system's cache (still atomic), which
    // spares every test the disk's flushes.
    FileIO::setDiskFlushesEnabled(false);

    std::string base = (std::filesystem::temp_directory_path() / "larkwell-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr) << "cannot make a temporary home";
    home_ = base;
    setenv("LARKWELL_HOME", home_.c_str(), 1);
    Sandbox::setHome(home_);

    ASSERT_TRUE(TimeZone::setDeviceZone(kDeviceZone));
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);

    api_ = std::make_unique<FakeApiServer>(apiScheme());
    if (apiKeyResolver()) api_->setKeyResolver(apiKeyResolver());
    ASSERT_TRUE(api_->start()) << api_->server().lastError();
}

void AppTest::TearDown() {
    // Every image name the app asked for during the test is in the app's resources (a test's
    // own bundle may leave the pictures out: the names are looked up in the app's).
    if (!allowMissingImages_) {
        std::string names;
        for (const auto& name : missingFromAppResources(UIImage::missingNames())) names += (names.empty() ? "" : ", ") + name;
        if (!names.empty()) ADD_FAILURE() << "images missing from the app's resources: " << names;
    }
    HTTPClient::shared().cancelAll();
    if (api_) api_->stop();
    // The client's worker ends the cancelled requests on its next turn and posts their
    // completions: they are dropped here, before the shared instances their callbacks point
    // at are reset, so none of them runs in the next test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        RunLoop::main().reset();
        if (HTTPClient::shared().pendingCompletions() <= 0 || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Shared instances let go of the home while it still exists.
    PlatformTest::TearDown();
    if (!home_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
}

bool AppTest::waitForRequest(const std::string& pathOrKey, std::size_t count, double realTimeout) {
    if (!runUntil([&] { return api_->count(pathOrKey) >= count; }, realTimeout)) return false;
    // The answers the server gave are read too, as on a quick network: a test goes on from what
    // the screen shows after the reply, whatever the machine's load. Held requests (a hold, or a
    // handler waiting on a gate) stay unanswered; answers from other servers get a moment.
    runUntil([&] { return HTTPClient::shared().pendingCompletions() <= long(api_->waitingTotal()); }, 2.0);
    return true;
}

bool AppTest::workInFlight() const {
    return PlatformTest::workInFlight() || (api_ && HTTPClient::shared().pendingCompletions() > long(api_->waitingTotal()));
}

bool AppTest::waitUntilQuiet(double realTimeout) {
    auto quiet = [&] { return !workInFlight(); };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeout);
    for (;;) {
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !runUntil(quiet, left)) return false;
        // What the finished work posted runs now; it may have started more.
        runUntilIdle();
        if (quiet()) return true;
    }
}
