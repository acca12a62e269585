#include "src/net/BVVideoTalkSDKManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"

std::shared_ptr<BVVideoTalkSDKManager> BVVideoTalkSDKManager::shareInstance() {
    static const std::shared_ptr<BVVideoTalkSDKManager> instance = std::make_shared<BVVideoTalkSDKManager>();
    return instance;
}

void BVVideoTalkSDKManager::loadAVSDKConfigWithUid(const Json& uid, const std::string& ucid) {
    if (isNull(uid)) return;
    std::string text = stringValue(uid);
    if (text.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    uid_ = text;
    ucid_ = ucid;
    Log::info("call kit login %@", std::to_string(kProjectType) + "_" + text);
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
    return std::to_string(kProjectType) + "_" + *uid_ + "_" + ucid_.value_or("");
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
