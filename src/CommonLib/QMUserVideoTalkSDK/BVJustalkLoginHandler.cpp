#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "src/CommonLib/api/QMCommonLibEndpoints.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/log/QMLogTool.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/utils/QMStringsTable.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMEndpoint.h"

namespace {
std::optional<std::string>& lastAccount() {
    static std::optional<std::string> id;
    return id;
}
bool retryPending = false;
}  // namespace

std::optional<std::string> BVJustalkLoginHandler::logoutJustalkUid() { return lastAccount(); }
void BVJustalkLoginHandler::setLogoutJustalkUid(const std::optional<std::string>& id) { lastAccount() = id; }

void BVJustalkLoginHandler::resetForTests() {
    lastAccount().reset();
    retryPending = false;
}

std::shared_ptr<BVJustalkLoginHandler> BVJustalkLoginHandler::initWithJustalkUid(const std::string& uid) {
    auto handler = std::make_shared<BVJustalkLoginHandler>();
    handler->justalkUid = uid;
    handler->loginType = 0;
    handler->logTool = std::make_shared<QMLogTool>();
    handler->logTool->module = "loginHandler";
    auto& center = NSNotificationCenter::defaultCenter();
    BVJustalkLoginHandler* self = handler.get();
    center.addObserver(handler, MtcLoginOkNotification, [self](const NSNotification&) { self->loginOk(); });
    center.addObserver(handler, MtcLoginDidFailNotification, [self](const NSNotification& n) { self->loginFailed(n); });
    center.addObserver(handler, MtcDidLogoutNotification, [self](const NSNotification&) { self->didLogout(); });
    center.addObserver(handler, MtcLogoutedNotification, [self](const NSNotification&) { self->logouted(); });
    center.addObserver(handler, MtcUeAuthorizationRequireNotification,
                       [self](const NSNotification& n) { self->authRequire(n); });
    center.addObserver(handler, MtcUeAuthorizationExpiredNotification, [self](const NSNotification&) { self->authExpired(); });
    center.addObserver(handler, MtcUeAuthorizationRefreshDidFailNotification,
                       [self](const NSNotification&) { self->refreshDidFailed(); });
    center.addObserver(handler, MtcBuddyQueryLoginInfoOkNotification,
                       [self](const NSNotification& n) { self->buddyQueryLoginInfoOk(n); });
    center.addObserver(handler, MtcBuddyQueryLoginInfoDidFailNotification,
                       [self](const NSNotification& n) { self->buddyQueryLoginInfoFail(n); });
    return handler;
}

BVJustalkLoginHandler::~BVJustalkLoginHandler() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (retryTask_) RunLoop::main().cancel(retryTask_);
}

void BVJustalkLoginHandler::record(long code, const std::string& action, const std::string& title, long series,
                                   const Json& info) {
    logTool->uploadLogWithCode(code, action, title, justalkUid, series, info);
}

void BVJustalkLoginHandler::signIn(const std::string& uid) {
    QMVideoTalkLog("signIn:" + uid);
    logTool->uploadLogWithCode(1000, "signIn:", "用户登录", uid, 1, Json());
    setLogoutJustalkUid(uid);
    if (loginType == 4 && justalkUid == uid) return;
    justalkUid = uid;
    if (loginType != 4) loginType = 1;
    if (uid.empty()) {
        loginType = 3;
        return;
    }
    Json options = {{MtcAppKey, BVJusTalkConfigHandler::GetJustalkAppKeyWithProjectType(2)},
                    {MtcNetworkAddressKey, BVJusTalkConfigHandler::routerAddress()},
                    {MtcPasswordKey, BVJusTalkConfigHandler::kitPassword()}};
    int result = Mtc_CliLogin(uid, options);
    if (result == ZOK) {
        Log::info("**JusTalk**登录成功！");
        record(1000, "signIn:", "调用登录接口成功", 2, Json());
        return;
    }
    Log::info("**JusTalk**登录失败！ %@ %d", uid, result);
    record(1002, "signIn:", "调用登录接口失败", 3, Json());
    loginType = 3;
    scheduleRetry();
}

void BVJustalkLoginHandler::scheduleRetry() {
    if (retryTask_) RunLoop::main().cancel(retryTask_);
    retryTask_ = RunLoop::main().postAfter(2.0, guarded(this, [](BVJustalkLoginHandler& self) {
        self.retryTask_ = 0;
        self.retrySign();
    }));
}

void BVJustalkLoginHandler::retrySign() {
    QMVideoTalkLog("retrySign");
    record(1000, "retrySign", "重试登录", 4, Json());
    if (justalkUid.empty() || retryPending) return;
    retryPending = true;
    QMVideoTalkLog(" call Mtc_Logout in retrySign");
    Mtc_CliLogout();
    auto weak = weak_from_this();
    RunLoop::main().postAfter(2.0, [weak] {
        retryPending = false;
        if (auto self = std::static_pointer_cast<BVJustalkLoginHandler>(weak.lock())) self->signIn(self->justalkUid);
    });
}

