#pragma once
// Account services a foundation test installs in place of the networking subsystem's: a user
// store and login state held in memory, and a record of the login screens asked for.
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/utils/QMAccountServices.h"
#include "tests/support/TestResets.h"

#include <mutex>
#include <vector>

class FakeAccountServices : public QMAccountServices {
public:
    // Installs a new fake and gives it to the test.
    static std::shared_ptr<FakeAccountServices> install() {
        auto fake = std::make_shared<FakeAccountServices>();
        QMAccountServices::install(fake);
        // The next test starts with no account side and no routes, as a launch would.
        TestResets::add("foundation-account-and-routes", [] {
            QMAccountServices::install(nullptr);
            QMRouter::clear();
        });
        return fake;
    }

    QMStoredUser storedUser() const override {
        std::lock_guard<std::mutex> lock(mutex);
        return user;
    }
    std::optional<std::string> userID() const override { return storedUser().userID; }
    bool hasLogin() const override { return loggedIn; }
    void showLoginViewSinceController(const std::shared_ptr<UIViewController>& controller) override {
        loginShownFrom.push_back(controller);
    }
    std::optional<std::string> ipAddress() const override {
        std::lock_guard<std::mutex> lock(mutex);
        return address;
    }
    void setIpAddress(const std::optional<std::string>& value) override {
        std::lock_guard<std::mutex> lock(mutex);
        address = value;
    }
    std::optional<std::string> userAgent() const override {
        std::lock_guard<std::mutex> lock(mutex);
        return agent;
    }
    void setUser(QMStoredUser value) {
        std::lock_guard<std::mutex> lock(mutex);
        user = std::move(value);
    }
    void setUserAgent(std::optional<std::string> value) {
        std::lock_guard<std::mutex> lock(mutex);
        agent = std::move(value);
    }

    bool loggedIn = false;
    std::vector<std::weak_ptr<UIViewController>> loginShownFrom;

private:
    mutable std::mutex mutex;
    QMStoredUser user;
    std::optional<std::string> address;
    std::optional<std::string> agent;
};
