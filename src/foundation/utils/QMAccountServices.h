#pragma once
// What the foundation reads and asks of the account side: the user store (QMLoginUser) and
// the login manager (QMLoginManager) of the networking subsystem. That subsystem sits above
// the foundation, so it installs its implementation at launch (QMLoginAccountServices); until
// one is installed the foundation sees nobody logged in, no stored user and no public address.
#include <memory>
#include <optional>
#include <string>

class UIViewController;

// The user store's fields as the foundation reads them; absent texts are absent.
struct QMStoredUser {
    std::optional<std::string> userID;
    std::optional<std::string> commonUId{};
    std::optional<std::string> email{};
    std::optional<std::string> nickname{};
    std::optional<std::string> mobile{};
    std::optional<std::string> avatar{};
    long sex = 0;
    std::optional<std::string> area{};
    std::optional<std::string> school{};
    std::optional<std::string> schoolName{};
    std::optional<std::string> signature{};
    std::optional<std::string> imageURL{};
    std::optional<std::string> birthday{};
    long userSchoolIdentity = 0;
    std::optional<std::string> type{};
};

class QMAccountServices {
public:
    virtual ~QMAccountServices() = default;

    // The user store, read now.
    virtual QMStoredUser storedUser() const = 0;
    virtual std::optional<std::string> userID() const = 0;
    // A user id and an access token are both stored.
    virtual bool hasLogin() const = 0;
    // Pushes a new login screen on the screen's navigation stack.
    virtual void showLoginViewSinceController(const std::shared_ptr<UIViewController>& controller) = 0;
    // The device's public IP address as last looked up, and the web view's user agent. Safe
    // from any thread.
    virtual std::optional<std::string> ipAddress() const = 0;
    virtual void setIpAddress(const std::optional<std::string>& address) = 0;
    virtual std::optional<std::string> userAgent() const = 0;

    // The installed services, or none.
    static std::shared_ptr<QMAccountServices> current();
    static void install(std::shared_ptr<QMAccountServices> services);
};
