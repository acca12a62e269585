#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "platform/core/JsonText.h"
#include "src/CommonLib/QMUserVideoTalkSDK/FloatWindow.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/device/UILocalNotification.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcLoopback.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/foundation/log/QMLogTool.h"
#include "src/net/QMNetworkSettings.h"
#include "src/teacherchat/api/BVChatCache.h"

#include <cstdio>

namespace {

// How long a dial waits for the kit's sign-in before it is given up: a paid call must not
// start minutes after the user asked for it.
constexpr double kHeldDialLimit = 20.0;

std::shared_ptr<BVVideoTalkSDKManager>& instanceSlot() {
    static std::shared_ptr<BVVideoTalkSDKManager> instance;
    return instance;
}

std::string hexToken(const Json& msg) {
    std::string out;
    auto add = [&](unsigned char b) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    };
    if (msg.is_binary())
        for (auto b : msg.get_binary()) add(b);
    else
        for (const auto& b : msg) add(static_cast<unsigned char>(b.get<int>()));
    return out;
}

bool isBytes(const Json& msg) {
    if (msg.is_binary()) return true;
    if (!msg.is_array()) return false;
    for (const auto& b : msg)
        if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 255) return false;
    return true;
}

}  // namespace

BVVideoTalkSDKManager::BVVideoTalkSDKManager() {
    logTool = std::make_shared<QMLogTool>();
    logTool->module = "BVVideoTalkSDKManager";
}

// Work the facade left for later holds it weakly; what is still due ends with it.
BVVideoTalkSDKManager::~BVVideoTalkSDKManager() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (networkErrorTask_) RunLoop::main().cancel(networkErrorTask_);
    if (callIdTask_) RunLoop::main().cancel(callIdTask_);
    if (callTimer) callTimer->invalidate();
}

std::shared_ptr<BVVideoTalkSDKManager> BVVideoTalkSDKManager::shareInstance() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!instanceSlot()) instanceSlot() = std::make_shared<BVVideoTalkSDKManager>();
    });
    if (!instanceSlot()) instanceSlot() = std::make_shared<BVVideoTalkSDKManager>();
    return instanceSlot();
}

void BVVideoTalkSDKManager::resetForTests() {
    if (auto& i = instanceSlot()) {
        NSNotificationCenter::defaultCenter().removeObserver(i.get());
        if (i->callTimer) i->callTimer->invalidate();
    }
    instanceSlot() = std::make_shared<BVVideoTalkSDKManager>();
    BVJustalkLoginHandler::resetForTests();
}

// ---- set-up and application events -------------------------------------------------------

void BVVideoTalkSDKManager::InitTalkSDKWithApplication(UIApplication& application, unsigned projectType,
                                                       const Json& options) {
    Zmf_AudioInitialize();
    Zmf_VideoInitialize();
    // A deployment that hosts the call service itself (the demo server) names it in the network
    // settings; the kit then reaches it over the loopback connection.
    Mtc_SetServiceHost(QMNetworkSettings::callServiceHost());
    if (Mtc_CliInit() != ZOK) Log::error("**JusTalk**DDLog:Mtc_Init(MY_APP_KEY) != ZOK");
    CallNotificationsObserve();
    if (!SystemVersionBelow(8))
        application.registerUserNotificationSettings(UIUserNotificationTypeBadge | UIUserNotificationTypeSound |
                                                     UIUserNotificationTypeAlert);
    const Json& remote = jsonAt(options, "UIApplicationLaunchOptionsRemoteNotificationKey");
    if (!remote.is_null()) {
        Log::info("remoteNotification:%s", jsonText(remote));
        dispatch_async(dispatch_get_main_queue(), [] { LocalNotifications::cancelAllLocalNotifications(); });
    }
    shareInstance();
    QMVideoTalkSDKLocalization::loadWithProjectType(projectType);
    kitStarted_ = true;
}

