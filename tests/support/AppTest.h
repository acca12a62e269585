#pragma once
// The fixture of app-level tests. Every test starts with what PlatformTest gives (the
// virtual clock at kStartDate, an empty main run loop, every TestResets hook run), and:
//   - a fresh sandbox home in a temporary folder (removed afterwards), also in $LARKWELL_HOME;
//   - the app's resources as the main bundle;
//   - the device zone "Asia/Shanghai";
//   - the network reachable over Wi-Fi (Reachability::setStatusForTests);
//   - the fake API server running on 127.0.0.1 (api()).
// ScreenTest (tests/support/ui/ScreenTest.h) adds a key window with a navigation stack.
// Time moves only through advance(); work on real threads (HTTP, media, vendor fakes) is
// awaited with runUntil(predicate).
#include "tests/support/FakeApiServer.h"
#include "tests/support/PlatformTest.h"

#include <functional>
#include <memory>
#include <string>

class AppTest : public PlatformTest {
public:
    static constexpr const char* kDeviceZone = "Asia/Shanghai";

    // How api() turns a key that is not a path into one (an API name into its path). The
    // app's test support sets it once, before the tests run; every AppTest applies it.
    static void setApiKeyResolver(std::function<std::string(const std::string&)> resolver);

protected:
    void SetUp() override;
    void TearDown() override;

    // The fake API server's scheme; a fixture may override it to serve HTTPS.
    virtual FakeApiServer::Scheme apiScheme() const { return FakeApiServer::Scheme::HTTP; }

    FakeApiServer& api() { return *api_; }
    const std::string& home() const { return home_; }
    // A file (or folder) in the test's home, for files the test makes.
    std::string file(const std::string& name) const { return home_ + "/" + name; }

    // Serves the main queue until the fake API has received `count` requests for the path
    // or API name (a request held by api().hold() counts once it arrived), then until the app
    // has read the answers the server gave (held requests excepted).
    bool waitForRequest(const std::string& pathOrKey, std::size_t count = 1, double realTimeout = 10.0);
    template <class P, class M> bool waitForRequest(const QMEndpoint<P, M>& endpoint, std::size_t count = 1, double realTimeout = 10.0) {
        return waitForRequest(std::string(endpoint.route.apiName), count, realTimeout);
    }
    // Serves the main queue until the app is quiet: every request it sent has been answered
    // and the answer read (requests the fake API holds excepted), the shared pool has nothing
    // queued or running, and nothing on the main queue is due at the present (virtual) time.
    // Virtual time does not move. Returns false when `realTimeout` real seconds passed first.
    bool waitUntilQuiet(double realTimeout = 10.0);
    // A test that asks for an image name on purpose that the app's resources lack says so;
    // any other test fails at its end naming every image the app asked for and did not find.
    void allowMissingImages() { allowMissingImages_ = true; }

public:
    // The shared pool is busy, or a request the app sent has an answer it has not read yet
    // (requests the fake API holds excepted).
    bool workInFlight() const override;

private:
    std::string home_;
    std::unique_ptr<FakeApiServer> api_;
    bool allowMissingImages_ = false;
};