void BVJustalkLoginHandler::retryLoginWithComplateBlock(std::function<void()> block) {
    if (block) loginedComplateBlock = std::move(block);
    if ((loginType == 3 || loginType == 0) && !justalkUid.empty()) scheduleRetry();
}

bool BVJustalkLoginHandler::isLoginOfJustalk() {
    Log::info("justalk:获取登陆状态 %d", loginType);
    bool in = loginType == 4;
    if (in) loginedComplateBlock = nullptr;
    return in;
}

void BVJustalkLoginHandler::loginOk() {
    QMVideoTalkLog(" call loginOk ");
    record(1000, "loginOk", "登录成功", 5, Json());
    registerForRemoteNotifications();
    const bool wasAuthorising = loginType == 2;
    ProvDbSetCurProfUser(justalkUid);
    if (auto ring = NSBundle::mainBundle()->pathForResource("A_Journey", "m4r")) CallIncoming::setRingFile(*ring);
    // Every login is followed by an authorisation, and the kit takes calls only once the code
    // is accepted: a kept callback (a dial waiting for the sign-in) runs then, not now.
    const bool authorising = UeRefreshAuth() == ZOK;
    if (!wasAuthorising) {
        loginType = authorising ? 2 : 4;
        if (!authorising) {
            if (auto block = std::move(loginedComplateBlock)) {
                loginedComplateBlock = nullptr;
                block();
            }
        }
        BVVideoTalkSDKManager::shareInstance()->didReceiveTalkActionType(0, Json(), std::nullopt);
    }
}

void BVJustalkLoginHandler::loginFailed(const NSNotification& note) {
    unsigned code = static_cast<unsigned>(longLongValue(jsonAt(note.userInfo(), MtcCliStatusCodeKey)));
    Log::info("====>>loginFailed,%u", code);
    QMVideoTalkLog(" call loginFailed:" + std::to_string(code) + " ");
    if (loginType != 4) retryLoginWithComplateBlock(loginedComplateBlock);
    BVVideoTalkSDKManager::shareInstance()->uploadJustalkLog("收到登录失败（MtcLoginDidFailNotification）通知！");
    record(1001, "loginFailed:", "登录失败", 6, Json{{"errorCode", std::to_string(code)}});
}

void BVJustalkLoginHandler::didLogout() {
    QMVideoTalkLog(" call didLogout  (user logout) ");
    record(1000, "didLogout", "用户登出", 7, Json());
}

void BVJustalkLoginHandler::logouted() {
    QMVideoTalkLog(" call logouted  (other device login) ");
    record(1000, "logouted", "其他设备登录", 8, Json());
    justalkLogout();
}

void BVJustalkLoginHandler::justalkLogout() {
    loginType = 0;
    ProvDbSetCurProfUser("");
    NSNotificationCenter::defaultCenter().post(kJustalkInElseDeviceLoginNotification, nullptr, Json{{"kErrorTypeKey", 1}});
}

void BVJustalkLoginHandler::authRequire(const NSNotification& note) {
    loginType = 2;
    requesetSignInfoWithNonce(stringValue(jsonAt(note.userInfo(), MtcUeAuthNonceKey)));
}

void BVJustalkLoginHandler::authExpired() {
    Log::info("====>>authExpired");
    UeRefreshAuth();
}

void BVJustalkLoginHandler::refreshDidFailed() { Log::info("====>>refreshDidFailed"); }