void BVVideoTalkSDKManager::application(UIApplication& application, unsigned type, const Json& msg) {
    events_.push_back(type);
    switch (type) {
    case 0:
        CallDidBecomeActive();
        LocalNotifications::cancelAllLocalNotifications();
        break;
    case 1:
        application.setKeepAliveTimeout(600, [] {
            Log::info("===>keepAlive");
            Arc_AcRefresh();
        });
        break;
    case 2:
        application.clearKeepAliveTimeout();
        dispatch_async(dispatch_get_main_queue(), [] { Arc_AcRefresh(); });
        break;
    case 3:
        dispatch_async(dispatch_get_main_queue(), [] { CallDidBecomeActive(); });
        break;
    case 4:
        if (!msg.is_object()) break;
        Log::info("applicationState:%d userInfo:%s", static_cast<int>(application.applicationState()), jsonText(msg));
        LocalNotifications::cancelAllLocalNotifications();
        dispatch_async(dispatch_get_main_queue(), [] { Arc_AcRefresh(); });
        break;
    case 5: {
        if (!isBytes(msg)) break;
        // The token is a credential of the push service: it goes to the kit, never to a log.
        const std::string token = hexToken(msg);
        Log::info("my token is: (%d bytes)", static_cast<int>(token.size() / 2));
        Log::info("Application remote types:%d", static_cast<int>(application.requestedUserNotificationTypes()));
        // The kit's push server fills "${Caller}", "${MediaType}" and "${CallId}"; "%@" stays
        // for the device's own formatting of the alert.
        Json payload = {{"aps",
                         {{"alert", {{"loc-args", Json::array({"${Caller}"})}, {"loc-key", "${MediaType} call from %@"}}},
                          {"sound", "A_Journey.m4r"}}},
                        {"callid", "${CallId}"}};
        Json params = {{"Notify.APNS.AppId", NSBundle::mainBundle()->bundleIdentifier().value_or("")},
                       {"Notify.APNS.Token", token},
                       {"Notify.APNS.Invite.Payload", jsonText(payload)},
                       {"Notify.APNS.Invite.Expiration", "60"}};
        if (Arc_AcSetPushParm(jsonText(params)) == ZFAILED) Log::error("**JusTalk**注册APNS失败！");
        break;
    }
    case 6:
        if (!msg.is_object() || !msg.contains("localizedDescription")) break;
        Log::info("failed to get token,error:%@", stringValue(jsonAt(msg, "localizedDescription")));
        break;
    default:
        break;
    }
}

// ---- sign-in -------------------------------------------------------------------------------

void BVVideoTalkSDKManager::loadAVSDKConfigWithUid(const Json& uid, const std::string& ucid) {
    if (isNull(uid)) return;
    std::string text = stringValue(uid);
    if (text.empty()) return;
    BVJusTalkConfigHandler::GetJustalkAppKeyWithProjectType(2);
    auto account = BVJusTalkConfigHandler::GetJustalkIDWithUid(text, ucid, 0);
    if (!account) return;
    logTool->uploadLogWithCode(1000, "loadAVSDKConfigWithUid:ucid:", "加载Justalk SDK", *account, 1, Json());
    loadAVSDKConfigWithJustalkUid(*account);
}

void BVVideoTalkSDKManager::loadAVSDKConfigWithJustalkUid(const std::string& justalkUid) {
    if (justalkUid.empty()) return;
    if (!loginHandler) loginHandler = BVJustalkLoginHandler::initWithJustalkUid(justalkUid);
    loginHandler->signIn(justalkUid);
    if (!textChatManager) textChatManager = BVTextChatManager::create();
    if (!videoTalkServer) videoTalkServer = std::make_shared<BVUserVideoTalkServer>();
}

void BVVideoTalkSDKManager::Logout() {
    Mtc_CliLogout();
    auto self = shareInstance();
    if (self->loginHandler) BVJustalkLoginHandler::setLogoutJustalkUid(self->loginHandler->justalkUid);
    self->callType = 0;
    self->loginHandler.reset();
    self->videoTalkServer.reset();
    self->myCallModel.reset();
    self->transferModel.reset();
}

void BVVideoTalkSDKManager::onlineWithComplateBlock(std::function<void()> block) {
    auto self = shareInstance();
    if (self->loginHandler && self->loginHandler->isLoginOfJustalk()) {
        if (block) block();
        return;
    }
    if (auto last = BVJustalkLoginHandler::logoutJustalkUid()) {
        self->loadAVSDKConfigWithJustalkUid(*last);
        if (self->loginHandler) self->loginHandler->setLoginedComplateBlock(std::move(block));
        return;
    }
    Log::info("**Justalk**:online function! userID is nil!");
    self->uploadJustalkLog("老师上线失败！");
}

