#pragma once
// Exchanges the refresh token for new tokens ("user_auth_login"), one refresh at a time.
//
// The success block runs only after the new tokens are stored; the fail block otherwise (the
// blocks carry no values: nothing is passed to them). A refusal by the server (status 0) ends
// the login through "kPostLogoutNotification"; a reply without a status says nothing about
// the login, so it is only a failed refresh and the user stays logged in. A caller that asks
// while a refresh runs gets no callback at all.
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMRefreshTokenService : public Object {
public:
    using SuccessBlock = std::function<void()>;
    using FailBlock = std::function<void()>;

    static std::shared_ptr<QMRefreshTokenService> shareService();

    void changeAcessTokenWithRefreshToken(const std::optional<std::string>& refreshToken, SuccessBlock successBlock,
                                          FailBlock failBlock);

    bool refreshing() const { return refreshing_; }
    void setRefreshing(bool refreshing) { refreshing_ = refreshing; }

private:
    bool refreshing_ = false;   // main thread only
};
