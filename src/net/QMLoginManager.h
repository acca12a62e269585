#pragma once
// The process-wide login manager: whether a user is logged in, copying a login reply into the
// user store, logout, the once-per-version emptying of the response cache, the server's page
// URLs, the video-call kit login, and a few process-wide values (location, public IP, web user
// agent).
//
// Logins through QQ, Weibo and WeChat accounts end here too: the manager is the vendor
// clients' delegate, fetches the user's record from the vendor's open API and logs into the
// server with "user_third_login". A vendor's answer starts a login only while a login through
// that vendor is pending, and a WeChat answer only with the state made for that request.
//
// The login screen itself is made by the factory its module registers (QMLoginScreen); the
// manager pushes it, presents it or makes it the window root, and finishes the login.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace QMNetEndpoints {
struct ThirdLoginParams;
}

class QMBasicURLModel;
class QMLoginScreen;
class UINavigationController;
class UIViewController;
class UIWindow;

// Standard-user-defaults keys of the manager.
inline constexpr const char* kLastClearCacheVersion = "kLastClearCacheVersion";
inline constexpr const char* kLastDidClearCache = "kLastDidClearCache";
inline constexpr const char* kLastLoginUserDefaultsKey = "kLastLoginUserDefaultsKey";

class QMLoginManager : public Object,
                       public TencentSessionDelegate,
                       public WeiboSDKDelegate,
                       public WXApiDelegate,
                       public QQApiInterfaceDelegate {
public:
    static QMLoginManager& sharedManager();
    static std::shared_ptr<QMLoginManager> sharedInstancePtr();

    // A user id and an access token are both stored (any value, an empty text included). The
    // guest id alone is no login.
    bool hasLogin() const;

    // Copies the "data" object of a login reply into the user store; a field the reply lacks
    // removes its key. Anything but a JSON object is ignored.
    void updateUserInfo(const Json& data);
    // Clears the login from the user store and logs out of the video-call kit (through the
    // installed QMCallKitAccount). Leaves the user id absent (callers write the guest id). The
    // response cache is kept: it is emptied only on the first launch of a new version.
    void logout();
    // Empties the response cache on the first launch of a new version.
    void forceLogoutByFristLoadApp();

    // GET "basic_html5" into basicURLModel (an accepted reply with data); the caller's success
    // gets every reply whatever its status, failures pass through unchanged.
    void queryBasicUrlWithSuccess(QMSuccess<QMBasicURLModel> success, QMFailure failure);
    std::shared_ptr<QMBasicURLModel> basicURLModel() const;
    // Forgets the page addresses, so the next reader fetches them again.
    void clearBasicURLModel();
    // GET "member_index" with "member_id" = the user id; on status 1 stores the member flag
    // ("is_vip", as text) and its end time ("vip_endtime") in the user store. Nothing on failure.
    void refreshVIPStatus();
    // Logs the user into the video-call kit (through the installed QMCallKitAccount) with the
    // user id and the common id ("0" unless the common id is a positive integer).
    void loginJusTalk();
    void saveLoginSuccessType(const std::string& type);
    // The vendor identifier, sent as "devicetoken" by logins.
    std::string uniqID() const;

    // Set while a purchase waits for the pay application's answer: from an accepted order to
    // its outcome. Nothing persists it.
    void setHoldingPaymentStatus(bool holding) { holdingPaymentStatus_ = holding; }
    bool getHoldingPaymentStatus() const { return holdingPaymentStatus_; }

    // Process-wide values.
    double latitude() const;
    void setLatitude(double value);
    double longtitude() const;
    void setLongtitude(double value);
    std::optional<std::string> ipAddress() const;
    void setIpAddress(const std::optional<std::string>& value);
    std::optional<std::string> userAgent() const;
    void setUserAgent(const std::optional<std::string>& value);
    // The held public IP text; when none is held, starts the lookup (which fills it later).
    std::optional<std::string> getIpAddress();
    // The lookup started by getIpAddress; QMLoginAccountServices::install sets the device-info
    // service's public-IP lookup.
    void setIpAddressLookup(std::function<void()> lookup);

    // --- The login screen ---
    using LoginScreenFactory = std::function<std::shared_ptr<QMLoginScreen>()>;
    using NavigationFactory =
        std::function<std::shared_ptr<UINavigationController>(const std::shared_ptr<UIViewController>& root)>;
    using Callback = std::function<void()>;
    using FailureCallback = std::function<void(const std::optional<std::string>& message)>;

    // Installed at launch: the login screen's factory, the navigation stack class of the
    // login flows (plain UINavigationController by default) and the application's
    // loginSuccess (IM and call-kit logins, the login notices).
    void setLoginScreenFactory(LoginScreenFactory factory);
    void setNavigationControllerFactory(NavigationFactory factory);
    void setApplicationLoginSuccess(Callback callback);
    // The application's logoutAndRelogin (tip, whether the login screen follows), installed at
    // launch; account screens that end a session call it.
    using LogoutCallback = std::function<void(const std::optional<std::string>& tip, bool enterLogin)>;
    void setApplicationLogoutAndRelogin(LogoutCallback callback) { applicationLogoutAndRelogin_ = std::move(callback); }
    void applicationLogoutAndRelogin(const std::optional<std::string>& tip, bool enterLogin) const {
        if (applicationLogoutAndRelogin_) applicationLogoutAndRelogin_(tip, enterLogin);
    }

    // Pushes a new login screen on the screen's navigation stack (nothing without one).
    void showLoginViewSinceController(const std::shared_ptr<UIViewController>& controller);
    // Makes a new login screen, inside a new navigation stack, the window's root at once.
    void showLoginViewControllerFromWindow(const std::shared_ptr<UIWindow>& window, bool showCancelButton,
                                           Callback success, FailureCallback failure, Callback cancel);
    // Pushes a new login screen, or presents it in a new navigation stack when the screen
    // has none; without a screen only the cancel callback runs.
    void showLoginViewControllerFromViewController(const std::shared_ptr<UIViewController>& controller,
                                                   bool showCancelButton, Callback success, FailureCallback failure,
                                                   Callback cancel);
    // Whether the held root login screen is the first screen of the window's root stack.
    bool currentControllerIsLoginViewController(const std::shared_ptr<UIWindow>& window) const;
    void didLoginSuccess();
    void didLoginFailure(const std::optional<std::string>& message);
    void showLoadingView();

    std::shared_ptr<QMLoginScreen> loginViewController() const { return loginViewController_; }
    std::shared_ptr<QMLoginScreen> tempLoginVC() const { return tempLoginVC_; }

    std::optional<std::string> loginTip() const { return loginTip_; }
    void setLoginTip(const std::optional<std::string>& tip) { loginTip_ = tip; }

    // --- Social-account logins ---
    enum class ThirdLoginVendor { None, QQ, Weibo, WeChat };
    // Starts a QQ login: a new authorisation object asks QQ for the user's consent.
    void onQQLogin();
    // The login screen's Weibo and WeChat requests: each marks its vendor's login pending;
    // WeChat's gives the state text the request must carry (new for every request).
    void beginWeiboLogin();
    std::string beginWeChatLogin();
    ThirdLoginVendor pendingThirdLogin() const { return pendingThirdLogin_; }
    std::shared_ptr<TencentOAuth> tencentOAuth() const { return tencentOAuth_; }

    // QQ client.
    void tencentDidLogin() override;
    void tencentDidNotLogin(bool cancelled) override;
    void tencentDidNotNetWork() override;
    void tencentDidLogout() override {}
    void getUserInfoResponse(const std::shared_ptr<APIResponse>& response) override;
    void isOnlineResponse(const Json&) override {}
    // Weibo client.
    void didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>& response) override;
    void didReceiveWeiboRequest(const std::shared_ptr<WBBaseRequest>&) override {}
    void querySinaWeiboUserInfoWithAccessToken(const std::string& accessToken, const std::string& openID);
    // WeChat client (and the QQ share interface, whose answers are not logins).
    void onReq(const std::shared_ptr<BaseReq>&) override {}
    void onResp(const std::shared_ptr<BaseResp>& resp) override;
    void onReq(const std::shared_ptr<QQBaseReq>&) override {}
    void onResp(const std::shared_ptr<QQBaseResp>&) override {}
    void queryWeChatAccessTokenWithCode(const std::string& code);
    void queryWeChatUserInfoWithAccessToken(const std::string& accessToken, const std::string& openID);
    // POST "user_third_login" with the vendor's fields and "device_info".
    void thirdLoginWithParams(QMNetEndpoints::ThirdLoginParams params);
    // Offers a URL opened by another application to the QQ authorisation, WeChat, the QQ
    // share interface and Weibo, in that order; true when one took it.
    static bool handelOpenURL(const std::string& url);
    // No vendor login pending any more (tests start from here).
    void resetThirdLoginForTests();