bool BVVideoTalkSDKManager::IsHaveLoginMessage() {
    auto self = shareInstance();
    return self->loginHandler && !self->loginHandler->justalkUid.empty();
}

void BVVideoTalkSDKManager::closeTalk() {
    if (auto screen = CallingViewControllerCurrent()) screen->termTalking();
}

std::optional<std::string> BVVideoTalkSDKManager::currentAccount() const {
    if (!loginHandler || loginHandler->justalkUid.empty()) return std::nullopt;
    return loginHandler->justalkUid;
}

std::optional<std::string> BVVideoTalkSDKManager::currentUcid() const {
    return BVJusTalkConfigHandler::GetUCIDWithJustalkID(currentAccount());
}

// ---- messages ------------------------------------------------------------------------------

namespace {
// Messages reach the transport off the main thread, one at a time in the order they were
// sent: on a concurrent queue two pictures chosen together could overtake each other.
const std::shared_ptr<DispatchQueue>& messageQueue() {
    static const auto queue = DispatchQueue::serial("com.larkwell.textchat.send");
    return queue;
}
}  // namespace

void BVVideoTalkSDKManager::sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel) {
    auto manager = textChatManager;
    if (!manager) return;
    dispatch_async(messageQueue(), [manager, text, extraModel] { manager->sendText(text, extraModel); });
}

void BVVideoTalkSDKManager::sendPicture(const std::shared_ptr<UIImage>& picture,
                                        const std::shared_ptr<BVUserTextExtraModel>& extraModel) {
    auto manager = textChatManager;
    if (!manager) return;
    dispatch_async(messageQueue(), [manager, picture, extraModel] { manager->sendPicture(picture, extraModel); });
}

void BVVideoTalkSDKManager::updateUserTalkTime(long seconds) {
    if (transferModel) transferModel->moneyRestTime = std::to_string(seconds);
    if (auto screen = CallingViewControllerCurrent()) screen->updateUserTalkTime(seconds);
}

// ---- the call screen's reports -------------------------------------------------------------

void BVVideoTalkSDKManager::didReceiveTalkActionType(unsigned type, const Json& userInfo, const std::optional<NSError>& error) {
    jCallId = static_cast<std::uint32_t>(longLongValue(jsonAt(userInfo, MtcCallIdKey)));
    auto d = delegate();
    switch (type) {
    case 0:
        if (d) d->stopLoadingView();
        ImRefresh();
        break;
    case 2: {
        if (callType == 2) break;
        callType = 2;
        // A new call: the server's call id of an earlier call must not settle this one.
        myCallModel.reset();
        ++callGeneration_;
        const Json& data = jsonAt(userInfo, MtcUserDataKey);
        if (data.is_string()) setUserExtraMessage(data.get<std::string>());
        if (d) d->videoTalkSDKManagerActionType(*this, 2, error);
        if (callType == 2) {
            std::string callId = SessGetCallId(jCallId);
            if (!callId.empty() && videoTalkServer) videoTalkServer->requestConnectCallWithJid(callId);
        }
        break;
    }
    case 5: {
        if (d) d->videoTalkSDKManagerActionType(*this, 5, error);
        networkMonitoringEnable(false);
        startCallTimer();
        if (auto screen = CallingViewControllerCurrent())
            screen->startAudioRecordWithRecordID(transferModel ? integerValue(Json(transferModel->openId.value_or(""))) : 0);
        const auto generation = callGeneration_;
        const std::uint32_t sess = jCallId;
        if (callIdTask_) RunLoop::main().cancel(callIdTask_);
        callIdTask_ = RunLoop::main().postAfter(15.0, guarded(this, [generation, sess](BVVideoTalkSDKManager& me) {
            me.callIdTask_ = 0;
            if (generation == me.callGeneration_ && sess == me.jCallId) me.getCallIdFromJustCallId();
        }));
        break;
    }
    case 8:
        if (d) d->backToLoginAgain();
        break;
    default:
        break;
    }
}

void BVVideoTalkSDKManager::showTermTip(long code) {
    Log::info("term tip");
    if (auto d = delegate()) d->showTermExceptionCode(code);
}

void BVVideoTalkSDKManager::termCallAction() {
    if (auto d = delegate()) d->callTermAction();
}

