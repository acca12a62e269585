#pragma once
// Signs the host's user into the call kit under a kit account ID and keeps the sign-in alive:
// the login with the app key, router address and password of the deployment settings, the
// authorisation code the API server signs for the kit's nonce, retries of a refused login
// (a logout 2 s after the refusal, a new request 2 s later; one retry pending at a time), and
// the notice when another device took the account.
//
// States (`loginType`): 0 none, 1 login requested, 2 authorising, 3 failed, 4 signed in. The
// kit takes calls only once the code is accepted, so the signed-in callback waits for it when
// an authorisation is under way.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/CommonLib/api/BVAVCloudSignInfoModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMLogTool;
struct NSNotification;

inline constexpr const char* kJustalkInElseDeviceLoginNotification = "kJustalkInElseDeviceLoginNotification";

class BVJustalkLoginHandler : public Object {
public:
    static std::shared_ptr<BVJustalkLoginHandler> initWithJustalkUid(const std::string& justalkUid);
    ~BVJustalkLoginHandler() override;

    unsigned loginType = 0;
    std::string justalkUid;
    std::function<void()> loginedComplateBlock;
    std::function<void(bool)> callingBlock;
    std::shared_ptr<QMLogTool> logTool;

    // The last kit account signed in, process-wide.
    static std::optional<std::string> logoutJustalkUid();
    static void setLogoutJustalkUid(const std::optional<std::string>& justalkUid);

    void signIn(const std::string& justalkUid);
    void retrySign();
    void retryLoginWithComplateBlock(std::function<void()> block);
    // True when signed in (state 4); then a kept signed-in callback is dropped.
    bool isLoginOfJustalk();
    void setLoginedComplateBlock(std::function<void()> block) { loginedComplateBlock = std::move(block); }
    // Asks the kit whether the account is online; the answer goes to the callback.
    void requestUserStatusWithJustalkID(const std::string& justalkId, std::function<void(bool)> block);
    void registerForRemoteNotifications();

    // The kit's notices (subscribed at creation).
    void loginOk();
    void loginFailed(const NSNotification& note);
    void didLogout();
    void logouted();
    void authRequire(const NSNotification& note);
    void authExpired();
    void refreshDidFailed();
    void buddyQueryLoginInfoOk(const NSNotification& note);
    void buddyQueryLoginInfoFail(const NSNotification& note);

    void requesetSignInfoWithNonce(const std::string& nonce);
    void checkSignInfoWithModel(const BVAVCloudSignInfoModel& model);
    void justalkLogout();

    // Tests: forgets the class-wide account and the pending-retry flag.
    static void resetForTests();

private:
    void record(long code, const std::string& action, const std::string& title, long series, const Json& info);
    void scheduleRetry();
    std::uint64_t retryTask_ = 0;
};
