#pragma once
// The call library's side of the login manager's kit account: sign-in and sign-out through the
// facade BVVideoTalkSDKManager.
#include "src/net/QMCallKitAccount.h"

class BVCallKitAccount : public QMCallKitAccount {
public:
    void login(const Json& userID, const std::string& ucid) override;
    void logout() override;

    // Installs the call library as the login manager's kit account. Called at launch.
    static void install();
};