void BVVideoTalkSDKManager::writeCallRecordInfoToDB(const Json& record) {
    if (auto d = delegate()) d->writeRecordInfoToDB(record);
}

// ---- dialling ------------------------------------------------------------------------------

void BVVideoTalkSDKManager::call(const std::optional<std::string>& uid, const std::optional<std::string>& username,
                                 const std::optional<std::string>& targetname,
                                 const std::shared_ptr<BVUserTalkTransferModel>& extraMessage,
                                 std::function<void()> failBlock) {
    auto d = delegate();
    if (!uid || uid->empty() || !username || username->empty() || !targetname || targetname->empty()) {
        Log::info("**JusTalk**发起呼叫错误：%@, %@, %@", uid.value_or("(null)"), username.value_or("(null)"),
                  targetname.value_or("(null)"));
        if (d) d->stopLoadingView();
        return;
    }
    auto model = extraMessage ? extraMessage : std::make_shared<BVUserTalkTransferModel>();
    auto peer = BVJusTalkConfigHandler::GetJustalkIDWithUid(*uid, model->targetUcid, 1);
    if (FloatWindow::showing()) {
        // A call goes on in the floating window: the call screen refuses the dial, and the
        // running call keeps its context, its call id and its billing.
        if (d) d->stopLoadingView();
        CallingViewControllerShared()->call(peer.value_or(""), *username, *targetname, true);
        return;
    }
    BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
    transferModel = model;
    auto screen = CallingViewControllerShared();
    screen->setTalkUserType(1);
    screen->callingUserInfoWithModel(model);
    callType = 1;
    // A new call: the server's call id of an earlier call must not settle this one.
    myCallModel.reset();
    ++callGeneration_;
    const auto dial = ++dialGeneration_;
    if (d) d->stopLoadingView();
    auto run = [peer, name = *username, target = *targetname] {
        CallStartOutgoing(peer.value_or(""), name, target, true);
    };
    if (loginHandler) {
        if (loginHandler->isLoginOfJustalk()) {
            run();
        } else {
            const double asked = Clock::uptime();
            loginHandler->retryLoginWithComplateBlock(guarded(this, [run, dial, asked](BVVideoTalkSDKManager& me) {
                // Only the latest dial, and only while the user can still expect it.
                if (dial != me.dialGeneration_ || Clock::uptime() - asked > kHeldDialLimit || me.callType != 1) return;
                run();
            }));
            RunLoop::main().postAfter(kHeldDialLimit, guarded(this, [dial, failBlock](BVVideoTalkSDKManager& me) {
                if (dial != me.dialGeneration_ || !me.loginHandler || !me.loginHandler->loginedComplateBlock) return;
                auto screen = CallingViewControllerCurrent();
                if (screen && screen->sessState != 0) return;   // the dial ran meanwhile
                me.loginHandler->loginedComplateBlock = nullptr;
                me.callType = 0;
                me.networkMonitoringEnable(false);
                auto d = me.delegate();
                if (d) d->stopLoadingView();
                // The user asked for a call that will not come: say so, with the caller's own
                // words when it gave a failure callback.
                if (failBlock) failBlock();
                else if (d && d->respondsToShowHint()) d->showHintWithText(QMVideoTalkSDKLocalizedString("kStringCheckNetwork"));
            }));
        }
    }
    networkMonitoringEnable(true);
}

void BVVideoTalkSDKManager::networkMonitoringEnable(bool enable) {
    if (networkErrorTask_) RunLoop::main().cancel(networkErrorTask_);
    networkErrorTask_ = 0;
    NSNotificationCenter::defaultCenter().removeObserver(this, kReachabilityChangedNotification);
    networkWatch_ = enable;
    if (!enable) return;
    Reachability::sharedManager()->startMonitoring();
    NSNotificationCenter::defaultCenter().addObserver(
        self<BVVideoTalkSDKManager>(), kReachabilityChangedNotification, [this](const NSNotification& note) {
            // Other parts of the app post the notice without a status (to wake their own
            // watchers); it says nothing about the network, so neither ends nor spares a dial.
            const Json& status = jsonAt(note.userInfo(), "status");
            if (!status.is_number()) return;
            if (networkErrorTask_) RunLoop::main().cancel(networkErrorTask_);
            networkErrorTask_ = 0;
            if (integerValue(status) == 0)
                networkErrorTask_ = RunLoop::main().postAfter(20.0, guarded(this, [](BVVideoTalkSDKManager& me) {
                    me.networkErrorTask_ = 0;
                    me.showNetworkError();
                }));
        });
}

