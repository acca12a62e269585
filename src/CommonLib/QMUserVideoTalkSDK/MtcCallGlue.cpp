#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UILocalNotification.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/foundation/utils/QMStringsTable.h"

#include <array>
#include <filesystem>
#include <vector>

namespace {

std::weak_ptr<CallingViewController>& screenRef() {
    static std::weak_ptr<CallingViewController> ref;
    return ref;
}

std::vector<NSNotificationToken>& observers() {
    static std::vector<NSNotificationToken> tokens;
    return tokens;
}

std::array<UIBackgroundTaskIdentifier, 4>& slots() {
    static std::array<UIBackgroundTaskIdentifier, 4> s{UIBackgroundTaskInvalid, UIBackgroundTaskInvalid,
                                                      UIBackgroundTaskInvalid, UIBackgroundTaskInvalid};
    return s;
}

std::uint32_t sessOf(const Json& info) { return static_cast<std::uint32_t>(longLongValue(jsonAt(info, MtcCallIdKey))); }

}  // namespace

std::shared_ptr<CallingViewController> CallingViewControllerShared() {
    if (auto live = screenRef().lock()) return live;
    auto screen = std::make_shared<CallingViewController>();
    screen->initialise();
    screenRef() = screen;
    return screen;
}

std::shared_ptr<CallingViewController> CallingViewControllerCurrent() { return screenRef().lock(); }

void CallNotificationsObserve() {
    if (!observers().empty()) return;
    auto& center = NSNotificationCenter::defaultCenter();
    auto on = [&](const char* name, std::function<void(const Json&)> handler) {
        observers().push_back(center.addObserver(name, [handler](const NSNotification& n) { handler(n.userInfo()); }));
    };
    on(MtcCallIncomingNotification, [](const Json& info) {
        NSNotificationCenter::defaultCenter().post(kReceiveStudentCallNotification);
        RunLoop::main().postAfter(0.1, [info] {
            BVVideoTalkSDKManager::shareInstance()->didReceiveTalkActionType(2, info, std::nullopt);
            CallIncoming::callIncoming(sessOf(info));
        });
    });
    on(MtcCallOutgoingNotification, [](const Json& info) {
        if (auto s = CallingViewControllerCurrent()) s->outgoing(sessOf(info));
        BVVideoTalkSDKManager::shareInstance()->didReceiveTalkActionType(1, info, std::nullopt);
    });
    on(MtcCallAlertedNotification, [](const Json& info) {
        if (auto s = CallingViewControllerCurrent()) s->alerted(sessOf(info), intValue(jsonAt(info, MtcCallAlertTypeKey)));
    });
    on(MtcCallConnectingNotification, [](const Json& info) {
        if (auto s = CallingViewControllerCurrent()) s->connecting(sessOf(info));
    });
    on(MtcCallTalkingNotification, [](const Json& info) {
        if (auto s = CallingViewControllerCurrent()) s->talking(sessOf(info));
        BVVideoTalkSDKManager::shareInstance()->didReceiveTalkActionType(5, info, std::nullopt);
    });
    on(MtcCallTermedNotification, [](const Json& info) {
        const auto sess = sessOf(info);
        CallIncoming::callTermed(sess);
        const Json& reason = jsonAt(info, MtcCallDescriptionKey);
        std::optional<std::string> text = reason.is_string() ? std::optional(reason.get<std::string>()) : std::nullopt;
        if (auto s = CallingViewControllerCurrent()) s->termed(sess, intValue(jsonAt(info, MtcCallStatusCodeKey)), text);
        CallingViewControllerShared()->sendTermMessageToUiWithTermType(0);
    });
    for (const char* name : {MtcDidLogoutNotification, MtcLogoutedNotification})
        on(name, [](const Json& info) { CallLogouted(intValue(jsonAt(info, MtcCallStatusCodeKey))); });
    on(MtcCallNetworkStatusChangedNotification, [](const Json& info) {
        if (auto s = CallingViewControllerCurrent())
            s->netStaChanged(sessOf(info), boolValue(jsonAt(info, MtcCallIsVideoKey)),
                             boolValue(jsonAt(info, MtcCallIsSendKey)), intValue(jsonAt(info, MtcCallNetworkStatusKey)));
    });
    on(MtcCallInfoReceivedNotification, [](const Json& info) {
        if (auto s = CallingViewControllerCurrent()) s->sessionInfo(sessOf(info), stringValue(jsonAt(info, MtcCallBodyKey)));
    });
    ProvDbSetDftRingDir(NSBundle::mainBundle()->bundlePath());
}

