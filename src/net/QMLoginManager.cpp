#include "src/net/QMLoginManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginScreen.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMCallKitAccount.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/QMLoginUser.h"
#include "src/net/api/QMNetEndpoints.h"


// Never destroyed: a background job that ends after main returns (the public-IP lookup of the
// launch) may still reach the manager while static objects are being destroyed.
std::shared_ptr<QMLoginManager> QMLoginManager::sharedInstancePtr() {
    static const auto* instance = new std::shared_ptr<QMLoginManager>(std::make_shared<QMLoginManager>());
    return *instance;
}

QMLoginManager& QMLoginManager::sharedManager() { return *sharedInstancePtr(); }

bool QMLoginManager::hasLogin() const {
    return QMLoginUser::userID().has_value() && QMLoginUser::authToken().has_value();
}

void QMLoginManager::updateUserInfo(const Json& data) {
    if (!data.is_object()) return;
    auto field = [&data](const char* key) -> Json { return isNull(jsonAt(data, key)) ? Json() : data.at(key); };
    auto asText = [&field](const char* key) -> Json {
        Json value = field(key);
        return value.is_null() ? Json() : Json(stringValue(value));
    };
    auto asInteger = [&data](const char* key) { return integerValue(jsonAt(data, key)); };

    QMLoginUser::setUserID(field("uid"));
    QMLoginUser::setCommonUId(field("uc_id"));
    QMLoginUser::setNickname(field("nickname"));
    QMLoginUser::setAvatar(field("avatar"));
    QMLoginUser::setEmail(field("email"));
    QMLoginUser::setType(field("type"));
    QMLoginUser::setPeiyinRank(asText("rank"));
    QMLoginUser::setAuthToken(field("auth_token"));
    QMLoginUser::setRongToken(field("rong_token"));
    QMLoginUser::setPeiyinNumber(asText("user_number"));
    QMLoginUser::setRefreshToken(field("refresh_token"));
    QMLoginUser::setAuthTokenExpire(field("endtime"));
    QMLoginUser::setUploadToken(field("upload_token"));
    QMLoginUser::setUploadVideoToken(field("video_upload_token"));
    QMLoginUser::setUploadMessageToken(field("upload_msgtoken"));
    QMLoginUser::setUploadPicToken(field("upload_pictoken"));
    QMLoginUser::setMessageLogURL(field("msglog_url"));
    QMLoginUser::setCover(field("cover"));
    QMLoginUser::setArea(field("area"));
    QMLoginUser::setMobile(field("mobile"));
    QMLoginUser::setSchool(field("school"));
    QMLoginUser::setSchoolName(field("school_str"));
    QMLoginUser::setBirthday(field("birthday"));
    QMLoginUser::setSex(asInteger("sex"));
    QMLoginUser::setSignature(field("signature"));
    QMLoginUser::setCampus(field("campus"));
    QMLoginUser::setTeacherID(field("tch_id"));
    QMLoginUser::setImageURL(field("img_url"));
    QMLoginUser::setUserStationInfoUserIdentity(asInteger("station"));
    QMLoginUser::setUserSchoolInfoUserIdentity(asInteger("typeid"));
    QMLoginUser::setUserSchoolIdentity(asInteger("identity"));
}

void QMLoginManager::logout() {
    const Json none;
    QMLoginUser::setUserID(none);
    QMLoginUser::setCommonUId(none);
    QMLoginUser::setNickname(none);
    QMLoginUser::setAvatar(none);
    QMLoginUser::setEmail(none);
    QMLoginUser::setType(none);
    QMLoginUser::setPeiyinNumber(none);
    QMLoginUser::setPeiyinRank(none);
    QMLoginUser::setAuthToken(none);
    QMLoginUser::setRefreshToken(none);
    QMLoginUser::setAuthTokenExpire(none);
    QMLoginUser::setUploadToken(none);
    QMLoginUser::setUploadVideoToken(none);
    QMLoginUser::setRongToken(none);
    QMLoginUser::setUploadMessageToken(none);
    QMLoginUser::setUploadPicToken(none);
    QMLoginUser::setMessageLogURL(none);
    QMLoginUser::setCover(none);
    QMLoginUser::setArea(none);
    QMLoginUser::setMobile(none);
    QMLoginUser::setSchool(none);
    QMLoginUser::setSchoolName(none);
    QMLoginUser::setBirthday(none);
    QMLoginUser::setSex(0);
    QMLoginUser::setSignature(none);
    QMLoginUser::setCampus(none);
    QMLoginUser::setTeacherID(none);
    QMLoginUser::setImageURL(none);
    QMLoginUser::setUserSchoolIdentity(-1);
    QMLoginUser::setUserSchoolInfoUserIdentity(-1);
    QMLoginUser::setUserStationInfoUserIdentity(-1);
    if (auto kit = QMCallKitAccount::current()) kit->logout();
}