void BVJustalkLoginHandler::requesetSignInfoWithNonce(const std::string& nonce) {
    record(1000, "requesetSignInfoWithNonce:", "请求鉴权信息", 9, Json());
    Log::info("====>>requesetSignInfoWithNonce:");
    if (nonce.empty()) return;
    QMCallSignParams params{.nonce = nonce};
    if (!justalkUid.empty()) {
        params.uid = BVJusTalkConfigHandler::GetUidWithJustalkID(justalkUid).value_or("");
        params.identifier = justalkUid;
    }
    // A host whose sign API the dictionary lacks is logged as such rather than as a refused
    // request.
    auto failed = guarded(this, [](BVJustalkLoginHandler& self, const std::string& error) {
        self.loginType = 3;
        UePromptAuthCode("");
        Log::info("**JusTalk**获取Justalk信息出错： %@", error);
        self.record(1001, "requesetSignInfoWithNonce:", "请求鉴权信息失败", 11, Json{{"error", error}});
    });
    const auto signInfo = QMCommonLibEndpoints::signCheck.forHost(BVJusTalkConfigHandler::projectType());
    if (!signInfo || !QMAPIGenerate::sharedInstance()->API(signInfo->route.apiName)) {
        failed("no address for the sign API");
        return;
    }
    signInfo->send(
        params,
        guarded(this, [params = QMParams::json(params)](BVJustalkLoginHandler& self, const QMReply<BVAVCloudSignInfoTopModel>& sent) {
            self.record(1000, "requesetSignInfoWithNonce:", "请求鉴权信息成功", 10, Json());
            const auto& reply = sent.model;
            if (!reply || !BVJusTalkConfigHandler::isRequestSuccessWithStatus(static_cast<long>(reply->status))) {
                self.loginType = 3;
                UePromptAuthCode("");
                // The parameters carry the kit's nonce and the account, never the code.
                BVVideoTalkSDKManager::shareInstance()->uploadJustalkLog("请求JusTalk信息失败:" + jsonText(params) + "！");
                Log::info("**JusTalk**获取Justalk信息失败： %@", reply ? reply->message : std::string());
                return;
            }
            Log::info("**JusTalk**获取Justalk信息成功： %@", reply->message);
            self.checkSignInfoWithModel(reply->signInfoModel ? *reply->signInfoModel : BVAVCloudSignInfoModel());
        }),
        [failed](const QMNetReply& failure) {
            failed(failure.error ? failure.error->localizedDescription : std::string("request refused"));
        });
}

void BVJustalkLoginHandler::checkSignInfoWithModel(const BVAVCloudSignInfoModel& model) {
    if (UePromptAuthCode(model.tls) == ZOK) {
        loginType = 4;
        Log::info("**JusTalk**Justalk鉴权成功");
        record(1000, "checkSignInfoWithModel:", "鉴权成功", 12, Json());
        if (auto block = std::move(loginedComplateBlock)) {
            // A dial or call-back waiting for the sign-in runs once the kit takes calls.
            loginedComplateBlock = nullptr;
            block();
        }
        return;
    }
    loginType = 3;
    Log::info("**JusTalk**Justalk鉴权失败");
    BVVideoTalkSDKManager::shareInstance()->uploadJustalkLog("鉴权失败！");
    record(1001, "checkSignInfoWithModel:", "鉴权失败", 13, Json());
}

void BVJustalkLoginHandler::registerForRemoteNotifications() {
    auto& app = UIApplication::sharedApplication();
    const unsigned long types = UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;
    if (SystemVersionBelow(8)) {
        app.registerForRemoteNotifications();
        return;
    }
    UIUserNotificationAction answer{"CallIncomingNotificationActionAnswer", QMLocalizedStringFromTable("Answer", "Justalk"),
                                    true, false, false};
    UIUserNotificationAction decline{"CallIncomingNotificationActionDecline",
                                     QMLocalizedStringFromTable("Decline", "Justalk"), false, false, false};
    app.registerUserNotificationSettings(types, {UIUserNotificationCategory{"CallIncomingNotificationCategory", {answer, decline}}});
    app.registerForRemoteNotifications();
}

void BVJustalkLoginHandler::requestUserStatusWithJustalkID(const std::string& justalkId, std::function<void(bool)> block) {
    std::string uri = UserFormUri(3, justalkId);
    if (uri.empty()) {
        callingBlock = nullptr;
        if (block) block(true);
        return;
    }
    if (BuddyQueryLoginInfo(uri, 5) == ZFAILED) {
        callingBlock = nullptr;
        if (block) block(false);
        QMVideoTalkLog("Mtc_BuddyQueryLoginInfo return ZFAILED");
        return;
    }
    callingBlock = std::move(block);
}

void BVJustalkLoginHandler::buddyQueryLoginInfoOk(const NSNotification& note) {
    const Json& info = note.userInfo();
    std::string uri = stringValue(jsonAt(info, MtcBuddyUriKey));
    int status = intValue(jsonAt(info, "Status"));
    Log::info("uri:%@;status:%d;date:%@;brand:%@;model:%@;version:%@;appVersion:%@", uri, status,
              stringValue(jsonAt(info, "Date")), stringValue(jsonAt(info, "Brand")), stringValue(jsonAt(info, "Model")),
              stringValue(jsonAt(info, "Ver")), stringValue(jsonAt(info, "AppVer")));
    bool online = status == 3;
    if (!online)
        if (auto uid = BVJusTalkConfigHandler::GetUidWithJustalkUri(uri)) BVUserVideoTalkServer::PostOfflineWithUid(*uid);
    if (callingBlock) callingBlock(online);
}

void BVJustalkLoginHandler::buddyQueryLoginInfoFail(const NSNotification& note) {
    bool answer = stringValue(jsonAt(note.userInfo(), MtcBuddyReasonKey)) == "MtcBuddy.Timeout";
    if (callingBlock) callingBlock(answer);
}