private:
    ThirdLoginVendor pendingThirdLogin_ = ThirdLoginVendor::None;
    bool holdingPaymentStatus_ = false;
    std::string weChatState_;
    std::shared_ptr<TencentOAuth> tencentOAuth_;

    mutable std::mutex mutex_;   // the process-wide values are written from other threads too
    double latitude_ = 0;
    double longtitude_ = 0;
    std::optional<std::string> ipAddress_;
    std::optional<std::string> userAgent_;
    std::function<void()> ipAddressLookup_;
    std::optional<std::string> loginTip_;
    std::shared_ptr<QMBasicURLModel> basicURLModel_;

    std::shared_ptr<QMLoginScreen> makeLoginScreen() const;
    std::shared_ptr<UINavigationController> makeNavigationController(const std::shared_ptr<UIViewController>& root) const;
    LoginScreenFactory loginScreenFactory_;
    NavigationFactory navigationFactory_;
    Callback applicationLoginSuccess_;
    LogoutCallback applicationLogoutAndRelogin_;
    std::shared_ptr<QMLoginScreen> loginViewController_;
    std::shared_ptr<QMLoginScreen> tempLoginVC_;
    Callback loginSuccessBlock_;
    FailureCallback loginFailureBlock_;
    Callback loginCancelBlock_;
};