void QMLoginManager::forceLogoutByFristLoadApp() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    std::string current = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
    auto stored = defaults->stringForKey(kLastClearCacheVersion);
    if (stored && *stored == current && defaults->boolForKey(kLastDidClearCache)) return;
    // The whole object cache goes: cached pages and every other entry of the old version.
    QMiOSCache::removeAllObjects();
    defaults->setBool(true, kLastDidClearCache);
    defaults->setString(current, kLastClearCacheVersion);
    defaults->synchronize();
}

void QMLoginManager::queryBasicUrlWithSuccess(QMSuccess<QMBasicURLModel> success, QMFailure failure) {
    // The caller hears the reply even when the manager has gone; only the keeping needs it.
    auto keep = guarded(this, [](QMLoginManager& self, const std::shared_ptr<QMBasicURLModel>& model) {
        std::lock_guard<std::mutex> lock(self.mutex_);
        self.basicURLModel_ = model;
    });
    QMNetEndpoints::basicHtml5.send(
        QMNoParams{},
        [keep, success](const QMReply<QMBasicURLModel>& reply) {
            if (reply.ok() && reply.model) keep(reply.model);
            if (success) success(reply);
        },
        std::move(failure));
}

void QMLoginManager::refreshVIPStatus() {
    const QMNetEndpoints::MemberParams parameters{QMLoginUser::userID().value_or("")};
    QMNetEndpoints::memberIndex.send(parameters, [](const QMReply<QMRawData>& reply) {
        if (!reply.ok()) return;
        const Json& member = reply.json();
        const Json vip = jsonAt(member, "is_vip");
        if (!vip.is_null()) QMLoginUser::setVIPStatus(stringValue(vip));
        const Json end = jsonAt(member, "vip_endtime");
        if (!end.is_null()) QMLoginUser::setVIPEndTime(stringValue(end));
    });
}

void QMLoginManager::clearBasicURLModel() {
    std::lock_guard<std::mutex> lock(mutex_);
    basicURLModel_ = nullptr;
}

std::shared_ptr<QMBasicURLModel> QMLoginManager::basicURLModel() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return basicURLModel_;
}

void QMLoginManager::loginJusTalk() {
    // The kit wants a positive number for the common id; anything else becomes "0".
    std::string ucid = QMLoginUser::commonUId().value_or("");
    bool positive = !ucid.empty() && ucid.find_first_not_of("0123456789") == std::string::npos &&
                    ucid.find_first_not_of('0') != std::string::npos;
    if (!positive) ucid = "0";
    if (auto kit = QMCallKitAccount::current()) kit->login(QMLoginUser::objectFromUserDefaultsKey("kUserInfoUserID"), ucid);
}

void QMLoginManager::saveLoginSuccessType(const std::string& type) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setString(type, kLastLoginUserDefaultsKey);
    defaults->synchronize();
}

std::string QMLoginManager::uniqID() const { return QMDeviceIdentity::identifierForVendor(); }

double QMLoginManager::latitude() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return latitude_;
}
void QMLoginManager::setLatitude(double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    latitude_ = value;
}
double QMLoginManager::longtitude() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return longtitude_;
}
void QMLoginManager::setLongtitude(double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    longtitude_ = value;
}
std::optional<std::string> QMLoginManager::ipAddress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ipAddress_;
}
void QMLoginManager::setIpAddress(const std::optional<std::string>& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    ipAddress_ = value;
}
std::optional<std::string> QMLoginManager::userAgent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return userAgent_;
}
void QMLoginManager::setUserAgent(const std::optional<std::string>& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    userAgent_ = value;
}

void QMLoginManager::setIpAddressLookup(std::function<void()> lookup) {
    std::lock_guard<std::mutex> lock(mutex_);
    ipAddressLookup_ = std::move(lookup);
}

std::optional<std::string> QMLoginManager::getIpAddress() {
    std::function<void()> lookup;
    std::optional<std::string> held;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held = ipAddress_;
        if (!held || held->empty()) lookup = ipAddressLookup_;
    }
    if (lookup) lookup();
    return held;
}

// --- The login screen ---

void QMLoginManager::setLoginScreenFactory(LoginScreenFactory factory) { loginScreenFactory_ = std::move(factory); }
void QMLoginManager::setNavigationControllerFactory(NavigationFactory factory) {
    navigationFactory_ = std::move(factory);
}
void QMLoginManager::setApplicationLoginSuccess(Callback callback) { applicationLoginSuccess_ = std::move(callback); }

std::shared_ptr<QMLoginScreen> QMLoginManager::makeLoginScreen() const {
    if (!loginScreenFactory_) {
        Log::error("no login screen is registered with the login manager");
        return nullptr;
    }
    return loginScreenFactory_();
}

std::shared_ptr<UINavigationController> QMLoginManager::makeNavigationController(
    const std::shared_ptr<UIViewController>& root) const {
    if (navigationFactory_) return navigationFactory_(root);
    return UINavigationController::create(root);
}

