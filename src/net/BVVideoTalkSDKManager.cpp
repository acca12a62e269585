#include "src/net/BVVideoTalkSDKManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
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
