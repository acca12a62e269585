#pragma once
// The video-call kit's sign-in and sign-out as the login manager reaches them. The call library
// sits above the request layer, so it installs its implementation at launch
// (BVCallKitAccount::install), as the account side installs the foundation's QMAccountServices;
// until one is installed, logins and logouts leave the kit alone.
#include "platform/core/JsonFwd.h"

#include <memory>
#include <string>

class QMCallKitAccount {
public:
    virtual ~QMCallKitAccount() = default;

    // Signs the user into the kit: the stored user id (text or number; nothing without one)
    // and the common id the kit takes ("0" unless a positive number).
    virtual void login(const Json& userID, const std::string& ucid) = 0;
    // Signs out of the kit.
    virtual void logout() = 0;

    // The installed kit account, or none.
    static std::shared_ptr<QMCallKitAccount> current();
    static void install(std::shared_ptr<QMCallKitAccount> account);
};