void QMLoginManager::showLoginViewSinceController(const std::shared_ptr<UIViewController>& controller) {
    loginSuccessBlock_ = nullptr;
    loginViewController_.reset();
    auto screen = makeLoginScreen();
    if (!screen) return;
    screen->setLoginSuccessBlock(guarded(this, [](QMLoginManager& self) {
        if (self.applicationLoginSuccess_) self.applicationLoginSuccess_();
    }));
    std::weak_ptr<QMLoginScreen> weakScreen = screen;
    screen->setLoginFailureBlock([weakScreen](const std::optional<std::string>& message) {
        if (auto s = weakScreen.lock()) s->showHUDHintWithText(message.value_or(""));
    });
    auto vc = screen->loginViewController();
    vc->hidesBottomBarWhenPushed = true;
    if (auto nav = controller ? controller->navigationController() : nullptr) nav->pushViewController(vc, true);
    tempLoginVC_ = screen;
}

void QMLoginManager::showLoginViewControllerFromWindow(const std::shared_ptr<UIWindow>& window, bool showCancelButton,
                                                       Callback success, FailureCallback failure, Callback cancel) {
    loginSuccessBlock_ = std::move(success);
    loginFailureBlock_ = std::move(failure);
    loginCancelBlock_ = std::move(cancel);
    tempLoginVC_.reset();
    auto screen = makeLoginScreen();
    if (!screen) return;
    screen->setShowCancelButton(showCancelButton);
    screen->setLoginTip(loginTip_);
    screen->setLoginSuccessBlock(guarded(this, [](QMLoginManager& self) {
        self.didLoginSuccess();
    }));
    screen->setLoginCancelBlock(guarded(this, [](QMLoginManager& self) {
        if (self.loginCancelBlock_) self.loginCancelBlock_();
    }));
    screen->setLoginFailureBlock(guarded(this, [](QMLoginManager& self, const std::optional<std::string>& message) {
        self.didLoginFailure(message);
    }));
    loginViewController_ = screen;
    auto nav = makeNavigationController(screen->loginViewController());
    if (window) window->setRootViewController(nav);
}

void QMLoginManager::showLoginViewControllerFromViewController(const std::shared_ptr<UIViewController>& controller,
                                                               bool showCancelButton, Callback success,
                                                               FailureCallback failure, Callback cancel) {
    if (!controller) {
        if (cancel) cancel();
        return;
    }
    loginSuccessBlock_ = std::move(success);
    loginFailureBlock_ = std::move(failure);
    loginCancelBlock_ = std::move(cancel);
    tempLoginVC_.reset();
    auto screen = makeLoginScreen();
    if (!screen) return;
    screen->setShowCancelButton(showCancelButton);
    screen->setLoginSuccessBlock(guarded(this, [](QMLoginManager& self) {
        if (self.applicationLoginSuccess_) self.applicationLoginSuccess_();
    }));
    screen->setLoginCancelBlock(guarded(this, [](QMLoginManager& self) {
        if (self.loginCancelBlock_) self.loginCancelBlock_();
    }));
    screen->setLoginFailureBlock(guarded(this, [](QMLoginManager& self, const std::optional<std::string>& message) {
        self.didLoginFailure(message);
    }));
    auto vc = screen->loginViewController();
    if (auto nav = controller->navigationController()) {
        nav->pushViewController(vc, true);
    } else {
        controller->presentViewController(makeNavigationController(vc), true);
    }
    loginViewController_ = screen;
}

bool QMLoginManager::currentControllerIsLoginViewController(const std::shared_ptr<UIWindow>& window) const {
    if (!window || !loginViewController_) return false;
    auto nav = std::dynamic_pointer_cast<UINavigationController>(window->rootViewController());
    if (!nav || nav->viewControllers().empty()) return false;
    return nav->viewControllers().front() == loginViewController_->loginViewController();
}

void QMLoginManager::didLoginSuccess() {
    if (loginViewController_) loginViewController_->stopProgressHUD();
    if (loginSuccessBlock_) loginSuccessBlock_();
}

void QMLoginManager::didLoginFailure(const std::optional<std::string>& message) {
    if (tempLoginVC_) tempLoginVC_->stopProgressHUD();
    if (loginViewController_) loginViewController_->stopProgressHUD();
    std::string text = message.value_or(QMLocalization::stringForKey("login_loginFailureTip"));
    if (auto shown = tempLoginVC_ ? tempLoginVC_ : loginViewController_) shown->showHUDErrorMessage(text);
    if (loginFailureBlock_) loginFailureBlock_(text);
}

void QMLoginManager::showLoadingView() {
    std::string text = QMLocalization::stringForKey("login_loginLoadingTitle");
    if (tempLoginVC_) tempLoginVC_->startProgressHUDWithText(text);
    if (loginViewController_) loginViewController_->startProgressHUDWithText(text);
}
