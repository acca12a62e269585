#pragma once
// The account side as the foundation reaches it: the user store QMLoginUser and the login
// manager QMLoginManager behind the foundation's QMAccountServices.
#include "src/foundation/utils/QMAccountServices.h"

class QMLoginAccountServices : public QMAccountServices {
public:
    QMStoredUser storedUser() const override;
    std::optional<std::string> userID() const override;
    bool hasLogin() const override;
    void showLoginViewSinceController(const std::shared_ptr<UIViewController>& controller) override;
    std::optional<std::string> ipAddress() const override;
    void setIpAddress(const std::optional<std::string>& address) override;
    std::optional<std::string> userAgent() const override;

    // Installs these services for the foundation and makes the login manager start the
    // device-info service's public-IP lookup whenever its empty address is asked for. Called
    // at launch, before any screen.
    static void install();
};
