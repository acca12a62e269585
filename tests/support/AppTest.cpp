#include "tests/support/AppTest.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/Reachability.h"
#include "platform/store/Sandbox.h"
#include "tests/support/TestResets.h"

#include <cstdlib>
#include <filesystem>

namespace {
std::function<std::string(const std::string&)>& apiKeyResolver() {
    static std::function<std::string(const std::string&)> resolver;
    return resolver;
}
}  // namespace

void AppTest::setApiKeyResolver(std::function<std::string(const std::string&)> resolver) {
    apiKeyResolver() = std::move(resolver);
}

void AppTest::SetUp() {
    // The first call makes this thread the main thread.
    RunLoop::main();

    std::string base = (std::filesystem::temp_directory_path() / "larkwell-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr) << "cannot make a temporary home";
    home_ = base;
    setenv("LARKWELL_HOME", home_.c_str(), 1);
    Sandbox::setHome(home_);

    Clock::useVirtual(kStartDate);
    ASSERT_TRUE(TimeZone::setDeviceZone(kDeviceZone));
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);

    api_ = std::make_unique<FakeApiServer>(apiScheme());
    if (apiKeyResolver()) api_->setKeyResolver(apiKeyResolver());
    ASSERT_TRUE(api_->start()) << api_->server().lastError();

    TestResets::runAll();
    setUpScreen();
}

void AppTest::TearDown() {
    HTTPClient::shared().cancelAll();
    if (api_) api_->stop();
    RunLoop::main().reset();
    if (!home_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
}

bool AppTest::runUntil(const std::function<bool()>& predicate, double realTimeout) {
    return RunLoop::main().runUntil(predicate, realTimeout);
}

bool AppTest::waitForRequest(const std::string& pathOrKey, std::size_t count, double realTimeout) {
    return runUntil([&] { return api_->count(pathOrKey) >= count; }, realTimeout);
}

void AppTest::advance(double seconds) { RunLoop::main().advance(seconds); }

void AppTest::runUntilIdle() { RunLoop::main().runUntilIdle(); }
