#include "src/net/BVVideoTalkSDKManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/core/Dispatch.h"
#include "platform/device/UILocalNotification.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/QMVideoTalkSDKLocalization.h"
#include "src/foundation/log/QMLogTool.h"

std::shared_ptr<BVVideoTalkSDKManager> BVVideoTalkSDKManager::shareInstance() {
    static const std::shared_ptr<BVVideoTalkSDKManager> instance = std::make_shared<BVVideoTalkSDKManager>();
    return instance;
}

void BVVideoTalkSDKManager::loadAVSDKConfigWithUid(const Json& uid, const std::string& ucid) {
    if (isNull(uid)) return;
    std::string text = stringValue(uid);
    if (text.empty()) return;
    std::string account = "tm_" + text + "_" + ucid;
    auto tool = std::make_shared<QMLogTool>();
    tool->module = "BVVideoTalkSDKManager";
    tool->uploadLogWithCode(1000, "loadAVSDKConfigWithUid:ucid:", "加载Justalk SDK", account, 1, Json());
    std::lock_guard<std::mutex> lock(mutex_);
    uid_ = text;
    ucid_ = ucid;
    Log::info("call kit sign-in %@", account);
}

void BVVideoTalkSDKManager::Logout() {
    auto self = shareInstance();
    std::lock_guard<std::mutex> lock(self->mutex_);
    if (self->uid_) self->lastLoggedOutUid_ = self->uid_;
    self->uid_.reset();
    self->ucid_.reset();
}

std::optional<std::string> BVVideoTalkSDKManager::currentAccount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!uid_) return std::nullopt;
    return "tm_" + *uid_ + "_" + ucid_.value_or("");
}

std::optional<std::string> BVVideoTalkSDKManager::currentUid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return uid_;
}

std::optional<std::string> BVVideoTalkSDKManager::currentUcid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ucid_;
}

std::optional<std::string> BVVideoTalkSDKManager::lastLoggedOutUid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastLoggedOutUid_;
}

namespace {
std::mutex videoTalkLogMutex;
std::vector<std::string>& videoTalkLogLines() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void QMVideoTalkLog(const std::string& line) {
    Log::info("call kit: %@", line);
    std::lock_guard<std::mutex> lock(videoTalkLogMutex);
    videoTalkLogLines().push_back(line);
}

std::vector<std::string> QMVideoTalkLogLines() {
    std::lock_guard<std::mutex> lock(videoTalkLogMutex);
    return videoTalkLogLines();
}

void BVVideoTalkSDKManager::InitTalkSDKWithApplication(UIApplication& application, int projectType, const Json&) {
    Mtc_CliInit();
    application.registerUserNotificationSettings(UIUserNotificationTypeBadge | UIUserNotificationTypeSound |
                                                 UIUserNotificationTypeAlert);
    QMVideoTalkSDKLocalization::loadWithProjectType(projectType);
    std::lock_guard<std::mutex> lock(mutex_);
    kitStarted_ = true;
}

void BVVideoTalkSDKManager::application(UIApplication& application, int applicationType, const Json& msg) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(applicationType);
    }
    switch (applicationType) {
    case 0:
        LocalNotifications::cancelAllLocalNotifications();
        break;
    case 1:
        application.setKeepAliveTimeout(600, [] { Arc_AcRefresh(); });
        break;
    case 2:
        application.clearKeepAliveTimeout();
        dispatch_async(dispatch_get_main_queue(), [] { Arc_AcRefresh(); });
        break;
    case 3:
        dispatch_async(dispatch_get_main_queue(), [] { Arc_AcRefresh(); });
        break;
    case 5:
        Arc_AcSetPushParm(Json{{"token", stringValue(msg)}}.dump());
        break;
    case 6:
        Log::info("call kit: token registration failed %@", stringValue(msg));
        break;
    default:
        break;
    }
}

std::vector<int> BVVideoTalkSDKManager::applicationEvents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

bool BVVideoTalkSDKManager::kitStarted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kitStarted_;
}