void BVVideoTalkSDKManager::showNetworkError() {
    networkMonitoringEnable(false);
    auto d = delegate();
    if (!d || !d->respondsToShowHint()) return;
    auto screen = CallingViewControllerCurrent();
    // Only a dial still being set up is given up; a call that talks or ended is left alone.
    if (!screen || !screen->isCalling() || screen->isTalking()) return;
    screen->termTalking();
    RunLoop::main().postAfter(0.5, [] {
        if (auto s = CallingViewControllerCurrent()) s->dismiss();
        RunLoop::main().postAfter(0.5, [] {
            if (auto d = BVVideoTalkSDKManager::shareInstance()->delegate())
                d->showHintWithText(QMVideoTalkSDKLocalizedString("kStringCheckNetwork"));
        });
    });
}

void BVVideoTalkSDKManager::sendUserExtraMessage(std::uint32_t sessId) {
    if (!transferModel) return;
    Bytes data = transferModel->jsonData();
    std::string text(data.begin(), data.end());
    if (ConnSetMpt(sessId, text, text) != ZOK) {
        Log::info("**JusTalk**Mtc_CallSetMpt error!!!");
        uploadJustalkLog("调用Mtc_CallSetMpt接口失败！");
    } else {
        Log::info("**JusTalk**Mtc_CallSetMpt success.");
    }
}

void BVVideoTalkSDKManager::setUserExtraMessage(const std::string& text) {
    if (text.empty()) return;
    auto model = BVUserTalkTransferModel::fromSetUpText(text);
    if (!model) model = std::make_shared<BVUserTalkTransferModel>();
    transferModel = model;
    // The call screen comes a moment later for a call coming in: it takes the caller's data now.
    CallingViewControllerShared()->callingUserInfoWithModel(model);
}

