#pragma once
// The fixture of app-level tests. Every test starts with:
//   - a fresh sandbox home in a temporary folder (removed afterwards), also in $LARKWELL_HOME;
//   - the app's resources as the main bundle;
//   - the virtual clock standing at kStartDate (2026-03-02 10:00:00 in China, a Monday);
//   - the device zone "Asia/Shanghai";
//   - the network reachable over Wi-Fi (Reachability::setStatusForTests);
//   - the fake API server running on 127.0.0.1 (api());
//   - every reset hook of TestResets run, then setUpScreen().
// Time moves only through advance(); work on real threads (HTTP, media, vendor fakes) is
// awaited with runUntil(predicate).
#include "platform/core/Types.h"
#include "tests/support/FakeApiServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class AppTest : public ::testing::Test {
public:
    // 2026-03-02 10:00:00 +08:00.
    static constexpr Date kStartDate = 1772416800.0;
    static constexpr const char* kDeviceZone = "Asia/Shanghai";

    // How api() turns a key that is not a path into one (an API name into its path). The
    // app's test support sets it once, before the tests run; every AppTest applies it.
    static void setApiKeyResolver(std::function<std::string(const std::string&)> resolver);

protected:
    void SetUp() override;
    void TearDown() override;

    // The screen the test runs on. The UI layer's fixture overrides this to set up its
    // 375 x 667 point screen at scale 2 (the default of every app test).
    virtual void setUpScreen() {}
    // The fake API server's scheme; a fixture may override it to serve HTTPS.
    virtual FakeApiServer::Scheme apiScheme() const { return FakeApiServer::Scheme::HTTP; }

    FakeApiServer& api() { return *api_; }
    const std::string& home() const { return home_; }

    // Serves the main queue until `predicate` holds (or `realTimeout` real seconds pass);
    // returns the predicate's last answer. Virtual time does not move.
    bool runUntil(const std::function<bool()>& predicate, double realTimeout = 10.0);
    // Serves the main queue until the fake API has received `count` requests for the path
    // or API name (a request held by api().hold() counts once it arrived).
    bool waitForRequest(const std::string& pathOrKey, std::size_t count = 1, double realTimeout = 10.0);
    // Moves the virtual clock by `seconds`, running everything due on the way.
    void advance(double seconds);
    // Runs whatever is due now.
    void runUntilIdle();

private:
    std::string home_;
    std::unique_ptr<FakeApiServer> api_;
};