void CallStartOutgoing(const std::string& number, const std::string& displayName, const std::string& peerDisplayName,
                       bool video) {
    CallingViewControllerShared()->call(number, displayName, peerDisplayName, video);
}

void CallDidBecomeActive() {
    if (auto s = CallingViewControllerCurrent()) s->didBecomeActive();
    CallIncoming::becomeActive();
}

void CallLogouted(int statusCode) {
    if (auto s = CallingViewControllerCurrent()) s->logouted(statusCode);
    CallIncoming::logouted();
}

bool CallHasCarrierCall() {
    CTCallCenter center;
    for (const auto& call : center.currentCalls())
        if (call && call->callState != CTCallStateDisconnected) return true;
    return false;
}

void CallBeginBackgroundTask(int slot) {
    if (slot < 0 || slot > 3 || slots()[slot] != UIBackgroundTaskInvalid) return;
    auto& app = UIApplication::sharedApplication();
    auto id = std::make_shared<UIBackgroundTaskIdentifier>(UIBackgroundTaskInvalid);
    *id = app.beginBackgroundTaskWithExpirationHandler([slot, id] {
        UIApplication::sharedApplication().endBackgroundTask(*id);
        if (slots()[slot] == *id) slots()[slot] = UIBackgroundTaskInvalid;
    });
    slots()[slot] = *id;
}

void CallEndBackgroundTask(int slot) {
    if (slot < 0 || slot > 3 || slots()[slot] == UIBackgroundTaskInvalid) return;
    UIApplication::sharedApplication().endBackgroundTask(slots()[slot]);
    slots()[slot] = UIBackgroundTaskInvalid;
}

bool CallBackgroundTaskRunning(int slot) { return slot >= 0 && slot <= 3 && slots()[slot] != UIBackgroundTaskInvalid; }

std::shared_ptr<UILocalNotification> CallIncomingLocalNotification(std::uint32_t sessId) {
    auto n = std::make_shared<UILocalNotification>();
    std::string peer = SessGetPeerId(sessId);
    std::string title = QMLocalizedStringFromTable(SessPeerOfferVideo(sessId) ? "Video call from" : "Voice call from", "Justalk");
    n->alertBody = title + " " + peer;
    n->soundName = "A_Journey.m4r";
    n->userInfo = std::make_shared<const Json>(Json{{CallIncomingNotificationSessionKey, sessId}});
    if (!SystemVersionBelow(8)) n->category = "CallIncomingNotificationCategory";
    return n;
}

std::optional<std::string> CallUserLanguage() {
    Json v = NSUserDefaults::standardUserDefaults()->objectForKey("UserLanguage");
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

std::shared_ptr<NSBundle> CallLanguageBundle() {
    auto language = CallUserLanguage();
    auto main = NSBundle::mainBundle();
    if (!language || language->empty()) return main;
    std::filesystem::path folder = std::filesystem::path(main->bundlePath()) / (*language + ".lproj");
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? std::make_shared<NSBundle>(folder.string()) : main;
}

bool CallFeatureFlag(const std::string&) { return false; }
std::string CallKitConfigValue(const std::string&) { return {}; }

void CallGlueResetForTests() {
    observers().clear();
    for (auto& s : slots()) s = UIBackgroundTaskInvalid;
}