std::optional<Json> BVVideoTalkSDKManager::parseJSONStringToNSDictionary(const std::string& text) {
    auto parsed = parseJSON(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// ---- billing -------------------------------------------------------------------------------

void BVVideoTalkSDKManager::startCallTimer() {
    if (callTimer) {
        Log::info("已经开始通话计时");
        return;
    }
    // It fires at once: counting as if it had started a second earlier, that firing is the
    // first second, and firings a busy main thread made the timer skip are counted too.
    callTicks.start(Clock::uptime() - 1);
    callTimer = NSTimer::scheduledTimer(
        1.0, true,
        guarded(this, [](BVVideoTalkSDKManager& me, NSTimer&) {
            me.callSeconds += static_cast<unsigned long>(me.callTicks.secondsAt(Clock::uptime()));
        }),
        RunLoopMode::Common);
    callTimer->fire();
}

void BVVideoTalkSDKManager::stopCallTimer() {
    if (!callTimer) return;
    callTimer->invalidate();
    callTimer.reset();
    Log::info("通话计时结束");
    callSeconds = 0;
}

void BVVideoTalkSDKManager::getCallIdFromJustCallId() {
    // The request belongs to the call that is talking now; it ends with that call.
    if (!callTimer) return;
    std::string callId = SessGetCallId(jCallId);
    if (callId.empty() || !videoTalkServer) return;
    const auto generation = callGeneration_;
    videoTalkServer->requestUcallIdWithJCallId(
        callId, guarded(this, [generation](BVVideoTalkSDKManager& me, std::shared_ptr<BVGetMyCallIdModel> model,
                                           const std::optional<NSError>& error) {
            if (generation != me.callGeneration_) return;
            Log::info("callid:%lld", model ? model->myCallId : 0LL);
            if (error || !model) {
                me.myCallModel.reset();
                if (me.callIdTask_) RunLoop::main().cancel(me.callIdTask_);
                me.callIdTask_ = RunLoop::main().postAfter(2.0, guarded(&me, [generation](BVVideoTalkSDKManager& again) {
                    again.callIdTask_ = 0;
                    if (generation == again.callGeneration_) again.getCallIdFromJustCallId();
                }));
                return;
            }
            me.myCallModel = model;
        }));
}

void BVVideoTalkSDKManager::didReceiveUserEventType(unsigned type, const Json& userInfo, const std::optional<NSError>&) {
    const long talkSeconds = integerValue(jsonAt(userInfo, kUserVideoTalkSecsKey));
    stopCallTimer();
    // The call is over: neither its network watch nor its call-id request goes on.
    networkMonitoringEnable(false);
    if (callIdTask_) RunLoop::main().cancel(callIdTask_);
    callIdTask_ = 0;
    auto d = delegate();
    if (d) d->stopLoadingView();
    const long long cid = myCallModel ? myCallModel->myCallId : 0;
    auto partner = BVUserTextExtraModel::fromJson(jsonAt(userInfo, kUserTextExtraModelKey));
    const std::string course = stringValue(jsonAt(userInfo, kMicroCourseContentKey));
    // The record is written on a background queue with what the facade knows now: the queue
    // touches none of the facade's fields, which the main thread goes on changing.
    auto writeHistory = [manager = textChatManager, talkSeconds, cid, course, partner] {
        if (manager) manager->saveVideoTalkMessageWithTime(talkSeconds, cid, course, partner);
    };
    switch (type) {
    case 2:
        callType = 0;
        if (cid > 0 && d) d->videoTalkSDKManagerUserEventType(*this, 2, nullptr, std::nullopt);
        if (transferModel && transferModel->courseName && !transferModel->courseName->empty())
            NSNotificationCenter::defaultCenter().post(QMMicroCourseCallCourseSuccessNotification);
        break;
    case 1:
        dispatch_async(dispatch_get_global_queue(), writeHistory);
        if (cid > 0 && d) d->videoTalkSDKManagerUserEventType(*this, 1, nullptr, std::to_string(cid));
        break;
    case 0: {
        if (transferModel && transferModel->courseID) MobClick::event("course_startclass_stop");
        if (talkSeconds > BVJusTalkConfigHandler::CommentSecondsWithCallType(callType)) {
            if (d) d->startLoadingViewWithText("结算中...");
            requestChattingEndInfo(partner);
        }
        const bool onlyCallOut = BVJusTalkConfigHandler::IsOnlyCallOutType();
        auto server = videoTalkServer;
        auto account = currentAccount();
        dispatch_async(dispatch_get_global_queue(), [writeHistory, talkSeconds, onlyCallOut, server, account, cid] {
            writeHistory();
            if (talkSeconds > 0 && onlyCallOut && server) {
                char minutes[32];
                std::snprintf(minutes, sizeof minutes, "%f", double(talkSeconds % 3600) / 60.0);
                server->postVideoTalkTime(std::string(minutes), std::to_string(cid), account);
            }
        });
        if (talkSeconds <= 0 && callType != 1) NSNotificationCenter::defaultCenter().post(kTextChatMissedCallNotification);
        break;
    }
    default:
        break;
    }
}

void BVVideoTalkSDKManager::requestChattingEndInfo(const std::shared_ptr<BVUserTextExtraModel>& partner) {
    if (!videoTalkServer) return;
    const long long cid = myCallModel ? myCallModel->myCallId : 0;
    videoTalkServer->requestChattingEndWithCid(
        std::to_string(cid), guarded(this, [partner, cid](BVVideoTalkSDKManager& me, std::shared_ptr<BVCallEndInfoModel> model,
                                                          const std::optional<NSError>& error) {
            auto deliver = [&me, partner, cid](const std::shared_ptr<BVCallEndInfoModel>& m) {
                me.reportRetries_ = 0;
                if (m) {
                    m->userID = partner ? partner->targetUid.value_or("") : std::string();
                    m->callId = cid;
                    if (m->miniCourseID >= 1 && m->minutes >= 61)
                        if (auto d = me.delegate()) d->shouldBackToCourseViewController(true);
                }
                if (auto d = me.delegate()) d->videoTalkSDKManagerUserEventType(me, 0, m, std::nullopt);
            };
            if (!error && model && model->isComplate()) {
                deliver(model);
                return;
            }
            if (me.reportRetries_ <= 5) {
                ++me.reportRetries_;
                if (auto d = me.delegate()) d->stopLoadingView();
                RunLoop::main().postAfter(1.0, guarded(&me, [partner](BVVideoTalkSDKManager& again) {
                    again.requestChattingEndInfo(partner);
                }));
                return;
            }
            deliver(error ? nullptr : model);
        }));
}
